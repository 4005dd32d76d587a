// Undoing part of a settlement on the settled tab leaves the titles with
// what their remaining receipts say: a title taken out of a bank movement,
// a cheque taken out of a receipt other cheques share, and a conversion that
// can no longer be undone.
#include <gtest/gtest.h>

#include "db/Database.h"
#include "settlement/LiquidacaoFixture.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

namespace liquidadosdesfaztest {

namespace {

using testsupport::ScriptedDialogs;

// 980001 (1.000,00): 657,08 received in cash, the rest in bank movement 91080
// together with 980005. 980002 (500,00 and a fine of 20,00) and 980003
// (300,00) are each paid by two cheques. Conversion 91070 made NP-91012 out
// of CV-0004, and NP-91012 has been paid in part since.
const char* const kDesfaz = R"(
INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                          valor_liquido)
VALUES (980001, 3, '2030-01-05', 657.08, 657.08);
INSERT INTO talda_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data,
                                          codigo_historico, codigo_especie_movimento, documento, origem, valor,
                                          codigo_empresa)
VALUES (91080, 2, '2030-01-10', 10, 'CRE', 'MOV-91080', 'R', 592.92, 1);
INSERT INTO talda_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, codigo_tipo_baixa,
                                          data, valor_bruto, valor_liquido)
VALUES (91080, 980001, 1, '2030-01-10', 342.92, 342.92),
       (91080, 980005, 1, '2030-01-10', 250.00, 250.00);

INSERT INTO talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_cliente, numero_cheque, data,
                                  vencimento, valor, codigo_banco)
VALUES (96301, 1, 19801, 701, '2030-01-12', '2030-03-01', 300.00, 237),
       (96302, 1, 19801, 702, '2030-01-12', '2030-04-01', 220.00, 237),
       (96303, 1, 19801, 703, '2030-01-12', '2030-03-01', 180.00, 237),
       (96304, 1, 19801, 704, '2030-01-12', '2030-04-01', 120.00, 237);
INSERT INTO talda_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,
                                                 codigo_tipo_baixa, data, valor_bruto, acrescimo1, valor_liquido,
                                                 conta_acrescimo1)
VALUES (96301, 980002, 2, '2030-01-12', 500.00, 20.00, 520.00, 101),
       (96303, 980003, 2, '2030-01-12', 300.00, 0, 300.00, NULL);
INSERT INTO talda_fin.link_recebimento_cheque (id_recebimento_titulo_cheque, sequencial_cheque_pre)
VALUES (96301, 96301), (96301, 96302), (96303, 96303), (96303, 96304);

INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      sequencial_especie_titulo, id_especie_cobranca, codigo_cliente, data_emissao,
                                      data_vencimento_original, data_vencimento, valor, origem, codigo_indice)
VALUES (91012, 1, 1, 'NP-91012', 91001, 2, 19801, '2030-01-13', '2030-11-05', '2030-11-05', 150.00, 'D', 1);
INSERT INTO talda_fin.conversao_titulo_receber (sequencial_conversao, data, codigo_cliente)
VALUES (91070, '2030-01-13', 19801);
INSERT INTO talda_fin.item_conversao_receber (sequencial_conversao, sequencial_titulo_origem, codigo_tipo_baixa)
VALUES (91070, 91004, 6);
INSERT INTO talda_fin.item_conversao_receber (sequencial_conversao, sequencial_titulo_destino)
VALUES (91070, 91012);
INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                          valor_liquido)
VALUES (91012, 3, '2030-02-01', 50.00, 50.00);
UPDATE talda_rh.funcionario SET cancelar_liquidacao = 1 WHERE username = 'demo';
)";

// Each test starts on the settled tab, already searched for January 2030, with the rows of kDesfaz
// loaded. The tests press the tab's own buttons and then read the tables through sql, so they
// check what was stored and not just what the screen shows.
class LiquidadosDesfazTest : public liquidacaotest::LiquidacaoTest {
  protected:
    // The order matters. The demo script goes in before kDesfaz, whose receipts point at titles
    // such as 980001 that kDesfaz does not insert itself. Both go in before abre, so the workbench
    // opens on finished data with the demo user's right to cancel already set.
    void SetUp() override {
        LiquidacaoTest::SetUp();
        admin(testsupport::sourceFile("db/demo/400_demo_liquidacao_cheque.sql"));
        admin(kDesfaz);
        abre();
        w->DateEdit3->setDate(QDate(2030, 1, 1));
        w->DateEdit4->setDate(QDate(2030, 1, 31));
        w->PageControl1->setActivePage(w->TabSheet2);
        // Key 0 filters by no type, so bank, cheque and conversion rows are listed together and
        // one search serves all the tests here.
        w->DBLookupComboBox2->setKeyValue(plat::Value(0));
        w->SpeedButton1Click();
    }
    void vaiPara(const char* documento) {
        // ASSERT_TRUE leaves only this helper: when the document is missing the test is marked as
        // failed, but its next lines still run.
        ASSERT_TRUE(
            w->Q_Baixa->locate(QStringLiteral("DOCUMENTO"), {plat::Value(QString(documento))}));
        // The handler is called by hand, so the detail list and the buttons follow this row
        // whether or not locate fires it.
        w->Q_BaixaAfterScroll();
    }
    // What a title's settlement state says, and what its receipts add up to.
    std::string titulo(qint64 chave) {
        const std::string k = std::to_string(chave);
        // The text has two halves, the title's own columns and then the sums over its receipts,
        // both as gross/net. They match when an undo has brought the title up to date, as in
        // 657.08/657.08 = 657.08/657.08. coalesce turns a missing date into 'aberto'; without it
        // the null would blank the whole concatenated text.
        return sql("select coalesce(to_char(data_baixa, 'DD/MM/YYYY'), 'aberto') || ' ' || "
                   "valor_baixado || '/' || valor_recebido from talda_fin.titulo_receber "
                   "where sequencial_titulo_receber = " +
                   k) +
               " = " +
               sql("select coalesce(sum(valor_bruto), 0) || '/' || coalesce(sum(valor_liquido), 0) "
                   "from talda_fin.v_recebimento_titulo_receber where sequencial_titulo_receber "
                   "= " +
                   k);
    }
};

