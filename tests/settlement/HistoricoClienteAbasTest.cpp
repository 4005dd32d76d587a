// The credit console's "Cadastro" settings, their reason dialog, the
// unfreezing of a frozen limit, the console's credit request and the limit
// change history, over the collections demo as the demo user of company 1.
#include <QTest>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "module/Library.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "settlement/U_Historico_Cliente_Detalhe_Motivo.h"
#include "support/CreditConsoleFixture.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/Clock.h"

namespace historicoclienteabastest {
namespace {

using settlement::TF_Historico_Cliente;
using settlement::TF_Historico_Cliente_Detalhe;
using settlement::TF_Historico_Cliente_Detalhe_Motivo;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Each test sets the company, user and client rows through admin, then opens the console with
// console() and works in the callback it is given. What was written is read back through admin
// once the console call has returned, so it is the committed state that counts.
class HistoricoClienteAbasTest : public testsupport::CreditConsoleTest {
  protected:
    // Gives the demo user the right to adjust limits, which the tests here start from; the right
    // over a frozen limit is granted only where a test needs it.
    void beforeClerk() override {
        admin("update talda_rh.funcionario set ajustar_limite_cliente = 1 where username = 'demo'");
    }
    // Espera is static and would carry a replacement over into the next test. It is set to a
    // function that does nothing, so it can still be called.
    void TearDown() override {
        CreditConsoleTest::TearDown();
        TF_Historico_Cliente_Detalhe::Espera = [](int) {};
    }
    // Returns the live field of the console's client record: setting it edits the record as the
    // screen would, and b_alteraClick has to come first.
    plat::Field& campo(TF_Historico_Cliente_Detalhe& d, const char* nome) {
        return d.Q_Cliente.fieldByName(QLatin1String(nome));
    }
};

// The reason dialog alone: length of the reason, a date, not in the past.
TEST_F(HistoricoClienteAbasTest, TheReasonDialogWantsTenCharactersAndADateFromToday) {
    // Today is taken from ServerNow, the clock the dialog's proposed date is also checked against
    // further down, and not from the test machine's own date.
    const QDate hoje = frame::ServerNow().date();
    struct Caso {
        const char* motivo;
        QDate data;
        const char* aviso;  // nullptr: accepted
    };
    // Each refused case breaks one rule alone: nine characters with a good date, ten with no date,
    // ten with yesterday's. The last row sits on both limits, ten characters and today, and is
    // accepted.
    const Caso casos[] = {
        {"123456789", hoje, "no mínimo 10 caracteres"},
        {"1234567890", QDate(), "obrigatório informar a Data de avaliação"},
        {"1234567890", hoje.addDays(-1), "não poderá ser menor que a data atual"},
        {"1234567890", hoje, nullptr},
    };
    for (const Caso& caso : casos) {
        auto* m = plat::Form::create<TF_Historico_Cliente_Detalhe_Motivo>();
        m->edtMotivo->setText(QString::fromUtf8(caso.motivo));
        // An invalid QDate stands for a date left blank, so the edit's text is emptied instead.
        if (caso.data.isValid())
            m->edtPrazoAvaliacao->setDate(caso.data);
        else
            m->edtPrazoAvaliacao->setText(QString());
        ScriptedDialogs dialogs;
        if (caso.aviso)
            dialogs.expect(QString::fromUtf8(caso.aviso));
        m->B_ConfirmarClick();
        // A refusal leaves the result at mrNone, so the dialog would stay open for a correction;
        // only the accepted case ends with mrOk.
        EXPECT_EQ(m->modalResult(), caso.aviso ? plat::mrNone : plat::mrOk) << caso.motivo;
        EXPECT_FALSE(dialogs.pending());
        m->release();
    }
}

// Two saves in one console: the first changes only the daily interest and must not open the reason
// dialog, the second changes only the order limit and must open it once. The counter motivos tells
// them apart.
TEST_F(HistoricoClienteAbasTest, SavingWritesTheSettingsAndAsksAReasonOnlyForALimitChange) {
    // The 30 days set here become the evaluation date the reason dialog proposes, today + 30,
    // which the driver checks and the final query finds stored.
    admin(
        "update talda_fin.parametros set solicita_motivo_alt_limite_cre = 1, "
        "prazo_avaliacao_credito = 30 where codigo_empresa = 1");
    // The flag starts at 1 on a client without cgc_matriz; the last figure of the final query
    // shows that saving has turned it to 0.
    admin(
        "update talda_fin.cliente set cgc_matriz = null, ignorar_limite_credito_matriz = 1 "
        "where codigo_cliente = 10005");
    ScriptedModalDriver driver;
    int motivos = 0;
    // Registered before the console opens, because the dialog comes up modally inside
    // b_gravarClick and is answered there. The reason given is longer than the ten characters
    // required.
    driver.on(QStringLiteral("F_Historico_Cliente_Detalhe_Motivo"), [&](plat::Form& f) {
        ++motivos;
        auto& m = dynamic_cast<TF_Historico_Cliente_Detalhe_Motivo&>(f);
        EXPECT_EQ(m.edtPrazoAvaliacao->date(), frame::ServerNow().date().addDays(30));
        m.edtMotivo->setText(QStringLiteral("Pedido maior do cliente"));
        m.B_ConfirmarClick();
    });
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        // Until b_alteraClick the settings are closed and cannot be saved.
        EXPECT_FALSE(d.b_gravar->isEnabled());
        EXPECT_FALSE(d.edtLimiteCredito->isEnabled());
        EXPECT_FALSE(d.txMotivoAlt->isHidden());
        // The daily interest alone: no reason asked.
        d.b_alteraClick();
        EXPECT_TRUE(d.b_gravar->isEnabled());
        EXPECT_TRUE(d.edtLimiteCredito->isEnabled());
        EXPECT_FALSE(d.SpdB_SolicitarCredito->isEnabled());
        campo(d, "PERCENTUAL_MORA_DIARIA").setAsFloat(2.5);
        d.b_gravarClick();
        EXPECT_EQ(motivos, 0);
        EXPECT_FALSE(d.b_gravar->isEnabled());
        EXPECT_FALSE(d.Q_Cliente.updatesPending());
        // The order limit alone: a reason, and its user.
        d.b_alteraClick();
        campo(d, "LIMITE_PEDIDO").setAsFloat(777);
        // The field takes the word shown on screen, while the table stores its letter: "Dia" ends
        // up as D in tipo_limite_pedido.
        campo(d, "DEC_TIPO_LIMITE_PEDIDO").setAsString(QStringLiteral("Dia"));
        d.b_gravarClick();
        EXPECT_EQ(motivos, 1);
    });
    // Reads both saves at once: 2.50 from the first; 777.00, D, the reason, its user and the
    // evaluation date from the second.
    EXPECT_EQ(
        admin("select percentual_mora_diaria::numeric(6,2) || '|' || limite_pedido::numeric(15,2) "
              "|| '|' || tipo_limite_pedido || '|' || motivo_alt_limite_credito || '|' || "
              "usuario_alt_limite_credito || '|' || (prazo_avaliacao_dias = current_date + 30) "
              " || '|' || ignorar_limite_credito_matriz "
              "from talda_fin.cliente where codigo_cliente = 10005"),
        "2.50|777.00|D|Pedido maior do cliente|demo|true|0");
}

