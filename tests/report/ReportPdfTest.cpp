// A report written to PDF and to a printer, read back with poppler's tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/PdfTools.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "report/Report.h"
#include "support/MemoryDataSet.h"
#include "ui/Clock.h"

using namespace plat::report;
using pdftools::pageText;
using pdftools::run;

namespace {

struct Word {
    QString text;
    // Edges are in points from the page's top left with y growing downwards, so yMin is the top of
    // a word and yMax its bottom. The baseline check in the first test depends on that direction.
    double xMin, yMin, xMax, yMax;
};

// Words of one page with their boxes in points, from pdftotext -bbox.
std::vector<Word> pdfWords(const QString& pdf, int page) {
    // The same number for -f and -l limits the output to one page, and the final "-" sends it to
    // standard output, where run() picks it up.
    const QString html = run(
        "pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-bbox", pdf, "-"});
    // Captures 1 to 4 are the box and capture 5 is the word. The word can end at the next "<"
    // because a literal one is written as an entity in this output.
    static const QRegularExpression re(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace("&amp;", "&")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"");
        // The values fill Word by position, so their order has to follow the order of its fields.
        out.push_back({text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                       m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return out;
}

// A listing in the shape of the module's default report: logo, title and a
// line on top; "Emissão:" with the print time and "Página:" with the page
// number at the foot; one line per row.
struct Listing {
    // Declared before report so that it is built first and destroyed last: the report and its data
    // fields hold this member's address. For the same reason a copied Listing would still point at
    // the rows of the one it was copied from.
    testsupport::MemoryDataSet rows;
    Report report;

    explicit Listing(int rowCount)
        : rows({{"CODIGO", 20}, {"NOME", 25}, {"VALOR", 1700}}, makeRows(rowCount)) {
        rows.open();
        report.title = "Listagem de Clientes";
        report.dataSet = &rows;
        // The footer prints this moment, and the first test looks for it as "05/03/2024 14:30".
        // The clock is shared by the whole process, so of two listings alive together the first
        // one destroyed would take the fixed time from the other.
        plat::Clock::setFixed(plat::makeDateTime(QDate(2024, 3, 5), QTime(14, 30)));
        Band& header = report.addBand(BandKind::PageHeader, "PageHeaderBand1", 60);
        Image& logo = header.add<Image>("QRImage1", QRectF(0, 0, 120, 40));
        logo.picture = QImage(60, 20, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before use. At 60 by 20 the picture
        // is half the size of its 120 by 40 box, which gives stretch something to do.
        logo.picture.fill(Qt::darkBlue);
        logo.stretch = true;
        // The box starts at 300 and ends at the band's right edge, which is where AlignRight then
        // puts the title.
        Label& title = header.addLabel("QRLabel1", QRectF(300, 10, header.width() - 300, 20),
                                       "Título do Relatório");
        title.alignment = Qt::AlignRight;
        title.autoSize = false;
        title.font.setPointSize(14);
        header.add<Line>("QRShape1", QRectF(0, 50, header.width(), 4));
        Band& columns = report.addBand(BandKind::ColumnHeader, "ColumnHeaderBand1", 20);
        columns.addLabel("LCodigo", QRectF(0, 2, 80, 16), "Código").font.setBold(true);
        columns.addLabel("LNome", QRectF(90, 2, 300, 16), "Nome").font.setBold(true);
        Band& detail = report.addBand(BandKind::Detail, "DetailBand1", 18);
        detail.addDataText("TCodigo", QRectF(0, 1, 80, 16), &rows, "CODIGO");
        detail.addDataText("TNome", QRectF(90, 1, 300, 16), &rows, "NOME");
        DataText& value = detail.addDataText("TValor", QRectF(400, 1, 150, 16), &rows, "VALOR");
        value.mask = "###,###,##0.00";
        value.alignment = Qt::AlignRight;
        value.autoSize = false;
        Band& footer = report.addBand(BandKind::PageFooter, "PageFooterBand1", 30);
        footer.add<Line>("ShapeRodape", QRectF(0, 0, footer.width(), 4));
        footer.addLabel("QRLabel4", QRectF(0, 8, 200, 16), "TALDA - Sistemas Corporativos");
        footer.addLabel("QRLabel5", QRectF(300, 8, 50, 16), "Emissão:");
        SysData& when = footer.add<SysData>("QRSysData1", QRectF(366, 8, 120, 16));
        // "nn" stands for the minutes because "mm" is already the month: 5 March 2024, 14:30
        // prints as 05/03/2024 14:30.
        when.format = "dd/mm/yyyy hh:nn";
        footer.addLabel("QRLabel6", QRectF(560, 8, 45, 16), "Página:");
        footer.add<SysData>("QRSysData2", QRectF(620, 8, 40, 16)).data = SysData::Data::PageNumber;
    }

    // Takes back the fixed time even when an ASSERT leaves the test early, so that tests run later
    // in the process don't inherit it.
    ~Listing() { plat::Clock::setFixed({}); }

    static std::vector<testsupport::MemoryDataSet::Row> makeRows(int n) {
        std::vector<testsupport::MemoryDataSet::Row> out;
        // Counts from 1 and gives the values in column order: row 3 is "3", "Cliente 3",
        // "3000.50". A count of 0 gives an empty data set.
        for (int i = 1; i <= n; ++i)
            out.push_back(
                {QString::number(i), QString("Cliente %1").arg(i), QString("%1.50").arg(i * 1000)});
        return out;
    }
};

}  // namespace

TEST(ReportPdf, ThreePagesShowTheirHeaderAndPageNumberInTheFileAndInThePageModel) {
    Listing listing(120);
    // Fatal on a mismatch, because the loop below indexes pages() up to the third page.
    ASSERT_EQ(listing.report.pageCount(), 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listagem.pdf");
    listing.report.exportPdf(pdf);
    ASSERT_EQ(pdftools::pageCount(pdf), 3);
    // The decimals are optional, so both "595 x 842" and "595.28 x 841.89"-like rounding to
    // "595.28 x 842" satisfy the pattern.
    EXPECT_TRUE(
        run("pdfinfo", {pdf})
            .contains(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 842(\.\d+)? pts \(A4\))")));

    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QString text = pageText(pdf, n);
        EXPECT_TRUE(text.contains("Título do Relatório"));
        // The closing \s ends the number, so page 1 can't be satisfied by a "Página: 12".
        EXPECT_TRUE(text.contains(QRegularExpression(QString(R"(Página:\s+%1\s)").arg(n))))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Emissão:") && text.contains("05/03/2024 14:30"));

        // Every word of the page model stands where the file has it.
        const Page& page = listing.report.pages()[size_t(n - 1)];
        const std::vector<Word> words = pdfWords(pdf, n);
        int compared = 0;
        for (const PageElement& e : page.elements) {
            if (e.kind != PageElement::Kind::Text || e.lines.empty())
                continue;
            const TextLine& line = e.lines.front();
            // pdftotext reports single words, so a line is looked up by its first one: "Título do
            // Relatório" is searched as "Título".
            const QString first = line.text.section(' ', 0, 0, QString::SectionSkipEmpty);
            // Brings the model's position to points, the unit of the word boxes.
            const double x = toPoints(line.origin.x());
            const double baseline = toPoints(line.origin.y());
            // Text alone wouldn't do, since "Cliente" stands in every detail row; the position
            // picks the row. The left edge may differ by less than 1 point and the bottom may end
            // up to 2 points above the baseline. For a baseline of 100, a box from 88 to 99
            // matches and one from 85 to 97 doesn't.
            const auto w = std::find_if(words.begin(), words.end(), [&](const Word& w) {
                return w.text == first && std::abs(w.xMin - x) < 1.0 && w.yMin < baseline &&
                       w.yMax > baseline - 2;
            });
            EXPECT_NE(w, words.end()) << first.toStdString() << " at " << x << "," << baseline;
            ++compared;
        }
        // Keeps the loop from passing on nothing: with no text elements in the model, no word
        // would have been compared.
        EXPECT_GT(compared, 40);
    }
}

// QPrinter just stores the range, and leaving out the other pages is up to the code that prints.
// Sending the output to a PDF file lets the result be read back without a printer.
TEST(ReportPdf, PrinterGetsThePageRangeChosenInItsSetUp) {
    Listing listing(120);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impressao.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    listing.report.print(printer);
    ASSERT_EQ(pdftools::pageCount(printer.outputFileName()), 2);
    // The first sheet printed carries number 2: pages keep their number within the whole report
    // and aren't counted anew from the start of the range.
    EXPECT_TRUE(
        pageText(printer.outputFileName(), 1).contains(QRegularExpression(R"(Página:\s+2\s)")));
    EXPECT_TRUE(
        pageText(printer.outputFileName(), 2).contains(QRegularExpression(R"(Página:\s+3\s)")));
}

TEST(ReportPdf, LandscapeReportGivesLandscapePages) {
    Listing listing(10);
    // Set before the export, so the pages are laid out with the sides swapped: 842 wide and 595
    // high.
    listing.report.orientation = Report::Orientation::Landscape;
    QTemporaryDir dir;
    listing.report.exportPdf(dir.filePath("paisagem.pdf"));
    EXPECT_TRUE(run("pdfinfo", {dir.filePath("paisagem.pdf")})
                    .contains(QRegularExpression(R"(Page size:\s+842(\.\d+)? x 595(\.\d+)? pts)")));
}

TEST(ReportPdf, UnwritableFileRaises) {
    Listing listing(1);
    // The folder doesn't exist, so the file can't be created, and the failure has to reach the
    // caller as plat::Error.
    EXPECT_THROW(listing.report.exportPdf("/nonexistent-folder/x.pdf"), plat::Error);
}
