// The goods-return viewer from the credit console's order viewer: its
// header, returned items and agent account, its totals, the read-only
// opening of the title, and that it writes nothing.
#include <QAbstractButton>
#include <QLineEdit>

#include "db/Field.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "returns/PedidoFixture.h"
#include "returns/U_AprovacaoTituloPagarDetalhe.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"

namespace devolucaotest {
namespace {

using Visor = returns::TF_AprovacaoTituloPagarDetalhe;

// Each test reaches the viewer through the credit console form h, whose two queries are pinned to
// title 980002 and order 99001, so the real chain of clicks is exercised and not the viewer alone.
class DetalheDevolucaoTest : public PedidoTest {
  protected:
    void beforeClerk() override {
        // The base step runs first because the UPDATEs below go by key, and SQL reports no error
        // when no row matches. The three account rows cover what the totals must tell apart: a
        // debit of 7, a credit of 10 and a row of 5 with no kind.
        PedidoTest::beforeClerk();
        // Picanha and Costela returned with discounts, Linguiça not; the
        // Costela by a weight-loss document.
        sql(R"(
UPDATE talda_ven.item_pedido SET quantidade_devolvida = 2, desconto = 60, codigo_motivo_devolucao = 1
 WHERE sequencial_item_pedido = 9900101;
UPDATE talda_ven.item_pedido SET quantidade_devolvida = 3, desconto = 37, codigo_motivo_devolucao = 2
 WHERE sequencial_item_pedido = 9900103;
INSERT INTO talda_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido_devolvido, sequencial_nota_saida,
                                        codigo_motivo_devolucao, tipo_devolucao)
VALUES (99901, 99001, 99001, 1, 'D'), (99902, 99001, 99001, 2, 'Q');
INSERT INTO talda_ven.item_devolucao_pedido (id_item_devolucao_pedido, id_devolucao_pedido, sequencial_produto,
                                             tipo_devolucao, desconto, quantidade_devolvida)
VALUES (99901, 99901, 99001, 'D', 60, 2), (99902, 99902, 99003, 'Q', 37, 3);
INSERT INTO talda_fin.especie_comissao (codigo_especie_comissao, descricao, operacao)
VALUES (9901, 'Débito de devolução', 'D'), (9902, 'Comissão de venda', 'C');
INSERT INTO talda_fin.conta_corrente_agente (id_conta_corrente_agente, pedido, codigo_especie_comissao,
                                             tipo_liberacao, valor_comissao, valor_base, aliquota, documento)
VALUES (99901, 99001, 9901, 'D', 7, 100, 7, 'DEV-1'),
       (99902, 99001, 9902, 'C', 10, 500, 2, 'NF-99001'),
       (99903, 99001, NULL, NULL, 5, 200, 2.5, 'AJ-1');
)");
    }
    void SetUp() override {
        PedidoTest::SetUp();
        h = plat::Form::create<settlement::TF_Historico_Cliente_Detalhe>();
        h->Q_Titulo.close();
        h->Q_Titulo.sql().setText(QStringLiteral("SELECT 980002 SEQUENCIAL_TITULO_RECEBER"));
        h->Q_Titulo.open();
        h->Q_Pedido.close();
        // The invoice number matters: b_pedidoClick opens nothing for a row whose NOTA_FISCAL is
        // null.
        h->Q_Pedido.sql().setText(
            QStringLiteral("SELECT 99001 SEQUENCIAL_PEDIDO, 99001 NOTA_FISCAL"));
        h->Q_Pedido.open();
    }
    void TearDown() override {
        // h is still null if SetUp stops before creating it, and gtest runs TearDown all the same.
        if (h)
            h->release();
        h = nullptr;
        PedidoTest::TearDown();
    }
    // The order viewer's "&Devolução" with the viewer driven by `dirige`.
    void visualiza(const std::function<void(Visor&)>& dirige) {
        // Expectations inside a handler count for nothing if its form never opens, so this flag,
        // checked once b_pedidoClick has returned, turns that into a failure.
        bool aberto = false;
        driver->on(QStringLiteral("F_DevolucaoDigitacaoPedido"), [&](plat::Form& f) {
            auto& d = static_cast<returns::TF_DevolucaoDigitacaoPedido&>(f);
            EXPECT_TRUE(d.B_Devolucao->isEnabled());
            d.B_Devolucao->click();
            d.closeForm();
        });
        // Registered before the first click because the viewer opens inside the other handler:
        // b_pedidoClick opens the order viewer, its B_Devolucao opens this form, dirige runs, then
        // the two close from the inside out. Both handlers hold locals by reference, so each call
        // registers its own pair.
        driver->on(QStringLiteral("F_AprovacaoTituloPagarDetalhe"), [&](plat::Form& f) {
            aberto = true;
            dirige(static_cast<Visor&>(f));
            f.closeForm();
        });
        h->b_pedidoClick();
        EXPECT_TRUE(aberto);
    }
    static QStringList itens(Visor& v) {
        QStringList out;
        plat::Query& q = v.Q_Comissao;
        // Record numbers start at 1, and the walk leaves the query on its last row. Fields are
        // read as displayed, so a stored 60 gives "60,00" and the return type 'Q' gives "Quebra de
        // Peso".
        for (int r = 1; r <= q.recordCount(); ++r) {
            q.setRecNo(r);
            auto t = [&](const char* c) {
                return q.fieldByName(QString::fromUtf8(c)).displayText();
            };
            out << t("Produto") + "|" + t("Desconto") + "|" + t("Motivo") + "|" +
                       t("Desc. Comissão") + "|" + t("TIPO_DEVOLUCAO");
        }
        return out;
    }
    // Whole rows of the title, the order's items and the agent account are hashed, the last two in
    // key order so that the hash doesn't hang on the physical row order. Instructions and returns
    // enter by count only: an added row shows, an edited one doesn't. It reads through admin,
    // which sees committed work only.
    std::string retrato() {
        return admin(
            "select md5(concat((select string_agg(t::text, '') from talda_fin.titulo_receber t "
            "where sequencial_titulo_receber = 980002), (select string_agg(i::text, '' order by "
            "sequencial_item_pedido) from talda_ven.item_pedido i where sequencial_pedido = "
            "99001), (select string_agg(c::text, '' order by id_conta_corrente_agente) from "
            "talda_fin.conta_corrente_agente c), (select count(*) from "
            "talda_fin.instrucao_titulo), "
            "(select count(*) from talda_ven.devolucao_pedido)))");
    }