// Answering No drops the whole edit and not only the limit: the daily interest changed in the same
// edit goes back to 1 as well.
TEST_F(HistoricoClienteAbasTest, ALimiteStillInEvaluationAnsweredNoDiscardsEveryPendingSetting) {
    admin(
        "update talda_fin.parametros set solicita_motivo_alt_limite_cre = 1 "
        "where codigo_empresa = 1");
    // An evaluation date five days ahead puts the client still within the period, which is what
    // makes the save ask. The interest is set to 1 so that the 3 typed below is a real change.
    admin(
        "update talda_fin.cliente set prazo_avaliacao_dias = current_date + 5, "
        "percentual_mora_diaria = 1 where codigo_cliente = 10005");
    const std::string antes = admin(
        "select limite_credito || '|' || percentual_mora_diaria from talda_fin.cliente "
        "where codigo_cliente = 10005");
    ScriptedModalDriver driver;
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        d.b_alteraClick();
        campo(d, "PERCENTUAL_MORA_DIARIA").setAsFloat(3);
        campo(d, "LIMITE_CREDITO").setAsFloat(123456);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("ainda em período de avaliação"), plat::mrNo);
        d.b_gravarClick();
        // The record must be out of editing with no update held back; otherwise a later save could
        // still write the discarded values.
        EXPECT_FALSE(d.Q_Cliente.editing());
        EXPECT_FALSE(d.Q_Cliente.updatesPending());
        EXPECT_DOUBLE_EQ(campo(d, "PERCENTUAL_MORA_DIARIA").asFloat(), 1);
        EXPECT_FALSE(d.b_gravar->isEnabled());
        EXPECT_FALSE(d.DBEdit2->isEnabled());
    });
    EXPECT_EQ(admin("select limite_credito || '|' || percentual_mora_diaria from "
                    "talda_fin.cliente where codigo_cliente = 10005"),
              antes);
}

