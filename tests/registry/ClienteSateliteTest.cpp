// The client screen's satellites: the client saved before an action, the
// pop-up menus and double clicks that only press enabled buttons, and the
// family/group editor with its duplicate message, look-ups and the list's
// position after a save or a delete.
#include <gtest/gtest.h>

#include "RegistryFixture.h"
#include "TelaClienteFixture.h"
#include "db/Database.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Grupo.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "ui/Menus.h"

namespace clientesatelitetest {

using registry::TF_Entidade2_Cliente;
using registry::TF_Entidade2_Cliente_Grupo;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Gives the connection registered under this name, so that a test can ask whether a transaction is
// open on it.
plat::Database& modulo() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// The helpers look at the family/group list from two sides: posicao tells where the list on the
// screen stands, pares what the table holds. Tests compare both, since a row can be written
// correctly while the list stands on the wrong one.
class ClienteSateliteTest : public telaclientefixture::TelaClienteTest {
  protected:
    // Prepares one party that is also a client, with 19906 as both id and code, and the families
    // and groups the editor can choose from.
    void cadastros() override {
        sql("update talda.config_talda set utiliza_webservice_cep = 0");
        empresas("(1, 'Empresa Matriz', '11.222.333/0001-81')");
        parametrosDeCliente();
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, "
            "tipo_entidade, cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, rg_inscricao, "
            "numero_rg, fone, data_cadastro) values (19906, 19906, 'Parte 19906', 'Fantasia', "
            "'F', '123.456.789-09', '14010-060', 'Rua Álvares Cabral', '100', 'Centro', "
            "'Ribeirão Preto', 'SP', 'ISENTO', '1234', '1633334444', current_date)");
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
            "tipo_pessoa, cgc, cep, cep_cobranca, sequencial_situacao_cliente, "
            "especie_pagamento, tipo_troca, status_compra, origem) values (19906, 19906, "
            "'Parte', 'F', '123.456.789-09', '14010-060', '14010-060', 1, 'CO', 'CH', 1, 'C')");
        sql("insert into talda_ven.relacionamento_entidade values (nextval("
            "'talda_ven.sq_relacionamento_entidade'), 19906, 11)");
        sql("insert into talda_mat.familia values (1, 'RACOES'), (2, 'SEMENTES')");
        // Both families use the group codes 1 and 2, so a group is known only together with its
        // family: 2 is AVES in family 1 and SOJA in family 2.
        sql("insert into talda_mat.grupo values (1, 1, 'BOVINOS'), (1, 2, 'AVES'), "
            "(2, 1, 'MILHO'), (2, 2, 'SOJA')");
    }

    // Opens the client screen and plays the user in it; the driver takes the
    // editors' handlers too.
    void abre(ScriptedModalDriver& driver, const std::function<void(TF_Entidade2_Cliente&)>& acao,
              bool somenteLeitura = false) {
        // The screen opens in editing; the tests that need the client
        // changed change it.
        abreCliente(driver, 19906, acao, somenteLeitura);
    }
    // Changes a field of the client. A dataset takes values only while editing, so editing is
    // started when it isn't already on.
    static void poe(TF_Entidade2_Cliente& t, const char* nome, const plat::Value& v) {
        if (!t.qryCliente.editing())
            t.qryCliente.edit();
        t.qryCliente.fieldByName(QString::fromLatin1(nome)).setValue(v);
    }
    // The family must be set before the group: a change of family clears the group, so the other
    // order would lose it. The editor's dataset must already be in editing.
    static void poeGrupo(TF_Entidade2_Cliente_Grupo& g, int familia, int grupo) {
        g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_FAMILIA")).setValue(familia);
        g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_GRUPO")).setValue(grupo);
    }
    static plat::SpeedButton* botao(TF_Entidade2_Cliente& t, const char* nome) {
        return t.botaoSatelite(QString::fromLatin1(nome));
    }
    // Gives the pair on which the screen's list stands, such as "1/2", or "-" when the list is
    // empty and has no current row to read.
    static std::string posicao(TF_Entidade2_Cliente& t) {
        plat::DataSet& q = t.qryGrupoCliente;
        if (q.isEmpty())
            return "-";
        return (q.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asString() + QLatin1Char('/') +
                q.fieldByName(QStringLiteral("CODIGO_GRUPO")).asString())
            .toStdString();
    }
    // Lists the pairs in the table sorted by family and group, so the result doesn't depend on the
    // order of insertion. An empty table gives "-".
    std::string pares() {
        return sql(
            "select coalesce(string_agg(codigo_familia || '/' || codigo_grupo, ' ' "
            "order by codigo_familia, codigo_grupo), '-') from talda_fin.grupo_cliente");
    }
    // The item of the grid's pop-up menu with that short-cut.
    static plat::MenuItem* item(plat::DBGrid* grade, const char* atalho) {
        // A grid without a menu and a menu without that short-cut both give nullptr. Tests that
        // click the result at once rely on the item being there.
        plat::PopupMenu* menu = plat::popupOf(grade);
        if (!menu)
            return nullptr;
        for (plat::MenuItem* i : menu->items()) {
            if (i->shortCut().text == QLatin1String(atalho))
                return i;
        }
        return nullptr;
    }
};

}  // namespace

