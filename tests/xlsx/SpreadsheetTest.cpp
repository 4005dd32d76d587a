// Spreadsheet files read back by LibreOffice, and the XLS container read back
// sector by sector.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

#include "core/DateTime.h"
#include "core/Error.h"
#include "db/Field.h"
#include "support/MemoryDataSet.h"
#include "xlsx/CompoundFile.h"
#include "xlsx/XlsWriter.h"
#include "xlsx/XlsxWriter.h"

using namespace plat::xlsx;
using testsupport::MemoryDataSet;

namespace {

// Values are given as text and come back typed. The first date is at midnight and the second is
// not, so the rows bring out both date patterns; the null in the last column gives an empty cell.
MemoryDataSet titles() {
    return MemoryDataSet(
        {{"CLIENTE", 25}, {"VALOR", 1700}, {"PARCELAS", 20}, {"VENCIMENTO", 1114}, {"OBS", 25}},
        {{"Ana", "1234.5", "7", "2024-03-05 00:00:00", "x"},
         {"José", "-0.25", "12", "2024-12-31 13:45:10", std::nullopt}});
}

}  // namespace

TEST(Spreadsheet, DatasetRowsBecomeTypedCellsUnderAHeaderOfLabels) {
    MemoryDataSet rows = titles();
    rows.open();
    // Only this field gets a label; the header test below expects CLIENTE to fall back to its
    // field name.
    rows.fieldByName("VENCIMENTO").setDisplayLabel("Vencimento");
    const Sheet sheet = sheetFromDataSet(rows, "Relatório");
    // One header row plus two records, so record n sits at row n when counted from 1.
    ASSERT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.name(), "Relatório");
    EXPECT_EQ(sheet.cell(0, 3).text, "Vencimento");
    EXPECT_EQ(sheet.cell(0, 0).text, "CLIENTE");
    EXPECT_EQ(sheet.cell(1, 0).type, Cell::Type::Text);
    EXPECT_EQ(sheet.cell(1, 1).type, Cell::Type::Number);
    EXPECT_DOUBLE_EQ(sheet.cell(1, 1).number, 1234.5);
    EXPECT_EQ(sheet.cell(1, 2).type, Cell::Type::Integer);
    EXPECT_EQ(sheet.cell(1, 2).integer, 7);
    EXPECT_EQ(sheet.cell(2, 3).type, Cell::Type::DateTime);
    EXPECT_EQ(sheet.cell(2, 3).dateTime,
              plat::makeDateTime(QDate(2024, 12, 31), QTime(13, 45, 10)));
    EXPECT_EQ(sheet.cell(2, 4).type, Cell::Type::Empty);

    // A dataset without records still yields its header row.
    MemoryDataSet none({{"A", 25}}, {});
    none.open();
    EXPECT_EQ(sheetFromDataSet(none, "x").rowCount(), 1);
}

TEST(Spreadsheet, DatesAreDayNumbersWithTheirPattern) {
    // Days count from 1899-12-30, so that date itself is day 0 and a time on it is a bare
    // fraction: 18:00 is 18/24 = 0.75, shown with a time-only pattern.
    EXPECT_DOUBLE_EQ(serialDate(plat::makeDateTime(QDate(2024, 3, 5))), 45356);
    EXPECT_DOUBLE_EQ(serialDate(plat::makeDateTime(QDate(1899, 12, 30), QTime(18, 0))), 0.75);
    EXPECT_EQ(dateFormatOf(plat::makeDateTime(QDate(2024, 3, 5))), "dd/mm/yyyy");
    EXPECT_EQ(dateFormatOf(plat::makeDateTime(QDate(1899, 12, 30), QTime(18, 0))), "hh:mm:ss");
    // One second past midnight is enough to bring the time into the pattern.
    EXPECT_EQ(dateFormatOf(plat::makeDateTime(QDate(2024, 3, 5), QTime(0, 0, 1))),
              "dd/mm/yyyy hh:mm:ss");
    // Each forbidden character becomes its own underscore, so "]:" gives two, and the result is
    // cut to 31 characters.
    EXPECT_EQ(Sheet("a[b]:c*d?e/f\\g-with-more-than-thirty-one").name(),
              "a_b__c_d_e_f_g-with-more-than-t");
    // An apostrophe is replaced at either end of a sheet name but kept inside it.
    EXPECT_EQ(Sheet("'Relatório'").name(), "_Relatório_");
    EXPECT_EQ(Sheet("d'água").name(), "d'água");
}

