// How bands and items are laid out into the page model.
#include <gtest/gtest.h>

#include <QPainter>

#include "core/DateTime.h"
#include "core/Fmt.h"
#include "db/Field.h"
#include "report/Report.h"
#include "support/MemoryDataSet.h"
#include "ui/Clock.h"

using namespace plat::report;
using testsupport::MemoryDataSet;

namespace {

QStringList allTexts(Report& report) {
    QStringList out;
    for (const Page& p : report.pages())
        out << p.texts();
    return out;
}

const PageElement& textOf(Report& report, int page, const QString& text) {
    const PageElement* e = report.pages().at(size_t(page)).findText(text);
    if (!e)
        throw std::runtime_error("no text " + text.toStdString());
    return *e;
}

}  // namespace

TEST(ReportLayout, GroupsPrintHeadersAndFootersAroundTheirRowsWithRunningSums) {
    MemoryDataSet rows(
        {{"AGENTE", 25}, {"VALOR", 1700}},
        {{"Ana", "10.50"}, {"Ana", "2"}, {"Bia", "7"}, {"Caio", "1"}, {"Caio", "1"}});
    rows.open();
    Report report;
    report.dataSet = &rows;
    Band& group = report.addBand(BandKind::GroupHeader, "QRGroup1", 20);
    group.groupFields = "AGENTE";
    group.addDataText("TAgente", QRectF(0, 0, 100, 16), &rows, "AGENTE");
    Band& detail = report.addBand(BandKind::Detail, "DetailBand1", 20);
    detail.addDataText("TValor", QRectF(0, 0, 100, 16), &rows, "VALOR").mask = ",0.00";
    Band& footer = group.addFooter("QRBand3", 20);
    Label& sum = footer.addLabel("LSoma", QRectF(0, 0, 200, 16), "");
    footer.addDataText("TUltimo", QRectF(300, 0, 100, 16), &rows, "AGENTE");
    Band& summary = report.addBand(BandKind::Summary, "SummaryBand1", 20);
    Label& total = summary.addLabel("LTotal", QRectF(0, 0, 200, 16), "");

    plat::Currency groupSum, grandTotal;
    detail.afterPrint = [&](Band&, bool printed) {
        if (printed)
            groupSum += rows.fieldByName("VALOR").asCurrency();
    };
    footer.beforePrint = [&](Band&, bool&) {
        sum.caption = "Soma " + plat::fmt::formatFloat(",0.00", groupSum);
    };
    footer.afterPrint = [&](Band&, bool) {
        grandTotal += groupSum;
        groupSum = {};
    };
    summary.beforePrint = [&](Band&, bool&) {
        total.caption = "TOTAL " + plat::fmt::formatFloat(",0.00", grandTotal);
    };

    EXPECT_EQ(allTexts(report),
              QStringList({"Ana", "10,50", "2,00", "Soma 12,50", "Ana", "Bia", "7,00", "Soma 7,00",
                           "Bia", "Caio", "1,00", "1,00", "Soma 2,00", "Caio", "TOTAL 21,50"}));
    EXPECT_TRUE(rows.eof());
}

TEST(ReportLayout, SubDetailsPrintTheirRowsAfterEachDetailWithHeaderAndFooter) {
    MemoryDataSet notes({{"NOTA", 25}}, {{"N1"}, {"N2"}});
    MemoryDataSet settled({{"TITULO", 25}}, {{"T1"}, {"T2"}});
    MemoryDataSet none({{"TITULO", 25}}, {});
    notes.open();
    settled.open();
    none.open();
    Report report;
    report.dataSet = &notes;
    Band& detail = report.addBand(BandKind::Detail, "DetailBand1", 20);
    detail.addDataText("TNota", QRectF(0, 0, 100, 16), &notes, "NOTA");
    Band& sub = report.addBand(BandKind::SubDetail, "QRSubDetail1", 18);
    DataText& titulo = sub.addDataText("TTitulo", QRectF(0, 0, 100, 16), nullptr, "TITULO");
    sub.addHeader("GroupHeaderBand1", 20).addLabel("LCab", QRectF(0, 0, 100, 16), "Número Título");
    sub.addFooter("GroupFooterBand1", 6).add<Line>("Linha", QRectF(0, 0, 100, 6));
    // The first note has settled titles, the second none.
    detail.beforePrint = [&](Band&, bool&) {
        sub.dataSet = notes.recNo() == 1 ? &settled : &none;
        titulo.dataSet = sub.dataSet;
    };

    EXPECT_EQ(allTexts(report),
              QStringList({"N1", "Número Título", "T1", "T2", "N2", "Número Título"}));
    sub.printIfEmpty = false;
    report.prepare();
    EXPECT_EQ(allTexts(report), QStringList({"N1", "Número Título", "T1", "T2", "N2"}));
}

