// The title detail's history tabs over the demo's settled, converted and
// notified titles: the settlement rows, the summary by currency and what
// each tab loads when it is shown.
#include <QTest>

#include <gtest/gtest.h>

#include "receivables/TituloFixture.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;
using titulotest::TituloTest;
using Detalhe = receivables::TF_Titulo_Receber_Novo_Detalhe;

namespace {

// The tests open a title through the list, look at what the show has loaded and, where a tab does
// more work on activation, switch to it first. Configuration is changed between two showings,
// never during one.
class HistoricoTest : public TituloTest {
  protected:
    void SetUp() override {
        TituloTest::SetUp();
        // Loaded after the base set-up, whose connection it uses, and before cria(), so the forms
        // are built over the complete demo data.
        testsupport::exec(conn.get(),
                          testsupport::sourceFile("db/demo/200_demo_titulo_historico.sql"));
        cria();
    }

    // The detail shown for the title, as the list's "Altera" shows it. What
    // the tabs work out for display is no change: closing asks nothing.
    void mostra(qint64 chave, const std::function<void(Detalhe&)>& faz) {
        abrePorChave(chave);
        ASSERT_EQ(chaves(), QStringList{QString::number(chave)});
        // Has no expected messages, so a question asked on closing counts as a failure in all
        // tests that use mostra.
        ScriptedDialogs nenhumaPergunta;
        ScriptedModalDriver driver;
        // Without this flag, a detail that never opened would skip all of faz and the test would
        // pass with nothing checked.
        bool visto = false;
        driver.on(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](plat::Form&) {
            visto = true;
            faz(*detalhe());
            // Still reached when an ASSERT fails in faz, because that returns from faz alone; the
            // modal form is closed either way.
            detalhe()->setModalResult(plat::mrCancel);
        });
        l->B_Altera->click();
        EXPECT_TRUE(visto);
    }

    // Every row of a query as "A|B|…" over the columns, in order.
    static QStringList linhas(plat::Query& q, std::initializer_list<const char*> colunas) {
        QStringList out;
        // Reads by row number and takes raw values, so an amount appears as 500 here and as 500,00
        // through displayText. The order of the rows is part of the comparison.
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList v;
            for (const char* c : colunas)
                v << q.valueAt(r, q.fieldByName(QLatin1String(c)).index()).toString();
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }
};

}  // namespace