// LibreOffice reads both files back: header row as text, numbers unquoted
// (typed as numbers), dates shown with their date format, and a text long
// enough to be carried over several records of the XLS string table.
TEST(Spreadsheet, LibreOfficeReadsBackBothFormats) {
    const QString office = QStandardPaths::findExecutable("libreoffice");
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    MemoryDataSet rows = titles();
    rows.open();
    Sheet sheet = sheetFromDataSet(rows, "Relatório");
    // 14 characters repeated 700 times make 9,800, more than the 8,224 data bytes one XLS record
    // can hold even at one byte per character.
    const QString longText = QString("Lorem ipsum ç ").repeated(700);
    sheet.setText(3, 0, longText);
    QTemporaryDir dir;
    writeXlsx(sheet, dir.filePath("planilha.xlsx"));
    writeXls(sheet, dir.filePath("antiga.xls"));

    QProcess p;
    // A profile inside the temporary folder keeps the run apart from the user's own LibreOffice
    // settings and any open instance. One call converts both files, each to a CSV of its base
    // name.
    p.start(office,
            {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless",
             "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true", "--outdir",
             dir.filePath("csv"), dir.filePath("planilha.xlsx"), dir.filePath("antiga.xls")});
    // Allows three minutes. A conversion that ends without output shows up below, when the CSV
    // cannot be opened, with the process's error text in the message.
    ASSERT_TRUE(p.waitForFinished(180000));
    for (const QString name : {"planilha.csv", "antiga.csv"}) {
        SCOPED_TRACE(name.toStdString());
        QFile csv(dir.filePath("csv/" + name));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
        const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n');
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0].trimmed(), R"("CLIENTE","VALOR","PARCELAS","VENCIMENTO","OBS")");
        EXPECT_EQ(lines[1].trimmed(), R"("Ana",1234.5,7,05/03/2024,"x")");
        EXPECT_EQ(lines[2].trimmed(), R"("José",-0.25,12,31/12/2024 13:45:10,)");
        // The text ends in a blank, but the closing quote and commas follow it, so trimming the
        // line leaves it whole.
        EXPECT_EQ(lines[3].trimmed().toStdString(), ("\"" + longText + "\",,,,").toStdString());
    }
}

namespace {

// Does no bounds check: four bytes must exist from the offset on. The offset need not be aligned.
uint32_t at32(const QByteArray& b, qsizetype offset) {
    return qFromLittleEndian<uint32_t>(b.constData() + offset);
}

// Reads the one stream of a compound file back through its allocation table.
QByteArray readStream(const QByteArray& file) {
    // Sector numbers start after the 512-byte header, so sector 0 is at byte 512 and sector 2 at
    // byte 1536.
    const auto sector = [&](uint32_t n) { return file.mid(512 + qsizetype(n) * 512, 512); };
    std::vector<uint32_t> fatSectors;
    // The header holds the first 109 allocation sector numbers, from 0x4C (76) to its end: 76 +
    // 109 * 4 = 512.
    for (int i = 0; i < 109; ++i)
        fatSectors.push_back(at32(file, 0x4C + 4 * i));
    // Further numbers are in a chain of sectors, its first sector at 0x44 and its length at 0x48.
    // Each holds 127 numbers, and its last four bytes, at 508, name the next sector.
    for (uint32_t d = at32(file, 0x44), k = 0; k < at32(file, 0x48); ++k) {
        const QByteArray s = sector(d);
        for (int i = 0; i < 127; ++i)
            fatSectors.push_back(at32(s, 4 * i));
        d = at32(s, 508);
    }
    // Unused slots were collected too; the count at 0x2C drops them before they are followed as
    // sectors.
    fatSectors.resize(at32(file, 0x2C));
    std::vector<uint32_t> fat;
    for (uint32_t s : fatSectors) {
        const QByteArray bytes = sector(s);
        for (int i = 0; i < 128; ++i)
            fat.push_back(at32(bytes, 4 * i));
    }
    // Directory entries take 128 bytes. The first is the root, so the stream's name, start sector
    // and size are read from the second.
    const QByteArray directory = sector(at32(file, 0x30));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + 128), 8),
              "Workbook");
    QByteArray out;
    // Each table entry names the sector that follows, and 0xFFFFFFFE ends the chain. The checked
    // at() throws on a link outside the table.
    for (uint32_t s = at32(directory, 128 + 0x74); s != 0xFFFFFFFE; s = fat.at(s))
        out += sector(s);
    return out.left(at32(directory, 128 + 0x78));
}

}  // namespace

TEST(Spreadsheet, CompoundFileGivesItsStreamBackAtAnySize) {
    // The sizes cover a stream far below one sector, one that spills a single byte into a new
    // sector, and one of 15,625 sectors. At 128 entries per sector the last needs at least 123
    // allocation sectors, past the header's 109, so the chained list is exercised.
    for (const qsizetype size : {qsizetype(10), qsizetype(4096 * 3 + 1), qsizetype(8'000'000)}) {
        SCOPED_TRACE(size);
        QByteArray stream(size, '\0');
        // The pattern repeats every 251 bytes, which does not divide 512, so neighbouring sectors
        // differ and a swapped one is noticed.
        for (qsizetype i = 0; i < size; ++i)
            stream[i] = char(i * 7 % 251);
        const QByteArray back = readStream(compoundFile("Workbook", stream));
        // The stream may come back padded, so only its first bytes are compared.
        EXPECT_EQ(back.left(size), stream);
        EXPECT_GE(back.size(), 4096);  // never in the mini stream
    }
}