// Credit control closes the limit but leaves the situation open and offers the request instead. A
// frozen limit closes all of these, unless the user has the right over frozen limits, who may edit
// them and unfreeze. The order limit stays open in every case.
TEST_F(HistoricoClienteAbasTest, CreditControlAndAFrozenLimitKeepTheLimitClosed) {
    struct Caso {
        bool analise;
        bool congelado;
        bool permissaoCongelado;
        bool limite, situacao, solicitar, descongelar;
    };
    // In the second row, for example, control is on and nothing is frozen: the limit is closed,
    // the situation open, the request offered and unfreezing not.
    const Caso casos[] = {
        {false, false, false, true, true, false, false},
        {true, false, false, false, true, true, false},
        {false, true, false, false, false, false, false},
        {false, true, true, true, true, false, true},
    };
    for (const Caso& caso : casos) {
        admin(QStringLiteral("update talda_ven.parametros set ativar_controle_anali_credito = %1 "
                             "where codigo_empresa = 1")
                  .arg(int(caso.analise))
                  .toStdString());
        admin(QStringLiteral("update talda_rh.funcionario set perm_ajustar_limite_congelado = %1 "
                             "where username = 'demo'")
                  .arg(int(caso.permissaoCongelado))
                  .toStdString());
        // Clears the history each round, since the last two cases both insert row 900 and the
        // first two need a client with no frozen row.
        admin("delete from talda_fin.historico_pontualidade_cliente");
        if (caso.congelado)
            admin(
                "insert into talda_fin.historico_pontualidade_cliente (id_historico_pontualidade, "
                "codigo_cliente, data, situacao) values (900, 10005, localtimestamp(0), 'C')");
        ScriptedModalDriver driver;
        console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
            // Checked before b_alteraClick: unfreezing does not wait for the settings to be opened
            // for change.
            EXPECT_EQ(d.btnDescongelar->isEnabled(), caso.descongelar);
            d.b_alteraClick();
            EXPECT_EQ(d.edtLimiteCredito->isEnabled(), caso.limite);
            EXPECT_EQ(d.edtSituacaoCliente->isEnabled(), caso.situacao);
            EXPECT_EQ(d.b_situacao->isEnabled(), caso.situacao);
            EXPECT_EQ(d.SpdB_SolicitarCredito->isEnabled(), caso.solicitar);
            EXPECT_TRUE(d.edtLimitePedido->isEnabled());
        });
        // The next round opens the console again under new settings; the pointer is cleared with
        // the release so that it does not outlive the form.
        lista->release();
        lista = nullptr;
    }
}

