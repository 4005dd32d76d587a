// The title detail over the list's record: a new title's defaults, the checks
// before a save and what a save writes, the layouts the show sequence picks,
// view mode and the goods-return mode.
#include <QTest>
#include <QToolButton>
#include <functional>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "receivables/TituloFixture.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "support/Scripted.h"
#include "ui/Clock.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;
using titulotest::TituloTest;

namespace {

// Form name the modal driver matches. novo, altera and the viewer test register their handlers
// under it, so the handler meets the detail and no other modal form.
const char* const kDetalhe = "F_Titulo_Receber_Novo_Detalhe";

// Each helper positions the list, registers a handler for the detail's modal show and then clicks
// a list button. The handler has to be registered first, because the click opens the form modally.
// Expectations inside the handler see the open form; those after the helper see what was left in
// the dataset and the database.
class DetalheTest : public TituloTest {
  protected:
    void SetUp() override {
        TituloTest::SetUp();
        // Runs after the base set-up. A test that changes configuration read while the forms are
        // built, such as the school-fees flag, has to call cria() again; settings read at each
        // show do not need it.
        cria();
    }

    // B_Novo on the list opened as a caller opens it for a new title.
    void novo(const std::function<void(receivables::TF_Titulo_Receber_Novo_Detalhe&)>& faz) {
        abrePorChave(0, 2);
        ScriptedModalDriver driver;
        driver.on(kDetalhe, [&](plat::Form&) { faz(*detalhe()); });
        l->B_Novo->click();
    }

    void altera(qint64 chave,
                const std::function<void(receivables::TF_Titulo_Receber_Novo_Detalhe&)>& faz) {
        abrePorChave(chave);
        // A failed ASSERT leaves this helper before the click, so the handler is never run against
        // a title other than the one asked for. The calling test itself goes on.
        ASSERT_EQ(chaves(), QStringList{QString::number(chave)});
        ScriptedModalDriver driver;
        driver.on(kDetalhe, [&](plat::Form&) { faz(*detalhe()); });
        l->B_Altera->click();
    }

    // Joins several columns into one string when the caller passes them with ||. It reads through
    // sql(), which sees rows the application has not committed yet, where admin() does not; the
    // goods-return test depends on that difference.
    std::string linha(const std::string& colunas, const std::string& numero) {
        return sql("select " + colunas + " from talda_fin.titulo_receber where numero_titulo = '" +
                   numero + "'");
    }

    // Takes today from plat::Clock and not from the system, in the format the date fields and the
    // issue-date message use. A negative dias gives a past day.
    static QString hoje(int dias = 0) {
        return plat::Clock::now().date().addDays(dias).toString("dd/MM/yyyy");
    }
};

// A locked editor may be disabled or merely read-only, so both are tested. A widget that is not a
// QLineEdit gives false even when enabled, and w must not be null.
bool escreve(QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    return w->isEnabled() && e && !e->isReadOnly();
}

}  // namespace

TEST_F(DetalheTest, ANewTitleHasItsDefaultsBeforeTheEditorShows) {
    ScriptedDialogs dialogs;
    // All values are read before anything is typed, so they come from opening the insert alone.
    novo([&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        plat::Query& q = titulo();
        EXPECT_EQ(q.state(), plat::DataSet::State::Insert);
        EXPECT_EQ(q.fieldByName("ORIGEM").asString(), "D");
        EXPECT_EQ(q.fieldByName("MANUAL").asInteger(), 1);
        EXPECT_EQ(q.fieldByName("SITUACAO_APROVACAO").asString(), "P");
        EXPECT_EQ(q.fieldByName("DESCRICAO_SITUACAO_APROVACAO").asString(), "Pendente");
        EXPECT_EQ(q.fieldByName("DATA_EMISSAO").asDateTime().date(), plat::Clock::now().date());
        EXPECT_EQ(q.fieldByName("NUMERO_TITULO_BANCO").asString(), ".");
        EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 1);  // the session's company
        EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 1);
        EXPECT_EQ(q.fieldByName("CODIGO_ESPECIE").asString(), "NP");  // the highest code
        EXPECT_EQ(q.fieldByName("CODIGO_INDICE").asInteger(), 1);
        EXPECT_EQ(q.fieldByName("CIFRA_MOEDA_NACIONAL").asString(), "R$");
        // The key is already assigned while the record is still in insert, before any save.
        EXPECT_GT(q.fieldByName("CHAVE").asInteger(), 100000);
        // Index 0 is "Diversos", so the radio group agrees with the ORIGEM "D" checked above.
        EXPECT_EQ(d.DBRadioGroup1->itemIndex(), 0);
    });
}

