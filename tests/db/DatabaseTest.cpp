#include <gtest/gtest.h>

#include <cstdlib>

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

using plat::Database;
using plat::Query;

namespace {

class DatabaseTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("create table talda.t_tx (id numeric(10) constraint pk_t_tx primary key, nome "
            "varchar(20))");
    }

    void insert(int id) {
        Query q;
        q.sql().setText("insert into talda.t_tx (id, nome) values (:id, :nome)");
        q.paramByName("id").setAsInteger(id);
        q.paramByName("nome").setAsString(QStringLiteral("n%1").arg(id));
        q.execSql();
    }

    std::string countFromOutside() {
        testsupport::Conn other = testDb->connect();
        return testsupport::exec(other.get(), "select count(*) from talda.t_tx");
    }
};

}  // namespace

TEST_F(DatabaseTest, IsFoundByAliasInAnyCase) {
    EXPECT_EQ(Database::find("data_base"), database.get());
    EXPECT_EQ(&Database::byName("DATA_BASE"), database.get());
    EXPECT_EQ(Database::find("other"), nullptr);
    EXPECT_THROW(Database::byName("other"), plat::Error);
}

TEST_F(DatabaseTest, RollbackHidesAndCommitPublishes) {
    database->startTransaction();
    EXPECT_TRUE(database->inTransaction());
    insert(1);
    EXPECT_EQ(countFromOutside(), "0");
    database->rollback();
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(sql("select count(*) from talda.t_tx"), "0");

    database->startTransaction();
    insert(2);
    EXPECT_EQ(countFromOutside(), "0");
    database->commit();
    EXPECT_EQ(countFromOutside(), "1");

    EXPECT_THROW(database->commit(), plat::DbError);
    database->startTransaction();
    EXPECT_THROW(database->startTransaction(), plat::DbError);
    database->rollback();
}

TEST_F(DatabaseTest, AFailedStatementLeavesTheTransactionUsable) {
    database->startTransaction();
    insert(1);
    try {
        insert(1);
        FAIL() << "no error";
    } catch (const plat::DbError& e) {
        EXPECT_EQ(e.sqlState(), "23505");
        EXPECT_EQ(e.constraintName(), "pk_t_tx");
        EXPECT_EQ(e.qualifiedConstraintName(), "TALDA.PK_T_TX");
    }
    EXPECT_TRUE(database->inTransaction());
    insert(2);
    database->commit();
    EXPECT_EQ(countFromOutside(), "2");
}

TEST_F(DatabaseTest, ABatchItsCheckRefusesIsUndoneAndTheTransactionGoesOn) {
    database->startTransaction();
    insert(1);
    std::vector<Database::Statement> batch(1);
    batch[0].text = QStringLiteral("update talda.t_tx set nome = 'mudado' where id = 1");
    batch[0].serverText = batch[0].text.toUtf8();
    // The server changed the row; the caller's check refuses the result.
    EXPECT_THROW(database->executeBatch(
                     batch, [](size_t, const plat::PgResult&) { throw plat::Error("recusado"); }),
                 plat::Error);
    EXPECT_TRUE(database->inTransaction());
    insert(2);
    database->commit();
    EXPECT_EQ(countFromOutside(), "2");
    EXPECT_EQ(sql("select nome from talda.t_tx where id = 1"), "n1");
}

TEST_F(DatabaseTest, OutsideATransactionEachStatementCommits) {
    insert(1);
    EXPECT_THROW(insert(1), plat::DbError);
    insert(2);
    EXPECT_EQ(countFromOutside(), "2");
}

// A window's opening sends its statements ahead; its own openings take the
// answers (as they were when the server ran them), once, and until endAhead.
TEST_F(DatabaseTest, AStatementSentAheadTakesItsAnswerOnceThenAsksAgain) {
    insert(1);
    insert(2);
    Query one, two, other;
    for (Query* q : {&one, &two, &other}) {
        q->sql().setText("select nome from talda.t_tx where id = :id");
        q->paramByName("id").setAsInteger(q == &two ? 2 : 1);
    }
    database->sendAhead({one.statement(), two.statement()});
    database->execute(QStringLiteral("select 1"));  // any use collects the answers first
    testsupport::Conn outside = testDb->connect();
    testsupport::exec(outside.get(), "update talda.t_tx set nome = 'novo'");

    one.open();
    EXPECT_EQ(one.field(0).asString(), QStringLiteral("n1"));  // the answer sent ahead
    other.open();  // the same statement again: asked again
    EXPECT_EQ(other.field(0).asString(), QStringLiteral("novo"));
    database->endAhead();
    two.open();  // its answer was dropped
    EXPECT_EQ(two.field(0).asString(), QStringLiteral("novo"));
}

