// The one-series chart: points in category order, bars as long as their
// values, and printing on one landscape page only after the print set-up.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Scripted.h"
#include "ui/Chart.h"

namespace charttest {
namespace {

// Lengths of the red runs crossing the image's rows, one per bar.
std::vector<int> barras(const QImage& img) {
    std::vector<int> comprimentos;
    bool dentro = false;
    for (int y = 0; y < img.height(); ++y) {
        int vermelhos = 0;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == QColor(Qt::red))
                ++vermelhos;
        if (vermelhos > 0 && !dentro)
            comprimentos.push_back(vermelhos);
        dentro = vermelhos > 0;
    }
    return comprimentos;
}

TEST(ChartTest, LinePointsFollowTheirCategoryOrder) {
    plat::Chart c(QStringLiteral("DBChart1"), plat::Chart::Kind::Line, nullptr);
    c.setPoints({{202603, QStringLiteral("03/2026"), 5},
                 {202601, QStringLiteral("01/2026"), 7},
                 {202602, QStringLiteral("02/2026"), 0}});
    ASSERT_EQ(c.points().size(), 3u);
    EXPECT_EQ(c.points()[0].label, QStringLiteral("01/2026"));
    EXPECT_EQ(c.points()[2].label, QStringLiteral("03/2026"));
    QImage img(640, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    c.paintChart(p, img.rect());
    p.end();
    EXPECT_FALSE(barras(img).empty());  // the red line is drawn
}

TEST(ChartTest, BarsAreAsLongAsTheirValuesInTheOrderGiven) {
    plat::Chart c(QStringLiteral("DBChart1"), plat::Chart::Kind::HorizontalBar, nullptr);
    c.setPoints(
        {{0, QStringLiteral("B"), 100}, {1, QStringLiteral("A"), 50}, {2, QStringLiteral("C"), 0}});
    EXPECT_EQ(c.points()[0].label, QStringLiteral("B"));
    QImage img(800, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    c.paintChart(p, img.rect());
    p.end();
    const std::vector<int> b = barras(img);
    ASSERT_EQ(b.size(), 2u);  // a bar of 0 has no length
    EXPECT_NEAR(double(b[0]) / b[1], 2.0, 0.05);
}

TEST(ChartTest, PrintingAsksTheSetUpAndPrintsOneLandscapePage) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("c.pdf"));
    plat::Chart::setPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    plat::Chart c(QStringLiteral("DBChart1"), plat::Chart::Kind::Line, nullptr);
    c.title = QStringLiteral("Cliente: X");
    c.setPoints({{1, QStringLiteral("01/2026"), 10}});
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectPrintSetup(std::nullopt);
    EXPECT_FALSE(c.printWithSetup());
    EXPECT_FALSE(QFile::exists(pdf));
    dialogs.expectPrintSetup(plat::PrintSetup{});
    EXPECT_TRUE(c.printWithSetup());
    plat::Chart::setPrinterFactory({});
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    const auto paginas = texto.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
    EXPECT_EQ(paginas, 1);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(texto);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
}

}  // namespace
}  // namespace charttest
