// Blocking and releasing a client from the credit console, the approval road
// that zeroes the network's limits, and the blocks of a party's roles; over
// the collections demo (10001 a head office with branches 10002…10004; 10005
// taken out of any network) as the demo user of company 1.
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "module/Library.h"
#include "settlement/ControlesCredito.h"
#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "settlement/U_Historico_Cliente_Detalhe_Bloqueio_Entidade.h"
#include "settlement/U_Historico_Cliente_Detalhe_Desbloqueio_Manual.h"
#include "settlement/U_Motivo_Bloqueio_Cliente.h"
#include "support/CreditConsoleFixture.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace historicoclientebloqueiotest {
namespace {

using settlement::TF_Historico_Cliente;
using settlement::TF_Historico_Cliente_Detalhe;
using settlement::TF_Historico_Cliente_Detalhe_Bloqueio_Entidade;
using settlement::TF_Historico_Cliente_Detalhe_Desbloqueio_Manual;
using settlement::TF_Motivo_Bloqueio_Cliente;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// The tests here share one shape. admin() prepares rows with SQL, a handler is registered on the
// driver under each modal form's name, and console() runs the body against the client's detail
// form. The handler answers the modal form from inside the click that opens it, so once
// b_bloquearClick() returns, the captions, counters and database rows can be checked straight
// away.
class HistoricoClienteBloqueioTest : public testsupport::CreditConsoleTest {
  protected:
    // The demo user gets the flags for manual blocking and for changing limits. With cgc_matriz
    // null, 10005 belongs to no network, so its tests touch one client, while those on 10002 work
    // on a network of four.
    void beforeClerk() override {
        admin(
            "update talda_rh.funcionario set permite_bloq_manual_cliente = 1, "
            "ajustar_limite_cliente = 1 where username = 'demo'");
        admin("update talda_fin.cliente set cgc_matriz = null where codigo_cliente = 10005");
    }
    // A block row of the client, a day old, for the given reason.
    void bloqueado(int cliente, int tipoMotivo, const char* situacaoAnterior = "NOR") {
        // The row is dated a day back so that whatever the console writes now is later and becomes
        // the latest one. The insert selects from situacao_cliente: a situacaoAnterior code that
        // isn't in that table inserts no row and raises no error.
        admin(
            "insert into talda_fin.historico_bloqueio_cliente (id_historico_bloqueio, "
            "codigo_cliente, data, tipo, tipo_motivo, motivo, usuario, "
            "sequencial_situacao_anterior) select nextval('talda_fin.sq_historico_bloqueio_"
            "cliente'), " +
            std::to_string(cliente) + ", localtimestamp(0) - interval '1 day', 'B', " +
            std::to_string(tipoMotivo) +
            ", 'ATRASO', 'analista', s.sequencial_situacao_cliente from "
            "talda_fin.situacao_cliente s where s.codigo_situacao = '" +
            situacaoAnterior + "'");
    }
    // Sets the company switches that choose the road of a release. They stay as they are until the
    // next call, so a test that loops over cases has to call this on each pass.
    void parametros(int analise, int inadimplente, int inativos) {
        admin("update talda_ven.parametros set ativar_controle_anali_credito = " +
              std::to_string(analise) +
              ", aprovar_desbloq_inadimplente = " + std::to_string(inadimplente) +
              ", aprovar_desbloqueio_inativos = " + std::to_string(inativos) +
              " where codigo_empresa = 1");
    }
    // The client's latest history row.
    std::string ultimo(int cliente) {
        // Packs the row as tipo|tipo_motivo|motivo|vistar|observacao, for example
        // "D|0|LIBERADO|-|liberar". A null vistar reads "-" and a null observation reads empty,
        // but a null in one of the first three makes the whole string null. Rows of equal date are
        // ordered by the greater id.
        return admin(
            "select tipo || '|' || tipo_motivo || '|' || motivo || '|' || "
            "coalesce(vistar_desbloqueio::text, '-') || '|' || coalesce(observacao, '') "
            "from talda_fin.historico_bloqueio_cliente where codigo_cliente = " +
            std::to_string(cliente) + " order by data desc, id_historico_bloqueio desc limit 1");
    }
};

// Each case blocks the client for one reason under one set of switches, releases it, and checks
// which of the two forms opened and what was written.
TEST_F(HistoricoClienteBloqueioTest, AReleaseTakesTheApprovalRoadOnlyWhenTheCompanyAsksForIt) {
    struct Caso {
        int tipoMotivo, analise, inadimplente, inativos;
        bool aprovacao;
        const char* motivo;  // what the package receives on the reason road
        const char* vistar;
    };
    // Reason 2 follows inadimplente and reason 4 follows inativos: the value 2 leads to approval,
    // while 1 leads to the reason dialog with a fixed text stored as the reason. The last two rows
    // keep both switches at 2 and still go through the reason dialog with the typed text, one
    // because analise is 0 and the other because reason 7 follows neither switch.
    const Caso casos[] = {
        {2, 1, 2, 0, true, nullptr, nullptr},   {2, 1, 1, 2, false, "Cliente Bloqueado", "1"},
        {4, 1, 0, 2, true, nullptr, nullptr},   {4, 1, 2, 1, false, "Cliente Inativo", "1"},
        {2, 0, 2, 2, false, "PAGOU TUDO", "-"}, {7, 1, 2, 2, false, "PAGOU TUDO", "-"},
    };
    for (const Caso& caso : casos) {
        // Names the case in a failure message, such as "2/1/2/0" for the first row.
        SCOPED_TRACE(std::to_string(caso.tipoMotivo) + "/" + std::to_string(caso.analise) + "/" +
                     std::to_string(caso.inadimplente) + "/" + std::to_string(caso.inativos));
        // An approval case leaves a history row, a pending request and a zero limit behind. All
        // three are put back, because a waiting request locks the requested limit and the form is
        // expected to offer 30000.
        admin("delete from talda_fin.historico_bloqueio_cliente where codigo_cliente = 10005");
        admin("delete from talda_fin.limite_solicitacao where codigo_cliente = 10005");
        admin("update talda_fin.cliente set limite_credito = 30000 where codigo_cliente = 10005");
        parametros(caso.analise, caso.inadimplente, caso.inativos);
        bloqueado(10005, caso.tipoMotivo);
        // A new driver for each pass, because the handlers capture this pass's counters by
        // reference.
        ScriptedModalDriver driver;
        int motivos = 0, manuais = 0;
        driver.on(QStringLiteral("F_Motivo_Bloqueio_Cliente"), [&](plat::Form& f) {
            ++motivos;
            auto& m = dynamic_cast<TF_Motivo_Bloqueio_Cliente&>(f);
            EXPECT_EQ(m.v_tipo, QStringLiteral("D"));
            // Key 0 is the reason type a release carries, and it comes back as the 0 in the
            // expected "D|0|...".
            EXPECT_EQ(m.cbBloqueioCliente->keyValue().toInt(), 0);
            m.edit_motivo->setText(QStringLiteral("PAGOU TUDO"));
            // The padding is deliberate: the row is expected to hold "acertado" without the
            // spaces.
            m.edtObservacao->setText(QStringLiteral("  acertado  "));
            m.B_OK->click();
        });
        driver.on(QStringLiteral("F_Historico_Cliente_Detalhe_Desbloqueio_Manual"),
                  [&](plat::Form& f) {
                      ++manuais;
                      auto& m = dynamic_cast<TF_Historico_Cliente_Detalhe_Desbloqueio_Manual&>(f);
                      EXPECT_FALSE(m.Edt_Motivo->isEnabled());
                      EXPECT_EQ(m.Edt_Motivo->text(), QStringLiteral("LIBERADO"));
                      // The form starts from the client's current limit. The handler changes it to
                      // 20000 so that the stored request can't be mistaken for the old limit.
                      EXPECT_EQ(m.Edt_LimiteSolicitado->value(), plat::Currency::fromInt(30000));
                      EXPECT_TRUE(m.Edt_LimiteSolicitado->isEnabled());
                      m.Edt_LimiteSolicitado->setValue(plat::Currency::fromInt(20000));
                      m.edtObservacao->setText(QStringLiteral("liberar"));
                      m.B_OK->click();
                  });
        console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
            EXPECT_EQ(d.b_bloquear->text(), QStringLiteral("Des&bloquear"));
            d.b_bloquearClick();
            // The caption turns only if the detail form took in the new latest row after the
            // release, since it was "Des&bloquear" a moment ago.
            EXPECT_EQ(d.b_bloquear->text(), QStringLiteral("&Bloquear"));
            EXPECT_FALSE(d.Q_Cliente.updatesPending());
        });
        // Exactly one of the two forms must open, once. Counting both also catches a release that
        // passes through both roads.
        EXPECT_EQ(motivos, caso.aprovacao ? 0 : 1);
        EXPECT_EQ(manuais, caso.aprovacao ? 1 : 0);
        if (caso.aprovacao) {
            // On the approval road the client is released at once but with a limit of zero. The
            // amount asked for waits as a pending request.
            EXPECT_EQ(ultimo(10005), "D|0|LIBERADO|-|liberar");
            EXPECT_EQ(admin("select limite_credito::numeric(15,2) from talda_fin.cliente where "
                            "codigo_cliente = 10005"),
                      "0.00");
            // string_agg joins all matching rows, so a second pending request would show up as an
            // extra entry. The ATRASO in the reason comes from the block row that bloqueado()
            // wrote.
            EXPECT_EQ(admin("select string_agg(valor_solicitado::numeric(15,2) || '|' || motivo, "
                            "',') from talda_fin.limite_solicitacao where codigo_cliente = 10005 "
                            "and origem = 'DM' and situacao = 'P'"),
                      "20000.00|Cliente ATRASO");
        } else {
            // In the two cases with a fixed text, the typed "PAGOU TUDO" is replaced and vistar is
            // 1, as in "D|0|Cliente Bloqueado|1|acertado". The null motivo and vistar of the
            // approval cases are not read in this branch.
            EXPECT_EQ(ultimo(10005),
                      std::string("D|0|") + caso.motivo + "|" + caso.vistar + "|acertado");
            EXPECT_EQ(admin("select limite_credito::numeric(15,2) from talda_fin.cliente where "
                            "codigo_cliente = 10005"),
                      "30000.00");
        }
    }
}

