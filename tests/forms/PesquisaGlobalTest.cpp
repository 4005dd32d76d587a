#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "frame/U_Erro.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using forms::F_PesquisaGlobal;
using forms::TF_PesquisaGlobal;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// The file's own names, apart from those of the units compiled in its batch.
namespace pesquisaglobaltest {

namespace {

class PesquisaGlobalTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("create table talda.pesq_cliente (codigo numeric(6) primary key, razao_social "
            "varchar(40), uf varchar(2))");
        sql("insert into talda.pesq_cliente values (1, 'ANA MARIA', 'SP'), (2, 'O''BRIEN', 'RS'), "
            "(3, 'MARIANA', 'SP'), (4, null, 'PR')");
    }

    // A client look-up as screens write theirs.
    static void prepare(bool wordSearch) {
        plat::Query& q = *F_PesquisaGlobal->Query;
        q.sql().clear();
        q.sql().add(
            "select razao_social \"Razão Social\", codigo \"Código\", uf "
            "from talda.pesq_cliente");
        if (wordSearch)
            q.sql().add("where upper(razao_social) like :wordsearch");
        q.sql().add("order by codigo");
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = wordSearch;
    }
};

// The values of one column of a query's rows.
QStringList column(plat::Query& q, const QString& name) {
    QStringList out;
    for (int row = 0; row < q.recordCount(); ++row)
        out << q.valueAt(row, q.fieldByName(name).index()).toString();
    return out;
}

TF_PesquisaGlobal& dialog(plat::Form& f) {
    return static_cast<TF_PesquisaGlobal&>(f);
}

}  // namespace

TEST_F(PesquisaGlobalTest, TheWordFillsTheCallersParameterAsTheRadioButtonsSay) {
    struct Case {
        QRadioButton* radio;
        const char* word;
        QStringList codes;
    };
    ScriptedModalDriver driver;
    driver.on("F_PesquisaGlobal", [&](plat::Form& f) {
        TF_PesquisaGlobal& d = dialog(f);
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_TRUE(d.Pesquisar1->isEnabled());
        EXPECT_EQ(d.Query->paramByName("WordSearch").asString(), "%%");
        EXPECT_EQ(column(*d.Query, "Código"), (QStringList{"1", "2", "3"}));  // names not null
        const Case cases[] = {
            {d.RadioButton1, " maria ", {"1", "3"}},
            {d.RadioButton2, "maria", {"3"}},
            {d.RadioButton3, "maria", {"1"}},
            {d.RadioButton1, "o'brien", {"2"}},  // the quote is part of the word
        };
        for (const Case& c : cases) {
            c.radio->setChecked(true);
            d.Word_Search->setText(c.word);
            d.B_Pesquisa->click();
            EXPECT_EQ(column(*d.Query, "Código"), c.codes) << c.word;
        }
        // Enter in the panel searches and moves to the grid, where Enter accepts.
        d.Word_Search->setText("ana");
        d.Word_Search->setFocus();
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
        EXPECT_EQ(d.activeControl(), d.DBGrid1);
        EXPECT_EQ(column(*d.Query, "Código"), (QStringList{"1", "3"}));
        d.Query->next();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    prepare(true);
    EXPECT_EQ(F_PesquisaGlobal->Open().toInt(), 3);
    EXPECT_EQ(F_PesquisaGlobal->GetResults(1).toString(), "MARIANA");
    EXPECT_EQ(F_PesquisaGlobal->GetResults(3).toString(), "SP");
    EXPECT_TRUE(F_PesquisaGlobal->GetResults(4).isNull());
    EXPECT_FALSE(F_PesquisaGlobal->Query->active());
}

TEST_F(PesquisaGlobalTest, WithoutWordSearchEveryRowShowsAndCancelGivesNull) {
    ScriptedModalDriver driver;
    driver.on("F_PesquisaGlobal", [&](plat::Form& f) {
        TF_PesquisaGlobal& d = dialog(f);
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        EXPECT_EQ(d.Query->recordCount(), 4);
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    });
    prepare(false);
    EXPECT_TRUE(F_PesquisaGlobal->Open().isNull());
    EXPECT_TRUE(F_PesquisaGlobal->GetResults(1).isNull());
    EXPECT_FALSE(F_PesquisaGlobal->Query->active());

    // OK on no rows gives Null as well.
    driver.on("F_PesquisaGlobal", [&](plat::Form& f) {
        TF_PesquisaGlobal& d = dialog(f);
        d.Word_Search->setText("nobody");
        d.B_Pesquisa->click();
        d.B_OK->click();
    });
    prepare(true);
    EXPECT_TRUE(F_PesquisaGlobal->Open().isNull());
}

TEST_F(PesquisaGlobalTest, ATitleClickSortsUpThenDownKeepingConditionAndParameters) {
    plat::Query q;
    q.sql().setText(
        "select codigo, razao_social, uf from talda.pesq_cliente\n"
        "where uf <> :uf\n"
        "order by codigo");
    q.paramByName("uf").setAsString("PR");
    q.open();
    plat::DataSource source(&q);
    plat::DBGrid grid("DBGrid1", nullptr);
    grid.setDataSource(&source);
    const plat::GridColumn razao("razao_social");
    forms::CliqueTituloGrid(grid, razao);
    EXPECT_EQ(column(q, "codigo"), (QStringList{"1", "3", "2"}));
    EXPECT_TRUE(
        q.sql().text().endsWith("where uf <> :uf order by \"razao_social\" ASC /* ORDER ASC */"));
    forms::CliqueTituloGrid(grid, razao);
    EXPECT_EQ(column(q, "codigo"), (QStringList{"2", "3", "1"}));
    forms::CliqueTituloGrid(grid, razao);
    EXPECT_EQ(column(q, "codigo"), (QStringList{"1", "3", "2"}));
    EXPECT_EQ(q.paramByName("uf").asString(), "PR");

    // A sort the database refuses puts the statement back.
    q.sql().setText("select codigo, cast('{}' as json) as js from talda.pesq_cliente order by 1");
    q.open();
    const QString before = q.sql().text();
    ScriptedDialogs dialogs;
    dialogs.expect("Erro no filtro!");
    EXPECT_THROW(forms::CliqueTituloGrid(grid, plat::GridColumn("js")), plat::SilentAbort);
    EXPECT_EQ(q.sql().text(), before);
    EXPECT_TRUE(q.active());
    EXPECT_EQ(dialogs.log.at(0).type, plat::MsgType::Error);
    grid.setDataSource(nullptr);
}

}  // namespace pesquisaglobaltest