// The insert button saves a changed client before it opens the editor. Situation 999 makes that
// save fail, so the editor must not open; an unchanged client goes straight to the editor. In all
// three cases the screen has to end up in editing.
TEST_F(ClienteSateliteTest, AddingAFamilyGroupSavesTheClientFirstAndStaysInEditing) {
    const struct {
        const char* nome;
        bool alterado;
        plat::Value situacao;
        bool abreEditor;
    } casos[] = {
        {"cliente sem alteração", false, plat::Value(), true},
        {"gravação que passa", true, QStringLiteral("1"), true},
        {"gravação recusada", true, QStringLiteral("999"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedModalDriver driver;
        int editores = 0;
        driver.on(QStringLiteral("F_Entidade2_Cliente_Grupo"), [&](plat::Form& f) {
            ++editores;
            // The editor opens with a new row pending. It is dropped before the form closes, as
            // this test is about the client and must add no pair.
            static_cast<TF_Entidade2_Cliente_Grupo&>(f).qryGrupoCliente.cancel();
            f.setModalResult(plat::mrCancel);
        });
        abre(driver, [&](TF_Entidade2_Cliente& t) {
            if (c.alterado) {
                // The situation decides whether the save passes, and the contact is the mark that
                // later shows whether it was written.
                poe(t, "CODIGO_SITUACAO", c.situacao);
                poe(t, "CONTATO", QStringLiteral("Maria"));
            }
            ScriptedDialogs dialogs;
            if (!c.abreEditor)
                dialogs.expect(QStringLiteral("A situação do cliente não pode ser nula."));
            testsupport::userClick(botao(t, "sbInsFamiliaGrupo"));
            EXPECT_FALSE(dialogs.pending());
            EXPECT_TRUE(t.qryCliente.editing());
        });
        // The counter shows that a refused save stopped the action before the editor and did not
        // merely show a message.
        EXPECT_EQ(editores, c.abreEditor ? 1 : 0);
        // "Maria" is expected only if the client was changed and the save passed; in the refused
        // case the contact must still be null.
        EXPECT_EQ(sql("select coalesce(contato, '-') from talda_fin.cliente"),
                  c.alterado && c.abreEditor ? "Maria" : "-");
        // Clears the mark so that the next case starts with a null contact.
        sql("update talda_fin.cliente set contato = null");
    }
}

TEST_F(ClienteSateliteTest, AtShowModifyAndDeleteFollowWhetherTheClientHasPairs) {
    // The round without pairs must come first, because the pair inserted for the second round
    // stays in the table.
    for (const bool comPares : {false, true}) {
        SCOPED_TRACE(comPares);
        if (comPares)
            sql("insert into talda_fin.grupo_cliente values (19906, 1, 1)");
        ScriptedModalDriver driver;
        abre(driver, [&](TF_Entidade2_Cliente& t) {
            // Adding doesn't depend on existing pairs, so this button is enabled in both rounds.
            EXPECT_TRUE(botao(t, "sbInsFamiliaGrupo")->isEnabled());
            EXPECT_EQ(botao(t, "sbEditFamiliaGrupo")->isEnabled(), comPares);
            EXPECT_EQ(botao(t, "sbDelFamiliaGrupo")->isEnabled(), comPares);
        });
    }
}

TEST_F(ClienteSateliteTest, AFamilyGroupPairIsAddedOnceAndTheListStandsOnIt) {
    sql("insert into talda_fin.grupo_cliente values (19906, 1, 1), (19906, 2, 2)");
    ScriptedModalDriver driver;
    // Each opening of the editor takes the next step from this list. An opening too many makes
    // at() throw instead of repeating a step. The steps are filled in once the screen is open,
    // because they refer to it.
    std::vector<std::function<void(TF_Entidade2_Cliente_Grupo&)>> passos;
    size_t passo = 0;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Grupo"), [&](plat::Form& f) {
        passos.at(passo++)(static_cast<TF_Entidade2_Cliente_Grupo&>(f));
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        // A new pair: written without a commit, the list on it.
        passos.push_back([&](TF_Entidade2_Cliente_Grupo& g) {
            EXPECT_EQ(g.qryGrupoCliente.state(), plat::DataSet::State::Insert);
            poeGrupo(g, 1, 2);
            // The save is called directly, without the button. It must already have moved the
            // screen's list to the new pair while the editor is still open.
            EXPECT_TRUE(g.GravaItemSatelite());
            EXPECT_EQ(posicao(t), "1/2");
            // Written into the party's transaction, not committed.
            if (modulo().inTransaction()) {
                // The other connection sees only the two seeded pairs as long as the third is
                // uncommitted. The check makes sense only inside a transaction, hence the
                // condition.
                EXPECT_EQ(outra("select count(*) from talda_fin.grupo_cliente"), "2");
            }
            // The form is closed by hand, since the save was called without the button that
            // normally ends the editor.
            g.setModalResult(plat::mrOk);
        });
        // The same pair again: the message, the editor open on the row.
        passos.push_back([&](TF_Entidade2_Cliente_Grupo& g) {
            // This pair was written by the first step, so the save now meets a duplicate.
            poeGrupo(g, 1, 2);
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Esta família e este grupo já estão cadastrados."),
                           plat::mrOk, QStringLiteral("Mensagem"));
            testsupport::userClick(g.B_Grava);
            EXPECT_FALSE(dialogs.pending());
            EXPECT_TRUE(g.qryGrupoCliente.editing());
            // The typed values must survive the message, so that the user can correct them.
            EXPECT_EQ(g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger(), 2);
            // Leaving without saving asks, and No drops the row.
            dialogs.expect(QStringLiteral("Deseja gravar os dados?"), plat::mrNo,
                           QStringLiteral("Mensagem"));
            // The duplicate is still in editing, which is why leaving raises the question. After
            // No the row is gone and the editor closes.
            testsupport::userClick(g.B_Sair);
            EXPECT_FALSE(dialogs.pending());
        });
        testsupport::userClick(botao(t, "sbInsFamiliaGrupo"));
        testsupport::userClick(botao(t, "sbInsFamiliaGrupo"));
        // Both clicks opened the editor exactly once each.
        EXPECT_EQ(passo, 2u);
        // Two seeded pairs and the one added; the dropped duplicate must not remain in the list.
        EXPECT_EQ(t.qryGrupoCliente.recordCount(), 3);
    });
    EXPECT_EQ(pares(), "1/1 1/2 2/2");
}

