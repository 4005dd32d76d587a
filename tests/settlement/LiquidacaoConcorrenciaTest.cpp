// Two clerks at once: the workbench's direct settlement and the bank receipt
// read again, under a lock, what is open of their titles before they write.
#include <functional>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "support/Scripted.h"

namespace liquidacaoconcorrenciatest {

namespace {

using settlement::F_Recebimento_Titulo_Banco_Detalhe;
using settlement::TF_Recebimento_Titulo_Banco;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// What another clerk commits on its own connection: a cash receipt of the title.
std::string recebimentoDeOutro(qint64 titulo, const char* valor) {
    return "INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, "
           "codigo_tipo_baixa, data, valor_bruto, valor_liquido) VALUES (" +
           std::to_string(titulo) + ", 3, '2030-01-09', " + valor + ", " + valor + ")";
}

class LiquidacaoConcorrenciaTest : public liquidacaotest::LiquidacaoTest {
  protected:
    plat::Database& db() { return plat::Database::byName("Data_Base"); }
    // Received and settled value of a title, and what its receipts add up to.
    std::string situacao(qint64 titulo) {
        const std::string k = std::to_string(titulo);
        return admin(
                   "select valor_recebido || '/' || valor_baixado from talda_fin.titulo_receber "
                   "where sequencial_titulo_receber = " +
                   k) +
               " = " +
               admin(
                   "select sum(valor_liquido) || '/' || sum(valor_bruto) from "
                   "talda_fin.v_recebimento_titulo_receber where sequencial_titulo_receber = " +
                   k);
    }
    // What the screen wrote: movements, and receipts of the settlement demo's
    // titles other than the other clerk's.
    std::string escritos() {
        const std::string deles = " where sequencial_titulo_receber between 980001 and 980006";
        return admin("select count(*) from talda_fin.movimento_bancario") + "/" +
               admin("select count(*) from talda_fin.recebimento_titulo" + deles) + "/" +
               admin("select count(*) from talda_fin.recebimento_fatura" + deles +
                     " and data <> '2030-01-09'");
    }
};

// The screen gathered its titles before another clerk settled part of one of
// them; its write reads the title again and is refused, naming it.
TEST_F(LiquidacaoConcorrenciaTest, ASettlementReadBeforeAnotherClerksReceiptIsRefused) {
    ScriptedDialogs dialogs;
    struct Caso {
        const char* road;
        int tipo;
        QList<qint64> titulos;
        qint64 alvo;
        const char* mensagem;
        std::function<void(plat::Form&)> conclui;
    };
    const Caso casos[] = {
        {"direct settlement",
         3,
         {980005},
         980005,
         "O título LQ-0005 (chave 980005) tem 150,00 em aberto, menos que os 250,00 desta "
         "liquidação.",
         [](plat::Form&) { F_Recebimento_Titulo_Banco_Detalhe->B_Grava->click(); }},
        {"bank receipt",
         1,
         {980002, 980003},
         980003,
         "O título LQ-0003 (chave 980003) tem 200,00 em aberto, menos que os 300,00 desta "
         "liquidação.",
         [](plat::Form& f) {
             auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
             EXPECT_THROW(b.B_OKClick(), plat::SilentAbort);
             b.B_Cancela->click();
         }},
    };
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.road);
        insereChaves(c.titulos);
        tipo(c.tipo);
        if (c.titulos.size() > 1)
            seleciona(c.titulos);
        posiciona(c.alvo);
        ScriptedModalDriver driver;
        auto outroRecebe = [&](plat::Form& f) {
            admin(recebimentoDeOutro(c.alvo, "100.00"));
            dialogs.expect(QString::fromUtf8(c.mensagem));
            c.conclui(f);
        };
        driver.on(c.tipo == 1 ? "F_Recebimento_Titulo_Banco" : "F_Recebimento_Titulo_Banco_Detalhe",
                  outroRecebe);
        if (c.tipo == 1)
            w->b_baixarClick();
        else
            EXPECT_THROW(w->b_baixarClick(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(escritos(), "0/0/0");
        EXPECT_EQ(situacao(c.alvo), "100.00/100.00 = 100.00/100.00");
    }
}

// Inside a goods return the refusal undoes only what the direct settlement
// wrote: the wizard's own work and its transaction stay.
TEST_F(LiquidacaoConcorrenciaTest, InAGoodsReturnTheRefusalKeepsTheWizardsWork) {
    ScriptedDialogs dialogs;
    db().startTransaction();
    sql("insert into talda.preferencia_usuario (id_preferencia_usuario, username, form) "
        "values (781, 'demo', 'F_DevolucaoMercadoriaAssistente')");
    abreDevolucao();
    posiciona(980005);
    tipo(3);
    ScriptedModalDriver driver;
    driver.on("F_Recebimento_Titulo_Banco_Detalhe", [&](plat::Form&) {
        admin(recebimentoDeOutro(980005, "250.00"));
        dialogs.expect(
            "O título LQ-0005 (chave 980005) tem 0,00 em aberto, menos que os 250,00 desta "
            "liquidação.");
        F_Recebimento_Titulo_Banco_Detalhe->B_Grava->click();
    });
    EXPECT_THROW(w->b_baixarClick(), plat::SilentAbort);
    EXPECT_FALSE(dialogs.pending());
    ASSERT_TRUE(db().inTransaction());
    EXPECT_EQ(
        sql("select count(*) from talda.preferencia_usuario where id_preferencia_usuario = 781"),
        "1");
    EXPECT_EQ(sql("select count(*) from talda_fin.recebimento_fatura "
                  "where sequencial_titulo_receber = 980005"),
              "1");
    db().commit();
    EXPECT_EQ(situacao(980005), "250.00/250.00 = 250.00/250.00");
}

}  // namespace

}  // namespace liquidacaoconcorrenciatest
