# PDF files are merged through qpdf's C functions (platform/report/PdfMerge),
# taken from the library when a merge first needs them: the module does not
# link it, so loading the module does not bind its symbols.
find_library(QPDF_LIBRARY NAMES qpdf REQUIRED)
find_path(QPDF_INCLUDE_DIR NAMES qpdf/qpdf-c.h REQUIRED)
target_include_directories(plat PRIVATE ${QPDF_INCLUDE_DIR})
include(${CMAKE_SOURCE_DIR}/cmake/functions/soname.cmake)
cobranca_soname(${QPDF_LIBRARY} QPDF_SONAME)
target_compile_definitions(plat PRIVATE COBRANCA_QPDF_SONAME="${QPDF_SONAME}")
