// The collection console's search at five times console_search's volume:
// 5,000,000 receivable titles and 500,000 cheques generated over the demo,
// once, into a database of their own that stays in the project's cluster
// between runs (rebuilt only when the demo template changed); its setup
// time is printed apart. The days-overdue search (1 to 30 days at the demo's
// reference date) returns about 110,000 rows for the demo user.
//
// Goals, all in the same run on the same data:
// - the console's whole search (key press to the filled, painted grid)
//   within 1.2x of psql running the console's own statement;
// - that statement, run by psql, within 0.85x of the statement as it was
//   when the server worked out the running balance and the due-date range
//   with window functions (a second sort of the whole result).
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/ConsoleSearch.h"
#include "support/TestDatabase.h"

namespace {

const std::string kDatabase = "cobranca_bench_console_5m";

std::unique_ptr<benchsupport::ConsoleSearch> g_console;
QString g_statement;  // the console's statement with its values written in
QString g_before;     // the same search as the statement was before

std::string quoted(PGconn* c, const std::string& text, bool identifier) {
    char* q = identifier ? PQescapeIdentifier(c, text.c_str(), text.size())
                         : PQescapeLiteral(c, text.c_str(), text.size());
    std::string out(q);
    PQfreemem(q);
    return out;
}

// What the kept database was made from: the volume and the demo template's
// hash as scripts/db keeps it.
std::string signature() {
    QFile f(qEnvironmentVariable("PGHOST") + QStringLiteral("/template_demo.hash"));
    const QByteArray hash = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    return "5000000 titles, 500000 cheques over the demo " + hash.toStdString();
}

// The kept database, made when missing or made from something else. A
// generation cut short leaves no signature, so the next run starts again.
void prepareDatabase() {
    const auto started = std::chrono::steady_clock::now();
    testsupport::Conn admin = testsupport::connectTo("postgres");
    PGconn* a = admin.get();
    const std::string db = quoted(a, kDatabase, true);
    const std::string made = testsupport::exec(
        a, "select shobj_description(oid, 'pg_database') from pg_database where datname = " +
               quoted(a, kDatabase, false));
    const bool kept = made == signature();
    if (!kept) {
        std::fprintf(stderr, "generating 5,000,000 titles and 500,000 cheques into %s...\n",
                     kDatabase.c_str());
        testsupport::exec(a, "drop database if exists " + db + " with (force)");
        testsupport::exec(
            a, "create database " + db + " template " +
                   quoted(a, qEnvironmentVariable("COBRANCA_TEMPLATE_DB").toStdString() + "_demo",
                          true));
        testsupport::Conn c = testsupport::connectTo(kDatabase);
        testsupport::exec(c.get(), "select public.cobranca_configure_database()");
        testsupport::exec(c.get(), "select demo_cobranca.gerar_volume(5000000, 500000)");
        testsupport::exec(c.get(), "vacuum analyze");
        testsupport::exec(a, "comment on database " + db + " is " + quoted(a, signature(), false));
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string size = testsupport::exec(
        a, "select pg_size_pretty(pg_database_size(" + quoted(a, kDatabase, false) + "))");
    std::printf("TIME setup of the 5M-title database: %.1f s (%s; %s on disk)\n", s,
                kept ? "kept from an earlier run" : "generated now", size.c_str());
    std::fflush(stdout);
}

// Replaces `what` in the statement, which must hold it exactly once.
void replaceOnce(QString& text, const QString& what, const QString& with) {
    if (text.count(what) != 1)
        throw std::runtime_error("the console's statement changed: " + what.toStdString());
    text.replace(what, with);
}

// The statement as it was: the balance and the due-date range by window
// functions, ordered without the tiebreakers.
QString statementBefore(QString text) {
    replaceOnce(text, QStringLiteral("CAST(NULL AS timestamp) MENOR_DATA_VENCIMENTO"),
                QStringLiteral("MIN(TMP.DATA_VENCIMENTO) OVER () MENOR_DATA_VENCIMENTO"));
    replaceOnce(text, QStringLiteral("CAST(NULL AS timestamp) MAIOR_DATA_VENCIMENTO"),
                QStringLiteral("MAX(TMP.DATA_VENCIMENTO) OVER () MAIOR_DATA_VENCIMENTO"));
    replaceOnce(text, QStringLiteral("CAST(NULL AS numeric) SALDO"),
                QStringLiteral("SUM(TMP.SALDO_DEVEDOR) OVER (PARTITION BY TMP.RAZAO_SOCIAL_CLIENTE "
                               "ORDER BY TMP.RAZAO_SOCIAL_REPRESENTANTE, TMP.DATA_VENCIMENTO "
                               "ROWS UNBOUNDED PRECEDING) SALDO"));
    static const QRegularExpression order(QStringLiteral(
        "(TMP\\.DATA_VENCIMENTO),\\s*TMP\\.ESPECIE, TMP\\.SEQUENCIAL_TITULO_RECEBER, "
        "TMP\\.SEQUENCIAL_CHEQUE_PRE\\s*$"));
    if (!text.contains(order))
        throw std::runtime_error("the console's statement changed: its order");
    text.replace(order, QStringLiteral("\\1"));
    return text;
}

void BM_ConsoleSearch(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state)
        state.SetIterationTime(g_console->search(rows) / 1e3);
    state.counters["rows"] = double(rows);
}

void psql(benchmark::State& state, const QString& statement) {
    for (auto _ : state) {
        QString error;
        const double ms = benchsupport::psqlMilliseconds(kDatabase, statement, error);
        if (ms < 0) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.SetIterationTime(ms / 1e3);
    }
}

void BM_PsqlStatement(benchmark::State& state) {
    psql(state, g_statement);
}

void BM_PsqlStatementBefore(benchmark::State& state) {
    psql(state, g_before);
}

BENCHMARK(BM_ConsoleSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PsqlStatement)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PsqlStatementBefore)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::BenchApplication app(argc, argv);
    prepareDatabase();
    g_console = std::make_unique<benchsupport::ConsoleSearch>(kDatabase);
    // One search of each kind first: the measured ones find the same pages cached.
    int rows = 0;
    g_console->search(rows);
    g_statement = g_console->statement();
    g_before = statementBefore(g_statement);
    QString error;
    for (const QString* s : {&g_statement, &g_before}) {
        if (benchsupport::psqlMilliseconds(kDatabase, *s, error) < 0) {
            std::fprintf(stderr, "psql: %s\n", qPrintable(error));
            return 1;
        }
    }
    std::printf("TIME rows of the 1-30 days search: %d\n", rows);
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_ConsoleSearch", "BM_PsqlStatement", 1.2,
          "5M titles: console search, key press to filled grid, vs psql running its statement"},
         {"BM_PsqlStatement", "BM_PsqlStatementBefore", 0.85,
          "5M titles: the search's statement vs the statement with the window passes, both in "
          "psql"}});
    g_console.reset();
    return rc;
}
