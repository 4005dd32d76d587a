#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "core/Error.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/StoredProc.h"
#include "db/UpdateSql.h"
#include "support/TestDatabase.h"
#include "ui/DataLink.h"

using plat::DataSet;
using plat::Query;
using plat::UpdateSql;
using plat::Value;

namespace {

// A small client table edited through an update object, the way screens do.
class DataSetEditTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("create table talda.cli (id numeric(10) primary key, nome varchar(40) not null, "
            "limite numeric(14,2), cadastro timestamp(0), foto bytea)");
        sql("insert into talda.cli values (1, 'Ana', 100.00, '2024-01-02', null), "
            "(2, 'Beto', 200.00, null, null), (3, 'Caio', null, null, null)");
        upd.insertSql().setText(
            "insert into talda.cli (id, nome, limite, cadastro, foto) values (:ID, :NOME, :LIMITE, "
            ":CADASTRO, :FOTO)");
        upd.modifySql().setText(
            "update talda.cli set id = :ID, nome = :NOME, limite = :LIMITE, cadastro = :CADASTRO, "
            "foto = :FOTO "
            "where id = :OLD_ID");
        upd.deleteSql().setText("delete from talda.cli where id = :OLD_ID");
        q.setName("Q_Cli");
        q.sql().setText("select id, nome, limite, cadastro, foto from talda.cli order by id");
        q.setUpdateObject(&upd);
        q.open();
    }

    std::string table() {
        return sql(
            "select string_agg(id || ':' || nome || ':' || coalesce(limite::text, '-'), ' ' order "
            "by id) "
            "from talda.cli");
    }

    UpdateSql upd;
    Query q;
};

}  // namespace

TEST_F(DataSetEditTest, EditedRowsApplyInTheCallersTransaction) {
    q.edit();
    q.fieldByName("nome").setAsString("Ana Maria");
    q.post();
    q.next();
    q.edit();
    q.fieldByName("limite").setAsString("250,5");
    q.post();
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(q.fieldByName("limite").oldValue().toCurrency(), plat::Currency::fromInt(200));

    database->startTransaction();
    q.applyUpdates();
    EXPECT_EQ(testsupport::exec(testDb->connect().get(), "select nome from talda.cli where id = 1"),
              "Ana");
    database->commit();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(table(), "1:Ana Maria:100.00 2:Beto:250.50 3:Caio:-");
}

TEST_F(DataSetEditTest, AModifyThatMissesItsRowFailsAndUndoesTheWholeApply) {
    q.edit();
    q.fieldByName("nome").setAsString("Ana Maria");
    q.post();
    q.last();
    q.edit();
    q.fieldByName("nome").setAsString("Caio Lima");
    q.post();
    sql("delete from talda.cli where id = 3");  // someone else removed it

    database->startTransaction();
    try {
        q.applyUpdates();
        FAIL() << "no error";
    } catch (const plat::DbError& e) {
        EXPECT_EQ(e.serverMessage(), "Update failed");
    }
    database->rollback();
    EXPECT_EQ(table(), "1:Ana:100.00 2:Beto:200.00");
    EXPECT_TRUE(q.updatesPending());
    q.first();
    EXPECT_EQ(q.fieldByName("nome").asString(), "Ana Maria");
}

TEST_F(DataSetEditTest, ApplyOutsideATransactionIsAllOrNothing) {
    q.append();
    q.fieldByName("id").setAsInteger(4);
    q.fieldByName("nome").setAsString("Duda");
    q.post();
    q.append();
    q.fieldByName("id").setAsInteger(1);  // duplicate key
    q.fieldByName("nome").setAsString("Outra");
    q.post();
    EXPECT_THROW(q.applyUpdates(), plat::DbError);
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(table(), "1:Ana:100.00 2:Beto:200.00 3:Caio:-");
}

TEST_F(DataSetEditTest, CancelUpdatesRestoresValuesAndDropsAppendedRows) {
    q.edit();
    q.fieldByName("nome").setAsString("Ana Maria");
    q.post();
    q.append();
    q.fieldByName("id").setAsInteger(9);
    q.fieldByName("nome").setAsString("Nova");
    q.post();
    q.first();
    q.next();
    q.remove();
    EXPECT_EQ(q.recordCount(), 3);
    q.cancelUpdates();
    EXPECT_FALSE(q.updatesPending());
    std::vector<QString> names;
    for (q.first(); !q.eof(); q.next())
        names.push_back(q.fieldByName("nome").asString());
    EXPECT_EQ(names, (std::vector<QString>{"Ana", "Beto", "Caio"}));
}

TEST_F(DataSetEditTest, InsertsAndDeletesApplyAndTheCacheClears) {
    q.last();
    q.remove();
    q.append();
    q.fieldByName("id").setAsInteger(5);
    q.fieldByName("nome").setAsString("Eva");
    q.fieldByName("cadastro").setAsString("31/12/2024");
    q.fieldByName("foto").setAsBytes(QByteArray("\x01\x02", 2));
    EXPECT_TRUE(q.fieldByName("foto").blobModified());
    EXPECT_FALSE(q.fieldByName("limite").blobModified());
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(table(), "1:Ana:100.00 2:Beto:200.00 5:Eva:-");
    EXPECT_EQ(sql("select to_char(cadastro, 'DD/MM/YYYY') || encode(foto, 'hex') from talda.cli "
                  "where id = 5"),
              "31/12/20240102");
}