TEST_F(DetalheTest, ASaveWritesTheTitleWithAmountsAsZeroAndDatesWithoutTime) {
    ScriptedDialogs dialogs;
    novo([&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        preencheNovo("NOVO-1");
        // The time is typed on purpose: 15:30 must be gone from the stored date. 10/03/2027 is a
        // Wednesday, so the move to a working day does not interfere with the comparison.
        titulo().fieldByName("DATA_VENCIMENTO").setAsString("10/03/2027 15:30");
        testsupport::userClick(d.B_Grava);
        EXPECT_FALSE(d.isVisible());
    });
    // A column left null would not print as a zero, so this one string proves that each amount was
    // written. The number of decimals follows each column's scale, from two for despesas to six
    // for valor_fechamento_cambio.
    EXPECT_EQ(
        linha("valor || ' ' || multa || ' ' || mora_diaria || ' ' || desconto || ' ' || despesas "
              "|| ' ' || abatimento || ' ' || valor_lucro_perda || ' ' || valor_fechamento_cambio",
              "NOVO-1"),
        "1500.00 0.0000 0.0000 0.0000 0.00 0.00 0.00 0.000000");
    EXPECT_EQ(linha("data_vencimento || ' ' || data_emissao", "NOVO-1"),
              "2027-03-10 00:00:00 " +
                  plat::Clock::now().date().toString("yyyy-MM-dd").toStdString() + " 00:00:00");
    // Read left to right: manual 1, origin D, approval P, species 2, local company 1.
    EXPECT_EQ(linha("manual || origem || situacao_aprovacao || sequencial_especie_titulo || "
                    "codigo_empresa_local",
                    "NOVO-1"),
              "1DP21");
    EXPECT_FALSE(titulo().updatesPending());
}

TEST_F(DetalheTest, ADueDateOnADayOffMovesToTheNextWorkingDay) {
    ScriptedDialogs dialogs;
    admin(
        "insert into talda_fin.feriado (id_feriado, data, descricao) "
        "values (1, date '2027-03-15', 'Feriado municipal')");
    novo([&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        preencheNovo("NOVO-2");
        // Three days off in a row: Saturday the 13th, Sunday the 14th and the holiday on Monday
        // the 15th. The date has to skip them all and land on Tuesday the 16th, which a check for
        // weekends alone would miss.
        titulo().fieldByName("DATA_VENCIMENTO").setAsString("13/03/2027");  // a Saturday
        testsupport::userClick(d.B_Grava);
    });
    EXPECT_EQ(linha("data_vencimento", "NOVO-2"), "2027-03-16 00:00:00");
    // The open record must show the moved date too, not just the table.
    EXPECT_EQ(titulo().fieldByName("DATA_VENCIMENTO").asDateTime().date(), QDate(2027, 3, 16));
}