// Sections of a fixed form without a dataset: each prints once, a disabled
// one takes no room and one that does not fit starts the next page.
TEST(ReportLayout, SectionsWithoutDatasetPrintOnceAndMoveToTheNextPageWhenFull) {
    struct Case {
        bool delivery, registration;
        int pages;
        double slipTop;  // of the last section, on the last page
    };
    const Case cases[] = {
        {false, false, 1, mm(5) + mm(97.1)},
        {true, true, 2, mm(5)},
        {true, false, 1, mm(5) + mm(49.5) + mm(97.1)},
    };
    for (const Case& c : cases) {
        Report report;
        report.margins = QMarginsF(mm(10), mm(5), mm(10), 0);
        Band& delivery = report.addBand(BandKind::Title, "QRBandComprovanteEntrega", mm(49.5));
        delivery.addLabel("lblEntrega", QRectF(0, 0, 200, 16), "Comprovante de Entrega");
        report.addBand(BandKind::SubDetail, "QRSubDetail1", mm(97.1))
            .addLabel("lblRecibo", QRectF(0, 0, 200, 16), "Recibo do Pagador");
        Band& registration = report.addBand(BandKind::SubDetail, "QRFichaRegistro", mm(89.7));
        registration.addLabel("lblFicha", QRectF(0, 0, 200, 16), "Ficha de Registro");
        report.addBand(BandKind::Summary, "bandDetalhe", mm(100))
            .addLabel("lblSlip", QRectF(0, 0, 200, 16), "Slip");
        delivery.enabled = c.delivery;
        registration.enabled = c.registration;

        ASSERT_EQ(report.pageCount(), c.pages);
        EXPECT_EQ(allTexts(report).count(), 2 + int(c.delivery) + int(c.registration));
        EXPECT_NEAR(textOf(report, c.pages - 1, "Slip").rect.top(), c.slipTop, 0.01);
    }
}

TEST(ReportLayout, EventsChildrenAndBandsWithoutHeight) {
    Report report;
    Band& a = report.addBand(BandKind::Title, "A", 20);
    a.addLabel("LA", QRectF(0, 0, 50, 16), "a");
    a.addChild("ChildA", 20).addLabel("LAC", QRectF(0, 0, 50, 16), "a-child");
    Band& b = report.addBand(BandKind::Summary, "B", 20);
    b.addLabel("LB", QRectF(0, 0, 50, 16), "b");
    b.addChild("ChildB", 20).addLabel("LBC", QRectF(0, 0, 50, 16), "b-child");
    Band& c = report.addBand(BandKind::Summary, "C", 0);
    c.addLabel("LC", QRectF(0, 0, 50, 16), "c");
    Band& d = report.addBand(BandKind::Summary, "D", 20);
    d.addLabel("LD", QRectF(0, 0, 50, 16), "d");
    std::vector<std::pair<QString, bool>> printed;
    for (Band* band : {&a, &b, &c, &d})
        band->afterPrint = [&](Band& x, bool p) { printed.push_back({x.name(), p}); };
    b.beforePrint = [](Band&, bool& print) { print = false; };

    EXPECT_EQ(allTexts(report), QStringList({"a", "a-child", "d"}));
    EXPECT_EQ(printed, (std::vector<std::pair<QString, bool>>{
                           {"A", true}, {"B", false}, {"C", true}, {"D", true}}));
    // The band without height took no room either.
    EXPECT_NEAR(textOf(report, 0, "d").rect.top(), report.margins.top() + 40, 0.01);

    bool vetoed = false;
    report.beforePrint = [&](Report&, bool& print) { print = vetoed; };
    report.prepare();
    EXPECT_EQ(report.pageCount(), 0);
}

