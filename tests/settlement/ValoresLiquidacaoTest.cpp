// Two clerks settling the same title: the receipt triggers lock and refuse a
// receipt past the title's value, and the screens' check refuses a
// settlement whose gross was read before someone else settled the title.
#include <libpq-fe.h>

#include <QThread>
#include <chrono>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "settlement/ValoresLiquidacao.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace valoresliquidacaotest {

using plat::Currency;
using settlement::BaixaDocumento;

// The parse result is dereferenced unchecked, so the text must be a valid amount with a point
// before the cents, as in "1000.00".
Currency reais(const char* texto) {
    return *Currency::parse(texto);
}

// Plays two clerks from one thread: sql() acts for the first, outra for the second. vigia stays
// outside both transactions, so it can look at locks and committed totals while the other two are
// busy.
class ValoresLiquidacaoTest : public testsupport::DbTest {
  protected:
    bool withDemo() const override { return true; }
    void SetUp() override {
        DbTest::SetUp();
        sql(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
        sql(testsupport::sourceFile("db/demo/230_demo_liquidacao.sql"));
        outra = testDb->connect();
        vigia = testDb->connect();
    }
    void TearDown() override {
        // Both sessions were opened from testDb, so they are closed before the base class tears
        // down.
        vigia.reset();
        outra.reset();
        DbTest::TearDown();
    }

    // A receipt of the title for this gross (and the same net), as any road writes it.
    static std::string recebimento(const char* tabela, const char* bruto) {
        // Table and amount are pasted into the SQL as they stand, so bruto must be a numeric
        // literal. It is used twice, which makes gross and net equal.
        return std::string("INSERT INTO talda_fin.") + tabela +
               " (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto, valor_liquido)"
               " VALUES (980001, NULL, localtimestamp(0), " +
               bruto + ", " + bruto + ")";
    }
    // Reads the total stored on the title, while somaRecebimentos adds up the receipts themselves;
    // the tests compare both so that the two cannot drift apart. Going through vigia, they see
    // committed receipts only.
    std::string baixado() {
        return testsupport::exec(vigia.get(),
                                 "SELECT valor_baixado FROM talda_fin.titulo_receber "
                                 "WHERE sequencial_titulo_receber = 980001");
    }
    std::string somaRecebimentos() {
        return testsupport::exec(
            vigia.get(),
            "SELECT sum(valor_bruto) FROM talda_fin.v_recebimento_titulo_receber "
            "WHERE sequencial_titulo_receber = 980001");
    }
    // Waits until some session waits on a lock.
    void esperaBloqueio() {
        // Gives up after 200 tries of 25 ms, about 5 seconds.
        for (int i = 0; i < 200; ++i) {
            if (testsupport::exec(
                    vigia.get(),
                    "SELECT count(*) FROM pg_stat_activity "
                    "WHERE wait_event_type = 'Lock' AND datname = current_database()") != "0")
                return;
            QThread::msleep(25);
        }
        // FAIL() returns from this helper alone, so the calling test still goes on to its COMMIT
        // and frees the second session.
        FAIL() << "the second session never waited";
    }

    testsupport::Conn outra;
    testsupport::Conn vigia;
};

TEST_F(ValoresLiquidacaoTest, TwoSessionsSettlingTheWholeTitleLeaveOneReceipt) {
    for (const char* tabela : {"recebimento_fatura", "recebimento_titulo"}) {
        SCOPED_TRACE(tabela);
        // The 1000.00 left by the first round would otherwise fill the title and get the second
        // round's first receipt refused.
        sql("DELETE FROM talda_fin.recebimento_fatura");
        sql("DELETE FROM talda_fin.recebimento_titulo");
        sql("BEGIN");
        sql(recebimento(tabela, "1000.00"));
        // Sent without waiting for the answer: the lock is held by this same thread's other
        // session, so a blocking PQexec here would never return.
        ASSERT_EQ(PQsendQuery(outra.get(), ("BEGIN; " + recebimento(tabela, "1000.00")).c_str()),
                  1);
        esperaBloqueio();
        // Ends the first clerk's transaction and with it the lock, so the waiting insert resumes
        // and meets a title already settled in full.
        sql("COMMIT");
        std::string erro;
        // BEGIN and the insert each give a result, and libpq takes no new command until
        // PQgetResult has returned null. The loop therefore runs to the end and keeps the error
        // text on the way.
        while (PGresult* r = PQgetResult(outra.get())) {
            if (PQresultStatus(r) == PGRES_FATAL_ERROR)
                erro = PQresultErrorMessage(r);
            PQclear(r);
        }
        // The failed insert leaves its transaction aborted; without the rollback this session
        // would refuse every command of the next round.
        testsupport::exec(outra.get(), "ROLLBACK");
        EXPECT_NE(erro.find("LQ-0001"), std::string::npos) << erro;
        EXPECT_EQ(baixado(), "1000.00");
        EXPECT_EQ(somaRecebimentos(), "1000.00");
    }
}

TEST_F(ValoresLiquidacaoTest, AReceiptPastTheTitlesValueIsRefused) {
    // 600.00 + 400.01 = 1000.01, one cent past the title's 1000.00. The two receipts go to
    // different tables, so the limit has to count them together.
    sql(recebimento("recebimento_fatura", "600.00"));
    PGresult* r = PQexec(outra.get(), recebimento("recebimento_titulo_cheque", "400.01").c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    EXPECT_NE(std::string(PQresultErrorMessage(r)).find("LQ-0001"), std::string::npos);
    PQclear(r);
    // 600.00 + 400.00 reaches the value exactly and is accepted; after that even 0.01 is too much.
    sql(recebimento("recebimento_titulo", "400.00"));
    r = PQexec(outra.get(), recebimento("recebimento_fatura", "0.01").c_str());
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    PQclear(r);
    EXPECT_EQ(baixado(), "1000.00");
    EXPECT_EQ(somaRecebimentos(), "1000.00");
}

TEST_F(ValoresLiquidacaoTest, TheScreensCheckRefusesAGrossReadBeforeAnotherSettlement) {
    // Read as open: 1.000,00; meanwhile another clerk settles 300,00 of it.
    testsupport::exec(outra.get(), recebimento("recebimento_fatura", "300.00"));
    testsupport::ScriptedDialogs dialogs;
    // 1000.00 less the 300.00 just settled leaves 700.00, below the gross of 1000.00 handed to the
    // check.
    dialogs.expect(
        QStringLiteral("O título LQ-0001 (chave 980001) tem 700,00 em aberto, menos "
                       "que os 1.000,00 desta liquidação."));
    database->startTransaction();
    EXPECT_THROW(settlement::TravaTitulos(*database, {{980001, reais("1000.00")}}),
                 plat::SilentAbort);
    database->rollback();
    // Nothing pending means the expected message was really shown before the exception.
    EXPECT_FALSE(dialogs.pending());

    // What is open now passes, two rows of one title counting together, and
    // the title stays locked until the transaction ends.
    database->startTransaction();
    // 500.00 + 200.00 = 700.00, exactly what is open on 980001. Its rows come after another
    // title's.
    settlement::TravaTitulos(
        *database,
        {{980002, reais("100.00")}, {980001, reais("500.00")}, {980001, reais("200.00")}});
    // NOWAIT turns a held lock into an immediate error; a plain FOR UPDATE would wait for a
    // transaction that this same thread has yet to end.
    PGresult* r = PQexec(outra.get(),
                         "SELECT 1 FROM talda_fin.titulo_receber "
                         "WHERE sequencial_titulo_receber = 980001 FOR UPDATE NOWAIT");
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    PQclear(r);
    database->rollback();
    // The same query now gets its row, which shows that the rollback released the lock.
    EXPECT_EQ(testsupport::exec(outra.get(),
                                "SELECT 1 FROM talda_fin.titulo_receber "
                                "WHERE sequencial_titulo_receber = 980001 FOR UPDATE NOWAIT"),
              "1");
}

TEST(ValorLiquidoTest, NetIsGrossPlusAdditionsLessDiscounts) {
    struct Caso {
        const char* bruto;
        const char* a1;
        const char* a2;
        const char* d1;
        const char* d2;
        const char* liquido;
    };
    // The first row uses every field: 100.00 + 2.00 + 1.00 - 0.50 - 0.50 = 102.00. The next two
    // set one discount each, so neither can be dropped unnoticed.
    const Caso casos[] = {
        {"100.00", "2.00", "1.00", "0.50", "0.50", "102.00"},
        {"400.00", "0", "0", "20.00", "0", "380.00"},
        {"400.00", "0", "0", "0", "15.00", "385.00"},
        {"0", "0", "0", "0", "0", "0"},
    };
    for (const Caso& c : casos) {
        // Filled by position: the gross, the two additions, then the two discounts.
        const settlement::ValoresBaixa v{reais(c.bruto), reais(c.a1), reais(c.a2), reais(c.d1),
                                         reais(c.d2)};
        EXPECT_EQ(settlement::ValorLiquido(v), reais(c.liquido)) << c.bruto << " " << c.d1;
    }
}

}  // namespace valoresliquidacaotest
