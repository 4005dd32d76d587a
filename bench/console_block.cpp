// Blocking a client from the collection console over a large database (the
// console search's data: 1,000,000 titles and 100,000 cheques generated over
// the demo, a days overdue search returning about 20,000 rows for the demo
// user). "Bloquear" stands near the end of the result: from the key press to
// the history row written, the result read again and the cursor back on the
// same row of the filled grid, against the console's own search (F9, key
// press to filled grid) measured in the same run.
#include <QApplication>
#include <QTest>
#include <memory>

#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/ConsoleSearch.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace {

std::unique_ptr<testsupport::TestDatabase> g_db;
console::TF_Consulta_Acompanhamento_Operacional* g_console = nullptr;

void prepareDatabase() {
    g_db = benchsupport::consoleVolumeDatabase();
}

// The host's hand-over, as the demo user, who may block clients.
plat::Form* openConsole() {
    g_console = benchsupport::openDaysOverdueConsole();
    return g_console;
}

// F9 or F11 on the console: the key press to the filled grid and its footer.
double secondsToFilledGrid(Qt::Key key) {
    return benchsupport::secondsUntilShown([key] {
        QTest::keyClick(g_console, key);
        benchmark::DoNotOptimize(g_console->cxGridPrincipalDBTableView1->footerValue(0));
    });
}

void BM_ConsoleSearch(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(secondsToFilledGrid(Qt::Key_F9));
        rows = size_t(g_console->cxGridPrincipalDBTableView1->viewRowCount());
    }
    state.counters["rows"] = double(rows);
}

void BM_BlockNearTheEnd(benchmark::State& state) {
    plat::Query& q = *g_console->Q_Acompanhamento_Operacional;
    plat::GridView* v = g_console->cxGridPrincipalDBTableView1;
    if (!q.active() || q.recordCount() < 20)
        QTest::keyClick(g_console, Qt::Key_F9);
    const int row = q.recordCount() - 10;
    bool sameRow = true;
    for (auto _ : state) {
        state.PauseTiming();
        q.setRecNo(row);
        const QString key = q.fieldByName(QStringLiteral("ESPECIE")).asString() +
                            q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asString() +
                            q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).asString();
        const QString client = q.fieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).asString();
        QApplication::processEvents();
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja bloquear o cliente ") + client + QStringLiteral(" ?"),
                       plat::mrYes);
        state.ResumeTiming();

        state.SetIterationTime(secondsToFilledGrid(Qt::Key_F11));

        state.PauseTiming();
        sameRow = sameRow && !dialogs.pending() && q.recNo() == row && v->focusedRow() == row - 1 &&
                  key == q.fieldByName(QStringLiteral("ESPECIE")).asString() +
                             q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asString() +
                             q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).asString();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(q.recordCount());
    if (!sameRow)
        state.SkipWithError("the cursor did not come back to the blocked row");
}

BENCHMARK(BM_ConsoleSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_BlockNearTheEnd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openConsole,
        {{"BM_BlockNearTheEnd", "BM_ConsoleSearch", 1.2,
          "\"Bloquear\" near the end of the result, reopened on the same row, vs the search"}});
}
