#pragma once

#include <QString>

#include "xlsx/Sheet.h"

namespace plat::xlsx {

// Writes the sheet as an Excel 2007 workbook (.xlsx) of one worksheet, cells
// in their own types, dates with a date format. Raises plat::Error when the
// file cannot be written or the sheet does not fit the format.
void writeXlsx(const Sheet& sheet, const QString& path);

}  // namespace plat::xlsx
