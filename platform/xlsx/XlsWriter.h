#pragma once

#include <QString>

#include "xlsx/Sheet.h"

namespace plat::xlsx {

// Writes the sheet as an Excel 97-2003 workbook (.xls: BIFF8 records in an
// OLE2 compound file) of one worksheet, cells in their own types, dates with
// a date format, a NaN or infinite number as its text. Raises plat::Error
// when the file cannot be written or the sheet passes the format's 65,536
// rows or 256 columns.
void writeXls(const Sheet& sheet, const QString& path);

}  // namespace plat::xlsx
