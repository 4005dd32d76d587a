/*
 * Plays a user in the local postcode register: a list form and the modal editor it opens for a new
 * or changed row. SetUp stores two cities and three postcodes and shows the list. The editor runs
 * inside the click on a list button, so a test registers its handlers and expected dialogs before
 * that click and checks the table after it returns.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "frame/U_Erro.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_Preview.h"
#include "registry/U_CepCadastro.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using registry::TF_CepCadastro;
using registry::TF_CepCadastroDetalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

class CepCadastroTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("insert into talda_fin.cidade values (1, 1, 'SÃO PAULO', 'SP', 3550308), "
            "(2, 2, 'CAMPINAS', 'SP', 3509502)");
        // The last postcode points at city 999, which is not stored, so it shows whether the list
        // keeps rows that have no matching city.
        sql("insert into talda_fin.cep values ('01310-100', 'AVENIDA PAULISTA', 1, 'BELA VISTA'), "
            "('13010-000', 'RUA BARAO DE JAGUARA', 2, 'CENTRO'), "
            "('99999-000', 'RUA SEM CIDADE', 999, null)");
        list = plat::Form::create<TF_CepCadastro>();
        list->showForm();
    }
    void TearDown() override {
        list->release();
        FrameTest::TearDown();
    }
    // Meant for the modal handlers, while the list has its editor open.
    TF_CepCadastroDetalhe& editor() { return *list->F_CepCadastroDetalhe; }
    // Sends real key events instead of setting the text, so the field's own input handling runs:
    // typing 01311000 ends up stored as 01311-000. The old content is selected and deleted first.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Gives the whole table as one text, ordered by postcode, for comparison before and after.
    // Without coalesce a null street or city would make the joined text null, and string_agg would
    // drop that row unnoticed.
    std::string table() {
        return sql(
            "select string_agg(cep || ':' || coalesce(logradouro, '') || ':' || "
            "coalesce(codigo_cidade::text, ''), ' ' order by cep) from talda_fin.cep");
    }
    QStringList rows() {
        QStringList out;
        plat::Query& q = list->Q_Cep;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName("CEP").asString() + "|" + q.fieldByName("CIDADE").asString();
        // Walking the query moves the list's own cursor, so it is put back on the first row, the
        // one a click on B_Altera would edit.
        q.first();
        return out;
    }

    TF_CepCadastro* list = nullptr;
};

}  // namespace

TEST_F(CepCadastroTest, ListsEveryPostcodeWithItsCityEvenWithoutOne) {
    EXPECT_EQ(list->caption(), "Cep");
    EXPECT_EQ(rows(), (QStringList{"01310-100|SÃO PAULO", "13010-000|CAMPINAS", "99999-000|"}));
    QStringList titles;
    for (const plat::GridColumn& c : list->DBGrid1->shownColumns())
        titles << c.title;
    EXPECT_EQ(titles, (QStringList{"Cep", "Logradouro", "Cidade"}));
    EXPECT_TRUE(list->B_Print->isEnabled());
}

TEST_F(CepCadastroTest, ChangingAPostcodeUpdatesTheRowByItsOldPostcode) {
    ScriptedModalDriver driver;
    driver.on("F_CepCadastroDetalhe", [&](plat::Form& f) {
        f.activateWindow();  // focus moves only inside the active window
        // A failed ASSERT inside a handler leaves only the handler, not the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(editor().DBEdit1->text(), "01310-100");
        // The postcode identifies the row, so saving has to find it by the old value, 01310-100.
        // Three rows afterwards show that it was changed and not added a second time.
        type(editor().DBEdit1, "01311000");
        type(editor().DBEdit3, "2");
        editor().DBEdit2->setFocus();  // leaving the code names the city
        EXPECT_EQ(editor().DBText1->text(), "CAMPINAS");
        editor().B_Grava->click();
    });
    list->B_Altera->click();
    EXPECT_EQ(table(),
              "01311-000:AVENIDA PAULISTA:2 13010-000:RUA BARAO DE JAGUARA:2 "
              "99999-000:RUA SEM CIDADE:999");
    // The city name comes from another table, so the list must also pick up the new name after the
    // save.
    EXPECT_EQ(list->Q_Cep.fieldByName("CIDADE").asString(), "CAMPINAS");
}

TEST_F(CepCadastroTest, TextIsStoredAsTypedAndAnUnknownCityCodeIsAccepted) {
    ScriptedModalDriver driver;
    driver.on("F_CepCadastroDetalhe", [&](plat::Form& f) {
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        type(editor().DBEdit1, "04538133");
        type(editor().DBEdit2, "'; drop table x; --");
        type(editor().DBEdit3, "4242");
        // Moving the focus out of the code field triggers the search for the city's name; 4242
        // matches none, so the label stays empty.
        editor().DBEdit1->setFocus();
        EXPECT_EQ(editor().DBText1->text(), "");
        editor().B_Grava->click();
    });
    list->B_Novo->click();
    // The quote, semicolon and dashes must reach the column unchanged, as plain text.
    EXPECT_EQ(sql("select logradouro || '|' || codigo_cidade from talda_fin.cep "
                  "where cep = '04538-133'"),
              "'; drop table x; --|4242");
}

TEST_F(CepCadastroTest, BadPostcodesAreRefusedAndNothingIsWritten) {
    const std::string before = table();
    ScriptedModalDriver driver;
    QStringList errors;
    // A refusal appears in a modal error window. The handler notes its text and closes it, after
    // which the editor's handler goes on.
    driver.on("TF_Erro", [&](plat::Form& f) {
        errors << static_cast<frame::TF_Erro&>(f).Memo1->text();
        f.closeForm();
    });
    ScriptedDialogs dialogs;
    // Answers the question raised by closing the editor with unsaved input, at the end of the
    // handler below.
    dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrNo);
    driver.on("F_CepCadastroDetalhe", [&](plat::Form& f) {
        type(editor().DBEdit1, "13010000");  // another row's postcode
        type(editor().DBEdit2, "RUA NOVA");
        testsupport::userClick(editor().B_Grava);
        // A refused save keeps the editor open with its input, so the user can correct it.
        EXPECT_TRUE(f.isVisible());
        type(editor().DBEdit1, "1301");  // not all of its digits
        testsupport::userClick(editor().B_Grava);
        EXPECT_TRUE(f.isVisible());
        // This postcode is complete and free, so only the answer No keeps it out of the table.
        type(editor().DBEdit1, "13020000");
        f.closeForm();
    });
    list->B_Novo->click();
    EXPECT_EQ(errors,
              (QStringList{"CEP já cadastrado.", "CEP incompleto: informe os oito dígitos."}));
    EXPECT_EQ(table(), before);
    // The abandoned row must not linger among the query's pending changes, where a later save
    // could write it.
    EXPECT_FALSE(list->Q_Cep.updatesPending());
}

TEST_F(CepCadastroTest, TheCityIsChosenInTheLookUp) {
    ScriptedModalDriver driver;
    // Runs nested in the editor's handler: F3 opens the search window, the row with code 2 is
    // located and OK carries that code back to the field.
    driver.on("F_PesquisaGlobal2", [&](plat::Form& f) {
        auto& d = static_cast<forms::TF_PesquisaGlobal2&>(f);
        EXPECT_TRUE(d.Panel1->isVisible());
        d.Query->locate("Código", {plat::Value(qint64(2))});
        d.B_OK->click();
    });
    driver.on("F_CepCadastroDetalhe", [&](plat::Form&) {
        editor().DBEdit3->setFocus();
        QTest::keyClick(editor().DBEdit3, Qt::Key_F3);
        EXPECT_EQ(editor().DBEdit3->text(), "2");
        EXPECT_EQ(editor().DBText1->text(), "CAMPINAS");
        editor().B_Grava->click();
    });
    list->B_Altera->click();
    // B_Altera edited the first row of the list, 01310-100.
    EXPECT_EQ(sql("select codigo_cidade from talda_fin.cep where cep = '01310-100'"), "2");
}

TEST_F(CepCadastroTest, PrintingShowsTheListingThenTheCepReport) {
    ScriptedModalDriver driver;
    QStringList titles;
    QStringList reportTexts;
    // Runs twice for one click on B_Print, since closing the first preview brings up the second.
    // titles collects both, while reportTexts is overwritten and ends up with the texts of the Cep
    // report.
    driver.on("TF_Preview", [&](plat::Form& f) {
        auto* report = static_cast<forms::TF_Preview&>(f).ppViewer1->report();
        titles << static_cast<forms::TF_Relatorio_Default*>(report)->QRLabel1->caption;
        reportTexts = report->pages().front().texts();
        f.closeForm();
    });
    list->B_Print->click();
    EXPECT_EQ(titles, (QStringList{"Listagem Cep", "Cep"}));
    for (const char* text :
         {"Cep", "Cidade", "01310-100", "SÃO PAULO", "13010-000", "CAMPINAS", "99999-000"})
        EXPECT_TRUE(reportTexts.contains(text)) << text;
    // The list's grid has a street column, but the second report leaves it out.
    EXPECT_FALSE(reportTexts.contains("Logradouro"));
}