// LQ-0001 got 657.08 in cash and 342.92 through the movement, 1000.00 in all. Taking it out of the
// movement removes only the second part, so the title is open again with 657.08 still received.
TEST_F(LiquidadosDesfazTest, ATitleTakenOutOfAMovementKeepsItsOtherReceipts) {
    ScriptedDialogs dialogs;
    vaiPara("MOV-91080");
    // SpeedButton2 works on the current row of the detail list, so LQ-0001 has to be found first;
    // otherwise LQ-0005 could be the title taken out.
    ASSERT_TRUE(w->Q_Recebimento->locate(QStringLiteral("NUMERO_TITULO"),
                                         {plat::Value(QStringLiteral("LQ-0001"))}));
    w->SpeedButton2Click();
    EXPECT_EQ(titulo(980001), "aberto 657.08/657.08 = 657.08/657.08");
    // The movement falls to what its remaining title brought: 592.92 - 342.92 = 250.00.
    EXPECT_EQ(sql("select valor from talda_fin.movimento_bancario "
                  "where sequencial_movimento_bancario = 91080"),
              "250.00");
}

// Every title of a cheque receipt is linked to every cheque of it: a cheque
// that shares its receipts with other cheques takes out of them only what it
// paid, from the principal first; the other cheques keep their links.
TEST_F(LiquidadosDesfazTest, UndoingOneOfAReceiptsChequesLeavesWhatTheOthersPaid) {
    ScriptedDialogs dialogs;
    // Cheque 701 paid 300 of a receipt of 520, made of 500 principal and a fine of 20. The
    // principal gives way first: 500 - 300 = 200, the fine stays at 20 and the net is 220. Cheque
    // 704 takes 120 out of 300 and leaves 180, with no fine involved.
    const struct {
        const char* cheque;
        qint64 titulo;
        // Written as principal+addition=net, followed by the keys of the cheques still linked to
        // the receipt.
        const char* recebimento;
        const char* situacao;
    } casos[] = {
        {"701", 980002, "200.00+20.00=220.00 96302", "aberto 200.00/220.00 = 200.00/220.00"},
        {"704", 980003, "180.00+0.00=180.00 96303", "aberto 180.00/180.00 = 180.00/180.00"},
    };
    // The cases use separate receipts, 96301 and 96303, so the first undo does not change what the
    // second one starts from.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cheque);
        vaiPara(c.cheque);
        dialogs.expect("Deseja Realmente Cancelar a Baixa ?", plat::mrYes);
        w->b_cancelarClick();
        EXPECT_FALSE(dialogs.pending());
        // The undone cheque is deleted, not merely unlinked from its receipt.
        EXPECT_EQ(sql("select count(*) from talda_fin.cheque_pre where numero_cheque = " +
                      std::string(c.cheque)),
                  "0");
        // The inner join returns no row for a receipt without links, so the text also proves that
        // the other cheque's link survived. string_agg would list each cheque still linked, hence
        // a single key means that the undone one is gone.
        EXPECT_EQ(sql("select r.valor_bruto || '+' || coalesce(r.acrescimo1, 0) || '=' || "
                      "r.valor_liquido || ' ' || string_agg(l.sequencial_cheque_pre::text, ',') "
                      "from talda_fin.recebimento_titulo_cheque r join "
                      "talda_fin.link_recebimento_cheque l using (id_recebimento_titulo_cheque) "
                      "where r.sequencial_titulo_receber = " +
                      std::to_string(c.titulo) + " group by r.id_recebimento_titulo_cheque"),
                  c.recebimento);
        EXPECT_EQ(titulo(c.titulo), c.situacao);
    }
}

// NP-91012 has received 50.00 of its 150.00 since the conversion made it. Undoing a conversion
// deletes the titles it made, which here would take a paid title away, so the undo is refused and
// the data stays as it was.
TEST_F(LiquidadosDesfazTest, AConversionWhoseNewTitleWasPaidSinceIsNotUndone) {
    ScriptedDialogs dialogs;
    // A conversion is listed with its own key as the document.
    vaiPara("91070");
    dialogs.expect("Deseja Realmente Cancelar a Baixa ?", plat::mrYes);
    // The refusal comes after the user has confirmed, so both dialogs are expected, the question
    // first.
    dialogs.expect(
        "A conversão 91070 não pode ser cancelada: o título NP-91012 (chave 91012) gerado por "
        "ela já foi liquidado ou usado em outra operação.");
    // After its message the refusal leaves the click through SilentAbort, so a direct caller has
    // to expect the exception.
    EXPECT_THROW(w->b_cancelarClick(), plat::SilentAbort);
    EXPECT_FALSE(dialogs.pending());
    // A refused undo must close its transaction, or later work on this connection would silently
    // become part of it.
    EXPECT_FALSE(plat::Database::byName("Data_Base").inTransaction());
    // The origin title is still settled on the conversion's date, for its full 150.00.
    EXPECT_EQ(titulo(91004), "13/01/2030 150.00/150.00 = 150.00/150.00");
    // The two items are the row of the origin 91004 and the row of the new title 91012.
    EXPECT_EQ(sql("select count(*) from talda_fin.item_conversao_receber "
                  "where sequencial_conversao = 91070"),
              "2");
}

}  // namespace

}  // namespace liquidadosdesfaztest
