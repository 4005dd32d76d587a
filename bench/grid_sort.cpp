// Sorting a banded grid view of 50,000 rows by a title click, until the view
// has painted again (keys read from the dataset, sorted, rows laid out, footer
// summed), against std::stable_sort of the same keys already in memory, in
// the same run. Also informative: a click on a number column and a band filter.
#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <memory>
#include <numeric>

#include "db/Database.h"
#include "db/Query.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/TestDatabase.h"
#include "ui/BandedGridView.h"

namespace {

// Must equal the literal in createRows' generate_series, since BM_TitleClickText compares the
// view's row count with it.
constexpr int kRows = 50000;
std::unique_ptr<testsupport::TestDatabase> g_db;

// The remainder by 7919 gives 7,919 client names for 50,000 rows, so each name occurs six or seven
// times and the sort has ties to keep in order. The md5 in the name makes its order unrelated to
// the row order.
void createRows(PGconn* c) {
    testsupport::exec(c, R"(
        create table bench_titulos as
        select 0 as selecionado,
               'TIT' as especie,
               (i % 9 + 1)::numeric(5) as codigo_empresa,
               'DP' || i as documento,
               (i % 7919)::numeric(10) as codigo_cliente,
               'Cliente ' || md5((i % 7919)::text) as razao_social_cliente,
               'Agente ' || (i % 40) as razao_social_representante,
               round((i * 1.37)::numeric % 90000, 2)::numeric(14,2) as valor,
               round((i * 0.91)::numeric % 60000, 2)::numeric(14,2) as valor_aberto,
               timestamp '2024-01-01' + (i % 900) * interval '1 day' as data_vencimento,
               (i % 400)::numeric(5) as atraso,
               round((i * 1.02)::numeric % 95000, 2)::numeric(14,2) as saldo_devedor
          from generate_series(1, 50000) i;
        analyze bench_titulos;)");
}

// Members are destroyed from the bottom up: the view goes before the source it shows, the source
// before the query it points to, and the connection last. The view is a pointer because it is
// built in the constructor body, once the query is open.
struct Fixture {
    testsupport::Conn conn = g_db->connect();
    plat::Database database{QStringLiteral("Data_Base")};
    plat::Query q;
    plat::DataSource source{&q};
    std::unique_ptr<plat::BandedGridView> view;

    Fixture() {
        database.attach(conn.get());
        q.sql().add(QStringLiteral("select * from bench_titulos"));
        // The query must be open before the columns are made, because their names and number come
        // from its fields.
        q.open();
        view = std::make_unique<plat::BandedGridView>(QStringLiteral("cxGridPrincipal"), nullptr);
        view->setBands(
            {plat::GridBand(QStringLiteral("Título")), plat::GridBand(QStringLiteral("Valores"))});
        std::vector<plat::GridViewColumn> columns;
        for (int i = 0; i < q.fieldCount(); ++i) {
            columns.emplace_back(q.field(i).fieldName());
            // Fields 0 to 6, selecionado to razao_social_representante, go under "Título"; 7 to
            // 11, from valor on, under "Valores". This relies on the column order in createRows,
            // as does the check box on column 0.
            columns.back().band = i < 7 ? 0 : 1;
        }
        columns[0].kind = plat::ColumnKind::CheckBox;
        view->setColumns(std::move(columns));
        view->setDataSource(&source);
        const QString money = QStringLiteral("###,###,##0.00");
        view->setFooterSummaries({{"valor", plat::SummaryKind::Sum, money},
                                  {"valor_aberto", plat::SummaryKind::Sum, money},
                                  {"saldo_devedor", plat::SummaryKind::Sum, money},
                                  {"documento", plat::SummaryKind::Count, {}}});
        view->resize(1200, 700);
        view->show();
        // Lets the first layout and paint happen here, so that they are not charged to the first
        // measured click.
        QApplication::processEvents();
    }
    // Emits the header's signal directly, with no mouse event, then runs the event loop so that
    // the repaint the click asks for is part of the measured time.
    void clickTitle(const char* field) {
        emit view->header()->sectionClicked(view->columnIndex(QString::fromLatin1(field)));
        QApplication::processEvents();  // until painted
    }
};

// The baseline: the client names already read, sorted by index as the view sorts.
void BM_StableSortKeys(benchmark::State& state) {
    Fixture f;
    const int field = f.q.fieldByName(QStringLiteral("razao_social_cliente")).index();
    std::vector<QString> keys;
    for (int row = 0; row < f.q.recordCount(); ++row)
        keys.push_back(f.q.valueAt(row, field).toString());
    std::vector<int> order(keys.size());
    bool descending = false;
    for (auto _ : state) {
        // Each round starts again from row order; otherwise every sort after the first would be
        // handed an already ordered list.
        std::iota(order.begin(), order.end(), 0);
        // The direction flips each round, beginning with descending.
        descending = !descending;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int r = keys[size_t(a)].compare(keys[size_t(b)]);
            // Both comparisons are strict, so equal names compare false either way and keep their
            // row order in both directions. A >= here would break the ordering std::stable_sort
            // requires.
            return descending ? r > 0 : r < 0;
        });
        benchmark::DoNotOptimize(order.data());
    }
}

void BM_TitleClickText(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        f.clickTitle("razao_social_cliente");
    if (f.view->viewRowCount() != kRows)
        state.SkipWithError("rows lost");
}

void BM_TitleClickNumber(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        f.clickTitle("saldo_devedor");
}

// The collection ruler's band filter over the sorted rows, on and off.
void BM_BandFilter(benchmark::State& state) {
    Fixture f;
    // Sorted once before the loop, so the filter runs over sorted rows without the sort being
    // measured.
    f.clickTitle("razao_social_cliente");
    // The index is looked up once and captured by value, which spares a search by name for each
    // row tested.
    const int atraso = f.q.fieldByName(QStringLiteral("atraso")).index();
    bool on = false;
    for (auto _ : state) {
        // Odd rounds set the filter and even ones clear it, so the reported time is an average of
        // both. atraso runs from 0 to 399 in 125 full cycles, so 31 to 60 keeps 30 × 125 = 3,750
        // rows.
        on = !on;
        if (on) {
            f.view->setFilter([atraso](const plat::DataSet& ds, int row) {
                const int64_t days = ds.valueAt(row, atraso).toInt();
                return days >= 31 && days <= 60;
            });
        } else {
            f.view->clearFilter();
        }
        QApplication::processEvents();
    }
}

BENCHMARK(BM_StableSortKeys)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_TitleClickText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_TitleClickNumber)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_BandFilter)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before any widget exists, and Fixture creates the view.
    benchsupport::BenchApplication app(argc, argv);
    g_db = benchsupport::newDatabase(createRows);
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_TitleClickText", "BM_StableSortKeys", 5.0,
          "banded view of 50,000 rows sorted by a title click vs std::stable_sort of the keys"}});
    g_db.reset();
    return rc;
}