// Goes through the question twice, No and then Yes. Only Yes adds a history row, with situation D,
// which becomes the client's punctuality situation and leaves the earlier C row in place.
TEST_F(HistoricoClienteAbasTest, UnfreezingWritesAPunctualityRowAndReopensTheClient) {
    admin(
        "update talda_rh.funcionario set perm_ajustar_limite_congelado = 1 where username = "
        "'demo'");
    admin(
        "update talda_ven.parametros set ativa_politica_pontualidade = 1 where codigo_empresa = 1");
    // Dated a day back, so the row written by unfreezing is the newer one and comes first in the
    // final query.
    admin(
        "insert into talda_fin.historico_pontualidade_cliente (id_historico_pontualidade, "
        "codigo_cliente, data, situacao) values (900, 10005, localtimestamp(0) - interval '1 day', "
        "'C')");
    ScriptedModalDriver driver;
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        EXPECT_FALSE(d.gbHistoricoPontualidade->isHidden());
        EXPECT_EQ(d.Q_HistoricoPontualidade.recordCount(), 1);
        // A failed ASSERT leaves only this callback; the query after the console call would still
        // run.
        ASSERT_TRUE(d.btnDescongelar->isEnabled());
        {
            // The block ends this script of dialogs before the next one is set up for the second
            // answer.
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Deseja descongelar o limite de crédito do Cliente?"),
                           plat::mrNo);
            d.btnDescongelarClick();
        }
        EXPECT_TRUE(d.btnDescongelar->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja descongelar"), plat::mrYes);
        d.btnDescongelarClick();
        EXPECT_FALSE(d.btnDescongelar->isEnabled());
        EXPECT_EQ(campo(d, "SITUACAO_PONTUALIDADE").asString(), QStringLiteral("D"));
        // Fetches what remains so that the count covers the whole history: the frozen row and the
        // new one.
        d.Q_HistoricoPontualidade.fetchAll();
        EXPECT_EQ(d.Q_HistoricoPontualidade.recordCount(), 2);
        EXPECT_EQ(
            d.Q_HistoricoPontualidade.fieldByName(QStringLiteral("LIMITE_CONGELADO")).asInteger(),
            0);
    });
    // The expected value is built from the client's own row, so the test holds whatever situation
    // the demo gives the client: the newest history row must carry the same one.
    EXPECT_EQ(admin("select situacao || '|' || sequencial_situacao_cliente from "
                    "talda_fin.historico_pontualidade_cliente where codigo_cliente = 10005 "
                    "order by data desc, id_historico_pontualidade desc limit 1"),
              admin("select 'D|' || sequencial_situacao_cliente from talda_fin.cliente "
                    "where codigo_cliente = 10005"));
}

// The company's automatic-block situation, number 3, appears as RES. It must be missing from the
// look-up and must also find no description when its code is typed in.
TEST_F(HistoricoClienteAbasTest, TheSituationLookUpLeavesOutTheAutomaticBlockSituation) {
    admin(
        "update talda_ven.parametros set situacao_cliente_auto_bloqueio = 3 where codigo_empresa = "
        "1");
    ScriptedModalDriver driver;
    QStringList oferecidos;
    driver.on(QStringLiteral("F_PesquisaGlobal5"), [&](plat::Form& f) {
        auto& p = static_cast<forms::TF_PesquisaGlobal5&>(f);
        // The loop leaves the query at its end, so the row to choose is located afresh before OK.
        for (p.Query->first(); !p.Query->eof(); p.Query->next())
            oferecidos << p.Query->fieldByName(QStringLiteral("Código")).asString();
        ASSERT_TRUE(
            p.Query->locate(QStringLiteral("Código"), {plat::Value(QStringLiteral("ESP"))}));
        p.B_OK->click();
    });
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        d.b_alteraClick();
        d.b_situacaoClick();
        EXPECT_EQ(campo(d, "CODIGO_SITUACAO").asString(), QStringLiteral("ESP"));
        EXPECT_EQ(campo(d, "DESCRICAO_SITUACAO").asString(), QStringLiteral("Especial"));
        // Typed by hand, the automatic-block situation has no description.
        campo(d, "CODIGO_SITUACAO").setAsString(QStringLiteral("RES"));
        // Typing is imitated by setting the field and calling the exit handler, which looks the
        // description up again and empties it for RES.
        d.edtSituacaoClienteExit();
        EXPECT_EQ(campo(d, "DESCRICAO_SITUACAO").asString(), QString());
        // Puts an allowed code back before saving; ESP is stored as situation 2, which the last
        // query checks.
        campo(d, "CODIGO_SITUACAO").setAsString(QStringLiteral("ESP"));
        d.b_gravarClick();
    });
    // Sorted here, so the comparison does not depend on the order in which the look-up lists its
    // rows.
    oferecidos.sort();
    EXPECT_EQ(oferecidos.join(QLatin1Char(',')), QStringLiteral("ESP,NOR,NOV"));
    EXPECT_EQ(admin("select sequencial_situacao_cliente from talda_fin.cliente "
                    "where codigo_cliente = 10005"),
              "2");
}

