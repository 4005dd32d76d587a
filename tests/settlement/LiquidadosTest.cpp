// The settled tab of the settlement workbench: the four sources and the
// type filter, the buttons each row kind offers, undoing a settlement,
// taking titles out of a bank movement, correcting accounts and reprinting
// a conversion's notes.
#include <gtest/gtest.h>

#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

namespace liquidadostest {

namespace {

using settlement::F_Recebimento_Titulo_Banco_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// A bank movement of three titles, a cash settlement, a cheque and a
// conversion of two titles into two notes, in January 2030.
const char* const kLiquidacoes = R"(
INSERT INTO talda_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data,
                                          codigo_historico, codigo_especie_movimento, documento, origem, valor,
                                          codigo_empresa)
VALUES (91050, 2, '2030-01-10', 10, 'CRE', 'MOV-91050', 'R', 1025.00, 1);
INSERT INTO talda_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, codigo_tipo_baixa,
                                          data, valor_bruto, valor_liquido, acrescimo1, acrescimo2, desconto1,
                                          desconto2)
VALUES (91050, 980002, 1, '2030-01-10', 500, 490, 0, 0, 10, 0),
       (91050, 980003, 1, '2030-01-10', 300, 285, 0, 0, 0, 15),
       (91050, 980005, 1, '2030-01-10', 250, 250, 0, 0, 0, 0);
INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                          valor_liquido)
VALUES (91001, 3, '2030-01-11', 33.33, 33.33);
INSERT INTO talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_cliente, numero_cheque, data,
                                  vencimento, valor, codigo_banco)
VALUES (96101, 1, 19801, 555, '2030-01-12', '2030-03-01', 33.33, 237);
INSERT INTO talda_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,
                                                 codigo_tipo_baixa, data, valor_bruto, valor_liquido)
VALUES (96101, 91002, 2, '2030-01-12', 33.33, 33.33);
INSERT INTO talda_fin.link_recebimento_cheque (id_recebimento_titulo_cheque, sequencial_cheque_pre)
VALUES (96101, 96101);
INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      sequencial_especie_titulo, id_especie_cobranca, codigo_cliente, data_emissao,
                                      data_vencimento_original, data_vencimento, valor, origem, codigo_indice)
VALUES (91010, 1, 1, 'NP-91010', 91001, 2, 19801, '2030-01-13', '2030-11-05', '2030-11-05', 120.00, 'D', 1),
       (91011, 1, 1, 'NP-91011', 91001, 2, 19801, '2030-01-13', '2030-12-05', '2030-12-05', 80.00, 'D', 1);
INSERT INTO talda_fin.conversao_titulo_receber (sequencial_conversao, data, codigo_cliente)
VALUES (91060, '2030-01-13', 19801);
INSERT INTO talda_fin.item_conversao_receber (sequencial_conversao, sequencial_titulo_origem, codigo_tipo_baixa)
VALUES (91060, 91004, 6), (91060, 91005, 6);
INSERT INTO talda_fin.item_conversao_receber (sequencial_conversao, sequencial_titulo_destino)
VALUES (91060, 91010), (91060, 91011);
UPDATE talda_rh.funcionario SET cancelar_liquidacao = 1 WHERE username = 'demo';
)";

// The tests share one seeded row of each settlement kind, on four successive days of January 2030.
// Most find a row by its document, press a button and compare the tables with the seeded amounts.
class LiquidadosTest : public liquidacaotest::LiquidacaoTest {
  protected:
    // The workbench is not opened here, because some tests must first change a right or start a
    // transaction, and one opens it in goods-return mode instead.
    void SetUp() override {
        LiquidacaoTest::SetUp();
        admin(testsupport::sourceFile("db/demo/400_demo_liquidacao_cheque.sql"));
        admin(kLiquidacoes);
    }
    // The workbench on its settled tab, January 2030 searched.
    void abreLiquidados(int tipo = 0) {
        // The dates and the type are set before SpeedButton1Click, which runs the search with
        // them. A type of 0 lists all kinds.
        abre();
        w->DateEdit3->setDate(QDate(2030, 1, 1));
        w->DateEdit4->setDate(QDate(2030, 1, 31));
        w->PageControl1->setActivePage(w->TabSheet2);
        w->DBLookupComboBox2->setKeyValue(plat::Value(tipo));
        w->SpeedButton1Click();
    }
    plat::Query& baixa() { return *w->Q_Baixa; }
    // Moves the settled list to the row of this document.
    void vaiPara(const char* documento) {
        // The DOCUMENTO searched for depends on the row kind: the movement's document, the
        // cheque's number, the conversion's key or, for a cash settlement, the title's number.
        ASSERT_TRUE(baixa().locate(QStringLiteral("DOCUMENTO"), {plat::Value(QString(documento))}));
        w->Q_BaixaAfterScroll();
    }
    // Count and sum are read from fields of the current row, which carry the totals of the whole
    // list. toPlainString drops trailing zeros, so 1025.00 reads as 1025.
    std::string total() {
        return baixa().fieldByName("QUANTIDADE_TOTAL").asString().toStdString() + "/" +
               baixa().fieldByName("VALOR_TOTAL").asCurrency().toPlainString().toStdString();
    }
};

