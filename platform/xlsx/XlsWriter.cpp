#include "xlsx/XlsWriter.h"

#include <QHash>
#include <QSaveFile>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/Error.h"
#include "core/Fmt.h"
#include "xlsx/CompoundFile.h"

namespace plat::xlsx {

namespace {

constexpr int kXlsMaxRows = 65536;
constexpr int kXlsMaxColumns = 256;
constexpr int kXlsMaxText = 32767;
constexpr int kMaxRecord = 8224;  // bytes of data in one record

// Record types.
enum : uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodePage = 0x0042,
    kWindow1 = 0x003D,
    kFont = 0x0031,
    kFormat = 0x041E,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kDimensions = 0x0200,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kWindow2 = 0x023E,
};

// The cell formats after the 15 style formats every workbook carries:
// general, then one per date-time pattern (user number formats from 164).
constexpr uint16_t kGeneralXf = 15;
const QString kDatePatterns[] = {QStringLiteral("dd/mm/yyyy"), QStringLiteral("hh:mm:ss"),
                                 QStringLiteral("dd/mm/yyyy hh:mm:ss")};

class Bytes {
  public:
    Bytes& u8(uint8_t v) {
        b_.append(char(v));
        return *this;
    }
    Bytes& u16(uint16_t v) {
        char raw[2];
        qToLittleEndian(v, raw);
        b_.append(raw, 2);
        return *this;
    }
    Bytes& u32(uint32_t v) {
        char raw[4];
        qToLittleEndian(v, raw);
        b_.append(raw, 4);
        return *this;
    }
    Bytes& f64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        char raw[8];
        qToLittleEndian(bits, raw);
        b_.append(raw, 8);
        return *this;
    }
    Bytes& utf16(const QString& s) {
        for (QChar c : s)
            u16(c.unicode());
        return *this;
    }
    Bytes& raw(const QByteArray& bytes) {
        b_.append(bytes);
        return *this;
    }
    const QByteArray& data() const { return b_; }
    int size() const { return int(b_.size()); }

  private:
    QByteArray b_;
};

void record(Bytes& out, uint16_t type, const Bytes& body) {
    out.u16(type).u16(uint16_t(body.size())).raw(body.data());
}

Bytes bof(uint16_t kind) {
    return std::move(Bytes().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x00000006));
}

Bytes xf(uint16_t format, bool style) {
    Bytes b;
    b.u16(0).u16(format).u16(style ? 0xFFF5
                                   : 0x0001);  // font 0; locked; a style, or a cell of style 0
    b.u8(0x20).u8(0).u8(0);                    // bottom-aligned
    b.u8(!style && format ? 0x04 : 0);         // a cell's own number format
    b.u32(0).u32(0).u16(0x20C0);               // no borders; default colours
    return b;
}

// The shared string table, split into continue records at the size limit;
// a string carried on into the next record starts there with its flag byte.
void sharedStrings(Bytes& out, const std::vector<QString>& strings, uint32_t uses) {
    Bytes body;
    uint16_t type = kSst;
    const auto flush = [&] {
        record(out, type, body);
        body = Bytes();
        type = kContinue;
    };
    body.u32(uses).u32(uint32_t(strings.size()));
    for (const QString& s : strings) {
        if (body.size() + 5 > kMaxRecord)
            flush();
        body.u16(uint16_t(s.size())).u8(0x01);
        for (int pos = 0; pos < s.size();) {
            int room = (kMaxRecord - body.size()) / 2;
            if (room == 0) {
                flush();
                body.u8(0x01);
                room = (kMaxRecord - 1) / 2;
            }
            const int take = std::min(room, int(s.size()) - pos);
            body.utf16(s.mid(pos, take));
            pos += take;
        }
    }
    flush();
}

