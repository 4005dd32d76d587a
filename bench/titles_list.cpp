// The receivable title list over a large database: 1,000,000 titles
// generated over the demo (falling due around today, so that "Abertos" finds
// titles), as the demo user.
// * Opening the list on one key, as every viewer does, against psql running
//   the statement the list assembled (its parameters written in as literals).
// * An "Abertos" search in grid mode, from the key press to the first rows in
//   the grid, against psql running the same statement with LIMIT 100.
#include <QElapsedTimer>
#include <memory>

#include "receivables/U_Titulo_Receber_Novo.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

std::unique_ptr<testsupport::TestDatabase> g_db;
receivables::TF_Titulo_Receber_Novo* g_lista = nullptr;
qint64 g_chave = 0;
QString g_porChave;  // the statements the list ran, values written in
QString g_abertos;

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Loaded, "loading the demo and generating 1,000,000 titles...", {},
        [](PGconn* c) { benchsupport::generateTitlesAroundToday(c, 1000000); });
    // An open title in the middle of the keys.
    g_chave = std::stoll(
        testsupport::exec(g_db->connect().get(),
                          "select min(sequencial_titulo_receber) from talda_fin.titulo_receber "
                          "where data_baixa is null and sequencial_titulo_receber > 600000"));
}

plat::Form* openList() {
    g_lista = plat::Form::create<receivables::TF_Titulo_Receber_Novo>();
    receivables::F_Titulo_Receber_Novo = g_lista;
    // "Abertos" alone, every company, grid mode: the list's first search.
    g_lista->CheckBox1->setChecked(true);
    g_lista->CheckBox2->setChecked(false);
    g_lista->CheckBox3->setChecked(false);
    g_lista->ToggleSwitchFiltros->setChecked(false);
    return g_lista;
}

QString statementWithValues() {
    return benchsupport::withLiterals(*g_lista->Q_Titulo_Receber);
}

// The viewers' road: the query on one key.
void BM_ListOneKey(benchmark::State& state) {
    plat::Query& q = *g_lista->Q_Titulo_Receber;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        q.close();
        q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(g_chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
        q.open();
        rows = q.recordCount();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = rows;
    g_porChave = statementWithValues();
}

// "Abertos" in grid mode: the key press to the first rows painted.
void BM_ListOpenGridMode(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(
            benchsupport::secondsUntilShown([] { g_lista->B_Pesquisa->click(); }));
        rows = g_lista->view_TituloReceber->viewRowCount();
    }
    state.counters["rows"] = rows;
    g_abertos = statementWithValues() + QStringLiteral("\nLIMIT 100");
}

// psql's own timing of a statement, its rows written to /dev/null.
void psqlTiming(benchmark::State& state, const QString& statement) {
    benchsupport::psqlTimedIterations(state, g_db->name(), statement,
                                      "the list's statement is not known yet");
}

void BM_PsqlOneKey(benchmark::State& state) {
    psqlTiming(state, g_porChave);
}

void BM_PsqlOpenLimit100(benchmark::State& state) {
    psqlTiming(state, g_abertos);
}

BENCHMARK(BM_ListOneKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_PsqlOneKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_ListOpenGridMode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PsqlOpenLimit100)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openList,
        {{"BM_ListOneKey", "BM_PsqlOneKey", 2.0,
          "title list opened on one key vs psql running its statement"},
         {"BM_ListOpenGridMode", "BM_PsqlOpenLimit100", 2.0,
          "\"Abertos\" in grid mode, first rows in the grid, vs psql with LIMIT 100"}});
}