// The totals have to follow the filter: each search by type must count its own kind alone and not
// the whole period.
TEST_F(LiquidadosTest, TheFourSourcesAreListedAndTheTypeFilterCountsOnlyItsRows) {
    ScriptedDialogs dialogs;
    abreLiquidados();
    // Four rows: 1025.00 from the bank, 33.33 in cash, 33.33 by cheque and 200.00 converted, which
    // makes 1291.66.
    EXPECT_EQ(total(), "4/1291.66");
    QStringList especies;
    // The expected order is also the order of the seeded dates, 10 to 13 January: bank movement,
    // cash, cheque, conversion.
    for (baixa().first(); !baixa().eof(); baixa().next())
        especies << baixa().fieldByName("ESPECIE").asString();
    EXPECT_EQ(especies.join(QLatin1Char('|')), "CRE|T I T|P R E|CONV.");
    // The numbers are the codigo_tipo_baixa values of the seed: 1 for the bank receipts, 2 for the
    // cheque, 3 for cash and 6 for the conversion, whose notes of 120.00 and 80.00 make the 200.
    const struct {
        int tipo;
        const char* total;
    } filtros[] = {{1, "1/1025"}, {2, "1/33.33"}, {3, "1/33.33"}, {6, "1/200"}};
    for (const auto& f : filtros) {
        SCOPED_TRACE(f.tipo);
        // Choosing a type is followed by a new search, which is what recomputes the rows and their
        // totals.
        w->DBLookupComboBox2->setKeyValue(plat::Value(f.tipo));
        w->SpeedButton1Click();
        EXPECT_EQ(total(), f.total);
    }
}