// Branch 10002 is blocked and released twice. The first release creates the request in the head
// office's name, and the second must find that request still waiting and not add another.
TEST_F(HistoricoClienteBloqueioTest, TheApprovalRoadZeroesTheNetworkAndKeepsOneRequestOfTheHead) {
    parametros(1, 2, 0);
    ScriptedModalDriver driver;
    std::vector<bool> editaveis;
    driver.on(QStringLiteral("F_Historico_Cliente_Detalhe_Desbloqueio_Manual"), [&](plat::Form& f) {
        auto& m = dynamic_cast<TF_Historico_Cliente_Detalhe_Desbloqueio_Manual&>(f);
        // One entry for each opening of the form, so the final comparison checks both how often it
        // opened and that the limit was locked the second time.
        editaveis.push_back(m.Edt_LimiteSolicitado->isEnabled());
        if (m.Edt_LimiteSolicitado->isEnabled()) {
            EXPECT_EQ(m.Lbl_LimiteAguardandoAprovacao->text(),
                      QStringLiteral("Aguardando Aprovação (Rede de Lojas)"));
            EXPECT_TRUE(m.Lbl_LimiteAguardandoAprovacao->isHidden());
            // The head office's limit is offered.
            EXPECT_EQ(m.Edt_LimiteSolicitado->value(), plat::Currency::fromInt(400000));
            // Asking for 150000 instead of the offered 400000 lets the second opening prove that
            // it shows the waiting request and not a client's limit.
            m.Edt_LimiteSolicitado->setValue(plat::Currency::fromInt(150000));
        } else {
            EXPECT_FALSE(m.Lbl_LimiteAguardandoAprovacao->isHidden());
            EXPECT_EQ(m.Edt_LimiteSolicitado->value(), plat::Currency::fromInt(150000));
        }
        m.B_OK->click();
    });
    for (int vez = 0; vez < 2; ++vez) {
        // Reason 2 with inadimplente at 2 sends both passes down the approval road.
        bloqueado(10002, 2);
        // bloqueado() dates its row yesterday, which is older than the release the first pass has
        // just written, so the client would still count as released. Moving the newest row to the
        // present makes it the latest, and on an equal date its greater id decides.
        if (vez == 1)  // the second block is the latest
            admin(
                "update talda_fin.historico_bloqueio_cliente set data = localtimestamp(0) "
                "where id_historico_bloqueio = (select max(id_historico_bloqueio) from "
                "talda_fin.historico_bloqueio_cliente where codigo_cliente = 10002)");
        console(10002, driver, [&](TF_Historico_Cliente_Detalhe& d) { d.b_bloquearClick(); });
    }
    EXPECT_EQ(editaveis, (std::vector<bool>{true, false}));
    // Only 10002 was released, yet the limits of the head office and all three branches go to
    // zero.
    EXPECT_EQ(admin("select string_agg(codigo_cliente || '=' || limite_credito::numeric(15,2), ',' "
                    "order by codigo_cliente) from talda_fin.cliente where codigo_cliente "
                    "between 10001 and 10004"),
              "10001=0.00,10002=0.00,10003=0.00,10004=0.00");
    // Read as count|client|amount: one pending request in the whole network, under 10001 although
    // the release was made on 10002.
    EXPECT_EQ(admin("select count(*) || '|' || max(codigo_cliente) || '|' || "
                    "max(valor_solicitado)::numeric(15,2) from talda_fin.limite_solicitacao "
                    "where origem = 'DM' and situacao = 'P' and codigo_cliente between 10001 and "
                    "10004"),
              "1|10001|150000.00");
}

