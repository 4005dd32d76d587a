// The console's title search and its per-row earlier-due check over a large
// database: 1,000,000 receivable titles and 100,000 cheques generated over
// the demo. "Consulta Título" by one document, from OK to the filled grid,
// and the check run on a row change, each against psql running the same
// statement (its parameters written in as literals) in the same run.
#include <QElapsedTimer>
#include <map>
#include <memory>

#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Titulo.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/ConsoleSearch.h"
#include "support/Psql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace {

std::unique_ptr<testsupport::TestDatabase> g_db;
console::TF_Consulta_Acompanhamento_Operacional* g_console = nullptr;
QString g_documento;
std::map<std::string, QString> g_statements;  // by benchmark, values written in

void prepareDatabase() {
    g_db = benchsupport::consoleVolumeDatabase();
    g_documento = QString::fromStdString(testsupport::exec(
        g_db->connect().get(),
        "select numero_titulo from talda_fin.titulo_receber where data_baixa is null and "
        "data_vencimento <= localtimestamp order by sequencial_titulo_receber desc limit 1"));
}

plat::Form* openConsole() {
    g_console = benchsupport::openDaysOverdueConsole();
    return g_console;
}

// The statement a query ran, its placeholders replaced by their values.
QString statementWithValues(plat::Query& q) {
    return benchsupport::withLiterals(q);
}

void BM_ConsultaTitulo(benchmark::State& state) {
    testsupport::ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_Consulta_Acompanhamento_Operacional_Titulo"), [](plat::Form& f) {
        auto& d = dynamic_cast<console::TF_Consulta_Acompanhamento_Operacional_Titulo&>(f);
        d.DBLookupComboBox1->setKeyValue(plat::Value(0LL));
        d.Edit1->setText(g_documento);
        d.B_OK->click();
    });
    size_t rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(
            benchsupport::secondsUntilShown([] { g_console->ConsultaTtulo->click(); }));
        rows = size_t(g_console->Q_Acompanhamento_Operacional->recordCount());
    }
    state.counters["rows"] = double(rows);
    g_statements["BM_ConsultaTitulo"] =
        statementWithValues(*g_console->Q_Acompanhamento_Operacional);
}

void BM_VencimentosAnteriores(benchmark::State& state) {
    g_console->CBCriterio->setItemIndex(0);
    g_console->b_LocalizaClick();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        g_console->VerificaVencimentosAnteriores();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    g_statements["BM_VencimentosAnteriores"] =
        statementWithValues(*g_console->Q_Vencimentos_Anteriores);
}

// psql's own timing of the statement the measured benchmark ran.
void psql(benchmark::State& state, const std::string& de) {
    benchsupport::psqlTimedIterations(state, g_db->name(), g_statements[de]);
}

void BM_PsqlConsultaTitulo(benchmark::State& state) {
    psql(state, "BM_ConsultaTitulo");
}
void BM_PsqlVencimentosAnteriores(benchmark::State& state) {
    psql(state, "BM_VencimentosAnteriores");
}

BENCHMARK(BM_ConsultaTitulo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PsqlConsultaTitulo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_VencimentosAnteriores)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);
BENCHMARK(BM_PsqlVencimentosAnteriores)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openConsole,
        {{"BM_ConsultaTitulo", "BM_PsqlConsultaTitulo", 2.0,
          "title search by document, OK to filled grid, vs psql running the same statement"},
         {"BM_VencimentosAnteriores", "BM_PsqlVencimentosAnteriores", 2.0,
          "per-row earlier-due check vs psql running the same statement"}});
}
