#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "core/Error.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

using plat::Query;
using plat::Value;

namespace {

class QueryTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("create table talda.q_test (id numeric(10) primary key, nome varchar(40), "
            "valor numeric(14,2), data timestamp(0), foto bytea, obs varchar(100))");
        sql("insert into talda.q_test values "
            "(1, 'Ana', 10.50, '2024-01-31 08:30:00', '\\x0001ff', null),"
            "(2, 'bruno', 1234567.89, '2024-02-29 00:00:00', null, 'x'),"
            "(3, 'Bruna', 0.01, null, null, null)");
    }
};

}  // namespace

TEST_F(QueryTest, BindsRepeatedNamesOnceAndLeavesLiteralsAndCastsAlone) {
    Query q;
    q.sql().add("select :EMPRESA + 1 as a, 'it''s' as b, '5'::numeric as c,");
    q.sql().add("       :empresa as d");
    ASSERT_EQ(q.params().count(), 1);
    q.paramByName("Empresa").setAsInteger(41);
    q.open();
    EXPECT_EQ(q.fieldByName("A").asInteger(), 42);
    EXPECT_EQ(q.fieldByName("b").asString(), "it's");
    EXPECT_EQ(q.fieldByName("C").asInteger(), 5);
    EXPECT_EQ(q.fieldByName("D").asInteger(), 41);
}

TEST_F(QueryTest, FieldsAreFoundByNameInAnyCaseAndReadAsTheirType) {
    Query q;
    q.sql().setText(
        "select id, nome, valor, data, foto, obs, 1 as NO_INSERT from talda.q_test order by id");
    q.open();
    EXPECT_EQ(q.fieldByName("NO_INSERT").fieldName(), "no_insert");
    EXPECT_EQ(q.fieldByName("ID").dataType(), plat::FieldType::Integer);
    EXPECT_EQ(q.fieldByName("valor").dataType(), plat::FieldType::Float);
    EXPECT_EQ(q.fieldByName("Data").dataType(), plat::FieldType::DateTime);
    EXPECT_EQ(q.fieldByName("nome").size(), 40);
    EXPECT_EQ(q.fieldByName("valor").asCurrency(), *plat::Currency::parse("10.5"));
    EXPECT_EQ(q.fieldByName("valor").asString(), "10,5");
    EXPECT_EQ(q.fieldByName("data").asDateTime(),
              plat::makeDateTime(QDate(2024, 1, 31), QTime(8, 30)));
    EXPECT_EQ(q.fieldByName("data").asString(), "31/01/2024 08:30:00");
    EXPECT_EQ(q.fieldByName("foto").asBytes(), QByteArray("\x00\x01\xff", 3));
    EXPECT_TRUE(q.fieldByName("obs").isNull());
    EXPECT_EQ(q.fieldByName("obs").asString(), "");
    EXPECT_EQ(q.fieldByName("obs").asInteger(), 0);
    q.next();
    EXPECT_EQ(q.fieldByName("valor").asCurrency().toPlainString(), "1234567.89");
    EXPECT_EQ(q.field(3).asString(), "29/02/2024");
    EXPECT_THROW(q.fieldByName("missing"), plat::Error);
}

TEST_F(QueryTest, ParametersBindTypedValuesAndEmptyTextAsNull) {
    Query ins;
    ins.sql().add("insert into talda.q_test (id, nome, valor, data, foto, obs)");
    ins.sql().add("values (:id, :nome, :valor, :data, :foto, :obs)");
    ins.paramByName("id").setAsInteger(10);
    ins.paramByName("nome").setAsString("Zé");
    ins.paramByName("valor").setAsCurrency(*plat::Currency::parse("99.99"));
    ins.paramByName("data").setAsDateTime(
        plat::makeDateTime(QDate(2025, 12, 1), QTime(23, 59, 58)));
    ins.paramByName("foto").setAsBytes(QByteArray("\x00zz", 3));
    ins.paramByName("obs").setAsString("");
    EXPECT_EQ(ins.execSql(), 1);
    EXPECT_EQ(sql("select nome || '|' || valor || '|' || to_char(data, 'DD/MM/YYYY HH24:MI:SS') || "
                  "'|' || "
                  "encode(foto, 'hex') || '|' || (obs is null) from talda.q_test where id = 10"),
              "Zé|99.99|01/12/2025 23:59:58|007a7a|true");

    // Null parameters of a known type bind as typed Nulls.
    ins.paramByName("id").setAsInteger(11);
    ins.paramByName("valor").clear();
    ins.paramByName("data").clear();
    ins.paramByName("foto").clear();
    EXPECT_EQ(ins.execSql(), 1);
    EXPECT_EQ(
        sql("select count(*) from talda.q_test where id = 11 and valor is null and data is null"),
        "1");
}

