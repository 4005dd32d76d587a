#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "frame/forms/C_FiltroGlobal.h"
#include "frame/forms/C_FiltroGlobal2.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

class FiltersTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("create table talda_fin.cli (id numeric(5) primary key, nome varchar(40), limite "
            "numeric(12,2), "
            "cadastro timestamp(0), empresa numeric(5))");
        sql("insert into talda_fin.cli values (1, 'Ana', 9, '2020-02-10', 1), (2, 'D''Ávila', 100, "
            "'2020-03-01', 1), "
            "(3, 'Caio', 20, null, 2)");
        base = "select id, nome, limite, cadastro from talda_fin.cli where empresa = :empresa";
        q.sql().setText(base);
        q.paramByName("empresa").setAsInteger(1);
        q.open();
    }
    std::string count() { return sql("select count(*) from talda_fin.cli"); }

    QString base;
    plat::Query q;
};

}  // namespace

TEST_F(FiltersTest, FreeFilterWrapsTheInitialSql) {
    auto* f = plat::Form::create<forms::TF_FiltroGlobal>();
    f->SQL_MAINTABLE = base;
    EXPECT_EQ(f->Filtro(q, true), "SELECT * FROM ( " + base + ") X");
    f->CONDICAO_EXTRA = "\"id\" > 0";
    EXPECT_EQ(f->Filtro(q, true), "SELECT * FROM ( " + base + ") X where (\"id\" > 0)");
    f->CONDICAO_EXTRA.clear();
    f->ListFieldOrderSelect->setItems({"nome desc"});
    EXPECT_EQ(f->Filtro(q, true).toStdString(),
              ("SELECT * FROM ( " + base + ") X/* Clausula ORDER BY */ order by \"nome\" desc")
                  .toStdString());
    EXPECT_EQ(forms::TF_FiltroGlobal::AjustaOrdemDesc("\"data de cadastro desc\",id"),
              "\"data de cadastro\" desc,id");
    f->release();
}

TEST_F(FiltersTest, ATypedConditionCannotChangeData) {
    ScriptedDialogs dialogs;
    auto* f = plat::Form::create<forms::TF_FiltroGlobal>();
    f->SQL_MAINTABLE = base;
    for (const char* condition :
         {"id > 0; delete from talda_fin.cli",
          "id in (with d as (delete from talda_fin.cli returning id) select id from d)",
          "0 = (select count(*) from (select 1) x where 1 = 1) or (update_x = 1)"}) {
        dialogs.expect("Erro no filtro!");
        f->MemoWhere->setText(condition);
        EXPECT_THROW(f->Filtro(q, true), plat::SilentAbort) << condition;
    }
    // A function that writes passes the "1 = 0" test unrun; the list then opens
    // the filtered statement read-only, and it is refused there.
    sql("create function talda_fin.apaga() returns int language sql as 'delete from talda_fin.cli "
        "returning 1'");
    f->MemoWhere->setText("id = talda_fin.apaga()");
    const QString filtered = f->Filtro(q, true);
    q.close();
    q.setReadOnlyStatement(true);
    q.sql().setText(filtered);
    EXPECT_THROW(q.open(), plat::DbError);
    EXPECT_EQ(count(), "3");
    f->release();
}

TEST_F(FiltersTest, ButtonsQuoteAndCheckTheValuesTheyAdd) {
    ScriptedDialogs dialogs;
    auto* f = plat::Form::create<forms::TF_FiltroGlobal>();
    f->SQL_MAINTABLE = base;
    f->Filtro(q, true);
    auto select = [&](const QString& field) {
        for (int i = 0; i < f->ListFieldWhere->count(); ++i) {
            if (f->ListFieldWhere->item(i)->text() == field)
                f->ListFieldWhere->setCurrentRow(i);
        }
    };
    select("nome");
    EXPECT_EQ(f->FormataValor("D'Ávila"), "'D''Ávila'");
    select("limite");
    EXPECT_EQ(f->FormataValor("12,5"), "12.5");
    dialogs.expect("Valor Inválido!");
    EXPECT_THROW(f->FormataValor("1 or 1=1"), plat::SilentAbort);
    select("cadastro");
    EXPECT_EQ(f->FormataValor("10/02/2020"), "TO_DATE('10/02/2020', 'DD-MM-YYYY')");
    dialogs.expect("Data Inválida!");
    EXPECT_THROW(f->FormataValor("31/02/2020"), plat::SilentAbort);

    select("nome");
    dialogs.expectInput("Contendo", QStringLiteral("'Ávila"));
    f->MemoWhere->setText("");
    static_cast<plat::SpeedButton*>(f->findChild<QObject*>("Operador9"))->click();  // Contendo
    EXPECT_EQ(f->MemoWhere->text(), " \"nome\" like '%''Ávila%'");
    const QString sql = f->Filtro(q, true);
    q.close();
    q.sql().setText(sql);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    f->release();
}

TEST_F(FiltersTest, RowCriteriaAreBoundAndCheckedBeforeTheQueryTakesThem) {
    ScriptedModalDriver driver;
    auto* f = plat::Form::create<forms::TF_FiltroGlobal2>();
    std::vector<std::tuple<QString, QString, QString, QString>> rows;
    driver.on("TF_FiltroGlobal2", [&](plat::Form& form) {
        auto& dialog = static_cast<forms::TF_FiltroGlobal2&>(form);
        plat::Query& c = *dialog.Q_Criterio;
        while (!c.isEmpty())
            c.remove();
        for (const auto& [conector, campo, op, valor] : rows) {
            c.append();
            c.fieldByName("CONECTOR").setAsString(conector);
            c.fieldByName("CAMPO").setAsString(campo);
            c.fieldByName("OPERADOR").setAsString(op);
            c.fieldByName("VALOR1").setAsString(valor);
            c.post();
        }
        dialog.B_OK->click();
    });
    q.sql().setText("select * from (" + base + ") x\n/* Clausula WHERE */");
    q.open();

    rows = {{"E", "NOME", "IGUAL", "D'Ávila"}};
    f->Filtro(q);
    EXPECT_TRUE(f->OK);
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);

    rows = {{"E", "LIMITE", "MENOR", "100"}, {"OU", "ID", "IGUAL", "3"}};
    f->Filtro(q);
    EXPECT_EQ(q.recordCount(), 1);  // empresa 1 only: id 1 (9 < 100)
    EXPECT_TRUE(q.sql().text().contains("OR  \"id\" = :FILTRO_2"));

    // An impossible date: the message, and the query as it was.
    ScriptedDialogs dialogs;
    dialogs.expect("Data Inválida!");
    const QString before = q.sql().text();
    rows = {{"E", "CADASTRO", "IGUAL", "31/02/2020"}};
    EXPECT_THROW(f->Filtro(q), plat::SilentAbort);
    EXPECT_EQ(q.sql().text(), before);
    EXPECT_TRUE(q.active());

    rows = {{"E", "NOME", "DENTRO", "Ana, D'Ávila"}};
    f->Filtro(q);
    EXPECT_EQ(q.recordCount(), 2);
    rows = {};
    f->Filtro(q);  // no rows: the earlier criteria go
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_FALSE(q.sql().text().contains("FILTRO"));
    f->release();
    EXPECT_EQ(count(), "3");
}