TEST(Spreadsheet, SheetsPastTheFormatOrUnwritableFilesRaise) {
    Sheet tooLong;
    // Indexes start at 0: row 65536 and column 256 are each the first past the XLS limits of
    // 65,536 rows and 256 columns.
    tooLong.setText(65536, 0, "x");
    Sheet tooWide;
    tooWide.setNumber(0, 256, 1);
    EXPECT_THROW(writeXls(tooLong, QDir::temp().filePath("nunca.xls")), plat::Error);
    EXPECT_THROW(writeXls(tooWide, QDir::temp().filePath("nunca.xls")), plat::Error);
    // An empty sheet breaks no size limit, which leaves the missing folder as the cause of the
    // error.
    EXPECT_THROW(writeXls(Sheet(), "/nonexistent-folder/x.xls"), plat::Error);
    EXPECT_THROW(writeXlsx(Sheet(), "/nonexistent-folder/x.xlsx"), plat::Error);
}

// The format reads "_xHHHH_" in a text as the character HHHH: a text that
// holds such a run is stored with its underscore escaped, so it shows as typed.
TEST(Spreadsheet, XlsxTextsThatLookLikeEscapesShowAsTyped) {
    // Both hex cases count as a run, and an escape is itself escaped. A missing closing
    // underscore, a capital X or a non-hex digit makes the text plain, stored unchanged.
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"_x0041_", "_x005F_x0041_"}, {"a_x00e9_b_x00E9_", "a_x005F_x00e9_b_x005F_x00E9_"},
        {"_x005F_", "_x005F_x005F_"}, {"__x0041__", "__x005F_x0041__"},
        {"_x0041", "_x0041"},         {"_X0041_", "_X0041_"},
        {"_x00G1_", "_x00G1_"},       {"nome_do_x_campo", "nome_do_x_campo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xlsxCellText(QString::fromUtf8(c.text)), QString::fromUtf8(c.stored)) << c.text;
    // What XML cannot hold, and CR, are stored as escapes; one of them closes
    // a run before it as an underscore would.
    const QChar nul(0);
    // Tab and line feed stay as they are. A bare CR would be turned into a line feed by an XML
    // parser, hence its escape.
    EXPECT_EQ(xlsxCellText(QString("a") + nul + "b\rc\td\ne\x1f" + QChar(0xFFFE)),
              "a_x0000_b_x000D_c\td\ne_x001F__xFFFE_");
    // Without the first escape the stored "_x0041_x0001_" would be read as "A" followed by
    // "x0001_".
    EXPECT_EQ(xlsxCellText("SKU_x0041\x01z"), "SKU_x005F_x0041_x0001_z");

    // A cell holds 32,767 characters of the stored form; a run cut there
    // leaves a prefix of the text.
    EXPECT_EQ(xlsxCellText(QString(40000, 'a')).size(), 32767);
    // Each 7-character run is stored as 14, so 2,340 runs fill 32,760. The 7 places left can still
    // take "_x005F_", which reads as the next run's underscore.
    const QString runs = QString("_x0041_").repeated(5000);
    const QString stored = xlsxCellText(runs);
    EXPECT_LE(stored.size(), 32767);
    EXPECT_GT(stored.size(), 32760);
    EXPECT_EQ(stored.left(26), "_x005F_x0041__x005F_x0041_");
    // Each emoji is two UTF-16 units, and size() counts units, hence twice the limit.
    const QString emoji = QString::fromUtf8("😀").repeated(40000);
    EXPECT_EQ(xlsxCellText(emoji).size(), 2 * 32767) << "a character outside the BMP counts once";
}

TEST(Spreadsheet, LibreOfficeShowsEscapeLikeTextsAsTyped) {
    const QString office = QStandardPaths::findExecutable("libreoffice");
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    Sheet sheet;
    sheet.setText(0, 0, "_x0041_");
    sheet.setText(0, 1, "a_x00e9_b");
    // NaN and infinity are expected back as quoted text, not as numbers, from both formats.
    sheet.setNumber(0, 2, std::nan(""));
    sheet.setNumber(0, 3, -HUGE_VAL);
    QTemporaryDir dir;
    writeXlsx(sheet, dir.filePath("escapes.xlsx"));
    writeXls(sheet, dir.filePath("escapes_antigo.xls"));
    QProcess p;
    p.start(office, {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless",
                     "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true",
                     "--outdir", dir.filePath("csv"), dir.filePath("escapes.xlsx"),
                     dir.filePath("escapes_antigo.xls")});
    ASSERT_TRUE(p.waitForFinished(180000));
    for (const QString name : {"escapes.csv", "escapes_antigo.csv"}) {
        QFile csv(dir.filePath("csv/" + name));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(csv.readAll()).trimmed(),
                  R"("_x0041_","a_x00e9_b","NAN","-INF")")
            << name.toStdString();
    }
}
