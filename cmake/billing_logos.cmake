# The bank logos of the printed boleto (our own artwork: each bank's short name
# in a box), compiled into the library as Qt resources.
set_property(TARGET cobranca_objs PROPERTY AUTORCC ON)
target_sources(cobranca_objs PRIVATE ${CMAKE_SOURCE_DIR}/src/billing/logos/logos.qrc)