TEST_F(HistoricoTest, SettlementRowsOfEachKind) {
    // 90104 was settled in two ways and must list the exchange row before the contract one. 90106
    // was converted, not received, so it has no settlement row at all.
    const struct {
        qint64 chave;
        QStringList esperado;  // ESPECIE|DOCUMENTO|BANCO|CONTA|SITUACAO|ID_TRANSACAO|VALOR_LIQUIDO
    } casos[] = {
        {90101, {"CRE|778812|237|98765|Aprovação|LIQ-BCO|500"}},
        {90102, {"BAI|HIST-02|0|0|Aprovação|LIQ-VISTA|1200"}},
        {90103, {"FAT|HIST-03|0|0|Aguardando Aprovação|LIQ-BCO|1200"}},
        {90104,
         {"CAM|778820|237|98765|Aprovação|LIQ-BCO|400", "FAT|HIST-04|0|0|Aprovação|LIQ-BCO|300"}},
        {90106, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        mostra(c.chave, [&](Detalhe& d) {
            EXPECT_EQ(linhas(*d.Q_Baixa, {"ESPECIE", "DOCUMENTO", "BANCO", "CONTA", "SITUACAO",
                                          "ID_TRANSACAO_LIQUIDACAO", "VALOR_LIQUIDO"}),
                      c.esperado);
        });
    }
}

TEST_F(HistoricoTest, TheWriteOffRowGoesOnceAReceiptExists) {
    mostra(90102, [&](Detalhe& d) {
        ASSERT_EQ(d.Q_Baixa->recordCount(), 1);
        EXPECT_EQ(d.Q_Baixa->fieldByName("DESCRICAO_BAIXA").asString(),
                  QStringLiteral("Recebimento à Vista"));
        EXPECT_EQ(d.Q_Baixa->fieldByName("VALOR").displayText(), QStringLiteral("1.200,00"));
    });
    // Adds a receipt of the same amount to the title just shown. The BAI row must give way to the
    // FAT row, not stand beside it, or the 1200 would be listed twice.
    admin(
        "insert into talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, "
        "data, valor_bruto, valor_liquido) values (90102, 3, timestamp '2025-07-15', 1200, 1200)");
    mostra(90102, [&](Detalhe& d) {
        EXPECT_EQ(linhas(*d.Q_Baixa, {"ESPECIE", "SITUACAO"}),
                  QStringList{QStringLiteral("FAT|Aprovação")});
    });
}

TEST_F(HistoricoTest, SummaryRowsAndLayoutFollowTheConfiguredCurrencies) {
    // No first foreign currency, foreign receipts not counted apart, none received.
    admin("update talda.config_talda set moeda_estrangeira1 = null, moeda_estrangeira2 = null");
    mostra(90101, [&](Detalhe& d) {
        // layoutResumo holds the arrangement chosen at this showing: A without foreign currencies,
        // B with both, D when foreign receipts are counted apart. The first two showings use the
        // same title, so the configuration alone explains the change.
        EXPECT_EQ(d.layoutResumo, QLatin1Char('A'));
        EXPECT_FALSE(d.LbEstrangeira1->isVisibleTo(d.Panel4));
        EXPECT_FALSE(d.LbEstrangeira2->isVisibleTo(d.Panel4));
        EXPECT_TRUE(d.LbNacional->isVisibleTo(d.Panel4));
        EXPECT_EQ(d.lbMoedaNacional->caption(), QStringLiteral("Moeda Nacional (R$) "));
        EXPECT_EQ(d.Q_Resumo->fieldByName("VALOR_LIQUIDO_N").displayText(),
                  QStringLiteral("500,00"));
        EXPECT_FALSE(d.pMoedaEstrangeira->isVisibleTo(d.Panel4));
    });
    // Both foreign currencies configured: both rows, captioned with them.
    admin("update talda.config_talda set moeda_estrangeira1 = 2, moeda_estrangeira2 = 3");
    mostra(90101, [&](Detalhe& d) {
        EXPECT_EQ(d.layoutResumo, QLatin1Char('B'));
        EXPECT_EQ(d.LbEstrangeira1->caption(), QStringLiteral("Liquidado (US$) "));
        EXPECT_EQ(d.LbEstrangeira2->caption(), QStringLiteral("Liquidado (€) "));
        EXPECT_TRUE(d.LbEstrangeira1->isVisibleTo(d.Panel4));
        EXPECT_TRUE(d.LbEstrangeira2->isVisibleTo(d.Panel4));
        // Each showing starts from the plain captions.
        EXPECT_EQ(d.lbMoedaNacional->caption(), QStringLiteral("Moeda Nacional (R$) "));
    });
    // Counted apart: only the row of the currency received, in dollars.
    admin("update talda.config_talda set conta_moeda_internacional = 1");
    mostra(90104, [&](Detalhe& d) {
        EXPECT_EQ(d.layoutResumo, QLatin1Char('D'));
        EXPECT_TRUE(d.LbEstrangeira1->isVisibleTo(d.Panel4));
        // The second currency is still configured, but 90104 received dollars, so the euro row
        // that layout B would show is left out.
        EXPECT_FALSE(d.LbEstrangeira2->isVisibleTo(d.Panel4));
        EXPECT_EQ(d.LbEstrangeira1->caption(), QStringLiteral("Liquidado (US$) "));
        EXPECT_TRUE(d.pMoedaEstrangeira->isVisibleTo(d.Panel4));
        EXPECT_EQ(d.lbMoedaEstrangeira->caption(), QStringLiteral("US$"));
        // 300,00 by contract at 5,315 in reais; 400,00 received in dollars.
        EXPECT_EQ(d.Q_Resumo->fieldByName("VALOR_LIQUIDO_N").displayText(),
                  QStringLiteral("1.594,50"));
        EXPECT_EQ(d.Q_Resumo->fieldByName("VALOR_LIQUIDO_E1").displayText(),
                  QStringLiteral("400,00"));
    });
}

TEST_F(HistoricoTest, ConversionsShowEveryOriginAndTheLastDestinations) {
    mostra(90106, [&](Detalhe& d) {
        d.PageControl1->setActivePage(d.TabConversao);
        // 90106 took part in two conversions. Conversion 501 had two origins, so 90107 is listed
        // beside it, and 90106 appears once more under 502.
        EXPECT_EQ(linhas(*d.Q_Origem, {"SEQUENCIAL_CONVERSAO", "CHAVE"}),
                  (QStringList{"501|90106", "501|90107", "502|90106"}));
        EXPECT_EQ(linhas(*d.Q_Destino, {"CHAVE", "NUMERO_TITULO"}),
                  (QStringList{"90109|HIST-09", "90110|HIST-10"}));
        EXPECT_EQ(d.grdOrigem->dataSource(), d.DS_Origem.get());
    });
    // A title in no conversion: both grids empty.
    mostra(90101, [&](Detalhe& d) {
        d.PageControl1->setActivePage(d.TabConversao);
        EXPECT_TRUE(d.Q_Origem->isEmpty());
        EXPECT_TRUE(d.Q_Destino->isEmpty());
    });
}

TEST_F(HistoricoTest, CommissionPanelOpensOnlyForTransferredCommission) {
    mostra(90101, [&](Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet8);
        // The panel is collapsed by a maximum height of zero, so its height is what tells open
        // from closed.
        EXPECT_EQ(d.Pnl_ComissaoConversao->maximumHeight(), 0);
        EXPECT_EQ(linhas(*d.Q_Comissao, {"DOCUMENTO", "VALOR_COMISSAO"}),
                  QStringList{QStringLiteral("HIST-01|15")});
        EXPECT_EQ(d.Q_Comissao->fieldByName("VALOR_COMISSAO").displayText(),
                  QStringLiteral("15,00"));
    });
    mostra(90106, [&](Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet8);
        EXPECT_GT(d.Pnl_ComissaoConversao->maximumHeight(), 0);
        // One entry for each destination title of the conversion, the same two that Q_Destino
        // lists in the test above. Each ends in \r, the last one included.
        EXPECT_EQ(d.lbComissaoConversao->caption(),
                  QStringLiteral("HIST-09, chave 90109\rHIST-10, chave 90110\r"));
        // Any other tab collapses it again.
        d.PageControl1->setActivePage(d.TabSheet2);
        EXPECT_EQ(d.Pnl_ComissaoConversao->maximumHeight(), 0);
    });
}

