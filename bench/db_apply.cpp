// Writing back a cache of 10,000 modified rows through an update object,
// against one UPDATE ... FROM (VALUES ...) of the same rows, in the same run.
#include <memory>

#include "db/Database.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/TestDatabase.h"

namespace {

// The generate_series call in main writes the same 10,000 as a literal, so the two must change
// together. With equal counts, ids 1 to 10,000 in the VALUES list each match one table row.
constexpr int kRows = 10000;
std::unique_ptr<testsupport::TestDatabase> g_db;

// The statement is built once, ahead of the loop, so assembling the text costs no measured time.
// Tuple 7 reads (7,'Alterado 7',7.25), the same values BM_ApplyUpdates stores in row 7.
void BM_UpdateFromValues(benchmark::State& state) {
    testsupport::Conn conn = g_db->connect();
    std::string sql = "update bench_apply t set nome = v.nome, valor = v.valor from (values ";
    for (int i = 1; i <= kRows; ++i) {
        sql += (i > 1 ? ",(" : "(") + std::to_string(i) + ",'Alterado " + std::to_string(i) + "'," +
               std::to_string(i) + ".25)";
    }
    sql += ") v(id, nome, valor) where t.id = v.id";
    for (auto _ : state) {
        testsupport::exec(conn.get(), "begin");
        testsupport::exec(conn.get(), sql);
        // The rollback is untimed and puts the original rows back, so the next iteration changes
        // all of them again.
        state.PauseTiming();
        testsupport::exec(conn.get(), "rollback");
        state.ResumeTiming();
    }
}

void BM_ApplyUpdates(benchmark::State& state) {
    testsupport::Conn conn = g_db->connect();
    plat::Database database(QStringLiteral("Data_Base"));
    database.attach(conn.get());
    plat::UpdateSql upd;
    upd.modifySql().setText(
        "update bench_apply set nome = :NOME, valor = :VALOR where id = :OLD_ID");
    plat::Query q;
    q.sql().setText("select id, nome, valor from bench_apply order by id");
    q.setUpdateObject(&upd);
    for (auto _ : state) {
        // Fetching and editing the 10,000 rows happens with the clock stopped; only applyUpdates
        // is measured.
        state.PauseTiming();
        q.open();
        for (; !q.eof(); q.next()) {
            q.edit();
            q.fieldByName("nome").setAsString(
                QStringLiteral("Alterado %1").arg(q.fieldByName("id").asInteger()));
            q.fieldByName("valor").setAsCurrency(
                plat::Currency::fromInt(q.fieldByName("id").asInteger()) +
                *plat::Currency::parse("0.25"));
            q.post();
        }
        // The transaction must be open before applyUpdates, so that the rollback below can undo
        // its writes and the next open reads the "Cliente" rows again.
        database.startTransaction();
        state.ResumeTiming();
        q.applyUpdates();
        state.PauseTiming();
        database.rollback();
        q.close();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_UpdateFromValues)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ApplyUpdates)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    g_db = benchsupport::newDatabase([](PGconn* c) {
        testsupport::exec(
            c,
            "create table bench_apply (id numeric(10) primary key, nome varchar(60), valor "
            "numeric(14,2));"
            "insert into bench_apply select i, 'Cliente ' || i, i from generate_series(1, 10000) i;"
            "analyze bench_apply;");
    });
    const int rc =
        benchsupport::runWithGoals(argc, argv,
                                   {{"BM_ApplyUpdates", "BM_UpdateFromValues", 20.0,
                                     "apply 10,000 modified rows vs one UPDATE FROM VALUES"}});
    // The database goes while main is still running, not during static destruction. The
    // benchmarks' connections are locals and have closed by now.
    g_db.reset();
    return rc;
}
