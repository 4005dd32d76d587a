#include <gtest/gtest.h>

#include <functional>

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "support/TestDatabase.h"

using plat::Query;

namespace {

// Queries that open with their first rows and bring the others on demand,
// on a connection that other statements share.
class FetchOnDemandTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("create table talda.f_rows as select i as id, 'n' || i as nome "
            "from generate_series(1, 1000) i");
        sql("create table talda.f_log (id int)");
    }

    // A query over the first n rows that brings them ten at a time.
    void openRows(Query& q, int n) {
        q.sql().setText("select id, nome from talda.f_rows where id <= :n order by id");
        q.paramByName("n").setAsInteger(n);
        q.setFetchSize(10);
        q.open();
    }

    void log(int id) {
        Query ins;
        ins.sql().setText("insert into talda.f_log values (:id)");
        ins.paramByName("id").setAsInteger(id);
        ins.execSql();
    }

    std::string logged() {
        return sql("select string_agg(id::text, ',' order by id) from talda.f_log");
    }
};

}  // namespace

TEST_F(FetchOnDemandTest, OpensWithTheFirstRowsAndBringsTheOthersWhileMoving) {
    Query q;
    openRows(q, 25);
    EXPECT_EQ(q.fetchedCount(), 10);
    EXPECT_FALSE(q.allFetched());
    EXPECT_FALSE(q.isEmpty());
    int seen = 0;
    for (; !q.eof(); q.next()) {
        ++seen;
        EXPECT_EQ(q.fieldByName("id").asInteger(), seen);
        EXPECT_EQ(q.fieldByName("nome").asString(), QStringLiteral("n%1").arg(seen));
    }
    EXPECT_EQ(seen, 25);
    EXPECT_TRUE(q.allFetched());
    EXPECT_EQ(q.recordCount(), 25);

    // An empty result is complete at once.
    openRows(q, 0);
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.allFetched());
    EXPECT_EQ(q.fieldByName("nome").fieldName(), "nome");  // the columns are known all the same
}

TEST_F(FetchOnDemandTest, MovesThatNeedMoreRowsBringThem) {
    struct Case {
        const char* what;
        std::function<void(Query&)> move;
        int id;  // the current row afterwards
        int fetchedAtLeast;
    };
    const Case cases[] = {
        {"last", [](Query& q) { q.last(); }, 95, 95},
        {"recNo", [](Query& q) { q.setRecNo(42); }, 42, 42},
        {"moveBy", [](Query& q) { q.moveBy(30); }, 31, 31},
        {"locate", [](Query& q) { q.locate("nome", {plat::Value("n77")}); }, 77, 95},
        {"append",
         [](Query& q) {
             q.append();
             q.cancel();
         },
         95, 95},
    };
    for (const Case& c : cases) {
        Query q;
        openRows(q, 95);
        c.move(q);
        EXPECT_EQ(q.fieldByName("id").asInteger(), c.id) << c.what;
        EXPECT_GE(q.fetchedCount(), c.fetchedAtLeast) << c.what;
        EXPECT_EQ(q.recordCount(), 95) << c.what;
    }
}

TEST_F(FetchOnDemandTest, AnotherStatementFirstHandsThePendingRowsToTheirQuery) {
    Query q;
    openRows(q, 1000);
    ASSERT_FALSE(q.allFetched());
    log(1);  // runs on the same connection
    EXPECT_TRUE(q.allFetched());
    EXPECT_EQ(q.fetchedCount(), 1000);
    q.last();
    EXPECT_EQ(q.fieldByName("nome").asString(), "n1000");
    EXPECT_EQ(logged(), "1");

    // So does a second query that opens the same way.
    Query other;
    openRows(q, 1000);
    openRows(other, 500);
    EXPECT_TRUE(q.allFetched());
    EXPECT_FALSE(other.allFetched());
    EXPECT_EQ(other.recordCount(), 500);
}

TEST_F(FetchOnDemandTest, ClosingEarlyLeavesTheConnectionAndTheTransactionUsable) {
    for (bool inTransaction : {false, true}) {
        sql("truncate talda.f_log");
        if (inTransaction)
            database->startTransaction();
        log(1);
        Query q;
        q.sql().setText("select a.id from talda.f_rows a, generate_series(1, 5000)");
        q.setFetchSize(100);
        q.open();
        EXPECT_EQ(database->inTransaction(), inTransaction);
        q.close();  // does not wait for five million rows
        log(2);
        EXPECT_EQ(database->inTransaction(), inTransaction);
        if (inTransaction)
            database->commit();
        EXPECT_EQ(logged(), "1,2") << inTransaction;
    }
}

TEST_F(FetchOnDemandTest, AFailureAmongTheLaterRowsIsRaisedWhenTheyAreReached) {
    database->startTransaction();
    log(1);
    Query q;
    q.sql().setText("select 1 / (30 - i) as x from generate_series(1, 40) i");
    q.setFetchSize(10);
    q.open();
    EXPECT_THROW(
        {
            while (!q.eof())
                q.next();
        },
        plat::DbError);
    EXPECT_EQ(q.fetchedCount(), 20);  // the rows of the chunks before the failure stay
    EXPECT_TRUE(q.allFetched());
    log(2);  // the transaction goes on
    database->commit();
    EXPECT_EQ(logged(), "1,2");

    // A statement the server refuses outright fails at open.
    Query bad;
    bad.sql().setText("select nothing from talda.f_rows");
    bad.setFetchSize(10);
    EXPECT_THROW(bad.open(), plat::DbError);
    EXPECT_FALSE(bad.active());
    log(3);
    EXPECT_EQ(logged(), "1,2,3");
}

TEST_F(FetchOnDemandTest, AnUntypedTextParameterIsRetriedAsText) {
    Query q;
    q.sql().setText("select :nome as n from generate_series(1, 30)");
    q.paramByName("nome").setAsString("Ana");
    q.setFetchSize(10);
    q.open();
    EXPECT_EQ(q.fieldByName("n").asString(), "Ana");
    EXPECT_EQ(q.recordCount(), 30);
}

TEST_F(FetchOnDemandTest, LiveWritesBringTheRowsFirst) {
    plat::UpdateSql upd;
    upd.modifySql().setText("update talda.f_rows set nome = :nome where id = :old_id");
    Query q;
    q.setUpdateObject(&upd);
    q.setCachedUpdates(false);
    openRows(q, 300);
    q.setRecNo(5);
    q.edit();
    q.fieldByName("nome").setAsString("cinco");
    q.post();
    EXPECT_TRUE(q.allFetched());
    EXPECT_EQ(q.fieldByName("nome").asString(), "cinco");
    EXPECT_EQ(sql("select nome from talda.f_rows where id = 5"), "cinco");
    q.last();
    EXPECT_EQ(q.fieldByName("id").asInteger(), 300);
}
