// The conversion of the settlement workbench: the value proposed for each
// new title, the species, what OK writes, the refusals and cancelling.
#include <gtest/gtest.h>

#include <vector>

#include "core/Error.h"
#include "db/Database.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"
#include "settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

namespace conversaorecebimentotest {

namespace {

using settlement::F_Recebimento_Titulo_Conversao;
using settlement::TF_Recebimento_Titulo_Conversao;
using settlement::TF_Recebimento_Titulo_Conversao_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Form names the modal driver matches. The editor opens from inside the screen's handler, when
// that calls b_adicionaClick, so the two handlers run nested and share the test's locals.
const char* const kTela = "F_Recebimento_Titulo_Conversao";
const char* const kEditor = "F_Recebimento_Titulo_Conversao_Detalhe";

// Converts two origin titles of client 19801, 91004 and 91005, which bring 150.00 and 50.00,
// 200.00 in all. Results are read through sql, which sees the open transaction, or through admin,
// which sees only what is committed.
class ConversaoRecebimentoTest : public liquidacaotest::LiquidacaoTest {
  protected:
    void SetUp() override {
        LiquidacaoTest::SetUp();
        admin(testsupport::sourceFile("db/demo/400_demo_liquidacao_cheque.sql"));
    }
    // Works on the open workbench w, so the tests call it after abre(). The date is fixed at 10
    // January 2030, which keeps the due date novoTitulo enters, 5 December 2030, ahead of it.
    void prepara() {
        w->DataBase->setDate(QDate(2030, 1, 10));
        insereChaves({91004, 91005});
        tipo(6);
        seleciona({91004, 91005});
    }
    // Fills the new title under the editor and saves it, or leaves it.
    static void novoTitulo(TF_Recebimento_Titulo_Conversao_Detalhe& d, const char* valor) {
        // Reached through the global form pointer, so the conversion screen has to be open
        // whenever a title is filled in.
        plat::Query& q = *F_Recebimento_Titulo_Conversao->Q_Titulo_Destino;
        // A null value gives the title up: the record is cancelled before the editor is left, so
        // nothing of it remains to be saved.
        if (!valor) {
            q.cancel();
            d.B_Sair->click();
            return;
        }
        q.fieldByName("VALOR").setAsCurrency(*plat::Currency::parse(valor));
        q.fieldByName("DATA_VENCIMENTO_ORIGINAL")
            .setAsDateTime(QDateTime(QDate(2030, 12, 5), QTime()));
        q.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(QDate(2030, 12, 5), QTime()));
        d.B_Grava->click();
    }
    // Counts in the test's own session, so new titles that are not yet committed are included.
    std::string novos() {
        return sql(
            "select count(*) from talda_fin.titulo_receber where origem = 'D' and "
            "codigo_cliente = 19801");
    }
};

// The value offered is what the origins bring less the titles already saved: 200, then 200 - 120 =
// 80, then 80 - 80 = 0. The third title is given up, so OK turns two origins into two new titles.
TEST_F(ConversaoRecebimentoTest, EachNewTitleIsOfferedWhatIsLeftAndOKRecordsTheConversion) {
    ScriptedDialogs dialogs;
    abre();
    prepara();
    std::vector<std::string> propostos;
    // One entry for each b_adicionaClick below, taken in order through n; a fourth click would
    // read past the end.
    const char* const valores[] = {"120", "80", nullptr};
    size_t n = 0;
    ScriptedModalDriver driver;
    driver.on(kEditor, [&](plat::Form& f) {
        plat::Query& q = *F_Recebimento_Titulo_Conversao->Q_Titulo_Destino;
        // Read before novoTitulo overwrites VALOR, so this is the proposal and not the value
        // typed.
        propostos.push_back(q.fieldByName("VALOR").asCurrency().toPlainString().toStdString());
        EXPECT_EQ(q.fieldByName("CODIGO_ESPECIE").asString(), "NPR");
        EXPECT_EQ(q.fieldByName("CODIGO_EMPENHO").asInteger(), 31001);
        novoTitulo(static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f), valores[n++]);
    });
    driver.on(kTela, [&](plat::Form& f) {
        auto& t = static_cast<TF_Recebimento_Titulo_Conversao&>(f);
        EXPECT_EQ(t.lbCliente->caption(), "19801 - Cooperativa Agrícola Vale do Sapucaí");
        for (int i = 0; i < 3; ++i)
            t.b_adicionaClick();
        EXPECT_EQ(t.lbTotalTitulo->caption(), "200,00");
        t.B_OKClick();
    });
    w->b_baixarClick();
    EXPECT_EQ(propostos, (std::vector<std::string>{"200", "80", "0"}));
    // One item for each origin and one for each new title, 2 + 2 = 4. count(column) skips nulls,
    // so the two sides are counted apart.
    EXPECT_EQ(sql("select count(*) || '/' || count(sequencial_titulo_origem) || '/' || "
                  "count(sequencial_titulo_destino) from talda_fin.item_conversao_receber i join "
                  "talda_fin.conversao_titulo_receber c using (sequencial_conversao) where "
                  "c.codigo_cliente = 19801"),
              "4/2/2");
    // The origins are settled by the conversion; the new titles stay open.
    EXPECT_EQ(sql("select string_agg(sequencial_titulo_receber || ':' || valor_bruto, ' ' order by "
                  "1) from talda_fin.recebimento_fatura where sequencial_conversao is not null"),
              "91004:150.00 91005:50.00");
    EXPECT_EQ(pendentes().size(), 0);
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receber where origem = 'D' and "
                  "data_baixa is null and sequencial_especie_titulo = 91001"),
              "2");
}