QByteArray workbookStream(const Sheet& sheet) {
    std::vector<QString> strings;
    QHash<QString, uint32_t> stringIndex;
    uint32_t stringUses = 0;
    Bytes cells;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        const std::vector<Cell>& row = sheet.row(r);
        for (int c = 0; c < int(row.size()); ++c) {
            const Cell& cell = row[size_t(c)];
            Bytes b;
            b.u16(uint16_t(r)).u16(uint16_t(c));
            // The format has no NaN or infinity: such a value goes as its text.
            const bool nonFinite = cell.type == Cell::Type::Number && !std::isfinite(cell.number);
            if (cell.type == Cell::Type::Text || nonFinite) {
                const QString text =
                    nonFinite ? fmt::floatToStr(cell.number) : cell.text.left(kXlsMaxText);
                auto it = stringIndex.find(text);
                if (it == stringIndex.end()) {
                    it = stringIndex.insert(text, uint32_t(strings.size()));
                    strings.push_back(text);
                }
                ++stringUses;
                record(cells, kLabelSst, b.u16(kGeneralXf).u32(*it));
            } else if (cell.type == Cell::Type::Number || cell.type == Cell::Type::Integer) {
                const double v =
                    cell.type == Cell::Type::Number ? cell.number : double(cell.integer);
                record(cells, kNumber, b.u16(kGeneralXf).f64(v));
            } else if (cell.type == Cell::Type::DateTime) {
                const QString pattern = dateFormatOf(cell.dateTime);
                const int k =
                    int(std::find(std::begin(kDatePatterns), std::end(kDatePatterns), pattern) -
                        std::begin(kDatePatterns));
                record(cells, kNumber,
                       b.u16(uint16_t(kGeneralXf + 1 + k)).f64(serialDate(cell.dateTime)));
            }
        }
    }

    Bytes globals;
    record(globals, kBof, bof(0x0005));
    record(globals, kCodePage, Bytes().u16(1200));  // UTF-16
    record(globals, kWindow1,
           Bytes().u16(0).u16(0).u16(0x3000).u16(0x1E00).u16(0x0038).u16(0).u16(0).u16(1).u16(600));
    // Readers expect four fonts before the fifth, which the format skips.
    for (int i = 0; i < 4; ++i)
        record(globals, kFont,
               Bytes()
                   .u16(200)
                   .u16(0)
                   .u16(0x7FFF)
                   .u16(400)
                   .u16(0)
                   .u8(0)
                   .u8(0)
                   .u8(0)
                   .u8(0)
                   .u8(5)
                   .u8(0)
                   .raw("Arial"));
    for (int k = 0; k < 3; ++k)
        record(globals, kFormat,
               Bytes()
                   .u16(uint16_t(164 + k))
                   .u16(uint16_t(kDatePatterns[k].size()))
                   .u8(1)
                   .utf16(kDatePatterns[k]));
    for (int i = 0; i < 15; ++i)
        record(globals, kXf, xf(0, true));
    record(globals, kXf, xf(0, false));
    for (int k = 0; k < 3; ++k)
        record(globals, kXf, xf(uint16_t(164 + k), false));
    record(globals, kStyle, Bytes().u16(0x8000).u8(0).u8(0xFF));  // "Normal"
    const QString& name = sheet.name();
    const int sheetOffsetAt = globals.size() + 4;
    record(globals, kBoundSheet,
           Bytes().u32(0).u8(0).u8(0).u8(uint8_t(name.size())).u8(1).utf16(name));
    sharedStrings(globals, strings, stringUses);
    record(globals, kEof, Bytes());

    Bytes stream = globals;
    record(stream, kBof, bof(0x0010));
    record(stream, kDimensions,
           Bytes()
               .u32(0)
               .u32(uint32_t(sheet.rowCount()))
               .u16(0)
               .u16(uint16_t(sheet.columnCount()))
               .u16(0));
    stream.raw(cells.data());
    record(stream, kWindow2,
           Bytes().u16(0x06B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0));
    record(stream, kEof, Bytes());

    QByteArray bytes = stream.data();
    qToLittleEndian(uint32_t(globals.size()), bytes.data() + sheetOffsetAt);
    return bytes;
}

}  // namespace

void writeXls(const Sheet& sheet, const QString& path) {
    if (sheet.rowCount() > kXlsMaxRows || sheet.columnCount() > kXlsMaxColumns)
        throw Error(
            QStringLiteral("A planilha excede o limite do formato XLS (%1 linhas e %2 colunas)")
                .arg(kXlsMaxRows)
                .arg(kXlsMaxColumns));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(compoundFile(QStringLiteral("Workbook"), workbookStream(sheet))) < 0 ||
        !file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

}  // namespace plat::xlsx