// The pair 1/1 becomes 1/2 and the list has to follow it, although the key it stood on no longer
// exists.
TEST_F(ClienteSateliteTest, ModifyingAPairRepositionsTheListAndAGoneOneFallsOnTheLastRow) {
    sql("insert into talda_fin.grupo_cliente values (19906, 1, 1), (19906, 2, 2)");
    ScriptedModalDriver driver;
    std::function<void(TF_Entidade2_Cliente_Grupo&)> noEditor;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Grupo"),
              [&](plat::Form& f) { noEditor(static_cast<TF_Entidade2_Cliente_Grupo&>(f)); });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        // Places the list on 1/1, the only pair of family 1, because the double click changes the
        // current row.
        ASSERT_TRUE(t.qryGrupoCliente.locate(QStringLiteral("CODIGO_FAMILIA"), {plat::Value(1)}));
        noEditor = [&](TF_Entidade2_Cliente_Grupo& g) {
            // The editor's own dataset holds only the pair being changed, while the screen's list
            // has two.
            EXPECT_EQ(g.qryGrupoCliente.recordCount(), 1);
            g.qryGrupoCliente.edit();
            g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_GRUPO")).setValue(2);
            testsupport::userClick(g.B_Grava);
            EXPECT_EQ(g.modalResult(), plat::mrOk);
        };
        // A double click changes the current row.
        plat::DBGrid* grade = t.satelite(QStringLiteral("dbgGrupoCliente"));
        // The grid's handler is called directly, in place of a real mouse event.
        grade->onDblClick(*grade);
        EXPECT_EQ(posicao(t), "1/2");
        // A pair no longer there: the last row.
        t.qryGrupoCliente.first();
        // The pair 9/9 doesn't exist. The list was put on its first row just before, so standing
        // on the last of the two rows shows that the call moved it.
        t.AtualizaGridFamiliaGrupo(plat::Value(19906), plat::Value(9), plat::Value(9));
        EXPECT_EQ(t.qryGrupoCliente.recNo(), t.qryGrupoCliente.recordCount());
    });
    EXPECT_EQ(pares(), "1/2 2/2");
}

