// The settlement workbench's pending search for one client holding 20,000
// open titles (each valued at the base date: fine, interest, updated value),
// from the search button to the filled grid, against psql running the same
// statement (its parameters written in as literals) with its output sent to
// /dev/null, in the same run.
#include <QDate>
#include <memory>

#include "settlement/U_Recebimento_Titulo.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

// BM_PendingSearch fills the statement for BM_PsqlPending, so the search has to run first; the
// registrations below keep that order.
std::unique_ptr<testsupport::TestDatabase> g_db;
settlement::TF_Recebimento_Titulo* g_tela = nullptr;
QString g_statement;

// 20,000 open titles of client 19801, with fines, interest and discounts.
void generateOpenTitles(PGconn* c) {
    // The remainders vary the amounts and dates so that the titles are not all valued alike. Title
    // n = 10 has value 110, a discount of 1 until 2024-02-04, falls due on 2024-02-11 and has a
    // rebate of 3. When n % 3 is 0 there is neither discount nor discount date. Due dates run from
    // 2024-02-01 to 2026-07-19.
    testsupport::exec(
        c,
        "insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
        "codigo_empresa_local, numero_titulo, sequencial_especie_titulo, id_especie_cobranca, "
        "codigo_cliente, codigo_representante, data_emissao, data_vencimento_original, "
        "data_vencimento, valor, multa, mora_diaria, desconto, data_desconto, abatimento, "
        "codigo_indice) "
        "select 2000000 + n, 1, 1, 'VL-' || lpad(n::text, 6, '0'), 1, 2, 19801, 5104, "
        "date '2024-01-01' + (n % 900), date '2024-02-01' + (n % 900), "
        "date '2024-02-01' + (n % 900), 100 + n % 500, 2, 0.033333, n % 3, "
        "case when n % 3 = 0 then null else date '2024-01-25' + (n % 900) end, n % 7, 1 "
        "from generate_series(1, 20000) n");
}

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Cloned, "generating 20,000 open titles for one client...",
        {"db/demo/140_demo_titulo_receber.sql", "db/demo/230_demo_liquidacao.sql"},
        generateOpenTitles);
}

plat::Form* openWorkbench() {
    g_tela = plat::Form::create<settlement::TF_Recebimento_Titulo>();
    settlement::F_Recebimento_Titulo = g_tela;
    g_tela->showForm();
    // The base date is fixed, so the valuation does not change with the day of the run. Nearly all
    // titles are overdue by then; only those with n % 900 above 880 fall due later.
    g_tela->DataBase->setDate(QDate(2026, 6, 30));
    // The change handler is called by hand right after the choice, and the client is entered only
    // afterwards.
    g_tela->ComboBox1->setItemIndex(2);
    g_tela->ComboBox1Change();
    g_tela->Edit2->setText(QStringLiteral("19801"));
    g_tela->Edit_Mes->setText(QStringLiteral("0"));
    return g_tela;
}

// Reads the query as the last search left it, so it is called only after the loop.
QString statementWithValues() {
    return benchsupport::withLiterals(*g_tela->Q_Titulo_Aberto, benchsupport::DateLiteral::CastDay);
}

void BM_PendingSearch(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(benchsupport::secondsUntilShown([] { g_tela->b_executa->click(); }));
        // Counts the rows the grid shows, not those of the query, and so confirms that the grid
        // was filled. The reading is outside the measured time.
        rows = size_t(g_tela->DBGrid3->viewRowCount());
    }
    state.counters["rows"] = double(rows);
    g_statement = statementWithValues();
}

// Replays the captured statement; the message is for a run in which no search came before and the
// text is empty.
void BM_PsqlPending(benchmark::State& state) {
    benchsupport::psqlTimedIterations(state, g_db->name(), g_statement,
                                      "the workbench's statement is not known yet");
}

// Five iterations are fixed on both sides, and the time reported is the one each benchmark sets
// itself.
BENCHMARK(BM_PendingSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlPending)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openWorkbench,
        {{"BM_PendingSearch", "BM_PsqlPending", 2.0,
          "settlement pending search of a client with 20,000 open titles vs psql running the "
          "same statement"}});
}
