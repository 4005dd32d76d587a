// The title detail's invoice references and collection comments, with the
// comments' rights, and the three note tabs while only viewing a title.
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

#include "frame/U_TALDA.h"
#include "receivables/TituloFixture.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

namespace detalhenotastest {
namespace {

using receivables::TF_Acompanhamento_Titulo_Receber;
using receivables::TF_Titulo_Receber_Novo_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Exercises the detail's invoice reference rows and collection comments on the title form,
// together with the rights that decide who may change a comment. Four tests open the title for
// editing through altera(), whose body runs while the detail is on screen; the last one disables
// the detail's controls before showing it and checks that nothing becomes editable again. Typing
// is done by setting fields of Q_Observacao and Q_Comentario, and the result is read back by SQL.
// Handlers and expected messages must be registered before the click or double click that needs
// them.
const char* const kDetalhe = "F_Titulo_Receber_Novo_Detalhe";
const char* const kAcompanhamento = "F_Acompanhamento_Titulo_Receber";

class DetalheNotasTest : public titulotest::TituloTest {
  protected:
    // The demo script supplies the two reference rows, the two comments and the six instructions
    // of title 90701 that the tests count on.
    void SetUp() override {
        TituloTest::SetUp();
        admin(testsupport::sourceFile("db/demo/350_demo_titulo_instrucao.sql"));
        cria();
    }

    void altera(qint64 chave, ScriptedModalDriver& driver,
                const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& faz) {
        // One title must be left in the list before the click, so that the intended one opens. If
        // not, the ASSERT ends altera() alone and faz never runs.
        abrePorChave(chave);
        ASSERT_EQ(chaves(), QStringList{QString::number(chave)});
        driver.on(kDetalhe, [&](plat::Form&) {
            faz(*detalhe());
            // Closes the detail even when an ASSERT cut faz short, so that the click below can
            // return.
            if (detalhe()->isVisible())
                detalhe()->B_Sair->click();
        });
        l->B_Altera->click();
    }

    // Takes the query and its key column because reference rows and comments have different keys.
    // It moves the query's cursor, and the buttons then act on that row.
    static bool vaiPara(plat::Query& q, const char* campo, qint64 chave) {
        return q.locate(QString::fromLatin1(campo), {plat::Value(static_cast<long long>(chave))});
    }

