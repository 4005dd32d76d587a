#include "xlsx/XlsxWriter.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>

#include "core/Error.h"

namespace plat::xlsx {

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxText = 32767;  // characters a cell holds

lxw_error writeCell(lxw_workbook* book, lxw_worksheet* sheet, int row, int column, const Cell& cell,
                    QHash<QString, lxw_format*>& dateFormats) {
    switch (cell.type) {
        case Cell::Type::Empty:
            return LXW_NO_ERROR;
        case Cell::Type::Text:
            return worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                          cell.text.left(kMaxText).toUtf8(), nullptr);
        case Cell::Type::Number:
            return worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), cell.number,
                                          nullptr);
        case Cell::Type::Integer:
            return worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column),
                                          double(cell.integer), nullptr);
        case Cell::Type::DateTime: {
            const QString pattern = dateFormatOf(cell.dateTime);
            lxw_format*& format = dateFormats[pattern];
            if (!format) {
                format = workbook_add_format(book);
                format_set_num_format(format, pattern.toUtf8());
            }
            return worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column),
                                          serialDate(cell.dateTime), format);
        }
    }
    return LXW_NO_ERROR;
}

}  // namespace

void writeXlsx(const Sheet& sheet, const QString& path) {
    if (sheet.rowCount() > kMaxRows || sheet.columnCount() > kMaxColumns)
        throw Error(
            QStringLiteral("A planilha excede o limite do formato XLSX (%1 linhas e %2 colunas)")
                .arg(kMaxRows)
                .arg(kMaxColumns));
    // Rows go out in order, so the library can write them as they come
    // instead of keeping the whole sheet.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
    lxw_worksheet* worksheet = workbook_add_worksheet(book, sheet.name().toUtf8().constData());
    lxw_error error = worksheet ? LXW_NO_ERROR : LXW_ERROR_SHEETNAME_ALREADY_USED;
    QHash<QString, lxw_format*> dateFormats;
    for (int r = 0; r < sheet.rowCount() && error == LXW_NO_ERROR; ++r) {
        const std::vector<Cell>& cells = sheet.row(r);
        for (int c = 0; c < int(cells.size()) && error == LXW_NO_ERROR; ++c)
            error = writeCell(book, worksheet, r, c, cells[size_t(c)], dateFormats);
    }
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        QFile::remove(path);
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(path, lxw_strerror(error)));
    }
}

}  // namespace plat::xlsx