// Both refusals of OK leave the screen open, so one run goes through them in turn: first with
// nothing on either side, then with a new title that no origin matches.
TEST_F(ConversaoRecebimentoTest, NothingToConvertIsRefusedAndCancelDeletesTheNewTitles) {
    ScriptedDialogs dialogs;
    // Without this species the new title arrives with CODIGO_ESPECIE null, and the editor's
    // handler has to supply one.
    admin("delete from talda_fin.especie_titulo where codigo_especie = 'NPR'");
    abre();
    prepara();
    ScriptedModalDriver driver;
    driver.on(kEditor, [&](plat::Form& f) {
        plat::Query& q = *F_Recebimento_Titulo_Conversao->Q_Titulo_Destino;
        EXPECT_TRUE(q.fieldByName("CODIGO_ESPECIE").isNull());
        q.fieldByName("CODIGO_ESPECIE").setAsString("NP");
        // No origin is left to copy these from.
        q.fieldByName("CODIGO_EMPENHO").setAsInteger(31001);
        q.fieldByName("CODIGO_EMPRESA").setAsInteger(1);
        q.fieldByName("CODIGO_EMPRESA_LOCAL").setAsInteger(1);
        q.fieldByName("CODIGO_CLIENTE").setAsInteger(19801);
        novoTitulo(static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f), "30");
    });
    driver.on(kTela, [&](plat::Form& f) {
        auto& t = static_cast<TF_Recebimento_Titulo_Conversao&>(f);
        // Each removal asks for confirmation, so a Yes is queued before every click. After two
        // rounds no origin is left.
        for (int i = 0; i < 2; ++i) {
            dialogs.expect("Deseja excluir registro?", plat::mrYes);
            t.b_exclui_origemClick();
        }
        dialogs.expect("Dados inválidos ! Processo Cancelado.");
        t.B_OKClick();
        // A destination left alone must add up to the origins' nothing.
        t.b_adicionaClick();
        EXPECT_EQ(novos(), "1");
        // The new title is worth 30 and the origins 0, so the totals differ.
        dialogs.expect(
            "Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes "
            "!\nProcessamento Cancelado.");
        t.B_OKClick();
        t.B_Cancela->click();
    });
    w->b_baixarClick();
    EXPECT_EQ(novos(), "0");
    EXPECT_EQ(sql("select count(*) from talda_fin.conversao_titulo_receber"), "0");
}