    // Shows only what has been applied to the table: the day and the value of each row, in order
    // of creation key, such as "05/700.00". The coalesce turns a title without rows into an empty
    // string.
    std::string observacoes() {
        return sql(
            "select coalesce(string_agg(observacao1 || '/' || observacao4, ' ' order by "
            "id_titulo_receber_observacao), '') from talda_fin.titulo_receber_observacao "
            "where sequencial_titulo_receber = 90701");
    }
};

// Rows are posted to memory first and reach the table later; deleting with the button applies
// everything that is waiting.
TEST_F(DetalheNotasTest, ObservationRowsNeedADayAndAValueAndADeletionIsAppliedAtOnce) {
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    altera(90701, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        plat::Query& o = *d.Q_Observacao;
        EXPECT_FALSE(d.DBGrid3->readOnly());
        ASSERT_EQ(o.recordCount(), 2);
        struct Linha {
            const char* dia;
            const char* valor;
            int linhas;
        };
        // The first two rows lack a value or a day and vanish when posted, leaving the count at 2.
        // The third is complete and raises it to 3.
        for (const Linha& c :
             {Linha{"20", "", 2}, Linha{"", "10,00", 2}, Linha{"25", "300,00", 3}}) {
            testsupport::userClick(d.b_add_pagar);
            o.fieldByName("DIA").setAsString(c.dia);
            o.fieldByName("N_NOTA").setAsString("120500");
            o.fieldByName("VALOR").setAsString(c.valor);
            o.post();
            EXPECT_EQ(o.recordCount(), c.linhas) << c.dia << c.valor;
        }
        ASSERT_TRUE(vaiPara(o, "ID_TITULO_RECEBER_OBSERVACAO", 90702));
        testsupport::userClick(d.b_modifica_pagar);
        o.fieldByName("VALOR").clear();
        o.post();  // a stored row without a value goes with the next apply
        EXPECT_EQ(o.recordCount(), 2);
        // Memory already holds the new row and lacks 90702, yet the table still shows the two
        // original rows, since nothing has been applied so far.
        EXPECT_EQ(observacoes(), "05/700.00 12/500.00");

        ASSERT_TRUE(vaiPara(o, "ID_TITULO_RECEBER_OBSERVACAO", 90701));
        testsupport::userClick(d.b_exclui_pagar);
        // Deleting 90701 also sent the pending work: 90702 is gone, the new row is inserted, and
        // it is the only one left.
        EXPECT_EQ(observacoes(), "25/300.00");
        EXPECT_FALSE(o.updatesPending());
    });
}

// Deleting one's own comment depends on the first flag alone. Deleting another user's comment
// needs the second flag and also a place on the company's list of collection users. Without a
// parameter row nothing can be deleted.
TEST_F(DetalheNotasTest, DeletingACommentFollowsTheSalesParameters) {
    struct Caso {
        const char* nome;
        // The text goes straight into the INSERT as its last two values, so "1,0" allows own
        // comments and refuses those of others.
        const char* parametros;  // own, others; "" for no row of the company
        bool listado;
        qint64 comentario;  // 90701 is the user's, 90702 another's
        bool exclui;
    };
    const Caso casos[] = {
        {"sem parâmetros", "", true, 90701, false},
        {"próprio sem direito", "0,0", false, 90701, false},
        {"próprio com direito", "1,0", false, 90701, true},
        {"de outro, só o próprio", "1,0", true, 90702, false},
        {"de outro, listado", "0,1", true, 90702, true},
        {"de outro, não listado", "0,1", false, 90702, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a clean state for company 1. The user list is emptied first
        // because the next statement removes the parameters only if no listed user remains.
        admin("delete from talda_ven.parametros_usuario_cobranca where codigo_empresa = 1");
        admin(
            "delete from talda_ven.parametros where codigo_empresa = 1 and not exists "
            "(select 1 from talda_ven.parametros_usuario_cobranca where codigo_empresa = 1)");
        // An empty string leaves the company without a parameter row, and the user list is not
        // filled either.
        if (*c.parametros) {
            const std::string p = c.parametros;
            admin(
                "insert into talda_ven.parametros (codigo_empresa, bo_permite_usuario_excluir, "
                "bo_permite_outros_excluir) values (1, " +
                p + ")");
            if (c.listado)
                admin("insert into talda_ven.parametros_usuario_cobranca values (1, 'demo')");
        }
        // Earlier cases may have deleted one of the comments, so both are inserted again, and a
        // comment that is still there is left as it is.
        admin(
            "insert into talda_fin.comentario_titulo_receber (id_comentario_titulo_receber, "
            "sequencial_titulo_receber, comentario, data_ocorrencia, usuario) values "
            "(90701, 90701, 'Próprio', timestamp '2025-07-02 10:00:00', 'demo'), "
            "(90702, 90701, 'De outro', timestamp '2025-07-03 10:00:00', 'demo_supervisor') "
            "on conflict do nothing");
        ScriptedDialogs dialogs;
        ScriptedModalDriver driver;
        altera(90701, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabSheet6);
            ASSERT_TRUE(vaiPara(*d.Q_Comentario, "ID_COMENTARIO_TITULO_RECEBER", c.comentario));
            // An allowed deletion asks for confirmation, while a refused one shows the warning
            // straight away without asking.
            if (c.exclui) {
                dialogs.expect("Deseja excluir registro?", plat::mrYes);
            } else {
                dialogs.expect(
                    "Não foi possível excluir o comentário. Por favor, verifique os "
                    "parametros de \"Crédito e Cobrança\" nos Parâmetros de Vendas!",
                    plat::mrOk, "Mensagem do Sistema");
            }
            testsupport::userClick(d.b_Del_comentario);
        });
        EXPECT_FALSE(dialogs.pending());
        // Looks up only the comment of this case: 0 rows when it may be deleted, 1 when it was
        // refused.
        EXPECT_EQ(sql("select count(*) from talda_fin.comentario_titulo_receber "
                      "where id_comentario_titulo_receber = " +
                      std::to_string(c.comentario)),
                  c.exclui ? "0" : "1");
    }
}