// Blocks client 10005 with a change of situation and releases it again, checking that the
// situation it had before the block returns.
TEST_F(HistoricoClienteBloqueioTest, ABlockAndItsReleaseGoThroughTheReasonDialog) {
    admin("update talda.config_talda set considera_historico_anterior = 1");
    admin(
        "update talda_fin.cliente set sequencial_situacao_cliente = 1 where codigo_cliente = "
        "10005");
    ScriptedModalDriver driver;
    std::vector<QString> situacoes;
    driver.on(QStringLiteral("F_Motivo_Bloqueio_Cliente"), [&](plat::Form& f) {
        auto& m = dynamic_cast<TF_Motivo_Bloqueio_Cliente&>(f);
        // Taken on opening, before the handler picks another situation, so it records what the
        // dialog offered.
        situacoes.push_back(m.edit_situacao->text());
        if (m.v_tipo == QLatin1String("B")) {
            EXPECT_EQ(m.cbBloqueioCliente->keyValue().toInt(), 1);
            EXPECT_EQ(m.cxCheckBox1->text(), QStringLiteral("Bloqueio em Rede de Lojas"));
            m.edit_motivo->setFocus();
            // Key presses go through the edit's input handling, which setText would bypass. Lower
            // case goes in and upper case must come out.
            QTest::keyClicks(m.edit_motivo, QStringLiteral("cheque sem fundo"));
            EXPECT_EQ(m.edit_motivo->text(), QStringLiteral("CHEQUE SEM FUNDO"));
            // The block moves the client from NOR to RES, so the release has a real change to
            // undo.
            m.SetSituacaoAtual(QStringLiteral("RES"));
            EXPECT_EQ(m.lbDescricaoSituacao->text(), QStringLiteral("Restrito"));
        } else {
            m.edit_motivo->setText(QStringLiteral("REGULARIZADO"));
        }
        m.B_OK->click();
    });
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        EXPECT_TRUE(d.b_bloquear->isEnabled());
        EXPECT_EQ(d.b_bloquear->text(), QStringLiteral("&Bloquear"));
        d.b_bloquearClick();
        EXPECT_EQ(d.b_bloquear->text(), QStringLiteral("Des&bloquear"));
        EXPECT_EQ(d.Q_Cliente.fieldByName(QStringLiteral("DESCRICAO_SITUACAO")).asString(),
                  QStringLiteral("Restrito"));
        EXPECT_EQ(d.Q_Bloqueio.fieldByName(QStringLiteral("TIPO")).asString(),
                  QStringLiteral("Bloqueado"));
        d.b_bloquearClick();
        EXPECT_EQ(d.b_bloquear->text(), QStringLiteral("&Bloquear"));
        // Fetches the remaining rows first so that the count covers the whole list: the block and
        // its release.
        d.Q_Bloqueio.fetchAll();
        EXPECT_EQ(d.Q_Bloqueio.recordCount(), 2);
    });
    const std::string antes = "NOR";  // the demo client's situation
    // An assertion, because the two lines below index the vector and would read past its end if a
    // dialog had not opened.
    ASSERT_EQ(situacoes.size(), 2u);
    EXPECT_EQ(situacoes[0].toStdString(), antes);
    // The release offers the situation the client had before the block.
    EXPECT_EQ(situacoes[1].toStdString(), antes);
    // The handler chose no situation for the release, so NOR in the table comes from the one the
    // dialog offered.
    EXPECT_EQ(admin("select s.codigo_situacao from talda_fin.cliente c join "
                    "talda_fin.situacao_cliente s using (sequencial_situacao_cliente) where "
                    "c.codigo_cliente = 10005"),
              antes);
    EXPECT_EQ(ultimo(10005), "D|0|REGULARIZADO|-|");
}

