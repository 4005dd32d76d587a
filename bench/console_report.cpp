// The console's analytic report over a large database: 1,000,000 receivable
// titles and 100,000 cheques generated over the demo, the days overdue
// search (1 to 30 days at the demo's reference date) of the demo user.
//
// Goals, each against a baseline measured in the same run:
// * the report's statement, with the values the console's print gave it,
//   opens through the dataset within 2x of psql running it (its own timing,
//   the rows written to /dev/null);
// * preparing every page is linear: the first 20,000 rows of that statement
//   within 12x of its first 2,000 rows.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>

#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "console/U_Relatorio_Acompanhamento_Operacional.h"
#include "db/SqlParser.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_Tipos_Relatorio.h"
#include "module/Library.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/ConsoleSearch.h"
#include "support/DemoData.h"
#include "support/Psql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace {

std::unique_ptr<testsupport::TestDatabase> g_db;
testsupport::Conn g_session;
console::TF_Consulta_Acompanhamento_Operacional* g_console = nullptr;
// The report's statement as the console's print left it, and its values.
QString g_text;
std::map<QString, plat::Value> g_values;
int g_rows = 0;

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>();
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr,
                 "loading the demo and generating 1,000,000 titles and 100,000 cheques...\n");
    testsupport::loadDemo(c.get());
    testsupport::exec(c.get(), testsupport::sourceFile("db/demo/160_demo_email_agentes.sql"));
    testsupport::exec(c.get(), "select demo_cobranca.gerar_volume(1000000, 100000)");
    testsupport::exec(c.get(), "vacuum analyze");
}

// The host's hand-over as the demo user, then "Imprimir" on the console's
// search: the statement and its values are taken from the previewed report.
void printOnce() {
    g_session = benchsupport::openFrame(*g_db);
    g_console = benchsupport::openDaysOverdueConsole();
    g_console->b_LocalizaClick();

    testsupport::ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_Tipos_Relatorio"), [](plat::Form& form) {
        static_cast<forms::TF_Tipos_Relatorio&>(form).B_OK->click();
    });
    driver.on(QStringLiteral("TF_Preview"), [](plat::Form& form) {
        auto* report = static_cast<console::TF_Relatorio_Acompanhamento_Operacional*>(
            static_cast<forms::TF_Preview&>(form).ppViewer1->report());
        plat::Query& q = report->Q_Relatorio;
        g_text = q.sql().text();
        for (const QString& name : plat::parseSql(g_text).names)
            g_values[name] = q.paramByName(name).value();
        g_rows = q.recordCount();
    });
    g_console->b_imprimeClick();
}

// A report over the statement, cut to its first rows when asked.
std::unique_ptr<console::TF_Relatorio_Acompanhamento_Operacional> report(int limit) {
    auto r = std::make_unique<console::TF_Relatorio_Acompanhamento_Operacional>();
    plat::Query& q = r->Q_Relatorio;
    q.sql().setText(limit > 0 ? g_text + QStringLiteral("\n LIMIT %1").arg(limit) : g_text);
    for (const auto& [name, value] : g_values)
        q.paramByName(name).setValue(value);
    return r;
}

// The statement with its values written in (the highest placeholders first,
// so $1 does not eat into $10).
QString statementWithValues() {
    return benchsupport::withLiterals(g_text, [](const QString& name) { return g_values[name]; });
}

void BM_ReportOpen(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        auto r = report(0);
        QElapsedTimer t;
        t.start();
        r->Q_Relatorio.open();
        rows = r->Q_Relatorio.recordCount();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = rows;
}

// psql's own timing of the statement, its rows written to /dev/null.
void BM_PsqlStatement(benchmark::State& state) {
    benchsupport::psqlTimedIterations(state, g_db->name(), statementWithValues());
}

// Every page of the report over its first n rows, laid out again. The first
// layout (values converted, pages first made) is left out, and each
// iteration keeps the fastest of three layouts: the work is the same every
// time, and on a shared machine only the slower ones carry other programs'
// time.
void prepare(benchmark::State& state, int n) {
    auto r = report(n);
    r->Q_Relatorio.open();
    r->prepare();
    int pages = 0;
    for (auto _ : state) {
        qint64 melhor = std::numeric_limits<qint64>::max();
        for (int vez = 0; vez < 3; ++vez) {
            QElapsedTimer t;
            t.start();
            r->prepare();
            melhor = std::min(melhor, t.nsecsElapsed());
        }
        pages = r->pageCount();
        state.SetIterationTime(double(melhor) / 1e9);
    }
    state.counters["rows"] = r->Q_Relatorio.recordCount();
    state.counters["pages"] = pages;
}

void BM_Prepare2000(benchmark::State& state) {
    prepare(state, 2000);
}
void BM_Prepare20000(benchmark::State& state) {
    prepare(state, 20000);
}

BENCHMARK(BM_ReportOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlStatement)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Prepare2000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_Prepare20000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::BenchApplication app(argc, argv);
    prepareDatabase();
    printOnce();
    std::printf("the analytic report of the search holds %d rows\n", g_rows);
    int rc = benchsupport::runWithGoals(argc, argv,
                                        {{"BM_ReportOpen", "BM_PsqlStatement", 2.0,
                                          "analytic report statement through the dataset vs psql"},
                                         {"BM_Prepare20000", "BM_Prepare2000", 12.0,
                                          "analytic report pages, 20,000 rows vs 2,000 rows"}});
    if (g_rows < 20000) {
        std::printf("TIME the search gave %d report rows, fewer than 20,000\n", g_rows);
        rc = 1;
    }
    if (g_console)
        g_console->release();
    benchsupport::closeFrame(g_session, g_db);
    return rc;
}
