// The listings built from a screen's grid print every column title and the
// report's title whole, whatever widths the screen gave the columns.
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "frame/forms/U_Listagem.h"
#include "support/FrameFixture.h"
#include "ui/BandedGridView.h"
#include "ui/DBGrid.h"
#include "ui/GridView.h"

namespace tituloslistagemtest {
namespace {

// The PDF's text, one line a row, blanks squeezed to one.
QString titulosPdfText(const QString& path) {
    // The -layout option keeps columns side by side as on the page, and "-" sends the text to
    // standard output. Only spaces and tabs are squeezed, so line breaks survive and a match on
    // several titles proves they share a row.
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

const QStringList kTitulos = {"CNPJ", "Valor Recebido", "Vencimento", "Segundo contato telefônico",
                              "Informações para Análise de Crédito"};
// Paired by index with kTitulos and named after the aliases of the query in SetUp, so the three
// have to change together.
const QStringList kCampos = {"cnpj", "valor_recebido", "vencimento", "segundo_contato", "analise"};

class TitulosListagemTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // One constant row, without any table, is enough for the listing to have a detail line to
        // print.
        q.sql().setText(
            "select '12.345.678/0001-90' as cnpj, 1234567.89 as valor_recebido, "
            "date '2027-02-01' as vencimento, '(11) 3456-7890' as segundo_contato, "
            "'Sim' as analise");
        q.open();
    }

    // Builds the listing, writes it as a PDF and checks what the PDF says.
    template <class Listing>
    void printsWhole(Listing& listing, const std::function<void()>& build) {
        // The titles are set before build runs, so the listing is laid out with them already in
        // place. The caller passes the build step because each listing takes a different kind of
        // grid.
        const QString titulo = QStringLiteral("Listagem de Títulos Recebidos com Análise");
        listing.title = titulo;
        listing.QRLabel1->caption = titulo;
        build();
        // No column may have been left out for lack of room; otherwise the search for all the
        // titles below could not succeed. The ASSERT leaves only this helper, so the caller's
        // other cases still run.
        ASSERT_TRUE(listing.omitidas.isEmpty()) << listing.omitidas.join(',').toStdString();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("listagem.pdf");
        listing.exportPdf(pdf);
        const QString text = titulosPdfText(pdf);
        EXPECT_TRUE(text.contains(titulo)) << text.toStdString();
        // Side by side, in order, each whole and apart from its neighbours.
        EXPECT_TRUE(text.contains(kTitulos.join(' '))) << text.toStdString();
        EXPECT_TRUE(text.contains("12.345.678/0001-90")) << text.toStdString();
    }

    plat::Query q;
    // Points at q, which is declared before it and so is destroyed after it.
    plat::DataSource source{&q};
};

// Runs the same check over two listing classes and three kinds of grid. Each case has its own
// scope, so its grid and listing are gone before the next begins.
TEST_F(TitulosListagemTest, EveryBuiltListingPrintsItsTitlesWhole) {
    // Widths a screen might give: too narrow for every title.
    std::vector<plat::GridColumn> classicas;
    std::vector<plat::GridViewColumn> modernas;
    for (int i = 0; i < kCampos.size(); ++i) {
        // All columns get a width of 30, so the listing has to widen them from the titles instead
        // of copying the grid.
        classicas.emplace_back(kCampos[i], kTitulos[i], 30);
        modernas.push_back({kCampos[i], kTitulos[i], 30});
    }
    {
        SCOPED_TRACE("TF_Listagem from a grid");
        plat::DBGrid grid("DBGrid1", nullptr);
        grid.setColumns(classicas);
        grid.setDataSource(&source);
        forms::TF_Listagem listing;
        printsWhole(listing, [&] { listing.CriaRelatorio(grid); });
    }
    {
        SCOPED_TRACE("TF_Listagem5 from a grid");
        plat::DBGrid grid("DBGrid1", nullptr);
        grid.setColumns(classicas);
        grid.setDataSource(&source);
        forms::TF_Listagem5 listing;
        printsWhole(listing, [&] { listing.CriaRelatorio(grid); });
    }
    {
        SCOPED_TRACE("TF_Listagem5 from a view the user narrowed");
        plat::GridView view("cxGrid1DBTableView1", nullptr);
        view.setColumns(modernas);
        view.setDataSource(&source);
        // The columns are narrowed again through the header once the view is set up, as a user
        // dragging them would, so the listing meets the width on screen as well as the configured
        // one.
        for (int i = 0; i < view.columnCount(); ++i)
            view.header()->resizeSection(i, 30);
        forms::TF_Listagem5 listing;
        printsWhole(listing, [&] { listing.CriaRelatorio(view); });
    }
    {
        SCOPED_TRACE("TF_Listagem5 from a banded view the user narrowed");
        plat::BandedGridView view("cxGrid1DBBandedTableView1", nullptr);
        view.setColumns(modernas);
        view.setDataSource(&source);
        // Same narrowing as for the plain view, this time on the banded one, which has its own
        // class but feeds the same CriaRelatorio call.
        for (int i = 0; i < view.columnCount(); ++i)
            view.header()->resizeSection(i, 30);
        forms::TF_Listagem5 listing;
        printsWhole(listing, [&] { listing.CriaRelatorio(view); });
    }
}

}  // namespace
}  // namespace tituloslistagemtest