// The row kind decides the actions. Only a bank movement can give up single titles, only a
// conversion has notes to print, and a conversion offers no correction of accounts.
TEST_F(LiquidadosTest, EachRowKindShowsItsTitlesAndOffersItsActions) {
    ScriptedDialogs dialogs;
    abreLiquidados();
    const struct {
        const char* documento;
        const char* titulos;
        // The flags stand for b_modifica, SpeedButton2 and B_Imprime, in that order.
        bool modifica, retira, imprime;
    } casos[] = {
        {"MOV-91050", "LQ-0002 LQ-0003 LQ-0005", true, true, false},
        {"CQ-0001", "CQ-0001", true, false, false},
        {"555", "CQ-0002", true, false, false},
        {"91060", "CV-0004 CV-0005", false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        vaiPara(c.documento);
        // The data set is taken from DS_Detalhe again for each row, after vaiPara, so the loop
        // reads whichever one the tab has attached for that kind of row.
        plat::DataSet* d = w->DS_Detalhe->dataSet();
        QStringList titulos;
        for (d->first(); !d->eof(); d->next())
            titulos << d->fieldByName("NUMERO_TITULO").asString();
        EXPECT_EQ(titulos.join(QLatin1Char(' ')), c.titulos);
        EXPECT_EQ(w->b_modifica->isEnabled(), c.modifica);
        EXPECT_EQ(w->SpeedButton2->isEnabled(), c.retira);
        // isHidden tells whether the button itself was hidden. isVisible would also be false
        // whenever a parent is not on screen, which says nothing about the row kind.
        EXPECT_EQ(!w->B_Imprime->isHidden(), c.imprime);
        // With the right granted by the seed, the undo is offered for all four kinds.
        EXPECT_TRUE(w->b_cancelar->isEnabled());
    }
}

// The movement is the row to test with, since it is the only kind that would otherwise enable both
// buttons.
TEST_F(LiquidadosTest, WithoutTheRightNeitherCancelIsOffered) {
    ScriptedDialogs dialogs;
    // This overrides the 1 written by the seed and has to run before the workbench opens, so that
    // the form never sees the old right.
    admin("update talda_rh.funcionario set cancelar_liquidacao = 0 where username = 'demo'");
    abreLiquidados();
    vaiPara("MOV-91050");
    EXPECT_FALSE(w->b_cancelar->isEnabled());
    EXPECT_FALSE(w->SpeedButton2->isEnabled());
}

// Titles leave the movement one at a time. Its amount shrinks with each of them, and a movement
// left without titles is removed instead of staying at zero.
TEST_F(LiquidadosTest, TitlesTakenOutOfAMovementResumItAndTheLastDeletesIt) {
    ScriptedDialogs dialogs;
    abreLiquidados();
    vaiPara("MOV-91050");
    plat::DataSet& d = *w->Q_Recebimento;
    ASSERT_TRUE(
        d.locate(QStringLiteral("NUMERO_TITULO"), {plat::Value(QStringLiteral("LQ-0003"))}));
    w->SpeedButton2Click();
    // LQ-0003 brought a net of 285.00, so the movement falls from 1025.00 to 740.00. Its gross of
    // 300.00 plays no part here.
    EXPECT_EQ(sql("select valor from talda_fin.movimento_bancario where "
                  "sequencial_movimento_bancario = 91050"),
              "740.00");
    // The title is open again with nothing received, and the user who settled it is cleared too.
    // The coalesce calls keep a null from blanking the text.
    EXPECT_EQ(sql("select coalesce(data_baixa::text, 'aberto') || '/' || valor_recebido || '/' || "
                  "coalesce(usuario_baixa, '-') from talda_fin.titulo_receber where "
                  "sequencial_titulo_receber = 980003"),
              "aberto/0.00/-");
    EXPECT_EQ(w->Q_Recebimento->recordCount(), 2);
    // No title is looked up for these two clicks: each takes out whichever is current, and after
    // both the movement is empty.
    w->SpeedButton2Click();
    w->SpeedButton2Click();
    EXPECT_EQ(sql("select count(*) from talda_fin.movimento_bancario where "
                  "sequencial_movimento_bancario = 91050"),
              "0");
    // The list has lost the movement's row and its original 1025.00: 1291.66 - 1025.00 = 266.66
    // over three rows.
    EXPECT_EQ(total(), "3/266.66");
}

// Each kind is undone through the same button, but different rows must disappear for each: the
// movement's receipts, the cheque, the notes made by the conversion, or the cash receipt.
TEST_F(LiquidadosTest, UndoingASettlementDeletesWhatItWroteAndOpensItsTitles) {
    ScriptedDialogs dialogs;
    abreLiquidados();
    const struct {
        const char* documento;
        // This counts the rows the settlement wrote. It must be above zero after a No and exactly
        // zero after a Yes.
        const char* resto;
    } casos[] = {
        {"MOV-91050",
         "select count(*) from talda_fin.recebimento_titulo where "
         "sequencial_movimento_bancario = 91050"},
        {"555", "select count(*) from talda_fin.cheque_pre where sequencial_cheque_pre = 96101"},
        {"91060",
         "select count(*) from talda_fin.titulo_receber where sequencial_titulo_receber in "
         "(91010, 91011)"},
        {"CQ-0001",
         "select count(*) from talda_fin.recebimento_fatura where "
         "sequencial_titulo_receber = 91001"},
    };
    // One row leaves the list with each confirmed undo, so this counts down from 4 to 0 over the
    // loop.
    int restantes = 4;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        vaiPara(c.documento);
        // Answering No comes first, to show that the question really guards the deletion. The same
        // row is then still current for the second click.
        dialogs.expect("Deseja Realmente Cancelar a Baixa ?", plat::mrNo);
        w->b_cancelarClick();
        EXPECT_NE(sql(c.resto), "0");
        dialogs.expect("Deseja Realmente Cancelar a Baixa ?", plat::mrYes);
        w->b_cancelarClick();
        EXPECT_EQ(sql(c.resto), "0");
        EXPECT_EQ(baixa().recordCount(), --restantes);
    }
    // The seven titles are the three of the movement, the cash one, the cheque one and the two
    // that were converted. None may keep a settlement date.
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receber where sequencial_titulo_receber "
                  "in (980002, 980003, 980005, 91001, 91002, 91004, 91005) and data_baixa is null"),
              "7");
    // The links between old and new titles go with the conversion; left behind, they would point
    // at deleted notes.
    EXPECT_EQ(sql("select count(*) from talda_fin.item_conversao_receber where "
                  "sequencial_conversao = 91060"),
              "0");
    EXPECT_FALSE(plat::Database::byName("Data_Base").inTransaction());
}

