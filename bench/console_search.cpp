// The collection console's search over a large database: 1,000,000
// receivable titles and 100,000 cheques generated over the demo, a days
// overdue search (1 to 30 days at the demo's reference date) returning about
// 20,000 rows for the demo user, from the key press to the filled grid with
// its footer, against psql running the same statement (its parameters
// written in as literals) with its output sent to /dev/null, in the same run.
// The bare query must also take under a second. console_search_large does
// the same at five times the volume.
#include <QApplication>
#include <cstdio>
#include <memory>

#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/ConsoleSearch.h"
#include "support/TestDatabase.h"

namespace {

std::unique_ptr<testsupport::TestDatabase> g_db;
std::unique_ptr<benchsupport::ConsoleSearch> g_console;
QString g_statement;  // the console's statement with its values written in
double g_bareMs = 0;

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>(testsupport::TestDatabase::Template::Demo);
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr, "generating 1,000,000 titles and 100,000 cheques over the demo...\n");
    testsupport::exec(c.get(), "select demo_cobranca.gerar_volume(1000000, 100000)");
    testsupport::exec(c.get(), "vacuum analyze");
}

void BM_ConsoleSearch(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state)
        state.SetIterationTime(g_console->search(rows) / 1e3);
    state.counters["rows"] = double(rows);
    g_statement = g_console->statement();
}

// psql's own timing of the statement, the rows written to /dev/null.
void BM_PsqlStatement(benchmark::State& state) {
    if (g_statement.isEmpty()) {
        state.SkipWithError("the console's statement is not known yet");
        return;
    }
    double best = 1e9;
    for (auto _ : state) {
        QString error;
        const double ms = benchsupport::psqlMilliseconds(g_db->name(), g_statement, error);
        if (ms < 0) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        best = std::min(best, ms);
        state.SetIterationTime(ms / 1e3);
    }
    g_bareMs = best;
}

BENCHMARK(BM_ConsoleSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlStatement)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::BenchApplication app(argc, argv);
    prepareDatabase();
    g_console = std::make_unique<benchsupport::ConsoleSearch>(g_db->name());
    int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_ConsoleSearch", "BM_PsqlStatement", 2.0,
          "console search, key press to filled grid, vs psql running the same statement"}});
    const bool fast = g_bareMs > 0 && g_bareMs < 1000;
    std::printf("TIME bare console statement in psql: %.1f ms (goal < 1000 ms) %s\n", g_bareMs,
                fast ? "OK" : "OVER");
    if (!fast)
        rc = 1;
    g_console.reset();
    g_db.reset();
    return rc;
}