TEST_F(QueryTest, TextParametersTheServerCannotPlaceAreSentAsText) {
    Query q;
    q.sql().setText("select :t is null as vazio, :t as t");
    q.paramByName("t").setAsString("abc");
    q.open();
    EXPECT_EQ(q.fieldByName("vazio").asBoolean(), false);
    EXPECT_EQ(q.fieldByName("t").asString(), "abc");
}

TEST_F(QueryTest, ChangingTheSqlClosesAndKeepsValuesOfParametersThatRemain) {
    Query q;
    q.sql().setText("select id from talda.q_test where id >= :lo and nome <> :nome order by id");
    q.paramByName("lo").setAsInteger(2);
    q.paramByName("nome").setAsString("x");
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    q.sql().setLine(0, "select id from talda.q_test where id >= :LO order by id");
    EXPECT_FALSE(q.active());
    ASSERT_EQ(q.params().count(), 1);
    EXPECT_EQ(q.paramByName("lo").asInteger(), 2);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(QueryTest, NavigatesWithEofBofBookmarksAndLocate) {
    Query q;
    q.sql().setText("select id, nome, valor, data from talda.q_test order by id");
    q.open();
    std::vector<int64_t> ids;
    for (q.first(); !q.eof(); q.next())
        ids.push_back(q.fieldByName("id").asInteger());
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(q.recNo(), 3);
    q.prior();
    EXPECT_EQ(q.recNo(), 2);
    const plat::Bookmark mark = q.bookmark();
    q.first();
    EXPECT_TRUE(q.bof());
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 1);
    q.gotoBookmark(mark);
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.moveBy(-5), -2);
    EXPECT_TRUE(q.bof());

    const plat::LocateOptions ci{.caseInsensitive = true, .partialKey = false};
    const plat::LocateOptions partial{.caseInsensitive = true, .partialKey = true};
    EXPECT_TRUE(q.locate("nome", {Value("BRUNO")}, ci));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);
    EXPECT_FALSE(q.locate("nome", {Value("BRUNO")}));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);  // a failed locate does not move
    EXPECT_TRUE(q.locate("NOME;valor", {Value("bru"), Value(0.01)}, partial));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 3);
    EXPECT_TRUE(q.locate("valor", {Value("1234567,89")}));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);
    EXPECT_TRUE(q.locate("data", {Value()}));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 3);
    EXPECT_TRUE(q.locate("data", {Value(QDate(2024, 2, 29))}));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);
}

TEST_F(QueryTest, EmptyResultHasNoCurrentRow) {
    Query q;
    q.sql().setText("select id, nome from talda.q_test where 1 = 0");
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 0);
    EXPECT_TRUE(q.fieldByName("nome").isNull());
    EXPECT_TRUE(q.bookmark().isNull());
}

TEST_F(QueryTest, ErrorsCarryTheServerTextAndTheStatementsFirstLine) {
    Query q;
    q.setName("Q_Broken");
    q.sql().add("");
    q.sql().add("select no_such_column");
    q.sql().add("  from talda.q_test");
    try {
        q.open();
        FAIL() << "no error";
    } catch (const plat::DbError& e) {
        EXPECT_EQ(e.sqlState(), "42703");
        EXPECT_TRUE(e.serverMessage().contains("no_such_column"));
        EXPECT_TRUE(e.message().endsWith("SQL: select no_such_column"))
            << e.message().toStdString();
    }
    EXPECT_FALSE(q.active());

    Query upd;
    upd.sql().setText("update talda.q_test set nome = nome");
    EXPECT_THROW(upd.open(), plat::DbError);
    EXPECT_EQ(upd.execSql(), 3);
}

TEST_F(QueryTest, AReadOnlyStatementCannotChangeAnything) {
    sql("create function talda.apaga() returns int language sql as 'delete from talda.q_test "
        "returning 1'");
    Query q;
    q.setReadOnlyStatement(true);
    for (const char* text : {"select * from talda.q_test where id > 0; delete from talda.q_test",
                             "select * from talda.q_test where id = (select talda.apaga())",
                             "select nextval('talda.sq_session_key')"}) {
        q.sql().setText(text);
        EXPECT_THROW(q.open(), plat::DbError) << text;
    }
    EXPECT_EQ(sql("select count(*) from talda.q_test"), "3");

    // Inside a caller's transaction: the rows come, the transaction stays writable.
    database->startTransaction();
    q.sql().setText("select id from talda.q_test where nome like :n order by id");
    q.paramByName("n").setAsString("B%");
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    Query write;
    write.sql().setText("update talda.q_test set obs = 'y' where id = 1");
    EXPECT_EQ(write.execSql(), 1);
    database->commit();
    EXPECT_EQ(sql("select obs from talda.q_test where id = 1"), "y");
}