// A stored comment of 300 characters must reach the editor complete and survive a save that
// changes only the date.
TEST_F(DetalheNotasTest, OnlyTheAuthorChangesACommentAndAChangeKeepsItWhole) {
    const QString longo = QString(300, QLatin1Char('c'));
    admin(
        "update talda_fin.comentario_titulo_receber set comentario = repeat('c', 300) "
        "where id_comentario_titulo_receber = 90701");
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    altera(90701, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet6);
        plat::Query& c = *d.Q_Comentario;
        ASSERT_EQ(c.recordCount(), 2);
        ASSERT_TRUE(vaiPara(c, "ID_COMENTARIO_TITULO_RECEBER", 90702));
        dialogs.expect(
            "Não foi possível alterar o comentário. Apenas o usuário de criação poderá "
            "altera-lo!",
            plat::mrOk, "Mensagem do Sistema");
        // The refusal replaces the editor: no handler for its window is registered yet, and only
        // the message is expected.
        d.DBGrid4DblClick();

        ASSERT_TRUE(vaiPara(c, "ID_COMENTARIO_TITULO_RECEBER", 90701));
        driver.on(kAcompanhamento, [&](plat::Form& f) {
            auto& e = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            EXPECT_EQ(e.DBRichEdit1->text(), longo);
            // The check box goes together with the date of the next contact: both are on for this
            // stored comment, and both are off for the new one below.
            EXPECT_TRUE(e.cbProxAcompanhamento->checked());
            EXPECT_TRUE(e.DBEDATA_PROX_OCORRENCIA->isEnabled());
            // Only the date is changed, so a comment that came back shorter could only be due to
            // the save.
            c.fieldByName("DATA_PROX_OCORRENCIA").setAsString("20/07/2025");
            testsupport::userClick(e.B_Grava);
        });
        d.DBGrid4DblClick();

        driver.on(kAcompanhamento, [&](plat::Form& f) {
            auto& e = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            EXPECT_FALSE(e.cbProxAcompanhamento->checked());
            EXPECT_FALSE(e.DBEDATA_PROX_OCORRENCIA->isEnabled());
            c.fieldByName("COMENTARIO").setAsString("Novo contato marcado.");
            testsupport::userClick(e.B_Grava);
        });
        testsupport::userClick(d.b_add_adiciona);
        EXPECT_EQ(c.recordCount(), 3);
    });
    EXPECT_FALSE(dialogs.pending());
    // Length and date are checked together: the text is still 300 characters long and the new date
    // was stored.
    EXPECT_EQ(
        sql("select length(comentario) || ' ' || to_char(data_prox_ocorrencia, 'DD/MM/YYYY') "
            "from talda_fin.comentario_titulo_receber where id_comentario_titulo_receber = 90701"),
        "300 20/07/2025");
    // The test sets neither the author nor the title of the new comment, so both must have been
    // filled in while it was created.
    EXPECT_EQ(sql("select usuario || ' ' || sequencial_titulo_receber from "
                  "talda_fin.comentario_titulo_receber "
                  "where comentario = 'Novo contato marcado.'"),
              "demo 90701");
}

// With no current comment there is nothing to open, so the double click must be ignored just as
// the button is disabled.
TEST_F(DetalheNotasTest, ADoubleClickOnAnEmptyCommentGridDoesNothing) {
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;  // any window shown would fail
    altera(90703, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet6);
        EXPECT_TRUE(d.Q_Comentario->isEmpty());
        EXPECT_FALSE(d.b_Mod_Comentario->isEnabled());
        d.DBGrid4DblClick();
    });
    // The one window shown is the detail itself.
    EXPECT_EQ(driver.shown.size(), 1u);
}