TEST_F(DetalheTest, ARefusedCheckLeavesTheTitleInEditWithWhatWasTypedAndWritesNothing) {
    // antes runs before the form opens, since the checks depend on configuration. prepara runs
    // inside the open form, after preencheNovo, and spoils one field of a title that would
    // otherwise save, so the message identifies the check that stopped it.
    struct Caso {
        const char* nome;
        std::string antes;  // the configuration the form shows with
        std::function<void()> prepara;
        QString mensagem;
        QString titulo;
    };
    // The second and third cases use the same empenho, 42001; plano_contas_unificado decides
    // whether the message speaks of the empenho or of the account. In the last case a limit of 5
    // days accepts hoje(-5) to hoje(), so hoje(-6) is the nearest past date refused.
    const Caso casos[] = {
        {"origem F",
         "select 1",
         [this] { titulo().fieldByName("ORIGEM").setAsString("F"); },
         "Não é possível incluir títulos com a Origem Faturamento!",
         {}},
        {"empenho de despesa",
         "select 1",
         [this] { titulo().fieldByName("CODIGO_EMPENHO").setAsInteger(42001); },
         "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' "
         "!",
         {}},
        {"conta contábil de despesa",
         "update talda.config_talda set plano_contas_unificado = 1",
         [this] { titulo().fieldByName("CODIGO_EMPENHO").setAsInteger(42001); },
         "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !",
         {}},
        {"emissão seis dias atrás",
         "update talda_fis.parametro_contabil set valor_n = 5 "
         "where nome = 'p$dias_emissao_titulo_avulso'",
         [this] { titulo().fieldByName("DATA_EMISSAO").setAsString(hoje(-6)); },
         "Data de Emissão não permitida!\n Informe uma data entre " + hoje(-5) + " e " + hoje(),
         "Atenção"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        admin(c.antes);
        ScriptedDialogs dialogs;
        // Registered before novo, because the message appears during the save click inside the
        // handler.
        dialogs.expect(c.mensagem, plat::mrOk, c.titulo);
        novo([&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
            preencheNovo("RECUSADO");
            c.prepara();
            // Read after prepara and before the click: for 42001 this is the refused value itself,
            // which must still be in the field after the message.
            const QString esperado = titulo().fieldByName("CODIGO_EMPENHO").asString();
            testsupport::userClick(d.B_Grava);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(titulo().state(), plat::DataSet::State::Insert);
            EXPECT_EQ(titulo().fieldByName("NUMERO_TITULO").asString(), "RECUSADO");
            EXPECT_EQ(titulo().fieldByName("CODIGO_EMPENHO").asString(), esperado);
            // A refusal must not leave a transaction open on the application's connection.
            EXPECT_FALSE(plat::Database::byName("Data_Base").inTransaction());
        });
        EXPECT_EQ(linha("count(*)", "RECUSADO"), "0");
        // Undoes the third case's setting, so the next case does not run with the unified chart of
        // accounts.
        admin("update talda.config_talda set plano_contas_unificado = 0");
    }
}

TEST_F(DetalheTest, AManualTitleFiveDaysBackIsAcceptedAndItsIssueDateLocked) {
    ScriptedDialogs dialogs;
    admin(
        "update talda_fis.parametro_contabil set valor_n = 5 where nome = "
        "'p$dias_emissao_titulo_avulso'");
    novo([&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(l->habilitarDataEmissao());
        EXPECT_TRUE(escreve(d.DBDateEdit1));  // the window lets the date be typed
        preencheNovo("CINCO-DIAS");
        // The other side of the limit tested above: with 5 days allowed, the fifth day back still
        // passes and the sixth does not.
        titulo().fieldByName("DATA_EMISSAO").setAsString(hoje(-5));
        testsupport::userClick(d.B_Grava);
        // Checked after the save click: the same editor that was writable a few lines earlier is
        // now read-only.
        EXPECT_TRUE(d.DBDateEdit1->isReadOnly());
    });
    EXPECT_EQ(linha("count(*)", "CINCO-DIAS"), "1");
}

// The advance is 10000,00 and 4000,00 of it is already compensated, which leaves 6000,00. With
// 6000,01 the total is 10000,01 and is refused; with 6000,00 it equals the advance and passes. The
// sum in the message holds the new value in place of the stored 3000,00, so the title is not
// counted twice.
TEST_F(DetalheTest, AReimbursementMayReachItsAdvanceButNotOneCentMore) {
    {
        // This block ends the script that expects the message before the second attempt, which
        // runs under a script that expects none.
        ScriptedDialogs dialogs;
        dialogs.expect(
            "Este título pertence a um Adiantamento de Fornecedores do dia 05/05/2025.A "
            "somatória dos ressarcimentos: 6000,01 com valor compensado :4000,00, "
            "ultrapassa o valor do adiantamento:10000,00. Por Favor, verifique!");
        altera(90012, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
            // A reimbursement's client cannot be changed.
            EXPECT_FALSE(escreve(d.DBEdit2));
            titulo().fieldByName("VALOR").setAsString("6000,01");
            testsupport::userClick(d.B_Grava);
            // The refused title stays in edit, while the query below shows that the table still
            // holds the old amount.
            EXPECT_EQ(titulo().state(), plat::DataSet::State::Edit);
        });
    }
    EXPECT_EQ(
        sql("select valor from talda_fin.titulo_receber where sequencial_titulo_receber = 90012"),
        "3000.00");
    ScriptedDialogs dialogs;
    altera(90012, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        titulo().fieldByName("VALOR").setAsString("6000,00");
        testsupport::userClick(d.B_Grava);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(
        sql("select valor from talda_fin.titulo_receber where sequencial_titulo_receber = 90012"),
        "6000.00");
}

TEST_F(DetalheTest, AnInactiveClientCannotBeSaved) {
    // Done before the detail opens. Only the amount is changed afterwards, so the refusal comes
    // from the client's status, and it applies to a stored title as well as to a new one.
    admin("update talda_ven.entidade set ativa = 0 where id_entidade = 1007");
    ScriptedDialogs dialogs;
    dialogs.expect(
        "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
        "Entidades! ");
    altera(90007, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        titulo().fieldByName("VALOR").setAsString("1300,00");
        testsupport::userClick(d.B_Grava);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(
        sql("select valor from talda_fin.titulo_receber where sequencial_titulo_receber = 90007"),
        "1200.00");
}

TEST_F(DetalheTest, TickingGerarRunsNoCheckAndNoAfterPostWork) {
    ScriptedDialogs dialogs;  // no message may show
    // Both values would matter in an ordinary save: 42001 is the empenho refused in the earlier
    // test, and 13/03/2027 is a Saturday that would be moved. They make it visible if a post that
    // just ticks the row runs the checks or the date adjustment.
    admin(
        "update talda_fin.titulo_receber set codigo_empenho = 42001, data_vencimento = "
        "date '2027-03-13' where sequencial_titulo_receber = 90003");
    abrePorChave(90003);
    plat::Query& q = titulo();
    // Edits and posts the list's record directly, without opening the detail, as ticking a row
    // does.
    q.edit();
    q.fieldByName("check").setAsInteger(1);
    q.post();
    EXPECT_EQ(q.fieldByName("check").asInteger(), 1);
    // Still the Saturday, so the move to the next working day did not run.
    EXPECT_EQ(q.fieldByName("DATA_VENCIMENTO").asDateTime().date(), QDate(2027, 3, 13));
    EXPECT_FALSE(l->vSelecao);
}

TEST_F(DetalheTest, TheLayoutFollowsTheStateTheOriginAndTheUsersRight) {
    ScriptedDialogs dialogs;
    // The cases below fill these flags by position, so a new member must be added in the same
    // place in estado() and in each expected layout. The client's field and its button are kept
    // apart because they are separate controls.
    struct Estado {
        bool numero, cliente, botaoCliente, valor, vencimento, banco, moeda, empresa;
    };
    auto estado = [](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        return Estado{escreve(d.DBEdit1),  escreve(d.DBEdit2),     d.b_cliente->isEnabled(),
                      escreve(d.DBEdit4),  escreve(d.DBDateEdit3), escreve(d.DBEdit27),
                      escreve(d.DBEdit13), escreve(d.DBEdit30)};
    };
    // Compares member by member so that a failure names the control; the SCOPED_TRACE at the call
    // names the title.
    auto confere = [](const Estado& e, const Estado& esperado) {
        EXPECT_EQ(e.numero, esperado.numero);
        EXPECT_EQ(e.cliente, esperado.cliente);
        EXPECT_EQ(e.botaoCliente, esperado.botaoCliente);
        EXPECT_EQ(e.valor, esperado.valor);
        EXPECT_EQ(e.vencimento, esperado.vencimento);
        EXPECT_EQ(e.banco, esperado.banco);
        EXPECT_EQ(e.moeda, esperado.moeda);
        EXPECT_EQ(e.empresa, esperado.empresa);
    };
    const Estado aberto{true, true, true, true, true, true, true, true};
    const Estado travado{false, false, false, false, false, true, false, true};
    // Billing and school fees are locked before the show frees the currency
    // of a title nothing was settled on.
    const Estado faturado{false, false, false, false, false, true, true, true};
    // A forecast locks just the client and its look-up button.
    const Estado previsao{true, false, false, true, true, true, true, true};
    // Same flags as travado, reached another way: through the user's alterar_titulo right and not
    // the state of the title. In all five layouts the bank and company fields stay writable.
    const Estado restrito{false, false, false, false, false, true, false, true};
    novo([&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        SCOPED_TRACE("insert");
        confere(estado(d), aberto);
    });
    struct Caso {
        qint64 chave;
        const char* alterar;
        Estado esperado;
    };
    // Two pairs isolate one cause each. 90003 appears twice with nothing but the user's right
    // changed, and 90008 and 90007 are both manual titles that differ in how far their approval
    // has gone.
    const Caso casos[] = {
        {90014, "1", faturado},  // billing
        {90005, "1", faturado},  // school fees
        {90002, "1", previsao},  // forecast
        {90003, "1", aberto},    // contract, user allowed
        {90003, "0", restrito},  // contract, user not allowed
        {90008, "1", travado},   // manual title waiting for approval
        {90007, "1", aberto},    // manual title still pending
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        // The right stays in the table from one case to the next, so it is written for each one;
        // otherwise the "0" of the fifth case would also lock the titles after it.
        admin(std::string("update talda_rh.funcionario set alterar_titulo = '") + c.alterar +
              "' where username = 'demo'");
        altera(c.chave, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
            confere(estado(d), c.esperado);
        });
    }
    // With replication, the company of a stored title is locked.
    admin("update talda.config_talda set utiliza_replicacao_dados = 1");
    // The last case left the user's right at "1", and with that right the table above has the
    // company of 90003 writable. The lock seen here therefore comes from replication alone.
    altera(90003, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(escreve(d.DBEdit30));
        EXPECT_FALSE(d.b_empresa->isEnabled());
    });
}

