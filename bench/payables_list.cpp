// The payable title list over a large database: 1,000,000 payable titles
// generated over the demo (db/demo/821_demo_titulo_pagar_volume), as the
// demo user. "Abertos" of one company (about 20,000 titles) from the search
// key to the filled grid, against psql running the statement the list
// assembled (its parameters written in as literals).
#include <QElapsedTimer>
#include <memory>

#include "payables/U_Titulo_Pagar.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

std::unique_ptr<testsupport::TestDatabase> g_db;
payables::TF_Titulo_Pagar* g_lista = nullptr;
QString g_abertos;  // the statement the list ran, values written in
constexpr qint64 kEmpresa = 8107;

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Loaded, "loading the demo and generating 1,000,000 payable titles...",
        {"db/demo/820_demo_titulo_pagar.sql", "db/demo/821_demo_titulo_pagar_volume.sql"},
        [](PGconn* c) { testsupport::exec(c, "select demo_pagar.gerar_volume(1000000)"); });
}

plat::Form* openList() {
    g_lista = plat::Form::create<payables::TF_Titulo_Pagar>();
    payables::F_Titulo_Pagar = g_lista;
    g_lista->Q_Empresa->open();
    g_lista->CheckBox1->setChecked(true);
    g_lista->CheckBox2->setChecked(false);
    g_lista->CheckBox3->setChecked(false);
    g_lista->Combo_Empresa->setKeyValue(plat::Value(kEmpresa));
    return g_lista;
}

// "Abertos" of one company: the search key to the grid showing the rows.
void BM_ListAbertosOneCompany(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(
            benchsupport::secondsUntilShown([] { g_lista->B_Pesquisa->click(); }));
        rows = g_lista->Q_TituloPagar->recordCount();
    }
    g_abertos =
        benchsupport::statementOfRows(state, *g_lista->Q_TituloPagar, rows, 15000, 25000,
                                      "\"Abertos\" of one company should list ~20,000 titles");
}

void BM_PsqlAbertosOneCompany(benchmark::State& state) {
    benchsupport::psqlTimedIterations(state, g_db->name(), g_abertos,
                                      "the list's statement is not known yet");
}

BENCHMARK(BM_ListAbertosOneCompany)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlAbertosOneCompany)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openList,
        {{"BM_ListAbertosOneCompany", "BM_PsqlAbertosOneCompany", 2.0,
          "payable titles \"Abertos\" of one company, grid filled, vs psql on its statement"}});
}