// Tries a release that the user stops at the question, then one that fails on a blank reason, and
// compares history and situation with their values from before.
TEST_F(HistoricoClienteBloqueioTest, ARefusedOrStoppedActionWritesNothing) {
    admin(
        "update talda_ven.parametros set desbloqueio_rede = 1, validar_existencia_titulos_ven = 1 "
        "where codigo_empresa = 1");
    // Every overdue open title of the network counts.
    admin(
        "update talda_fin.cliente set bloqueio_automatico = 1 where codigo_cliente between "
        "10001 and 10004");
    admin("update talda_fin.especie_cobranca set tipo = 'CO'");
    // Guards the setup: without an overdue open title in the rest of the network the question
    // would not be asked. 10002 itself is left out, so the titles found belong to its head office
    // and sister branches.
    ASSERT_NE(admin("select count(*) from talda_fin.titulo_receber where codigo_cliente in "
                    "(10001, 10003, 10004) and data_baixa is null and data_vencimento < "
                    "current_date and numero_titulo not like '%CH%'"),
              "0");
    bloqueado(10002, 5);
    const std::string situacao = admin(
        "select sequencial_situacao_cliente from talda_fin.cliente where codigo_cliente = 10002");
    // A query prefix; the client's number is appended at each use.
    const std::string historico =
        "select count(*) from talda_fin.historico_bloqueio_cliente where codigo_cliente = ";
    const std::string antes = admin(historico + "10002");
    ScriptedModalDriver driver;
    QString motivo;
    driver.on(QStringLiteral("F_Motivo_Bloqueio_Cliente"), [&](plat::Form& f) {
        auto& m = dynamic_cast<TF_Motivo_Bloqueio_Cliente&>(f);
        // motivo is captured by reference, so one handler serves both attempts and types whatever
        // the body has set by then.
        m.edit_motivo->setText(motivo);
        m.SetSituacaoAtual(QStringLiteral("ESP"));
        m.B_OK->click();
    });
    console(10002, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        // The network's overdue titles: No stops before anything is written.
        motivo = QStringLiteral("LIBERAR");
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Existem títulos em atraso ou cheques devolvidos"),
                       plat::mrNo);
        d.b_bloquearClick();
        // Nothing pending means the question was really asked. Without this check, a release that
        // skipped it could go unnoticed.
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(admin(historico + "10002"), antes);
        // A blank reason: the package refuses and nothing changes.
        motivo.clear();
        dialogs.expect(QStringLiteral("Existem títulos em atraso ou cheques devolvidos"),
                       plat::mrYes);
        // The handler presses OK with an empty reason, and the error has to reach the caller of
        // the click. The checks after it make sure the client dataset is neither left in edit mode
        // nor holding unsaved changes.
        EXPECT_THROW(d.b_bloquearClick(), std::exception);
        EXPECT_EQ(admin(historico + "10002"), antes);
        EXPECT_FALSE(d.Q_Cliente.editing());
        EXPECT_FALSE(d.Q_Cliente.updatesPending());
        EXPECT_EQ(d.b_bloquear->text(), QStringLiteral("Des&bloquear"));
    });
    // The dialog had ESP selected when the release failed, so an equal value here shows that this
    // choice was not kept.
    EXPECT_EQ(admin("select sequencial_situacao_cliente from talda_fin.cliente where "
                    "codigo_cliente = 10002"),
              situacao);
}

