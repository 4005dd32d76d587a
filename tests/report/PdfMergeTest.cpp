#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "support/PdfTools.h"
#include "core/Error.h"
#include "report/PdfMerge.h"

using pdftools::pageCount;
using pdftools::pageText;
using plat::report::mergePdfFiles;

namespace {

// A PDF whose pages read "<name> <n>".
QString writePdf(const QTemporaryDir& dir, const QString& name, int pages) {
    const QString path = dir.filePath(name + ".pdf");
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont("DejaVu Sans", 20));
    for (int n = 1; n <= pages; ++n) {
        if (n > 1)
            writer.newPage();
        painter.drawText(QPointF(1000, 1000), QString("%1 %2").arg(name).arg(n));
    }
    return path;
}

}  // namespace

TEST(PdfMerge, PagesFollowTheListOrder) {
    QTemporaryDir dir;
    const QString one = writePdf(dir, "Boleto", 1);
    const QString two = writePdf(dir, "Relatorio", 2);
    const QString merged = dir.filePath("unido.pdf");
    mergePdfFiles({one, two}, merged);
    ASSERT_EQ(pageCount(merged), 3);
    EXPECT_TRUE(pageText(merged, 1).contains("Boleto 1"));
    EXPECT_TRUE(pageText(merged, 2).contains("Relatorio 1"));
    EXPECT_TRUE(pageText(merged, 3).contains("Relatorio 2"));

    // The other way round, written over one of its own inputs.
    mergePdfFiles({two, one}, one);
    ASSERT_EQ(pageCount(one), 3);
    EXPECT_TRUE(pageText(one, 1).contains("Relatorio 1"));
    EXPECT_TRUE(pageText(one, 3).contains("Boleto 1"));
}

TEST(PdfMerge, UnreadableInputRaisesNamingItAndWritesNothing) {
    QTemporaryDir dir;
    const QString good = writePdf(dir, "Boleto", 1);
    const QString missing = dir.filePath("nao-existe.pdf");
    const QString output = dir.filePath("unido.pdf");
    try {
        mergePdfFiles({good, missing}, output);
        FAIL() << "no error";
    } catch (const plat::Error& e) {
        EXPECT_TRUE(e.message().contains(missing));
    }
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_THROW(mergePdfFiles({}, output), plat::Error);
}
