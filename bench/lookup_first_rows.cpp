// A look-up over 200,000 rows: the time from TF_PesquisaGlobal5::Open to the
// window showing its first rows, against psql running the look-up's own
// statement with LIMIT 100, in the same run. The look-up must not wait for
// every row.

#include <chrono>
#include <memory>

#include "db/Query.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "module/Library.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"
#include "ui/ModalDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

// The quoted aliases keep their capitals, accents and spaces; PostgreSQL would fold unquoted ones
// to lower case. Once wrapped as a subquery, only these names are visible outside.
const QString kSelect = QStringLiteral(
    "select nome \"Razão Social\", codigo \"Código\", cidade \"Cidade\", uf \"UF\", "
    "limite \"Limite\", cadastro \"Cadastro\" from talda.bench_cliente");

std::unique_ptr<testsupport::TestDatabase> g_db;

// PostgreSQL arrays start at 1, hence the 1 + i % 5: row 4 gets 'GO' and row 5 'SP'.
void createRows(PGconn* c) {
    testsupport::exec(c, R"(
        create table talda.bench_cliente as
        select i as codigo,
               'Cliente ' || i || ' Comércio de Insumos Ltda' as nome,
               'Cidade ' || (i % 5000) as cidade,
               (array['SP','RS','PR','MG','GO'])[1 + i % 5] as uf,
               round((i * 13.37)::numeric, 2)::numeric(14,2) as limite,
               timestamp '2020-01-01' + (i % 1500) * interval '1 day' as cadastro
          from generate_series(1, 200000) i;
        analyze talda.bench_cliente;)");
}

// Takes the moment the window is up with its rows, then cancels it.
class FirstRowsDriver : public plat::ModalDriver {
  public:
    // The moment is taken right after enterModal, before the counts are read, so reading them adds
    // nothing to the time. The cast relies on the look-up being the only form shown modally while
    // this driver is installed.
    int showModal(plat::Form& form) override {
        form.enterModal();
        shownAt = Clock::now();
        const auto& dialog = static_cast<forms::TF_PesquisaGlobal5&>(form);
        rowsShown = dialog.DBGrid1->model()->rowCount();
        rowsFetched = dialog.Query->fetchedCount();
        form.setModalResult(plat::mrCancel);
        return form.leaveModal();
    }
    // These outlive the dialog so that the benchmark can read them after Open returns; each
    // showing overwrites the last.
    Clock::time_point shownAt;
    int rowsShown = 0;
    int rowsFetched = 0;
};

// The statement as the look-up sends it.
QString lookupStatement() {
    return QStringLiteral("SELECT * FROM (\n%1\n) X\n/* Clausula WHERE */\n/* Clausula ORDER BY */")
        .arg(kSelect);
}

void BM_PsqlLimit100(benchmark::State& state) {
    // The limit goes after the outer select, so it caps the whole wrapped statement at 100 rows.
    const std::string select = (lookupStatement() + QStringLiteral("\nLIMIT 100")).toStdString();
    benchsupport::runPsqlToDevNull(state, g_db->name(), select);
}

void BM_LookupFirstRows(benchmark::State& state) {
    FirstRowsDriver driver;
    // The driver is a local object installed by address, so it has to be uninstalled before this
    // function returns.
    plat::ModalDriver::install(&driver);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        forms::F_PesquisaGlobal5->Open(kSelect, 2, 1, 1, forms::pgWordSearch);
        // Measured up to shownAt and not to the return of Open, which leaves out cancelling and
        // closing the window.
        state.SetIterationTime(std::chrono::duration<double>(driver.shownAt - start).count());
    }
    plat::ModalDriver::install(nullptr);
    state.counters["rows_shown"] = driver.rowsShown;
    state.counters["rows_fetched"] = driver.rowsFetched;
    // Fails when no row was shown or when the whole table was fetched: 30 shown with 500 fetched
    // would pass, 200,000 fetched would not. The literal follows the row count in createRows.
    if (driver.rowsShown == 0 || driver.rowsFetched >= 200000)
        state.SkipWithError("the look-up did not show its first rows alone");
}

// Informative: the same statement opened with every row, as a plain query does.
void BM_QueryAllRows(benchmark::State& state) {
    // The query is given no connection here; main calls DBSync with the bench connection before
    // the benchmarks run.
    plat::Query q;
    q.sql().setText(lookupStatement());
    for (auto _ : state) {
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
        q.close();
    }
}

BENCHMARK(BM_PsqlLimit100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LookupFirstRows)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_QueryAllRows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::BenchApplication app(argc, argv);
    g_db = benchsupport::newDatabase(createRows);
    // This connection stays in main for the whole run, because DBSync is handed only its raw
    // pointer; closeFrame takes it at the end, together with the database.
    testsupport::Conn conn = g_db->connect();
    frame::libraryLoad();
    DBSync(nullptr, conn.get(), nullptr);
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_LookupFirstRows", "BM_PsqlLimit100", 3.0,
          "look-up over 200,000 rows: first rows shown vs psql LIMIT 100"}});
    benchsupport::closeFrame(conn, g_db);
    return rc;
}