TEST_F(HistoricoClienteBloqueioTest, OfTwoRowsOnTheLatestDateTheGreaterIdDecides) {
    // The two passes swap the types of the tied rows, so a caption that ignored the id could be
    // right in one pass at most.
    for (const auto& [primeiro, segundo, legenda] :
         {std::tuple{"B", "D", "&Bloquear"}, std::tuple{"D", "B", "Des&bloquear"}}) {
        admin("delete from talda_fin.historico_bloqueio_cliente where codigo_cliente = 10005");
        // 4901 and 4902 share the same minute and 4900 is a day older. In the first pass 4902 is a
        // "D", so the client counts as released and the button offers "&Bloquear". The older row
        // is inserted last, so insertion order can't give the right answer by chance.
        admin(
            std::string("insert into talda_fin.historico_bloqueio_cliente (id_historico_bloqueio, "
                        "codigo_cliente, data, tipo) values (4901, 10005, '2026-03-02 10:00', '") +
            primeiro + "'), (4902, 10005, '2026-03-02 10:00', '" + segundo +
            "'), (4900, 10005, '2026-03-01 10:00', 'B')");
        ScriptedModalDriver driver;
        console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
            EXPECT_EQ(d.b_bloquear->text(), QString::fromUtf8(legenda));
        });
    }
}