TEST_F(DetalheTest, SchoolFeesAddAnOriginAndANewTitleChoosesOnlyBetweenTheFirstTwo) {
    ScriptedDialogs dialogs;
    // Buttons are found by object name, DBRadioGroup1_ plus the index, and returned as captions in
    // item order. An index without a button counts as not enabled.
    auto habilitadas = [](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        QStringList out;
        for (int i = 0; i < d.DBRadioGroup1->items().size(); ++i) {
            auto* b =
                d.DBRadioGroup1->findChild<QAbstractButton*>(QString("DBRadioGroup1_%1").arg(i));
            if (b && b->isEnabled())
                out << d.DBRadioGroup1->items()[i];
        }
        return out;
    };
    EXPECT_EQ(detalhe()->DBRadioGroup1->items().size(), 6);
    admin("update talda.config_talda set utiliza_academico = 1");
    // The list of origins is fixed when the form is built, so the flag takes effect on new forms
    // and not on the ones SetUp created.
    cria();
    ASSERT_EQ(detalhe()->DBRadioGroup1->items().size(), 7);
    EXPECT_EQ(detalhe()->DBRadioGroup1->items()[5], "Mensalidades");
    EXPECT_EQ(detalhe()->DBRadioGroup1->items()[6], "Conversão");
    novo([&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_EQ(habilitadas(d), (QStringList{"Diversos", "Previsões"}));
    });
    // Once a title is stored, its origin can no longer be chosen at all.
    altera(90003, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(habilitadas(d).isEmpty());
    });
}

