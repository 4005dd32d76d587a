// The spreadsheet writers (XLSX and XLS) over a sheet of any names, texts,
// numbers and dates.
#include <QDir>
#include <QTemporaryDir>
#include <cstring>

#include "Entries.h"
#include "Input.h"
#include "core/DateTime.h"
#include "xlsx/XlsWriter.h"
#include "xlsx/XlsxWriter.h"

namespace fuzz {

namespace {

using namespace plat::xlsx;

template <typename T>
T bitsOf(const QByteArray& bytes) {
    T value{};
    std::memcpy(&value, bytes.constData(), std::min(sizeof value, size_t(bytes.size())));
    return value;
}

int hexValue(QChar c) {
    const int d = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
    return d;
}

// A stored cell text as a spreadsheet shows it: each "_xHHHH_" is the
// character HHHH.
QString shown(const QString& stored) {
    QString out;
    for (qsizetype i = 0; i < stored.size();) {
        bool run = i + 6 < stored.size() && stored[i] == QLatin1Char('_') &&
                   stored[i + 1] == QLatin1Char('x') && stored[i + 6] == QLatin1Char('_');
        int code = 0;
        for (qsizetype k = i + 2; run && k < i + 6; ++k) {
            const int d = hexValue(stored[k]);
            run = d >= 0;
            code = code * 16 + d;
        }
        if (run) {
            out += QChar(char16_t(code));
            i += 7;
        } else {
            out += stored[i++];
        }
    }
    return out;
}

Sheet sheetOf(Input& in) {
    Sheet sheet(in.text());
    int row = 0;
    int column = 0;
    // Within both formats' limits (XLS: 256 columns).
    while (!in.atEnd() && row < 64 && column < 256) {
        const QByteArray part = in.part();
        const int kind = part.isEmpty() ? 0 : std::uint8_t(part[0]) % 6;
        const QByteArray rest = part.mid(1);
        switch (kind) {
            case 0: {
                const QString text = QString::fromUtf8(rest);
                sheet.setText(row, column, text);
                if (text.size() <= 4000)
                    require(shown(xlsxCellText(text)) == text,
                            "an XLSX cell text shows as another text");
                break;
            }
            case 1:
                sheet.setNumber(row, column, bitsOf<double>(rest));
                break;
            case 2:
                sheet.setInteger(row, column, bitsOf<qint64>(rest));
                break;
            case 3:
                sheet.setDateTime(
                    row, column,
                    plat::makeDateTime(QDate::fromJulianDay(bitsOf<qint32>(rest)),
                                       QTime::fromMSecsSinceStartOfDay(
                                           int(bitsOf<quint32>(rest.mid(4)) % 86400000u))));
                break;
            case 4:
                ++row;
                column = -1;
                break;
            case 5:
                column += bitsOf<quint8>(rest) % 16;
                break;
        }
        ++column;
    }
    return sheet;
}

}  // namespace

// Parts: the sheet's name, then cells: a byte for the kind (text, number,
// integer, date-time, next row, skip up to 15 columns) and the cell's bytes.
int spreadsheet(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir dir;
    Input in(data, size);
    const Sheet sheet = sheetOf(in);
    // The sheet fits both formats: any error is a fault.
    writeXlsx(sheet, QDir(dir.path()).filePath(QStringLiteral("planilha.xlsx")));
    writeXls(sheet, QDir(dir.path()).filePath(QStringLiteral("planilha.xls")));
    return 0;
}

}  // namespace fuzz
