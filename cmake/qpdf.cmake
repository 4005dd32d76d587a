# PDF files are merged through qpdf (platform/report/PdfMerge).
find_library(QPDF_LIBRARY NAMES qpdf REQUIRED)
find_path(QPDF_INCLUDE_DIR NAMES qpdf/QPDF.hh REQUIRED)
target_include_directories(plat PRIVATE ${QPDF_INCLUDE_DIR})
target_link_libraries(plat PUBLIC ${QPDF_LIBRARY})
# qpdf's headers ask which stage of its smart-pointer transition we are at:
# the last one (no PointerHolder in our code).
target_compile_definitions(plat PRIVATE POINTERHOLDER_TRANSITION=4)
