# XLSX files are written through libxlsxwriter (the older XLS format by a
# writer of our own, platform/xlsx/XlsWriter), opened when a spreadsheet is
# first written, as qpdf is (cmake/qpdf.cmake).
find_library(XLSXWRITER_LIBRARY NAMES xlsxwriter REQUIRED)
find_path(XLSXWRITER_INCLUDE_DIR NAMES xlsxwriter.h REQUIRED)
target_include_directories(plat PRIVATE ${XLSXWRITER_INCLUDE_DIR})
include(${CMAKE_SOURCE_DIR}/cmake/functions/soname.cmake)
cobranca_soname(${XLSXWRITER_LIBRARY} XLSXWRITER_SONAME)
target_compile_definitions(plat PRIVATE COBRANCA_XLSXWRITER_SONAME="${XLSXWRITER_SONAME}")