TEST_F(DataSetEditTest, StatesEventsAndRequiredFields) {
    std::vector<std::string> log;
    auto record = [&](const char* what) { return [&log, what](DataSet&) { log.push_back(what); }; };
    q.onNewRecord = [&](DataSet& ds) {
        log.push_back("new");
        ds.fieldByName("limite").setAsInteger(50);
    };
    q.afterInsert = record("afterInsert");
    q.beforePost = record("beforePost");
    q.afterPost = record("afterPost");
    q.afterScroll = record("afterScroll");
    q.fieldByName("nome").setRequired(true);

    q.append();
    EXPECT_EQ(q.state(), DataSet::State::Insert);
    EXPECT_EQ(q.fieldByName("limite").asInteger(), 50);
    q.fieldByName("id").setAsInteger(7);
    EXPECT_THROW(q.post(), plat::Error);  // nome is required
    EXPECT_EQ(q.state(), DataSet::State::Insert);
    q.fieldByName("nome").setAsString("Gil");
    q.first();  // moving away posts the insert
    EXPECT_EQ(q.state(), DataSet::State::Browse);
    EXPECT_EQ(log, (std::vector<std::string>{"new", "afterInsert", "afterScroll", "beforePost",
                                             "beforePost", "afterPost", "afterScroll"}));

    // An insert left untouched vanishes when the cursor moves on.
    q.append();
    EXPECT_FALSE(q.modified());
    q.first();
    EXPECT_EQ(q.recordCount(), 4);

    // A handler saved, cleared and put back runs again.
    log.clear();
    const DataSet::Event saved = q.afterScroll;
    q.afterScroll = nullptr;
    q.next();
    EXPECT_TRUE(log.empty());
    q.afterScroll = saved;
    q.next();
    EXPECT_EQ(log, (std::vector<std::string>{"afterScroll"}));

    EXPECT_THROW(q.fieldByName("nome").setAsString("x"), plat::Error);  // not editing
}

TEST_F(DataSetEditTest, EditOfAnEmptyDatasetInsertsAndEmptyTextIsNull) {
    Query e;
    e.sql().setText("select id, nome, limite from talda.cli where 1 = 0");
    e.open();
    e.edit();
    EXPECT_EQ(e.state(), DataSet::State::Insert);
    e.fieldByName("nome").setAsString("");
    EXPECT_TRUE(e.fieldByName("nome").isNull());
    e.fieldByName("limite").setAsString("1234,56");
    EXPECT_EQ(e.fieldByName("limite").asCurrency().toPlainString(), "1234.56");
    EXPECT_THROW(e.fieldByName("limite").setAsString("1.234,56"), plat::ConvertError);
    EXPECT_THROW(e.fieldByName("id").setAsString("abc"), plat::ConvertError);
}

TEST_F(DataSetEditTest, ALocalDatasetWithCommentOnlyStatementsTouchesNoTable) {
    Query criteria;
    criteria.sql().setText(
        "select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, rpad(' ',40) "
        "valor1, "
        "rpad(' ',40) valor2 from dual where 1 = 0");
    UpdateSql local;
    local.insertSql().setText("/* linhas so na memoria */");
    local.modifySql().setText("-- nada\n/* nada */");
    local.deleteSql().setText("/* nada */");
    criteria.setUpdateObject(&local);
    criteria.open();
    for (const char* campo : {"NOME", "LIMITE"}) {
        criteria.append();
        criteria.fieldByName("campo").setAsString(campo);
        criteria.fieldByName("operador").setAsString("IGUAL");
        criteria.post();
    }
    database->startTransaction();
    criteria.applyUpdates();
    criteria.commitUpdates();
    database->commit();
    EXPECT_EQ(criteria.recordCount(), 2);
    criteria.first();
    EXPECT_EQ(criteria.fieldByName("CAMPO").asString(), "NOME");
}

TEST_F(DataSetEditTest, ReplacingTheModifyStatementRefreshesARowWithoutWriting) {
    const QStringList kept = upd.modifySql().lines();
    upd.modifySql().setText("/* refresh only */");
    q.edit();
    q.fieldByName("nome").setAsString("Valor vindo de outra consulta");
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    upd.modifySql().setLines(kept);
    EXPECT_EQ(q.fieldByName("nome").asString(), "Valor vindo de outra consulta");
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(table(), "1:Ana:100.00 2:Beto:200.00 3:Caio:-");
}

