#include <QApplication>

#include <gtest/gtest.h>

#include "frame/forms/U_PesquisaGlobal5Report.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using forms::F_PesquisaGlobal5Report;
using forms::TF_PesquisaGlobal5Report;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

class PesquisaGlobal5ReportTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("create table talda.pesq_item (codigo numeric(6) primary key, descricao varchar(40), "
            "ativo numeric(1))");
        sql("insert into talda.pesq_item values (1, 'PARAFUSO', 1), (2, 'PORCA', 1), "
            "(3, 'PREGO', 0), (4, 'ARRUELA', 1)");
    }
};

QStringList codes(plat::Query& q) {
    QStringList out;
    for (int row = 0; row < q.recordCount(); ++row)
        out << q.valueAt(row, q.fieldByName("Código").index()).toString();
    return out;
}

TF_PesquisaGlobal5Report& dialog(plat::Form& f) {
    // The search that runs on show waits for the window to be up.
    QApplication::processEvents();
    return static_cast<TF_PesquisaGlobal5Report&>(f);
}

QStringList shownFields(plat::GridView& view) {
    QStringList out;
    for (int c : view.columnsInViewOrder()) {
        if (view.columnShown(c))
            out << view.column(c).fieldName;
    }
    return out;
}

}  // namespace

TEST_F(PesquisaGlobal5ReportTest, TheActiveFlagFiltersAndPaintsAndOneRowFoundCloses) {
    ScriptedDialogs dialogs;
    dialogs.expect("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    ScriptedModalDriver driver;
    driver.on("F_PesquisaGlobal5Report", [&](plat::Form& f) {
        TF_PesquisaGlobal5Report& d = dialog(f);
        EXPECT_TRUE(d.pnlAtivo->isVisible());
        EXPECT_FALSE(d.pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(d.ComboBox1->items(), (QStringList{"Código", "Descrição"}));
        EXPECT_EQ(d.ComboBox1->text(), "Descrição");
        EXPECT_EQ(d.ComboBox2->text(), "Contendo");
        EXPECT_EQ(shownFields(*d.cxGrid1DBTableView1), (QStringList{"Código", "Descrição"}));
        EXPECT_EQ(codes(*d.Query), (QStringList{"1", "2", "4"}));  // the active ones

        d.chkInativos->setChecked(true);  // both: every row, the inactive one in red
        EXPECT_EQ(codes(*d.Query), (QStringList{"1", "2", "3", "4"}));
        QAbstractItemModel* m = d.cxGrid1DBTableView1->model();
        EXPECT_EQ(m->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(m->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        EXPECT_EQ(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(10, 36, 106));

        d.chkInativos->setChecked(false);
        d.chkAtivos->setChecked(false);  // neither: no search, a message
        EXPECT_EQ(codes(*d.Query), (QStringList{"1", "2", "4"}));
        d.chkInativos->setChecked(true);  // only the inactive one: taken at once
        EXPECT_FALSE(d.isVisible());
    });
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql =
        "select codigo \"Código\", descricao \"Descrição\", ativo from talda.pesq_item";
    EXPECT_EQ(F_PesquisaGlobal5Report->Open(), QStringList{"3"});
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(F_PesquisaGlobal5Report->parametrosPesquisa.Sql.isEmpty());  // ready for the next
}

TEST_F(PesquisaGlobal5ReportTest, SeveralRowsAreTickedInTheCacheAndReturned) {
    ScriptedModalDriver driver;
    driver.on("F_PesquisaGlobal5Report", [&](plat::Form& f) {
        TF_PesquisaGlobal5Report& d = dialog(f);
        EXPECT_FALSE(d.pnlAtivo->isVisible());
        EXPECT_TRUE(d.pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(d.ComboBox1->items(), (QStringList{"Código", "Descrição"}));
        EXPECT_EQ(shownFields(*d.cxGrid1DBTableView1), (QStringList{"sel", "Código", "Descrição"}));
        d.Query->setRecNo(3);
        d.btnSelecionarTodos->click();
        EXPECT_EQ(d.Query->recNo(), 3);  // back where it was
        d.btnInverterSelecao->click();
        d.btnInverterSelecao->click();  // all ticked again
        d.btnDesmarcarTodos->click();
        QAbstractItemModel* m = d.cxGrid1DBTableView1->model();
        m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole);  // a tick on the second row
        d.Query->setRecNo(4);
        d.cxGrid1DBTableView1->onDblClick(*d.cxGrid1DBTableView1);  // ticks it and accepts
    });
    auto& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql =
        "select 0 as sel, codigo \"Código\", descricao \"Descrição\" from talda.pesq_item "
        "order by codigo";
    p.utilizaMultiplasSelecao = true;
    EXPECT_EQ(F_PesquisaGlobal5Report->Open(), (QStringList{"2", "4"}));
    EXPECT_EQ(sql("select count(*) from talda.pesq_item"), "4");  // nothing written
}

TEST_F(PesquisaGlobal5ReportTest, CancelGivesNothingAndOneRowAtShowIsTakenAtOnce) {
    ScriptedModalDriver driver;
    driver.on("F_PesquisaGlobal5Report", [&](plat::Form& f) {
        TF_PesquisaGlobal5Report& d = dialog(f);
        d.B_Cancela->click();
    });
    auto& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = "select codigo \"Código\", descricao \"Descrição\" from talda.pesq_item";
    p.ResultField = 2;
    EXPECT_FALSE(F_PesquisaGlobal5Report->Open().has_value());
    EXPECT_EQ(p.ResultField.toInt(), 1);

    driver.on("F_PesquisaGlobal5Report", [&](plat::Form& f) {
        TF_PesquisaGlobal5Report& d = dialog(f);
        EXPECT_FALSE(d.isVisible());
    });
    p.Sql =
        "select codigo \"Código\", descricao \"Descrição\" from talda.pesq_item "
        "where codigo = 4";
    p.ResultField = 2;
    EXPECT_EQ(F_PesquisaGlobal5Report->Open(), QStringList{"ARRUELA"});
}
