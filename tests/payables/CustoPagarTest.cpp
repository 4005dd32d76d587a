// The cost-row editor: the unified chart's account rule, rows of advances,
// a closed invoice, and the accounting history typed by hand.
#include <gtest/gtest.h>

#include "payables/DetalhePagarFixture.h"

using pagartest::DetalhePagarTest;
using testsupport::ScriptedDialogs;

namespace {

class CustoPagarTest : public DetalhePagarTest {
  protected:
    // Writes a cost row for title 820002 straight to the database, past the editor. Commitment,
    // cost object and amount are fixed, so tests differ in the origin letter alone.
    void linha(const char* origem) {
        admin(std::string("insert into talda_fin.custo_titulo_pagar (sequencial_titulo_pagar, "
                          "codigo_empenho, codigo_objeto_custo, valor, origem) values (820002, "
                          "74001, 741, 830.50, '") +
              origem + "')");
    }
};

TEST_F(CustoPagarTest, UnderTheUnifiedChartAnAccountWithOneCostObjectFillsAndLocksIt) {
    admin(
        "update talda.config_talda set plano_contas_unificado = 1; "
        "insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
        "descricao, possui_centro_custo) values (7401, 1, 74001, 'Material de Escritório', 1); "
        "insert into talda_fis.conta_contabil_objeto_custo values (7401, 742)");
    // The result is kept outside the callback and starts as false, so the final check also fails
    // when the cost editor never opened.
    bool travado = false;
    noCusto([&](payables::TF_Titulo_Pagar_Detalhe_Custo& e) {
        EXPECT_EQ(e.lbEmpenho->caption(), QStringLiteral("Conta Contábil"));
        // The user types the account number 74001, while the cost object hangs on the account's
        // key 7401. The lookup has to go from one to the other to arrive at 742.
        c("CODIGO_EMPENHO").setAsInteger(74001);
        e.EmpenhoExit();
        EXPECT_EQ(c("CODIGO_OBJETO_CUSTO").asInteger(), 742);
        travado = e.DBEdit3->isReadOnly() && !e.b_objeto->isEnabled();
        // The row being added is cancelled before the form closes, so it is not left open in the
        // title's cost data.
        detalhe()->Q_Custo_Titulo_Pagar->cancel();
        e.closeForm();
    });
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        d.b_adiciona->click();
        titulo().cancel();
    });
    EXPECT_TRUE(travado);
}

TEST_F(CustoPagarTest, AnAdvancesRowKeepsItsDestinationAndAClosedInvoiceSavesNothing) {
    linha("A");
    // An advance on an open invoice locks commitment and cost object but still lets the amount be
    // changed and saved. Once the invoice is closed, the amount and the save button are locked
    // too.
    struct {
        const char* caso;
        int fechada;
        bool destino, valor, grava;
    } casos[] = {{"adiantamento", 0, false, true, true}, {"nota fechada", 1, false, false, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        noCusto([&](payables::TF_Titulo_Pagar_Detalhe_Custo& e) {
            // Joined with "or" and compared with false, the check fails if either the field or its
            // search button is still enabled.
            EXPECT_EQ(e.DBEdit2->isEnabled() || e.b_empenho->isEnabled(), k.destino);
            EXPECT_EQ(e.DBEdit3->isEnabled() || e.b_objeto->isEnabled(), k.destino);
            EXPECT_EQ(e.DBEdit1->isEnabled(), k.valor);
            EXPECT_EQ(e.B_Grava->isEnabled(), k.grava);
            c("VALOR").setAsString(QStringLiteral("10"));
            e.B_Grava->click();
            // A successful save closes the editor by itself. Still visible means that nothing was
            // saved, so the row's edit is dropped and the form closed by hand.
            if (e.isVisible()) {
                detalhe()->Q_Custo_Titulo_Pagar->cancel();
                e.closeForm();
            }
        });
        altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
            // The flag must be set before the button opens the cost editor, which lays out its
            // controls by it. It goes back to 0 afterwards so that it does not reach a later
            // opening.
            d.v_nota_entrada_fechado = k.fechada;
            d.b_modifica->click();
            d.v_nota_entrada_fechado = 0;
            titulo().cancel();
        });
        EXPECT_EQ(custos(820002), k.grava ? "10.00" : "830.50");
        // The first case stored 10.00; putting 830.50 back gives the closed invoice a known amount
        // that must survive.
        admin("update talda_fin.custo_titulo_pagar set valor = 830.50");
    }
}

TEST_F(CustoPagarTest, AHistoryCodeTypedByHandIsStoredWithItsId) {
    // The parameter may already exist, so the insert turns into an update and the history panel is
    // switched on either way.
    admin(
        "insert into talda_fis.historico (id_historico, codigo_historico, descricao) values "
        "(55, 12, 'Pagamento a fornecedor'); "
        "insert into talda_fis.parametro_contabil (nome, valor_n) values "
        "('p$_visualiza_historico_titulo_pagar', 1) on conflict (nome) do update set valor_n = 1");
    noCusto([&](payables::TF_Titulo_Pagar_Detalhe_Custo& e) {
        EXPECT_TRUE(e.Panelhistorico->isVisibleTo(&e));
        c("CODIGO_EMPENHO").setAsInteger(74001);
        c("CODIGO_OBJETO_CUSTO").setAsInteger(741);
        c("CODIGO_HISTORICO").setAsInteger(12);
        e.HistoricoExit();
        EXPECT_EQ(c("DESCRICAO_HISTORICO").asString(), QStringLiteral("Pagamento a fornecedor"));
        e.B_Grava->click();
    });
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        d.b_adiciona->click();
        titulo().cancel();
    });
    // Code 12 was typed but id 55 is stored. No amount was entered, yet the row holds 830.50. A
    // row without a history id would drop out of the string, because joining a null gives null and
    // string_agg skips it.
    EXPECT_EQ(admin("select string_agg(id_historico::text || '/' || valor::text, ' ') from "
                    "talda_fin.custo_titulo_pagar where sequencial_titulo_pagar = 820002"),
              "55/830.50");
}

}  // namespace