// Exit and click handlers are called directly in this test, because setting a value or text from
// code doesn't move the focus.
TEST_F(ClienteSateliteTest, TheEditorsLookUpsAndTheFamilyThatClearsTheGroup) {
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Grupo"), [&](plat::Form& f) {
        auto& g = static_cast<TF_Entidade2_Cliente_Grupo&>(f);
        // No family: a message and no look-up.
        ScriptedDialogs dialogs;
        // The group look-up is limited to a family, so without one it stops at this message.
        dialogs.expect(QStringLiteral("O código da família não é válido."), plat::mrOk,
                       QStringLiteral("Mensagem"));
        g.sbPesquisaGrupoClick();
        EXPECT_FALSE(dialogs.pending());
        // The family's groups only; the names follow the codes.
        g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_GRUPO")).setValue(1);
        // Group 1 was set just before. Setting the family clears it in the dataset itself, before
        // any exit handler runs, as the same code would mean a different group in family 2.
        g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_FAMILIA")).setValue(2);
        EXPECT_TRUE(g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_GRUPO")).isNull());
        // Leaving the family field is what fetches its name for the label.
        g.dbeFamiliaExit();
        EXPECT_EQ(g.DBText2->text().toStdString(), "SEMENTES");
        // The look-up is a second modal form opened from within the editor, so its handler is
        // registered before the click that shows it.
        driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& p) {
            auto& pg = static_cast<forms::TF_PesquisaGlobal&>(p);
            // Of the four groups only the two of family 2 may be offered. Choosing the last one
            // brings back code 2.
            EXPECT_EQ(pg.Query->recordCount(), 2);
            pg.Query->last();
            pg.B_OK->click();
        });
        g.sbPesquisaGrupoClick();
        EXPECT_EQ(g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger(), 2);
        EXPECT_FALSE(g.DBText1->text().isEmpty());
        g.dbegrupoExit();
        // Another family typed: the group goes.
        g.dbeFamilia->setText(QStringLiteral("1"));
        // Typing into the field must clear the group just as setting the value in the dataset did.
        EXPECT_TRUE(g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_GRUPO")).isNull());
        // Leaving asks; Cancel keeps the editor open, No drops the row.
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), plat::mrCancel);
        testsupport::userClick(g.B_Sair);
        // Cancel means staying: the form is still visible and its row still open, so the second
        // exit asks again.
        EXPECT_TRUE(g.isVisible());
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), plat::mrNo);
        testsupport::userClick(g.B_Sair);
        EXPECT_FALSE(dialogs.pending());
    });
    // The button's handler is called directly here; the other tests go through the button or the
    // menu.
    abre(driver, [&](TF_Entidade2_Cliente& t) { t.sbInsFamiliaGrupoClick(); });
    EXPECT_EQ(pares(), "-");
}

