// What the shared look-up dialogs show: every column as wide as its content
// within the dialog, and a search box as wide as the dialog.
#include <QHeaderView>

#include <gtest/gtest.h>

#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace pesquisageometriatest {
namespace {

using testsupport::ScriptedModalDriver;

const QString kEspecies = QStringLiteral(
    "select descricao \"Descrição\", codigo \"Código\" from talda.pesq_especie "
    "where upper(descricao) like :WordSearch");

class PesquisaGeometriaTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("create table talda.pesq_especie (codigo numeric(4) primary key, descricao "
            "varchar(60))");
        sql("insert into talda.pesq_especie values (1, 'Duplicata Mercantil por Indicação'), "
            "(2, 'Cheque'), (3, 'Nota Promissória Rural Vinculada')");
    }

    // The dialog as it shows: its columns hold their widest text, they fit
    // side by side in the grid, and the search box spans most of the dialog.
    static void looksRight(forms::TF_PesquisaBase& d, plat::DBGrid& grid, QWidget& search) {
        const QFontMetrics cells = grid.fontMetrics();
        const QFontMetrics titles = grid.horizontalHeader()->fontMetrics();
        int total = 0;
        for (int c = 0; c < grid.model()->columnCount(); ++c) {
            int widest =
                titles.horizontalAdvance(grid.model()->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < grid.model()->rowCount(); ++r)
                widest = std::max(
                    widest, cells.horizontalAdvance(grid.model()->index(r, c).data().toString()));
            EXPECT_GT(grid.columnWidth(c), widest) << c;
            total += grid.columnWidth(c);
        }
        EXPECT_LE(total, grid.viewport()->width());
        EXPECT_GE(search.width(), d.width() * 6 / 10) << search.width() << " of " << d.width();
    }
};

TEST_F(PesquisaGeometriaTest, EveryLookUpShowsItsColumnsAndSearchBoxWhole) {
    ScriptedModalDriver driver;
    driver.on("F_PesquisaGlobal", [&](plat::Form& f) {
        auto& d = static_cast<forms::TF_PesquisaGlobal&>(f);
        looksRight(d, *d.DBGrid1, *d.Word_Search);
        d.closeForm();
    });
    driver.on("F_PesquisaGlobal2", [&](plat::Form& f) {
        auto& d = static_cast<forms::TF_PesquisaGlobal2&>(f);
        looksRight(d, *d.DBGrid1, *d.Word_Search);
        d.closeForm();
    });
    driver.on("F_PesquisaGlobal5", [&](plat::Form& f) {
        auto& d = static_cast<forms::TF_PesquisaGlobal5&>(f);
        looksRight(d, *d.DBGrid1, *d.Word_Search);
        d.closeForm();
    });
    forms::F_PesquisaGlobal->Query->sql().setText(kEspecies);
    forms::F_PesquisaGlobal->ResultField = 2;
    forms::F_PesquisaGlobal->WordSearch = true;
    forms::F_PesquisaGlobal->Open();
    const QString semFiltro =
        QStringLiteral("select descricao \"Descrição\", codigo \"Código\" from talda.pesq_especie");
    forms::F_PesquisaGlobal2->Open(semFiltro, 2, 1, 1, forms::pgWordSearch);
    forms::F_PesquisaGlobal5->Open(semFiltro, 2, 1, 3, forms::pgWordSearch);
    EXPECT_EQ(driver.shown.size(), 3u);
}

}  // namespace
}  // namespace pesquisageometriatest