    settlement::TF_Historico_Cliente_Detalhe* h = nullptr;
};

TEST_F(DetalheDevolucaoTest, ShowsTheTitleTheReturnedItemsAndTheAgentAccount) {
    const std::string antes = retrato();
    // The label carries the code padded to eight digits, 5104 as 00005104; the name is read from
    // the table so that the test doesn't depend on its demo spelling.
    const QString agente = QString::fromStdString(
        admin("select '00005104 - ' || razao_social from talda_fin.representante where "
              "codigo_representante = 5104"));
    visualiza([&](Visor& v) {
        EXPECT_EQ(v.PageControl1->activePage(), v.TS_Instrucoes);
        EXPECT_FALSE(v.B_Pedido->isEnabled());
        EXPECT_EQ(v.DBTextPedido->caption(), QStringLiteral("99001"));
        EXPECT_EQ(v.DBTextNota->caption(), QStringLiteral("99001"));
        EXPECT_EQ(v.DBTextTitulo->caption(), QStringLiteral("LQ-0002"));
        EXPECT_EQ(v.DBTextAgente->caption(), agente);
        EXPECT_EQ(v.Q_Instrucao.recordCount(), 1);
        // Each item with a discount once per debit row (the one without a
        // kind counts), Linguiça without a discount not at all.
        EXPECT_EQ(itens(v),
                  (QStringList{"Picanha|60,00|Avaria no transporte|7,00|Devolução",
                               "Picanha|60,00|Avaria no transporte|5,00|Devolução",
                               "Costela|37,00|Produto fora da especificação|7,00|Quebra de Peso",
                               "Costela|37,00|Produto fora da especificação|5,00|Quebra de Peso"}));
        EXPECT_EQ(v.Q_ContaCorrente.recordCount(), 3);
        EXPECT_EQ(v.DBTextValorPedido->caption(), QStringLiteral("700,00"));
        // Only the 'D' row is kept out of this total: the credit of 10 and the 5 without a kind
        // give 15, while the 7 stands alone in DBTextExtorno. The same kindless row counts as a
        // debit in the item list above.
        EXPECT_EQ(v.DBTextComissao->caption(), QStringLiteral("15,00"));
        EXPECT_EQ(v.DBTextExtorno->caption(), QStringLiteral("7,00"));
    });
    EXPECT_EQ(retrato(), antes);
}

TEST_F(DetalheDevolucaoTest, AnUnknownAgentShowsEmptyLabelsAndItemsStayWithoutADebitRow) {
    admin(
        "update talda_fin.titulo_receber set codigo_representante = null where "
        "sequencial_titulo_receber = 980002");
    visualiza([&](Visor& v) {
        // All four labels go blank, not just the agent's, while the item list keeps its four rows,
        // two items times two debit rows: the list doesn't need the title to have an agent.
        for (plat::DBText* t : {v.DBTextPedido, v.DBTextNota, v.DBTextTitulo, v.DBTextAgente})
            EXPECT_EQ(t->caption(), QString()) << t->objectName().toStdString();
        EXPECT_EQ(v.Q_Comissao.recordCount(), 4);
    });
    // Without a debit row each returned item is still listed, once, with 0.
    admin(
        "delete from talda_fin.conta_corrente_agente where id_conta_corrente_agente in "
        "(99901, 99903)");
    visualiza([&](Visor& v) {
        EXPECT_EQ(itens(v),
                  (QStringList{"Picanha|60,00|Avaria no transporte|0,00|Devolução",
                               "Costela|37,00|Produto fora da especificação|0,00|Quebra de Peso"}));
        EXPECT_EQ(v.DBTextExtorno->caption(), QStringLiteral("0,00"));
    });
}

TEST_F(DetalheDevolucaoTest, TheTitleOpensReadOnlyWithOnlySairUsable) {
    bool titulo = false;
    driver->on(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](plat::Form& f) {
        auto& d = static_cast<receivables::TF_Titulo_Receber_Novo_Detalhe&>(f);
        titulo = true;
        EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asInteger(),
                  980002);
        EXPECT_TRUE(d.B_Sair->isEnabled());
        EXPECT_FALSE(d.b_parcela->isVisible());
        EXPECT_FALSE(d.Novo1->isVisible());
        EXPECT_FALSE(d.Grava1->isVisible());
        EXPECT_FALSE(d.DBRadioGroup1->isEnabled());
        // A sweep rather than a list of names, so a visible button added later and left enabled
        // fails here too.
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
            if (b != d.B_Sair && b->isVisibleTo(&d)) {
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            }
        for (QLineEdit* e : d.findChildren<QLineEdit*>())
            EXPECT_TRUE(e->isReadOnly() || !e->isEnabled()) << e->objectName().toStdString();
        d.closeForm();
    });
    // The list shows a clerk only his own titles unless he may see the others'.
    admin(
        "update talda_fin.titulo_receber set codigo_empenho = (select min(codigo_empenho) from "
        "talda_ger.empenho) where sequencial_titulo_receber = 980002");
    admin("update talda_rh.funcionario set visualizar_titulo_receber = 0 where username = 'demo'");
    // Taken after the updates above, since the title's row is part of the hash and its new
    // codigo_empenho would otherwise count as a change.
    const std::string antes = retrato();
    visualiza([&](Visor& v) { v.B_TituloReceber->click(); });
    EXPECT_FALSE(titulo) << "nothing opens for a title the clerk may not see";
    admin("update talda_rh.funcionario set visualizar_titulo_receber = 1 where username = 'demo'");
    // Between the two openings only visualizar_titulo_receber has changed, so that column alone
    // decides whether the button opens the title.
    visualiza([&](Visor& v) { v.B_TituloReceber->click(); });
    EXPECT_TRUE(titulo);
    EXPECT_EQ(retrato(), antes);
}

}  // namespace
}  // namespace devolucaotest