// The first click files a request through the editor, and the second meets that request still
// pending and gets only a warning. The final count of one shows that the second click filed
// nothing.
TEST_F(HistoricoClienteAbasTest, ACreditRequestIsRefusedWhilePendingAndOtherwiseFiledAsFC) {
    // With credit control on, the limit itself is closed to editing and changes go through a
    // request.
    admin(
        "update talda_ven.parametros set ativar_controle_anali_credito = 1 where codigo_empresa = "
        "1");
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"), [&](plat::Form& f) {
        auto& e = dynamic_cast<registry::TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
        plat::DataSet& t = *e.MainTable;
        // The console fills in the origin before the editor is shown; the driver supplies only the
        // value and the reason.
        EXPECT_EQ(t.fieldByName(QStringLiteral("ORIGEM")).asString(), QStringLiteral("FC"));
        t.fieldByName(QStringLiteral("VALOR_SOLICITADO")).setAsFloat(5000);
        t.fieldByName(QStringLiteral("MOTIVO")).setAsString(QStringLiteral("Mais crédito"));
        testsupport::userClick(e.B_Grava);
    });
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        EXPECT_TRUE(d.pnlLimiteSolicitado->isHidden());
        d.b_alteraClick();
        d.SpdB_SolicitarCreditoClick();
        // The panel was hidden while there was no request; once the editor has saved, the console
        // shows it with the 5000 asked for.
        EXPECT_FALSE(d.pnlLimiteSolicitado->isHidden());
        EXPECT_DOUBLE_EQ(campo(d, "VALOR_SOLICITADO").asFloat(), 5000);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Atenção! Existe solicitação pendente de aprovação."));
        d.SpdB_SolicitarCreditoClick();
        EXPECT_FALSE(dialogs.pending());
    });
    EXPECT_EQ(admin("select count(*) || '|' || max(valor_solicitado)::numeric(15,2) from "
                    "talda_fin.limite_solicitacao where codigo_cliente = 10005 and origem = 'FC' "
                    "and situacao = 'P'"),
              "1|5000.00");
}

// Four rows probe the filter: 400 days ago is too old for the default period, 10 days ago is
// inside it, 23:59 today tests that the last day counts to its end, and the fourth belongs to
// another client. That leaves two.
TEST_F(HistoricoClienteAbasTest, TheChangeHistoryListsTheLastYearAndWantsBothDates) {
    admin(
        "insert into talda_fin.historico_limite_credito (codigo_cliente, data, historico) values "
        "(10005, current_date - 400, 'antigo'), (10005, current_date - 10, 'recente'), "
        "(10005, current_date + interval '23 hours 59 minutes', 'hoje à noite'), "
        "(10006, current_date, 'outro')");
    ScriptedModalDriver driver;
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        plat::Query& h = d.Q_Historico_Alteracao;
        h.fetchAll();
        ASSERT_EQ(h.recordCount(), 2);
        // Tonight's row comes first, so the list runs from the newest to the oldest.
        h.first();
        EXPECT_EQ(h.fieldByName(QStringLiteral("HISTORICO")).asString(),
                  QStringLiteral("hoje à noite"));
        // Without the company's reason setting the reason columns stay out of sight.
        d.PageControl1->setActivePage(d.tsHistoricoAlteracao);
        d.PageControl1Change();
        for (const plat::GridColumn& c : d.grdHistoricoAlteracao->columns()) {
            if (c.fieldName == QLatin1String("MOTIVO_ALT_LIMITE_CREDITO")) {
                EXPECT_FALSE(c.visible);
            }
        }
        // Moving the start back 500 days takes in the row of 400 days ago: 2 + 1 = 3, still
        // without the other client's.
        d.dtHistoricoInicial->setDate(plat::Clock::now().date().addDays(-500));
        d.B_FiltroHistoricoClick();
        h.fetchAll();
        EXPECT_EQ(h.recordCount(), 3);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("A Data não pode estar vazia!"));
        // With the end date empty the filter warns and does not query again, so the three rows
        // already listed stay.
        d.dtHistoricoFinal->setText(QString());
        d.B_FiltroHistoricoClick();
        EXPECT_EQ(h.recordCount(), 3);
    });
}

}  // namespace
}  // namespace historicoclienteabastest