TEST(ReportLayout, EmptyDatasetPrintsThePageBandsOnlyWhenAsked) {
    MemoryDataSet rows({{"X", 25}}, {});
    rows.open();
    Report report;
    report.dataSet = &rows;
    report.addBand(BandKind::Title, "T", 20).addLabel("LT", QRectF(0, 0, 50, 16), "title");
    report.addBand(BandKind::Detail, "D", 20).addDataText("TX", QRectF(0, 0, 50, 16), &rows, "X");
    report.addBand(BandKind::Summary, "S", 20).addLabel("LS", QRectF(0, 0, 50, 16), "summary");
    EXPECT_EQ(allTexts(report), QStringList({"title", "summary"}));
    report.printIfEmpty = false;
    report.prepare();
    EXPECT_EQ(report.pageCount(), 0);
}

TEST(ReportLayout, StretchingMemoGrowsItsBandAndAFixedOneDropsWhatDoesNotFit) {
    Report report;
    const QStringList lines = {"um", "dois", "três", "quatro", "cinco"};
    Band& top = report.addBand(BandKind::Title, "Top", 30);
    Memo& grows = top.add<Memo>("Grows", QRectF(0, 0, 300, 20));
    grows.lines = lines;
    grows.autoStretch = true;
    Band& next = report.addBand(BandKind::Summary, "Next", 60);
    Memo& fixed =
        next.add<Memo>("Fixed", QRectF(0, 0, 300, 3 * textMetrics(report.font).lineSpacing));
    fixed.lines = lines;

    const Page& page = report.pages().front();
    const PageElement& grown = page.elements.at(0);
    const PageElement& cut = page.elements.at(1);
    EXPECT_EQ(grown.lines.size(), 5u);
    const double lineStep = grown.lines[1].origin.y() - grown.lines[0].origin.y();
    EXPECT_NEAR(cut.rect.top(), report.margins.top() + 30 + 5 * lineStep - 20, 0.01);
    ASSERT_EQ(cut.lines.size(), 3u);
    EXPECT_EQ(cut.lines.back().text, "três");
}

TEST(ReportLayout, WrappedAndAlignedTextStaysInItsBox) {
    Report report;
    Band& band = report.addBand(BandKind::Title, "B", 200);
    Label& right = band.addLabel("Right", QRectF(100, 0, 200, 16), "à direita");
    right.alignment = Qt::AlignRight;
    right.autoSize = false;
    band.addLabel("Grows", QRectF(100, 20, 10, 16), "cresce para a direita");
    Label& keepsRight = band.addLabel("KeepsRight", QRectF(100, 40, 200, 16), "fica à direita");
    keepsRight.alignment = Qt::AlignRight;
    Memo& justified = band.add<Memo>("Just", QRectF(0, 60, 150, 100));
    justified.alignment = Qt::AlignJustify;
    justified.lines = {
        "Conceder desconto de R$ 10,00 para pagamento até 10/05/2024 e cobrar juros"};

    const Page& page = report.pages().front();
    const double left = report.margins.left();
    const PageElement& r = *page.findText("à direita");
    EXPECT_NEAR(r.lines[0].origin.x() + r.lines[0].width, left + 300, 0.01);
    const PageElement& g = *page.findText("cresce para a direita");
    EXPECT_NEAR(g.rect.left(), left + 100, 0.01);
    EXPECT_NEAR(g.rect.width(), g.lines[0].width, 0.01);
    const PageElement& k = *page.findText("fica à direita");
    EXPECT_NEAR(k.rect.right(), left + 300, 0.01);
    const PageElement& j = *page.findText(justified.lines[0]);
    ASSERT_GT(j.lines.size(), 1u);
    for (size_t i = 0; i < j.lines.size(); ++i) {
        EXPECT_LE(j.lines[i].width, 150.01);
        EXPECT_EQ(j.lines[i].justified, i + 1 < j.lines.size()) << i;
    }
}

