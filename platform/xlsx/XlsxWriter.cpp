#include "xlsx/XlsxWriter.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <cmath>

#include "core/Error.h"
#include "core/Fmt.h"
#include "core/SharedLibrary.h"

namespace plat::xlsx {

namespace {

// libxlsxwriter's functions, taken from the library the first time a
// spreadsheet is written.
struct Lxw {
    plat::SharedLibrary& library;
#define COBRANCA_LXW(name) decltype(&::name) name = library.function<decltype(::name)>(#name)
    COBRANCA_LXW(workbook_new_opt);
    COBRANCA_LXW(workbook_add_worksheet);
    COBRANCA_LXW(workbook_add_format);
    COBRANCA_LXW(workbook_close);
    COBRANCA_LXW(format_set_num_format);
    COBRANCA_LXW(worksheet_write_string);
    COBRANCA_LXW(worksheet_write_number);
    COBRANCA_LXW(lxw_strerror);
#undef COBRANCA_LXW
};

const Lxw& lxw() {
    static plat::SharedLibrary library(COBRANCA_XLSXWRITER_SONAME, "libxlsxwriter");
    static const Lxw api{library};
    return api;
}

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxText = 32767;  // characters a cell holds

bool isHex(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Characters a cell's text cannot hold as they are: what XML cannot carry
// (control characters, U+FFFE, U+FFFF; a NUL would also end the library's
// text there) and CR, which a reader takes for a line feed. They are stored
// as "_xHHHH_".
bool storedAsEscape(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF;
}

// Whether "_xHHHH_" starts at i: a reader takes that run for the character
// HHHH. An escaped character closes the run as well as an underscore does,
// for its stored form starts with one.
bool escapeRunAt(const QString& text, qsizetype i) {
    if (i + 6 >= text.size() || text[i] != QLatin1Char('_') || text[i + 1] != QLatin1Char('x') ||
        !(text[i + 6] == QLatin1Char('_') || storedAsEscape(text[i + 6])))
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k)
        if (!isHex(text[k]))
            return false;
    return true;
}

lxw_error writeCell(lxw_workbook* book, lxw_worksheet* sheet, int row, int column, const Cell& cell,
                    QHash<QString, lxw_format*>& dateFormats) {
    switch (cell.type) {
        case Cell::Type::Empty:
            return LXW_NO_ERROR;
        case Cell::Type::Text:
            return lxw().worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                                xlsxCellText(cell.text).toUtf8(), nullptr);
        case Cell::Type::Number:
            // The format has no NaN or infinity: such a value goes as its text.
            if (!std::isfinite(cell.number))
                return lxw().worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                                    fmt::floatToStr(cell.number).toUtf8(), nullptr);
            return lxw().worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column),
                                                cell.number, nullptr);
        case Cell::Type::Integer:
            return lxw().worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column),
                                                double(cell.integer), nullptr);
        case Cell::Type::DateTime: {
            const QString pattern = dateFormatOf(cell.dateTime);
            lxw_format*& format = dateFormats[pattern];
            if (!format) {
                format = lxw().workbook_add_format(book);
                lxw().format_set_num_format(format, pattern.toUtf8());
            }
            return lxw().worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column),
                                                serialDate(cell.dateTime), format);
        }
    }
    return LXW_NO_ERROR;
}

}  // namespace

QString xlsxCellText(const QString& text) {
    QString out;
    int stored = 0;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        QString piece;
        if (escapeRunAt(text, i))
            piece = QStringLiteral("_x005F_");
        else if (storedAsEscape(text[i]))
            piece = QStringLiteral("_x%1_").arg(QString::number(text[i].unicode(), 16)
                                                    .toUpper()
                                                    .rightJustified(4, QLatin1Char('0')));
        else
            piece = text.mid(i, pair ? 2 : 1);
        const int cost = pair ? 1 : int(piece.size());
        if (stored + cost > kMaxText)
            break;
        out += piece;
        stored += cost;
        i += pair ? 2 : 1;
    }
    return out;
}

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
    lxw_workbook* book = lxw().workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
    lxw_worksheet* worksheet =
        lxw().workbook_add_worksheet(book, sheet.name().toUtf8().constData());
    lxw_error error = worksheet ? LXW_NO_ERROR : LXW_ERROR_SHEETNAME_ALREADY_USED;
    QHash<QString, lxw_format*> dateFormats;
    for (int r = 0; r < sheet.rowCount() && error == LXW_NO_ERROR; ++r) {
        const std::vector<Cell>& cells = sheet.row(r);
        for (int c = 0; c < int(cells.size()) && error == LXW_NO_ERROR; ++c)
            error = writeCell(book, worksheet, r, c, cells[size_t(c)], dateFormats);
    }
    const lxw_error closed = lxw().workbook_close(book);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        QFile::remove(path);
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(path, lxw().lxw_strerror(error)));
    }
}

}  // namespace plat::xlsx
