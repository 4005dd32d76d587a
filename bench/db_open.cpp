// Opening a large result: plat::Query::open of 100,000 rows x 10 columns,
// against psql copying the same rows to /dev/null, in the same run.

#include <cstdlib>
#include <memory>

#include "db/Database.h"
#include "db/Query.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

// Both sides use this one text, so psql and the query read exactly the same rows and columns.
constexpr const char* kSelect = "select * from bench_rows";
std::unique_ptr<testsupport::TestDatabase> g_db;

// Every value is computed from i, so each run gets the same table. Row 10, for instance, has
// codigo 10, valor 13.70, situacao 3 and a null observacao, as every tenth row does.
void createRows(PGconn* c) {
    testsupport::exec(c, R"(
        create table bench_rows as
        select i as id,
               'Cliente ' || i as nome,
               (i % 5000)::numeric(12,0) as codigo,
               round((i * 1.37)::numeric, 2)::numeric(14,2) as valor,
               timestamp '2024-01-01' + (i % 900) * interval '1 day' as vencimento,
               md5(i::text) as chave,
               (i % 7)::int as situacao,
               'Rua ' || (i % 300) || ', ' || i as endereco,
               round((i * 0.013)::numeric, 4) as taxa,
               case when i % 10 = 0 then null else 'obs ' || i end as observacao
          from generate_series(1, 100000) i;
        analyze bench_rows;)");
}

void BM_PsqlCopy(benchmark::State& state) {
    const std::string copy = std::string("copy (") + kSelect + ") to stdout";
    benchsupport::runPsqlToDevNull(state, g_db->name(), copy);
}

// The select as a query over a connection of its own, lent as "Data_Base".
struct RowsQuery {
    // The order of the members matters: they are destroyed in reverse, so the query goes first,
    // then the database, and last the connection the database was lent.
    testsupport::Conn conn = g_db->connect();
    plat::Database database{QStringLiteral("Data_Base")};
    plat::Query q;

    RowsQuery() {
        database.attach(conn.get());
        q.sql().add(QString::fromLatin1(kSelect));
    }
};

void BM_QueryOpen(benchmark::State& state) {
    RowsQuery rows;
    plat::Query& q = rows.q;
    for (auto _ : state) {
        // Opening, counting and closing are all inside the measured time, so releasing the 100,000
        // rows counts too.
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
        q.close();
    }
}

// The same, then every field of every row read as text (informative).
void BM_QueryOpenAndReadAll(benchmark::State& state) {
    RowsQuery rows;
    plat::Query& q = rows.q;
    for (auto _ : state) {
        q.open();
        // Summing the text lengths gives each conversion a result that is used; without it the
        // compiler could drop work whose outcome nobody reads.
        size_t chars = 0;
        for (; !q.eof(); q.next()) {
            for (int i = 0; i < q.fieldCount(); ++i)
                chars += size_t(q.field(i).asString().size());
        }
        benchmark::DoNotOptimize(chars);
        q.close();
    }
}

// Wall time is reported because psql and the server work in other processes, whose effort this
// process's CPU time would not show.
BENCHMARK(BM_PsqlCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QueryOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QueryOpenAndReadAll)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    g_db = benchsupport::newDatabase(createRows);
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_QueryOpen", "BM_PsqlCopy", 3.0, "open 100,000 rows x 10 columns vs psql copy"}});
    g_db.reset();
    return rc;
}
