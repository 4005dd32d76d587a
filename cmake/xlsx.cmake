# XLSX files are written through libxlsxwriter (the older XLS format by a
# writer of our own, platform/xlsx/XlsWriter).
find_library(XLSXWRITER_LIBRARY NAMES xlsxwriter REQUIRED)
find_path(XLSXWRITER_INCLUDE_DIR NAMES xlsxwriter.h REQUIRED)
target_include_directories(plat PRIVATE ${XLSXWRITER_INCLUDE_DIR})
target_link_libraries(plat PUBLIC ${XLSXWRITER_LIBRARY})
