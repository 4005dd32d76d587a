// The entity list over 200,000 parties (the demo plus generated ones), as the
// demo user, with only "Cliente" ticked: a "Contendo" search on "nome" that
// returns about 2,000 parties, from the Enter key in the search text to the
// grid filled with them, against psql running the same statement (its
// parameters written in as literals) through the shared runner.
#include <QApplication>
#include <cstdio>
#include <memory>

#include "registry/U_Entidade2.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/DemoData.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

constexpr int kPartes = 200000;

std::unique_ptr<testsupport::TestDatabase> g_db;
registry::TF_Entidade2* g_lista = nullptr;
QString g_statement;  // the search as the list ran it, values written in

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>();
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr, "loading the demo and generating parties up to %d...\n", kPartes);
    testsupport::loadDemo(c.get());
    testsupport::exec(c.get(), testsupport::sourceFile("db/demo/330_demo_entidade_lista.sql"));
    testsupport::exec(c.get(), "select demo_cobranca.gerar_entidades(" + std::to_string(kPartes) +
                                   " - (select count(*) from talda_ven.entidade)::integer)");
    testsupport::exec(c.get(), "vacuum analyze");
}

plat::Form* openList() {
    g_lista = plat::Form::create<registry::TF_Entidade2>();
    g_lista->showForm();
    g_lista->cbTipos[registry::teCliente]->setChecked(true);
    g_lista->ComboBox1->setText(QStringLiteral("nome"));
    g_lista->ComboBox2->setText(QStringLiteral("Contendo"));
    g_lista->Word_Search->setText(QStringLiteral("laticinios"));
    g_lista->activateWindow();
    g_lista->Word_Search->setFocus();
    QApplication::processEvents();
    return g_lista;
}

void BM_EntitySearch(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(benchsupport::secondsUntilShown(
            [] { benchsupport::pressEnter(g_lista->Word_Search); }));
        rows = g_lista->ListaEntidades->model()->rowCount();
    }
    g_statement =
        benchsupport::statementOfRows(state, g_lista->qryEntidades, rows, 1000, 4000,
                                      "the search did not fill the grid with about 2,000 parties");
}

void BM_PsqlSameStatement(benchmark::State& state) {
    benchsupport::runPsqlToDevNull(state, g_db->name(), g_statement,
                                   "the list's statement is not known yet");
}

BENCHMARK(BM_EntitySearch)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_PsqlSameStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openList,
        {{"BM_EntitySearch", "BM_PsqlSameStatement", 2.0,
          "entity list, 200,000 parties, \"Contendo\" on nome for clients (~2,000 rows), key "
          "press to filled grid vs psql running the same statement"}});
}