// Three deletions are tried: one answered No, then two answered Yes until the list is empty. The
// log at the end counts the questions, so a fourth one would be noticed.
TEST_F(ClienteSateliteTest, DeletingAPairAsksWithItsNamesAndReadsTheListAgain) {
    sql("insert into talda_fin.grupo_cliente values (19906, 1, 1), (19906, 2, 2)");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        ASSERT_TRUE(t.qryGrupoCliente.locate(QStringLiteral("CODIGO_FAMILIA"), {plat::Value(2)}));
        plat::DBGrid* grade = t.satelite(QStringLiteral("dbgGrupoCliente"));
        plat::MenuItem* exclui = item(grade, "Ctrl+Del");
        ASSERT_NE(exclui, nullptr);
        ScriptedDialogs dialogs;
        // The question shows the names from the family and group tables, not the codes 2/2, so the
        // user can recognise the row.
        dialogs.expect(QStringLiteral("Deseja excluir esta linha (família SEMENTES e grupo SOJA)?"),
                       plat::mrNo, QStringLiteral("Mensagem"));
        exclui->click();
        EXPECT_EQ(t.qryGrupoCliente.recordCount(), 2);
        // The beginning of the question is enough from here on, as its full wording was checked
        // above.
        dialogs.expect(QStringLiteral("Deseja excluir esta linha"), plat::mrYes);
        exclui->click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(t.qryGrupoCliente.recordCount(), 1);
        // One pair is left, so changing is still possible; the buttons go off only with the last
        // one.
        EXPECT_TRUE(botao(t, "sbEditFamiliaGrupo")->isEnabled());
        t.qryGrupoCliente.first();
        dialogs.expect(QStringLiteral("Deseja excluir esta linha"), plat::mrYes);
        exclui->click();
        EXPECT_EQ(t.qryGrupoCliente.recordCount(), 0);
        // Nothing left: modify and delete are off, their items do nothing.
        EXPECT_FALSE(botao(t, "sbEditFamiliaGrupo")->isEnabled());
        EXPECT_FALSE(botao(t, "sbDelFamiliaGrupo")->isEnabled());
        // The menu items and the double click go through the buttons, so with those disabled they
        // must neither ask nor open the editor.
        exclui->click();
        item(grade, "Enter")->click();
        grade->onDblClick(*grade);
        EXPECT_FALSE(dialogs.pending());
        // One No and two Yes answers make three dialogs; the clicks on the empty list added none.
        EXPECT_EQ(dialogs.log.size(), 3u);
    });
    EXPECT_EQ(pares(), "-");
}

// A pair is stored so that the disabled buttons come from the read-only mode and not from an empty
// list.
TEST_F(ClienteSateliteTest, TheReadOnlyScreenOpensNoFamilyGroupEditor) {
    sql("insert into talda_fin.grupo_cliente values (19906, 1, 1)");
    ScriptedModalDriver driver;
    abre(
        driver,
        [&](TF_Entidade2_Cliente& t) {
            // Reading still works: the list is filled even though nothing can be changed.
            EXPECT_EQ(t.qryGrupoCliente.recordCount(), 1);
            plat::DBGrid* grade = t.satelite(QStringLiteral("dbgGrupoCliente"));
            for (const char* nome :
                 {"sbInsFamiliaGrupo", "sbEditFamiliaGrupo", "sbDelFamiliaGrupo"})
                EXPECT_FALSE(botao(t, nome)->isEnabled()) << nome;
            ScriptedDialogs dialogs;
            // Each item is clicked although its button is disabled; neither a question nor a
            // message may appear.
            for (const char* atalho : {"Ins", "Enter", "Ctrl+Del"})
                item(grade, atalho)->click();
            grade->onDblClick(*grade);
            EXPECT_TRUE(dialogs.log.empty());
        },
        true);
    // The driver counted a single modal form, the client screen itself, so no editor was opened.
    EXPECT_TRUE(driver.shown.size() == 1u);
    EXPECT_EQ(pares(), "1/1");
}

// The opposite of the read-only case: with the button enabled, the menu item goes all the way to a
// saved pair.
TEST_F(ClienteSateliteTest, TheInsertItemOfTheMenuOpensTheEditor) {
    ScriptedModalDriver driver;
    int editores = 0;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Grupo"), [&](plat::Form& f) {
        ++editores;
        auto& g = static_cast<TF_Entidade2_Cliente_Grupo&>(f);
        // Fills the new row that the editor opened with; family 2 and group 1 are one of the
        // seeded combinations.
        poeGrupo(g, 2, 1);
        testsupport::userClick(g.B_Grava);
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        item(t.satelite(QStringLiteral("dbgGrupoCliente")), "Ins")->click();
        EXPECT_EQ(t.qryGrupoCliente.recordCount(), 1);
    });
    // One click on the item must open the editor once, and the pair must be both in the list and
    // in the table.
    EXPECT_EQ(editores, 1);
    EXPECT_EQ(pares(), "2/1");
}

}  // namespace clientesatelitetest