TEST(ReportLayout, ItemsChangedAtRunTimeAndLandscapeWidth) {
    Report report;
    Band& detail = report.addBand(BandKind::Title, "Detail", 20);
    const double portrait = detail.width();
    detail.addLabel("Keep", QRectF(0, 0, 50, 16), "keep");
    detail.addLabel("Drop", QRectF(60, 0, 50, 16), "drop");
    detail.addLabel("Move", QRectF(700, 0, 50, 16), "move");
    report.orientation = Report::Orientation::Landscape;
    EXPECT_NEAR(detail.width() - portrait, mm(297 - 210), 0.01);
    report.findItem("MOVE")->moveBy(328, 0);
    detail.remove(detail.item("drop"));
    detail.beforePrint = [](Band& band, bool&) {
        band.addLabel("Added", QRectF(120, 0, 50, 16), "added");
    };

    EXPECT_EQ(allTexts(report), QStringList({"keep", "move", "added"}));
    EXPECT_NEAR(textOf(report, 0, "move").rect.left(), report.margins.left() + 1028, 0.01);
    EXPECT_NEAR(report.pages()[0].size.width(), mm(297), 0.01);
}

TEST(ReportLayout, SystemDataAndCheckBoxes) {
    MemoryDataSet rows({{"ATIVO", 25}}, {{"1"}, {"0"}, {std::nullopt}});
    rows.open();
    Report report;
    report.dataSet = &rows;
    plat::Clock::setFixed(plat::makeDateTime(QDate(2024, 1, 2), QTime(8, 5, 9)));
    Band& header = report.addBand(BandKind::PageHeader, "H", 20);
    header.add<SysData>("Quando", QRectF(0, 0, 200, 16)).format = "dd/mm/yyyy hh:nn";
    SysData& count = header.add<SysData>("Total", QRectF(300, 0, 100, 16));
    count.data = SysData::Data::PageCount;
    count.prefix = "de ";
    Band& detail = report.addBand(BandKind::Detail, "D", 400);
    CheckBox& box = detail.add<CheckBox>("Chk", QRectF(0, 0, 12, 12));
    box.dataSet = &rows;
    box.fieldName = "ATIVO";

    ASSERT_EQ(report.pageCount(), 2);
    std::vector<bool> ticks;
    for (const Page& p : report.pages()) {
        EXPECT_EQ(p.texts(), QStringList({"02/01/2024 08:05", "de 2"}));
        for (const PageElement& e : p.elements)
            if (e.kind == PageElement::Kind::CheckBox)
                ticks.push_back(e.checked);
    }
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, false}));
    plat::Clock::setFixed({});
}

TEST(ReportLayout, PageFooterSitsAtTheFootAndPagesPaintIntoImages) {
    Report report;
    report.addBand(BandKind::Title, "T", 20).add<Shape>("Box", QRectF(0, 0, 100, 20)).brush =
        Qt::black;
    report.addBand(BandKind::PageFooter, "F", 30).addLabel("LF", QRectF(0, 0, 50, 16), "rodapé");
    EXPECT_NEAR(textOf(report, 0, "rodapé").rect.top(), mm(297) - mm(10) - 30, 0.01);

    const QImage image = report.pageImage(0, 0.5);
    EXPECT_EQ(image.size(), QSize(397, 562));
    const QPointF inBox =
        (QPointF(report.margins.left(), report.margins.top()) + QPointF(50, 10)) * 0.5;
    EXPECT_EQ(image.pixelColor(inBox.toPoint()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(300, 300), QColor(Qt::white));
}

// The boleto's instruction box: nine lines of 7-point Arial in 27.8 mm.
TEST(ReportLayout, NineLinesOfSmallArialFitAFixedBoxOfTheirHeight) {
    Report report;
    Memo& box = report.addBand(BandKind::Title, "B", mm(30))
                    .add<Memo>("txtInstrucoes", QRectF(0, 0, mm(190), mm(27.8)));
    box.font = QFont("Arial", 7);
    for (int i = 1; i <= 12; ++i)
        box.lines << QString("Instrução %1").arg(i);
    const PageElement& printed = report.pages().front().elements.front();
    ASSERT_EQ(printed.lines.size(), 9u);
    EXPECT_EQ(printed.lines.back().text, "Instrução 9");
}
