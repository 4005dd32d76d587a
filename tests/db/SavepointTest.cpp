// A mark inside the session's transaction: undoing what came after it keeps
// the transaction and what came before.
#include <gtest/gtest.h>

#include <stdexcept>

#include "db/Database.h"
#include "db/Query.h"
#include "db/Savepoint.h"
#include "support/TestDatabase.h"

namespace savepointtest {

using plat::Query;
using plat::Savepoint;

class SavepointTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("create table talda.t_mark (id int)");
    }
    void TearDown() override {
        if (database->inTransaction())
            database->rollback();
        DbTest::TearDown();
    }
    void insert(int id) {
        Query q;
        q.sql().setText("insert into talda.t_mark values (:id)");
        q.paramByName("id").setAsInteger(id);
        q.execSql();
    }
    // What the session sees.
    std::string ids() {
        Query q;
        q.sql().setText(
            "select coalesce(string_agg(id::text, ',' order by id), '-') from talda.t_mark");
        q.open();
        return q.field(0).asString().toStdString();
    }
};

TEST_F(SavepointTest, WorkAfterTheMarkIsUndoneOrKeptAndTheTransactionGoesOn) {
    const struct {
        const char* how;
        void (Savepoint::*end)();
        const char* seen;
    } cases[] = {
        {"rollback", &Savepoint::rollback, "1,3"},
        {"release", &Savepoint::release, "1,2,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        sql("delete from talda.t_mark");
        database->startTransaction();
        insert(1);
        Savepoint mark(*database);
        EXPECT_TRUE(mark.held());
        insert(2);  // a statement of the database's own does not take the mark away
        (mark.*c.end)();
        EXPECT_FALSE(mark.held());
        ASSERT_TRUE(database->inTransaction());
        insert(3);
        EXPECT_EQ(ids(), c.seen);
        database->commit();
        EXPECT_EQ(sql("select string_agg(id::text, ',' order by id) from talda.t_mark"), c.seen);
    }
}

TEST_F(SavepointTest, AMarkLeftByAnErrorUndoesItsWork) {
    database->startTransaction();
    insert(1);
    try {
        Savepoint mark(*database);
        insert(2);
        throw std::runtime_error("refused");
    } catch (const std::runtime_error&) {
    }
    ASSERT_TRUE(database->inTransaction());
    EXPECT_EQ(ids(), "1");
}

TEST_F(SavepointTest, OutsideATransactionNothingIsMarkedOrUndone) {
    Savepoint mark(*database);
    EXPECT_FALSE(mark.held());
    insert(1);
    mark.rollback();
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(sql("select count(*) from talda.t_mark"), "1");
}

TEST_F(SavepointTest, GoingBackToAnEarlierMarkGivesUpTheLaterOnes) {
    database->startTransaction();
    Savepoint outer(*database);
    insert(1);
    {
        Savepoint inner(*database);
        insert(2);
        outer.rollback();
        EXPECT_FALSE(inner.held());
        inner.rollback();  // gone with the outer one: nothing to undo, nothing broken
    }
    ASSERT_TRUE(database->inTransaction());
    insert(3);
    EXPECT_EQ(ids(), "3");
}

TEST_F(SavepointTest, AQueryStillBringingRowsKeepsThemWhenAMarkIsSet) {
    sql("insert into talda.t_mark select generate_series(1, 50)");
    database->startTransaction();
    Query q;
    q.sql().setText("select id from talda.t_mark order by id");
    q.setFetchSize(10);
    q.open();
    ASSERT_FALSE(q.allFetched());
    Savepoint mark(*database);
    insert(51);
    mark.rollback();
    EXPECT_EQ(q.recordCount(), 50);
    EXPECT_EQ(sql("select count(*) from talda.t_mark"), "50");
    EXPECT_TRUE(database->inTransaction());
}

}  // namespace savepointtest