TEST_F(ConversaoRecebimentoTest, ACostObjectOutsideTheRevenueGroupsIsRefusedAtTheSave) {
    ScriptedDialogs dialogs;
    abre();
    prepara();
    ScriptedModalDriver driver;
    driver.on(kEditor, [&](plat::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f);
        plat::Query& q = *F_Recebimento_Titulo_Conversao->Q_Titulo_Destino;
        q.fieldByName("CODIGO_EMPENHO").setAsInteger(42001);
        dialogs.expect(
            "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não "
            "Operacionais' !");
        // The refusal shows its message and then leaves the click by an exception. The title is
        // still unsaved, so it is cancelled before the editor is closed.
        EXPECT_THROW(d.B_Grava->click(), plat::SilentAbort);
        q.cancel();
        d.B_Sair->click();
    });
    driver.on(kTela, [&](plat::Form& f) {
        auto& t = static_cast<TF_Recebimento_Titulo_Conversao&>(f);
        t.b_adicionaClick();
        t.B_Cancela->click();
    });
    w->b_baixarClick();
    EXPECT_EQ(novos(), "0");
}

// The conversion runs inside a transaction the test opened beforehand. Cancel may undo only the
// conversion's part of it, and OK must leave the commit to the owner of the transaction.
TEST_F(ConversaoRecebimentoTest, InAGoodsReturnTheNewTitlesJoinTheReturnAndCancelKeepsItsWork) {
    ScriptedDialogs dialogs;
    plat::Database& db = plat::Database::byName("Data_Base");
    db.startTransaction();
    // Stands for work done in the return before the conversion; it has to survive the cancel
    // below.
    sql("insert into talda.preferencia_usuario (id_preferencia_usuario, username, form) "
        "values (779, 'demo', 'F_DevolucaoMercadoriaAssistente')");
    abreDevolucao();
    w->DataBase->setDate(QDate(2030, 1, 10));
    tipo(6);
    seleciona({91004, 91005});
    bool cancela = true;
    ScriptedModalDriver driver;
    driver.on(kEditor, [&](plat::Form& f) {
        novoTitulo(static_cast<TF_Recebimento_Titulo_Conversao_Detalhe&>(f), "200");
    });
    driver.on(kTela, [&](plat::Form& f) {
        auto& t = static_cast<TF_Recebimento_Titulo_Conversao&>(f);
        t.b_adicionaClick();
        EXPECT_EQ(novos(), "1");
        // The same count from another session: the title exists only inside the open transaction.
        EXPECT_EQ(admin("select count(*) from talda_fin.titulo_receber where origem = 'D' and "
                        "codigo_cliente = 19801"),
                  "0");
        if (cancela)
            t.B_Cancela->click();
        else
            t.B_OKClick();
    });
    w->b_baixarClick();
    // After the cancel the transaction is still open, the new title is gone and row 779 is still
    // there.
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(novos(), "0");
    EXPECT_EQ(
        sql("select count(*) from talda.preferencia_usuario where id_preferencia_usuario = 779"),
        "1");
    // The second round uses the same handlers with OK instead of Cancel. Their check for exactly
    // one new title holds only because the first round's title was removed.
    cancela = false;
    seleciona({91004, 91005});
    w->b_baixarClick();
    EXPECT_TRUE(db.inTransaction());
    // Two origins and one new title of 200 make three items.
    EXPECT_EQ(sql("select count(*) from talda_fin.item_conversao_receber i join "
                  "talda_fin.conversao_titulo_receber c using (sequencial_conversao)"),
              "3");
    // OK has written the conversion but not committed it; another session sees it only after the
    // commit below.
    EXPECT_EQ(admin("select count(*) from talda_fin.conversao_titulo_receber"), "0");
    db.commit();
    EXPECT_EQ(admin("select count(*) from talda_fin.conversao_titulo_receber"), "1");
}

}  // namespace

}  // namespace conversaorecebimentotest
