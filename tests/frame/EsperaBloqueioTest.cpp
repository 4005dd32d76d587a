// Waits for a row another session holds are bounded: the module's session
// (the host's lent one, or one of its own) carries the bound, the host gets
// its own setting back when the module lets the session go, and a statement
// that gave up tells the user the row is in use.
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/Query.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Erro.h"
#include "module/Library.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/Application.h"

namespace esperabloqueiotest {
namespace {

using frame::kEsperaMaximaBloqueioMs;

class EsperaBloqueioTest : public testsupport::FrameTest {
  protected:
    bool syncOnSetUp() const override { return false; }

    std::string limiteDoModulo() {
        plat::Query q;
        q.sql().setText(QStringLiteral("select current_setting('lock_timeout') as limite"));
        q.open();
        return q.fieldByName(QStringLiteral("limite")).asString().toStdString();
    }
};

TEST_F(EsperaBloqueioTest, TheHostsSessionCarriesTheBoundUntilLibExitGivesItsOwnSettingBack) {
    ASSERT_EQ(kEsperaMaximaBloqueioMs, 5000);
    struct Caso {
        const char* doHost;
        bool emTransacao;  // the host lends its session inside a transaction
    };
    for (const Caso& caso : {Caso{"0", false}, Caso{"30s", false}, Caso{"750ms", true}}) {
        SCOPED_TRACE(caso.doHost);
        sql(std::string("set lock_timeout = '") + caso.doHost + "'");
        if (caso.emTransacao)
            sql("begin");
        // The hand-over attaches, lets go and attaches again.
        DBSync(nullptr, conn.get(), nullptr);
        EXPECT_EQ(sql("show lock_timeout"), "5s");
        EXPECT_EQ(limiteDoModulo(), "5s");
        if (caso.emTransacao) {
            // Rolling that transaction back does not take the bound with it.
            frame::DataModule_Library->Database1->rollback();
            EXPECT_EQ(sql("show lock_timeout"), "5s");
        }
        LibExit();
        EXPECT_EQ(sql("show lock_timeout"), caso.doHost);
    }
}

TEST_F(EsperaBloqueioTest, AConnectionOfTheModulesOwnTakesTheBoundAsItConnects) {
    plat::Database& db = *frame::DataModule_Library->Database1;
    db.setParams({"SERVER NAME=" + qEnvironmentVariable("PGHOST"),
                  "PORT=" + qEnvironmentVariable("PGPORT"),
                  "DATABASE NAME=" + QString::fromStdString(testDb->name()),
                  "USER NAME=" + qEnvironmentVariable("PGUSER")});
    EXPECT_EQ(limiteDoModulo(), "5s");
    EXPECT_FALSE(db.isAttached());
    EXPECT_EQ(sql("show lock_timeout"), "0");  // the test's own session is not the module's
}

// Another clerk holds a row in an open transaction: the module's statement
// gives up after the bound, its part is undone, the user reads why, and the
// module's transaction goes on.
TEST_F(EsperaBloqueioTest,
       AStatementOnARowHeldElsewhereGivesUpWithTheMessageAndTheTransactionGoesOn) {
    sql("create table talda_fin.t_espera (id numeric(5) constraint pk_t_espera primary key, "
        "valor numeric(15,2))");
    sql("insert into talda_fin.t_espera values (1, 10), (2, 20)");
    DBSync(nullptr, conn.get(), nullptr);
    testsupport::Conn outro = testDb->connect();
    testsupport::exec(outro.get(), "begin");
    testsupport::exec(outro.get(), "select * from talda_fin.t_espera where id = 1 for update");

    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    db.startTransaction();
    auto executa = [](const QString& texto) {
        plat::Query q;
        q.sql().setText(texto);
        q.execSql();
    };
    executa(QStringLiteral("insert into talda_fin.t_espera values (3, 30)"));
    testsupport::ScriptedModalDriver driver;
    QString mostrado;
    driver.on(QStringLiteral("TF_Erro"), [&](plat::Form& f) {
        mostrado = static_cast<frame::TF_Erro&>(f).Memo1->text();
        f.closeForm();
    });
    QElapsedTimer relogio;
    relogio.start();
    // Row 2 is changed before the statement reaches the held row 1.
    plat::guard([&] {
        executa(QStringLiteral(
            "with antes as (update talda_fin.t_espera set valor = 21 where id = 2 returning id) "
            "update talda_fin.t_espera set valor = 11 where id = 1 and exists (select from "
            "antes)"));
    });
    const qint64 esperou = relogio.elapsed();
    EXPECT_EQ(mostrado, QStringLiteral("Registro em uso por outro usuário"));
    EXPECT_TRUE(frame::F_Erro->mensagemTecnica().contains(QLatin1String("lock")))
        << frame::F_Erro->mensagemTecnica().toStdString();
    EXPECT_GE(esperou, kEsperaMaximaBloqueioMs - 100);
    EXPECT_LT(esperou, kEsperaMaximaBloqueioMs + 3000);

    ASSERT_TRUE(db.inTransaction());
    executa(QStringLiteral("update talda_fin.t_espera set valor = 31 where id = 3"));
    db.commit();
    testsupport::exec(outro.get(), "rollback");
    EXPECT_EQ(testsupport::exec(outro.get(),
                                "select string_agg(id || '=' || valor, ' ' order by "
                                "id) from talda_fin.t_espera"),
              "1=10.00 2=20.00 3=31.00");
}

}  // namespace
}  // namespace esperabloqueiotest