// A settled title may have its accounts corrected but not its amounts. The test checks this at the
// screen and also below it, in what the save writes.
TEST_F(LiquidadosTest, ModificaCorrectsOnlyTheAccountsOfTheSettledTitle) {
    ScriptedDialogs dialogs;
    abreLiquidados();
    vaiPara("MOV-91050");
    ASSERT_TRUE(w->Q_Recebimento->locate(QStringLiteral("NUMERO_TITULO"),
                                         {plat::Value(QStringLiteral("LQ-0002"))}));
    ScriptedModalDriver driver;
    // The handler runs while b_modificaClick is waiting on the modal dialog, so the work row can
    // be changed just before the save.
    driver.on("F_Recebimento_Titulo_Banco_Detalhe", [&](plat::Form&) {
        auto& d = *F_Recebimento_Titulo_Banco_Detalhe;
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_FALSE(d.DBEdit6->isEnabled());
        EXPECT_FALSE(d.DBEdit9->isEnabled());
        w->Q_Recebimento_Titulo->fieldByName("CONTA_CD1").setAsInteger(31001);
        // This bypasses the disabled edits and plants a wrong net in the work row. The stored
        // 490.00 must survive, which shows that the save leaves the amount alone.
        w->Q_Recebimento_Titulo->fieldByName("VALOR_LIQUIDO").setAsInteger(1);
        d.B_Grava->click();
    });
    w->b_modificaClick();
    // The user works with account number 31001, but the receipt stores that account's key for
    // company 1. The expected value is therefore looked up and not written as 31001.
    EXPECT_EQ(
        sql("select conta_desconto1 || '/' || valor_liquido from talda_fin.recebimento_titulo "
            "where sequencial_titulo_receber = 980002"),
        sql("select codigo_conta_contabil from talda_fis.conta_contabil where conta = 31001 "
            "and codigo_empresa = 1") +
            "/490.00");
}

// Printing concerns the notes the conversion made, 91010 and 91011, and not the titles 91004 and
// 91005 it consumed.
TEST_F(LiquidadosTest, ImprimeShowsTheNotesOfTheConversionsNewTitles) {
    ScriptedDialogs dialogs;
    abreLiquidados();
    vaiPara("91060");
    ScriptedModalDriver driver;
    // This only records that the preview opened: the handler sets it to 1 and does not count
    // pages.
    int paginas = 0;
    driver.on("F_Preview", [&](plat::Form&) { paginas = 1; });
    w->B_ImprimeClick();
    EXPECT_EQ(paginas, 1);
    // The keys to print reach the report through list 0 of clausula_in, so this shows what the
    // report was asked for.
    EXPECT_EQ(sql("select string_agg(numero::text, ',' order by numero) from talda.clausula_in "
                  "where chave = 0"),
              "91010,91011");
}

// In goods-return mode the transaction belongs to the caller. The undo must neither commit nor
// roll it back, so that the return can still be accepted or dropped as a whole.
TEST_F(LiquidadosTest, InAGoodsReturnAnUndoJoinsTheReturnsTransaction) {
    ScriptedDialogs dialogs;
    plat::Database& db = plat::Database::byName("Data_Base");
    db.startTransaction();
    // This row stands for work done before the undo. A rollback inside the undo would lose it, and
    // the later count would show that.
    sql("insert into talda.preferencia_usuario (id_preferencia_usuario, username, form) "
        "values (780, 'demo', 'F_DevolucaoMercadoriaAssistente')");
    // The transaction has to be open already when the workbench starts in this mode, because
    // joining it is what is being tested.
    abreDevolucao();
    w->DateEdit3->setDate(QDate(2030, 1, 1));
    w->DateEdit4->setDate(QDate(2030, 1, 31));
    w->PageControl1->setActivePage(w->TabSheet2);
    w->SpeedButton1Click();
    vaiPara("555");
    dialogs.expect("Deseja Realmente Cancelar a Baixa ?", plat::mrYes);
    w->b_cancelarClick();
    EXPECT_TRUE(db.inTransaction());
    const std::string cheque =
        "select count(*) from talda_fin.cheque_pre where sequencial_cheque_pre = 96101";
    // The two connections must disagree here: sql runs inside the transaction and no longer finds
    // the cheque, while admin sees committed data only and still counts 1.
    EXPECT_EQ(sql(cheque), "0");
    EXPECT_EQ(admin(cheque), "1");
    EXPECT_EQ(
        sql("select count(*) from talda.preferencia_usuario where id_preferencia_usuario = 780"),
        "1");
    // Only the caller's commit makes the undo visible to the other connection.
    db.commit();
    EXPECT_EQ(admin(cheque), "0");
}

}  // namespace

}  // namespace liquidadostest