TEST_F(DatabaseTest, SentAheadAFailureAnswersOnlyItsStatementAndATransactionSendsNothing) {
    insert(1);
    Query broken, fine;
    broken.sql().setText("select nome from talda.t_nao_existe");
    fine.sql().setText("select nome from talda.t_tx");
    database->sendAhead({broken.statement(), fine.statement()});
    EXPECT_THROW(broken.open(), plat::DbError);
    EXPECT_FALSE(database->inTransaction());
    fine.open();
    EXPECT_EQ(fine.field(0).asString(), QStringLiteral("n1"));
    database->endAhead();

    // Inside a transaction the statement runs when opened, and sees its own work.
    database->startTransaction();
    fine.close();
    database->sendAhead({fine.statement()});
    insert(2);
    fine.open();
    EXPECT_EQ(fine.recordCount(), 2);
    database->rollback();
    database->endAhead();
    EXPECT_EQ(PQpipelineStatus(conn.get()), PQ_PIPELINE_OFF);
}

TEST_F(DatabaseTest, ABorrowedConnectionSurvivesCloseAndDetach) {
    Query q;
    q.sql().setText("select 1 as x");
    q.open();
    database->close();
    EXPECT_FALSE(q.active());
    EXPECT_FALSE(database->connected());
    EXPECT_EQ(PQstatus(conn.get()), CONNECTION_OK);
    EXPECT_EQ(sql("select 2"), "2");

    database->attach(conn.get());
    EXPECT_TRUE(database->isAttached());
    database->detach();
    EXPECT_FALSE(database->connected());
    EXPECT_EQ(sql("select 3"), "3");
}

TEST_F(DatabaseTest, ConnectsByItselfFromItsParametersAndRunsTheAfterConnectHook) {
    database->detach();
    database->setParams({"SERVER NAME=" + qEnvironmentVariable("PGHOST"),
                         "PORT=" + qEnvironmentVariable("PGPORT"),
                         "DATABASE NAME=" + QString::fromStdString(testDb->name()),
                         "USER NAME=" + qEnvironmentVariable("PGUSER"), "DATABASE NAME=ignored",
                         "DEFAULT COMPANY=7"});
    EXPECT_EQ(database->paramValue("database name"), QString::fromStdString(testDb->name()));
    int runs = 0;
    database->afterConnect = [&](Database& db) {
        ++runs;
        Query set;
        set.sql().setText("call pkg_talda.set_empresa(:empresa)");
        set.paramByName("empresa").setAsInteger(db.paramValue("DEFAULT COMPANY").toLongLong());
        set.execSql();
    };
    Query q;
    q.sql().setText("select pkg_talda.get_empresa() as empresa, current_database() as db");
    q.open();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(database->isAttached());
    EXPECT_EQ(q.fieldByName("empresa").asInteger(), 7);
    EXPECT_EQ(q.fieldByName("db").asString().toStdString(), testDb->name());
    q.close();
    q.open();
    EXPECT_EQ(runs, 1);
    database->close();
}

TEST_F(DatabaseTest, PasswordLoginOverTcp) {
    sql("do $$ begin if not exists (select from pg_roles where rolname = 'cobranca_test_login') "
        "then "
        "create role cobranca_test_login login password 'segredo-de-teste' in role talda_user; end "
        "if; end $$");
    const QStringList common = {"SERVER NAME=127.0.0.1", "PORT=" + qEnvironmentVariable("PGPORT"),
                                "DATABASE NAME=" + QString::fromStdString(testDb->name()),
                                "USER NAME=cobranca_test_login"};
    Database own(QStringLiteral("Second"));
    own.setParams(common + QStringList{"PASSWORD=errada"});
    qputenv("PGPASSWORD", "");
    EXPECT_THROW(own.open(), plat::DbError);
    own.setParams(common + QStringList{"PASSWORD=segredo-de-teste"});
    own.open();
    Query q(QStringLiteral("second"));
    q.sql().setText("select session_user as u");
    q.open();
    EXPECT_EQ(q.fieldByName("u").asString(), "cobranca_test_login");
}

TEST_F(DatabaseTest, SessionTablesShowOnlyTheCurrentSessionsRows) {
    Query q;
    q.sql().setText("insert into talda.talda_session (name, c_value, n_value) values (:n, :v, 1)");
    q.paramByName("n").setAsString("*BDE*LANGUAGE");
    q.paramByName("v").setAsString("3");
    q.execSql();
    q.sql().setText("insert into talda.clausula_in (chave, numero) values (1, 10)");
    q.execSql();

    EXPECT_EQ(sql("select count(*) from talda.talda_session"), "1");
    testsupport::Conn other = testDb->connect();
    EXPECT_EQ(testsupport::exec(other.get(), "select count(*) from talda.talda_session"), "0");
    EXPECT_EQ(testsupport::exec(other.get(), "select count(*) from talda.clausula_in"), "0");
    testsupport::exec(other.get(), "delete from talda.clausula_in");
    EXPECT_EQ(sql("select count(*) from talda.clausula_in where chave = 1"), "1");
}