TEST_F(DetalheTest, WithoutTitleAccountsTheAccountNumberIsHidden) {
    ScriptedDialogs dialogs;
    altera(90003, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        // isVisibleTo asks whether the control is hidden relative to the form, so the result does
        // not depend on the form being on screen.
        EXPECT_TRUE(d.DBEdit17->isVisibleTo(&d));
    });
    // No cria() here: unlike the school-fees flag, this setting is applied again at the next show
    // of the same form.
    admin("update talda.config_talda set conta_corrente_titulo_receber = 0");
    altera(90003, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{d.DBEdit17, d.b_conta_corrente, d.LabelConta}) {
            EXPECT_FALSE(w->isVisibleTo(&d)) << w->objectName().toStdString();
        }
    });
}

TEST_F(DetalheTest, AViewerSeesTheTitleAndCanChangeOrSaveNothing) {
    ScriptedDialogs dialogs;  // closing asks nothing
    const std::string antes =
        sql("select valor || numero_titulo from talda_fin.titulo_receber where "
            "sequencial_titulo_receber = 90007");
    abrePorChave(90007);
    receivables::TF_Titulo_Receber_Novo_Detalhe& d = *detalhe();
    // Prepares the form for viewing before it is shown. B_Sair must be enabled after this call,
    // because the call disables it with the rest and the viewer would have no button to leave by.
    frame::SetControlsEnabled(&d, false);
    d.B_Sair->setEnabled(true);
    d.Novo1->setVisible(false);
    d.Grava1->setVisible(false);
    // Run on show and again after switching tabs, because a tab change must not bring any control
    // back to life.
    auto nadaEscreve = [&] {
        for (QLineEdit* linha : d.findChildren<QLineEdit*>()) {
            auto* e = dynamic_cast<plat::DBEdit*>(linha);
            if (!e || e->window() != &d)
                continue;  // the editors the form owns are windows of their own
            if (dynamic_cast<plat::DBDateEdit*>(e)) {
                EXPECT_FALSE(e->isEnabled() && !e->isReadOnly()) << e->objectName().toStdString();
            } else {
                EXPECT_FALSE(escreve(e)) << e->objectName().toStdString();
                // A locked editor must also look locked, so its background may not stay white.
                // Date editors are checked for access alone.
                EXPECT_NE(e->color(), QColor(Qt::white)) << e->objectName().toStdString();
            }
        }
        for (QToolButton* botao : d.findChildren<QToolButton*>()) {
            auto* b = dynamic_cast<plat::SpeedButton*>(botao);
            if (!b || b->window() != &d)
                continue;
            // These buttons are excused from being disabled, not required to be enabled; apart
            // from B_Sair, their state is not checked here.
            const bool permitido = b == d.B_Sair || b->parent() == d.pnlBoletoBotao ||
                                   b == d.btnVisualizaBoleto || b == d.btnVisualizaBoletoSerasa;
            if (!permitido) {
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            }
        }
        EXPECT_FALSE(d.DBRadioGroup1->isEnabled());
        EXPECT_FALSE(d.DBMemo1->isEnabled());
        EXPECT_TRUE(d.B_Sair->isEnabled());
    };
    ScriptedModalDriver driver;
    driver.on(kDetalhe, [&](plat::Form&) {
        EXPECT_TRUE(d.modoConsulta());
        nadaEscreve();
        d.PageControl1->setActivePage(d.TabBoleto);
        d.PageControl1->setActivePage(d.TabSheet1);
        nadaEscreve();
        // Typing into the amount, Insert and Ctrl+S must all come to nothing. The form stays open,
        // and after it closes the dataset is in Browse with the amount still 1200.
        d.DBEdit4->setFocus();
        QTest::keyClicks(d.DBEdit4, "99");
        QTest::keyClick(&d, Qt::Key_Insert);
        QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(d.isVisible());
        d.B_Sair->click();
    });
    l->B_Altera->click();
    EXPECT_EQ(titulo().state(), plat::DataSet::State::Browse);
    EXPECT_EQ(titulo().fieldByName("VALOR").asCurrency(), plat::Currency::fromInt(1200));
    EXPECT_FALSE(titulo().updatesPending());
    EXPECT_EQ(sql("select valor || numero_titulo from talda_fin.titulo_receber "
                  "where sequencial_titulo_receber = 90007"),
              antes);
}