// Blocks and releases the CLIENTE role of the party through its own form and history table, apart
// from the client's credit block.
TEST_F(HistoricoClienteBloqueioTest, ARoleOfThePartyIsBlockedAndReleased) {
    admin("update talda.config_talda set utiliza_bloqueio_entidade = 1");
    // Gives party 1005 two roles, so the form has a choice to make and must start on CLIENTE. Rows
    // that already exist are left alone.
    admin(
        "insert into talda_ven.relacionamento_entidade (id_relacionamento_entidade, "
        "id_entidade, id_tipo_entidade) values (4901, 1005, 11), (4902, 1005, 12) "
        "on conflict do nothing");
    ScriptedModalDriver driver;
    std::vector<QString> acoes;
    driver.on(QStringLiteral("F_Historico_Cliente_Detalhe_Bloqueio_Entidade"), [&](plat::Form& f) {
        auto& m = dynamic_cast<TF_Historico_Cliente_Detalhe_Bloqueio_Entidade&>(f);
        EXPECT_EQ(m.cbTipoEntidade->currentText(), QStringLiteral("CLIENTE"));
        // The label tells which action the form is about to take, so the two openings must read
        // "Bloquear" and then "Desbloquear".
        acoes.push_back(m.lbAcao->text());
        m.edMotivo->setText(QStringLiteral("documento vencido"));
        m.B_OK->click();
    });
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        EXPECT_TRUE(d.tsBloqueiosEntidades->tabVisible());
        EXPECT_TRUE(d.Q_Bloqueio_Entidade.isEmpty());
        d.b_bloquear_entidadeClick();
        // Stops the body here if no row was written, since the checks below read fields of the
        // current row.
        ASSERT_FALSE(d.Q_Bloqueio_Entidade.isEmpty());
        EXPECT_EQ(d.Q_Bloqueio_Entidade.fieldByName(QStringLiteral("TIPO")).asString(),
                  QStringLiteral("Bloqueado"));
        EXPECT_EQ(d.Q_Bloqueio_Entidade.fieldByName(QStringLiteral("TIPO_ENTIDADE")).asString(),
                  QStringLiteral("CLIENTE"));
        d.b_bloquear_entidadeClick();
    });
    EXPECT_EQ(acoes,
              (std::vector<QString>{QStringLiteral("Bloquear"), QStringLiteral("Desbloquear")}));
    // Ordered by id, the rows show the block before the release. Only type 11 is read, which is
    // the role the form had selected.
    EXPECT_EQ(admin("select string_agg(tipo || ':' || motivo, ',' order by id_historico_bloqueio) "
                    "from talda_ven.historico_bloqueio_entidade where id_entidade = 1005 and "
                    "id_tipo_entidade = 11"),
              "B:documento vencido,D:documento vencido");

    // A party without roles: an empty list and "Bloquear".
    auto* m = plat::Form::create<TF_Historico_Cliente_Detalhe_Bloqueio_Entidade>();
    m->AbreTipos(plat::Value(qint64(999999)));
    EXPECT_TRUE(m->Q_Tipos.isEmpty());
    EXPECT_EQ(m->lbAcao->text(), QStringLiteral("Bloquear"));
    // The test created this form itself, outside the driver, so it has to release it too.
    m->release();
}