TEST_F(HistoricoTest, SerasaBordereauAndCancelledWriteOffs) {
    mostra(90101, [&](Detalhe& d) {
        EXPECT_FALSE(d.TabSheet4->tabVisible());
        d.PageControl1->setActivePage(d.TabSerasa);
        // Lists all the titles behind the notice, so 90103 shows up although the detail is open on
        // 90101.
        EXPECT_EQ(linhas(*d.Q_OrigemSerasa, {"CHAVE"}), (QStringList{"90101", "90103"}));
        EXPECT_EQ(linhas(*d.Q_BoletoSerasa, {"NUMERO_TITULO", "NUMERO_REMESSA"}),
                  QStringList{QStringLiteral("PEFIN-0001|12")});
        EXPECT_TRUE(d.btnVisualizaBoletoSerasa->isEnabled());
    });
    mostra(90105, [&](Detalhe& d) {
        // Read before any tab is activated: the cancelled write-offs are loaded by the show
        // itself.
        EXPECT_EQ(linhas(*d.Q_HistCancelamentoBaixa, {"USUARIO", "VALOR"}),
                  QStringList{QStringLiteral("demo|1200")});
        d.PageControl1->setActivePage(d.TabSerasa);
        // 90105 has no slip to view, so the button is off, while 90101 with PEFIN-0001 has it on.
        EXPECT_FALSE(d.btnVisualizaBoletoSerasa->isEnabled());
    });
    mostra(90001, [&](Detalhe& d) {
        // The tab appears for a title that belongs to a bordereau and is hidden for 90101 above.
        // Its query is already filled at this point, before the tab is activated.
        EXPECT_TRUE(d.TabSheet4->tabVisible());
        plat::Query& b = *d.Q_Bordero;
        EXPECT_EQ(b.fieldByName("QTD_TITULOS").asInteger(), 1);
        EXPECT_EQ(b.fieldByName("CARTEIRA").asString(), QStringLiteral("09 Cobrança Descontada"));
        EXPECT_EQ(b.fieldByName("CONTA_CORRENTE").asString(),
                  QStringLiteral("Agência: 0512 Bradesco Cobrança Boa Vista"));
        EXPECT_EQ(b.fieldByName("VALOR_LIQUIDO").displayText(), QStringLiteral("18.390,62"));
        EXPECT_TRUE(d.cxRB_Banco->isChecked());
        EXPECT_FALSE(d.cxRB_Factoring->isChecked());
        d.PageControl1->setActivePage(d.TabSheet4);
        EXPECT_FALSE(d.cbRetornadoCarteira->isChecked());
    });
}

TEST_F(HistoricoTest, ASettledTitleLosesTodaysRateOnTabChange) {
    mostra(90105, [&](Detalhe& d) {
        ASSERT_TRUE(titulo().editing());
        // A value other than zero is set first, so the zero read below can only come from the tab
        // change. The assignment needs the record in edit, which the ASSERT confirms.
        titulo().fieldByName("COTACAO_HOJE").setAsFloat(5.5);
        d.PageControl1->setActivePage(d.TabSheet2);
        EXPECT_EQ(titulo().fieldByName("COTACAO_HOJE").asFloat(), 0.0);
    });
    // An open title keeps it.
    mostra(90101, [&](Detalhe& d) {
        // Same steps on a title with 500 received but still open: the rate survives, so clearing
        // depends on the title being settled and not on the tab change alone.
        titulo().fieldByName("COTACAO_HOJE").setAsFloat(5.5);
        d.PageControl1->setActivePage(d.TabSheet2);
        EXPECT_EQ(titulo().fieldByName("COTACAO_HOJE").asFloat(), 5.5);
    });
}