TEST_F(DetalheTest, AListInConsultationShowsItsDetailForViewingOnly) {
    ScriptedDialogs dialogs;
    // Setting the flag on the list is enough; unlike the test above, nothing on the detail is
    // disabled by hand.
    l->consulta = true;
    altera(90007, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.modoConsulta());
        EXPECT_FALSE(escreve(d.DBEdit4));
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.Grava1->isEnabled());
        EXPECT_FALSE(d.b_parcela->isEnabled());
        // dialogs expects no message, so the exit must drop this value without asking. Afterwards
        // the field reads 1200 again.
        titulo().fieldByName("VALOR").setAsString("1,00");  // even a value set from code is dropped
        d.B_Sair->click();
    });
    EXPECT_EQ(titulo().fieldByName("VALOR").asCurrency(), plat::Currency::fromInt(1200));
}

TEST_F(DetalheTest, InAGoodsReturnTheSaveIsLeftToTheWizardsTransaction) {
    ScriptedDialogs dialogs;
    auto* assistente = plat::Form::create<returns::TF_DevolucaoMercadoriaAssistente>();
    // The detail is put into goods-return mode through this global pointer and the
    // titulo_devolucao flag, so both must be set before novo opens it.
    returns::F_DevolucaoMercadoriaAssistente = assistente;
    assistente->titulo_devolucao = true;
    plat::Database& db = plat::Database::byName("Data_Base");
    // Stands for the wizard's own transaction, which has to be open before the detail saves.
    db.startTransaction();
    novo([&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        preencheNovo("DEVOLUCAO-1");
        testsupport::userClick(d.B_Grava);
        EXPECT_FALSE(d.isVisible());
    });
    // The save closed the form yet neither committed nor rolled back. The application's connection
    // sees one row while admin() sees none, which is what an uncommitted insert looks like from
    // outside.
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(linha("count(*)", "DEVOLUCAO-1"), "1");
    EXPECT_EQ(
        admin("select count(*) from talda_fin.titulo_receber where numero_titulo = 'DEVOLUCAO-1'"),
        "0");
    // The row disappears with the rollback, so the title lives or dies with the rest of the
    // wizard's work.
    db.rollback();
    EXPECT_EQ(linha("count(*)", "DEVOLUCAO-1"), "0");
    // Releasing the form must also clear the global pointer, or later tests would still find a
    // goods return in progress.
    assistente->release();
    EXPECT_EQ(returns::F_DevolucaoMercadoriaAssistente, nullptr);
}