// Calls the OK handler directly on a form that is not running modally, so the modal result alone
// tells whether the form would have closed.
TEST_F(HistoricoClienteBloqueioTest, TheManualReleaseWantsARequestedLimitAboveZero) {
    auto* m = plat::Form::create<TF_Historico_Cliente_Detalhe_Desbloqueio_Manual>();
    // A default Currency is zero, the highest value that must still be refused; the 1 set further
    // down must pass.
    m->Edt_LimiteSolicitado->setValue(plat::Currency());
    ScriptedDialogs dialogs;
    dialogs.expect(
        QStringLiteral("Atenção! O Campo Limite Solicitado deve ser maior que 0 (Zero)."));
    m->B_OKClick();
    // A result of mrNone keeps a modal form open, so the user can correct the amount after the
    // message.
    EXPECT_EQ(m->modalResult(), plat::mrNone);
    EXPECT_FALSE(dialogs.pending());
    m->Edt_LimiteSolicitado->setValue(plat::Currency::fromInt(1));
    m->B_OKClick();
    EXPECT_EQ(m->modalResult(), plat::mrOk);
    m->release();
}

// The money settings show "0.00" while focused and their display format
// otherwise; the punctuality grid draws its frozen flag as a check mark.
TEST_F(HistoricoClienteBloqueioTest, MoneyEditsAndTheFrozenFlagShowAsTheyShould) {
    admin("update talda_fin.cliente set limite_credito = 1234567.5 where codigo_cliente = 10005");
    ScriptedModalDriver driver;
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        EXPECT_EQ(d.edtLimiteCredito->text(), QStringLiteral("1.234.567,50"));
        d.PageControl1->setActivePage(d.tsCreditoBloqueio);
        // Switches the form to editing before the edit is given the focus.
        d.b_alteraClick();
        // A widget receives keyboard focus only in an active window, and the change arrives
        // through events. The order is therefore activate, set focus, process events, and the
        // assertion stops the body if focus did not arrive.
        d.activateWindow();
        d.edtLimiteCredito->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(d.edtLimiteCredito->hasFocus());
        // The same 1234567.5 loses its thousands separators while focused and keeps the decimal
        // comma.
        EXPECT_EQ(d.edtLimiteCredito->text(), QStringLiteral("1234567,50"));
        // The cast gives null both when column 3 has no delegate and when it has one of another
        // type, so one check covers both.
        EXPECT_NE(dynamic_cast<settlement::TMarcaDelegate*>(
                      d.grdHistoricoPontualidade->itemDelegateForColumn(3)),
                  nullptr);
    });
    QStandardItemModel modelo(2, 1);
    modelo.setData(modelo.index(0, 0), QStringLiteral("1"));
    modelo.setData(modelo.index(1, 0), QStringLiteral("0"));
    EXPECT_TRUE(settlement::TMarcaDelegate::marcado(modelo.index(0, 0)));
    EXPECT_FALSE(settlement::TMarcaDelegate::marcado(modelo.index(1, 0)));
    settlement::TMarcaDelegate marca;
    // Paints one row's cell on a white image of its own. The option's rectangle must be set
    // because it starts out empty, and the painter is ended before the image is returned so that
    // it no longer holds it.
    auto desenho = [&](int linha) {
        QImage imagem(40, 20, QImage::Format_ARGB32);
        imagem.fill(Qt::white);
        QPainter p(&imagem);
        QStyleOptionViewItem opcao;
        opcao.rect = imagem.rect();
        opcao.state = QStyle::State_Enabled;
        marca.paint(&p, opcao, modelo.index(linha, 0));
        p.end();
        return imagem;
    };
    // Has the size and format of the painted images, so a difference can only come from what the
    // delegate drew: something for "1" and not a single pixel for "0".
    QImage vazio(40, 20, QImage::Format_ARGB32);
    vazio.fill(Qt::white);
    EXPECT_NE(desenho(0), vazio);
    EXPECT_EQ(desenho(1), vazio);
}

}  // namespace
}  // namespace historicoclientebloqueiotest