// Moving between rows or tabs recalculates which buttons are enabled, and while viewing that must
// not switch one back on. The check is therefore repeated on each instruction and comment, and
// again after the reading windows have closed.
TEST_F(DetalheNotasTest, WhileViewingTheNoteTabsBrowseAndChangeNothing) {
    ScriptedDialogs dialogs;  // closing asks nothing
    // altera() is not used here because the controls have to be changed between the search and the
    // click that shows the detail.
    abrePorChave(90701);
    TF_Titulo_Receber_Novo_Detalhe& d = *detalhe();
    // What the console's "&Título" does before showing the detail.
    frame::SetControlsEnabled(&d, false);
    // Everything was disabled just above, and the exit button is the only way this test closes the
    // detail.
    d.B_Sair->setEnabled(true);
    d.Novo1->setVisible(false);
    d.Grava1->setVisible(false);
    // Covers the add, modify and delete buttons of the three tabs, two menu items and the
    // reference grid. The argument names the row or step in a failure message.
    auto nadaMuda = [&](const std::string& onde) {
        for (plat::SpeedButton* b : {d.b_add_instrucao, d.b_mod_Instrucao, d.b_del_instrucao,
                                     d.b_add_pagar, d.b_modifica_pagar, d.b_exclui_pagar,
                                     d.b_add_adiciona, d.b_Mod_Comentario, d.b_Del_comentario}) {
            EXPECT_FALSE(b->isEnabled()) << onde << " " << b->objectName().toStdString();
        }
        EXPECT_FALSE(d.Adiciona2->isEnabled()) << onde;
        EXPECT_FALSE(d.Exclui2->isEnabled()) << onde;
        EXPECT_TRUE(d.DBGrid3->readOnly()) << onde;
    };
    ScriptedModalDriver driver;
    driver.on(kDetalhe, [&](plat::Form&) {
        // Confirms that the form took the state set before it was shown as viewing mode; the
        // checks that follow depend on it.
        ASSERT_TRUE(d.modoConsulta());
        plat::Query& i = *d.Q_Instrucao;
        ASSERT_EQ(i.recordCount(), 6);
        // Includes rows such as 90703, whose delete button is enabled when the title is open for
        // editing.
        for (i.first(); !i.eof(); i.next())
            nadaMuda("instrução " +
                     i.fieldByName("SEQUENCIAL_INSTRUCAO_RECEBER").asString().toStdString());
        d.PageControl1->setActivePage(d.TabSheet3);
        d.Q_Observacao->last();
        nadaMuda("observação");
        d.PageControl1->setActivePage(d.TabSheet6);
        plat::Query& c = *d.Q_Comentario;
        ASSERT_EQ(c.recordCount(), 2);
        for (c.first(); !c.eof(); c.next())
            nadaMuda("comentário");

        // Reading still works: an instruction's observation, a comment.
        ASSERT_TRUE(i.locate("SEQUENCIAL_INSTRUCAO_RECEBER", {plat::Value(90703LL)}));
        driver.on("F_Titulo_Receber_Novo_Observacao_Instrucao", [&](plat::Form& f) {
            auto& o = static_cast<receivables::TF_Titulo_Receber_Novo_Observacao_Instrucao&>(f);
            EXPECT_TRUE(o.DBMemo1->isReadOnly());
            o.B_Sair->click();
        });
        d.DBGrid2DblClick();
        c.first();
        driver.on(kAcompanhamento, [&](plat::Form& f) {
            auto& e = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            // The same editor used for changing a comment opens here with saving disabled and the
            // text read-only.
            EXPECT_FALSE(e.B_Grava->isEnabled());
            EXPECT_TRUE(e.DBRichEdit1->isReadOnly());
            e.B_Sair->click();
        });
        d.DBGrid4DblClick();
        nadaMuda("depois de ler");
        d.B_Sair->click();
    });
    // Used here only to show the detail prepared above; the click returns once the handler has
    // pressed the exit button.
    l->B_Altera->click();
    EXPECT_FALSE(dialogs.pending());
}

}  // namespace
}  // namespace detalhenotastest