TEST_F(DetalheTest, ANewForeignTitleTakesTheDaysRatesAndItsDueDateFromTheOriginal) {
    ScriptedDialogs dialogs;
    // Asks the database for today's rate of index 2, so the test holds no fixed rate that would go
    // stale.
    const std::string taxa = sql("select talda_fin.valor_indice(2, current_date) from dual");
    novo([&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        preencheNovo("NOVO-US");
        plat::Query& q = titulo();
        q.fieldByName("CODIGO_INDICE").setAsInteger(2);
        q.fieldByName("VALOR").setAsString("100,00");
        // Calls the handler that runs on leaving the amount field. The index and the amount must
        // be set first, since the rates and the converted value are worked out from them.
        d.DBEdit4Exit();
        ASSERT_TRUE(d.Q_Cotacao->active());
        EXPECT_EQ(d.Q_Cotacao->recordCount(), 1);
        for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"}) {
            SCOPED_TRACE(c);
            EXPECT_EQ(q.fieldByName(QLatin1String(c)).asCurrency(), *plat::Currency::parse(taxa));
        }
        // No exchange movement yet: nothing settled by conversion.
        for (const char* c :
             {"VALOR_LIQUIDADO_CONVERSAO", "VALOR_ABERTO_CONVERSAO", "VALOR_LIQUIDADO"})
            EXPECT_EQ(d.Q_Cotacao->fieldByName(QLatin1String(c)).asCurrency(), plat::Currency());
        // Amount times rate, rounded to cents: at a rate of 5,315, for example, 100,00 would give
        // 531,50.
        EXPECT_EQ(q.fieldByName("VALOR_CONVERTIDO").asCurrency(),
                  plat::Currency::fromDouble(100 * std::stod(taxa)).rounded(2));

        q.fieldByName("DATA_VENCIMENTO_ORIGINAL").setAsString("20/04/2027");
        // Leaving the original due date copies it to the due date and locks that editor, so the
        // two cannot be typed apart. The 20th is a Tuesday and is taken over unchanged.
        d.DBDateEdit2Exit();
        EXPECT_EQ(q.fieldByName("DATA_VENCIMENTO").asDateTime().date(), QDate(2027, 4, 20));
        EXPECT_FALSE(d.DBDateEdit3->isEnabled());
    });
}

TEST_F(DetalheTest, TheHeaderLookUpButtonsOpenTheirLookUps) {
    ScriptedDialogs dialogs;
    altera(90012, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        for (plat::SpeedButton* b : {d.b_banco, d.b_indice}) {
            SCOPED_TRACE(b->objectName().toStdString());
            ASSERT_TRUE(b->isEnabled());
            // A second driver nested in the detail's handler, because the look-up opens modally on
            // top of the detail. aberta guards against a click that opens nothing, which would
            // otherwise pass unnoticed.
            ScriptedModalDriver driver;
            bool aberta = false;
            driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& f) {
                aberta = true;
                f.setModalResult(plat::mrCancel);
            });
            b->click();
            EXPECT_TRUE(aberta);
        }
        d.setModalResult(plat::mrCancel);
    });
}