TEST_F(DataSetEditTest, WithoutTheCacheEachPostIsWrittenAtOnceWithoutACommit) {
    q.setCachedUpdates(false);
    database->startTransaction();
    q.edit();
    q.fieldByName("nome").setAsString("Ana Live");
    q.post();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(testsupport::exec(testDb->connect().get(), "select nome from talda.cli where id = 1"),
              "Ana");
    q.next();
    q.remove();
    EXPECT_TRUE(database->inTransaction());
    database->rollback();
    EXPECT_EQ(table(), "1:Ana:100.00 2:Beto:200.00 3:Caio:-");

    // A refused write keeps the row being edited.
    q.first();
    q.edit();
    q.fieldByName("id").setAsInteger(3);
    EXPECT_THROW(q.post(), plat::DbError);
    EXPECT_EQ(q.state(), DataSet::State::Edit);
    q.cancel();
    EXPECT_EQ(q.fieldByName("id").asInteger(), 1);
}

TEST_F(DataSetEditTest, UpdateErrorHandlerCanAbortSilentlyAndKeepTheChange) {
    int calls = 0;
    q.onUpdateError = [&](DataSet&, const plat::DbError& e, DataSet::UpdateKind kind,
                          DataSet::UpdateAction& action) {
        ++calls;
        EXPECT_EQ(e.sqlState(), "23505");
        EXPECT_EQ(kind, DataSet::UpdateKind::Modify);
        action = DataSet::UpdateAction::Abort;
    };
    q.edit();
    q.fieldByName("id").setAsInteger(2);
    q.post();
    EXPECT_THROW(q.applyUpdates(), plat::SilentAbort);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(DataSetEditTest, ADetailFollowsItsMaster) {
    sql("create table talda.cli_tel (id_cli numeric(10), numero varchar(20))");
    sql("insert into talda.cli_tel values (1, '1111'), (1, '1112'), (2, '2222')");
    plat::DataSource source(&q);
    Query detail;
    detail.sql().setText("select numero from talda.cli_tel where id_cli = :ID order by numero");
    detail.setMasterSource(&source);
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    q.next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.fieldByName("numero").asString(), "2222");
    q.next();
    EXPECT_TRUE(detail.isEmpty());
    q.close();
    EXPECT_FALSE(detail.active());
}

// Forms destroy their data sources before the child controls and detail
// queries that listen to them; those must let go instead of calling back.
TEST_F(DataSetEditTest, ListenersOutliveTheirDataSource) {
    Query detail;
    detail.sql().setText("select 1 as um");
    plat::DataLink link([](plat::DataEvent, plat::Field*) {});
    {
        plat::DataSource source(&q);
        detail.setMasterSource(&source);
        link.setDataSource(&source);
    }
    EXPECT_EQ(detail.masterSource(), nullptr);
    EXPECT_EQ(link.dataSource(), nullptr);
    EXPECT_EQ(link.field(), nullptr);
    detail.setMasterSource(nullptr);
    link.setDataSource(nullptr);
}

TEST_F(DataSetEditTest, StoredProceduresReturnTheirOutputParameters) {
    sql("create procedure talda.atualiza(p_codigo numeric, inout p_atualizou numeric, inout "
        "p_empresa numeric) "
        "language plpgsql as $$ begin p_atualizou := p_codigo * 2; p_empresa := "
        "coalesce(p_empresa, 0) + 1; end $$");
    sql("create schema pkg_x; create function pkg_x.dobro(p numeric) returns numeric language sql "
        "as 'select p * 2'");
    plat::StoredProc sp;
    sp.setStoredProcName("TALDA.ATUALIZA");
    sp.paramByName("P_CODIGO").setAsInteger(21);
    sp.paramByName("p_atualizou").setAsInteger(0);
    sp.paramByName("P_EMPRESA").setAsInteger(7);
    sp.execProc();
    EXPECT_EQ(sp.paramByName("P_ATUALIZOU").asInteger(), 42);
    EXPECT_EQ(sp.paramByName("P_EMPRESA").asInteger(), 8);

    plat::StoredProc fn;
    fn.setStoredProcName("TALDA_FIN.PKG_X.DOBRO");
    fn.paramByName("p").setAsFloat(1.25);
    fn.execProc();
    EXPECT_EQ(fn.paramByName("Result").asCurrency().toPlainString(), "2.5");
    plat::StoredProc missing;
    missing.setStoredProcName("talda.nao_existe");
    EXPECT_THROW(missing.execProc(), plat::Error);
}

TEST_F(DataSetEditTest, WorkTablesAreTemporaryTablesOfTheConnection) {
    Query make;
    make.sql().setText(
        "create temporary table tmp_selecionados (id numeric(10), marcado numeric(1))");
    make.execSql();
    Query fill;
    fill.sql().setText("insert into tmp_selecionados values (:id, 1)");
    for (int id : {1, 3}) {
        fill.paramByName("id").setAsInteger(id);
        fill.execSql();
    }
    Query read;
    read.sql().setText(
        "select c.nome from talda.cli c join tmp_selecionados s on s.id = c.id order by c.id");
    read.open();
    EXPECT_EQ(read.recordCount(), 2);
    testsupport::Conn other = testDb->connect();
    EXPECT_EQ(testsupport::exec(other.get(), "select to_regclass('tmp_selecionados') is null"),
              "t");
}
