#pragma once

#include <QString>

#include "xlsx/Sheet.h"

namespace plat::xlsx {

// Writes the sheet as an Excel 2007 workbook (.xlsx) of one worksheet, cells
// in their own types, dates with a date format, a NaN or infinite number as
// its text. Raises plat::Error when the file cannot be written or the sheet
// does not fit the format.
void writeXlsx(const Sheet& sheet, const QString& path);

// A cell's text as the file stores it. A reader takes "_xHHHH_" for the
// character HHHH: the characters XML cannot hold (control characters but tab
// and line feed, U+FFFE, U+FFFF) and CR are stored that way, and the
// underscore that starts such a run in the text is itself written "_x005F_",
// so the run reads back as it was typed. Cut to the 32,767 characters a cell
// holds, counted in the stored form.
QString xlsxCellText(const QString& text);

}  // namespace plat::xlsx
