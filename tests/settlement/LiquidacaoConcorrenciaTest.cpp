// Two clerks at once: the workbench's direct settlement and the bank receipt
// read again, under a lock, what is open of their titles before they write;
// and the bank receipt's document stays unique for its account and species
// when two receipts pass the look at the same time.
#include <QThread>
#include <functional>
#include <thread>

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

// With sequential documents on, two receipts typed with the same document for
// the same account and species both pass the look; the second to write is
// told so and writes nothing.
TEST_F(LiquidacaoConcorrenciaTest, TwoReceiptsWithOneDocumentCannotBothBeWritten) {
    ScriptedDialogs dialogs;
    admin("update talda.config_talda set gera_doc_sequencial_bancario = 1");
    testsupport::Conn outra = testDb->connect();
    testsupport::Conn vigia = testDb->connect();
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves({980003});
    tipo(1);
    ScriptedModalDriver driver;
    driver.on("F_Recebimento_Titulo_Banco", [&](plat::Form& f) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        b.Edit7->setText("DOC-7");
        // The other clerk's receipt is written, not yet committed: the look
        // cannot see it.
        testsupport::exec(outra.get(),
                          "BEGIN; INSERT INTO talda_fin.movimento_bancario "
                          "(sequencial_movimento_bancario, sequencial_conta_corrente, data, "
                          "codigo_especie_movimento, documento, origem, valor) "
                          "VALUES (998, 2, '2030-01-10', 'CRE', 'DOC-7', 'R', 10)");
        // It commits once this screen waits on it (or after a while, when it does not).
        std::thread outroConfirma([&] {
            for (int i = 0; i < 200; ++i) {
                if (testsupport::exec(
                        vigia.get(),
                        "SELECT count(*) FROM pg_stat_activity WHERE "
                        "wait_event_type = 'Lock' AND datname = current_database()") != "0")
                    break;
                QThread::msleep(25);
            }
            testsupport::exec(outra.get(), "COMMIT");
        });
        dialogs.expect(
            "ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !");
        EXPECT_THROW(b.B_OKClick(), plat::SilentAbort);
        outroConfirma.join();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_FALSE(db().inTransaction());
        b.B_Cancela->click();
    });
    w->b_baixarClick();
    EXPECT_EQ(admin("select string_agg(sequencial_movimento_bancario::text, ',') from "
                    "talda_fin.movimento_bancario where documento = 'DOC-7'"),
              "998");
    EXPECT_EQ(admin("select count(*) from talda_fin.recebimento_titulo "
                    "where sequencial_titulo_receber = 980003"),
              "0");
}

// With the switch off the document is no key: "DIVERSOS" or a title's number
// repeats from receipt to receipt.
TEST_F(LiquidacaoConcorrenciaTest, WithoutSequentialDocumentsADocumentMayRepeat) {
    ScriptedDialogs dialogs;
    admin(
        "insert into talda_fin.movimento_bancario (sequencial_movimento_bancario, "
        "sequencial_conta_corrente, data, codigo_especie_movimento, documento, origem, valor) "
        "values (997, 2, '2030-01-02', 'CRE', 'DIVERSOS', 'R', 10)");
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves({980003, 980005});
    tipo(1);
    seleciona({980003, 980005});
    ScriptedModalDriver driver;
    driver.on("F_Recebimento_Titulo_Banco",
              [&](plat::Form& f) { static_cast<TF_Recebimento_Titulo_Banco&>(f).B_OKClick(); });
    w->b_baixarClick();
    EXPECT_EQ(admin("select count(*) from talda_fin.movimento_bancario where documento = "
                    "'DIVERSOS' and sequencial_conta_corrente = 2"),
              "2");
}

}  // namespace

}  // namespace liquidacaoconcorrenciatest
