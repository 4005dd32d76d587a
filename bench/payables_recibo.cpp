// The supplier payment receipt over a large database: 1,000,000 payable
// titles (db/demo/821_demo_titulo_pagar_volume) with 3,000,000 payments
// generated over them, as the demo user, layout F. 500 titles selected in
// the list of one company's open titles: from the "&Recibo" click to the
// receipt's pages laid out, against psql running the receipt's statements
// (key list 0 filled one key at a time, the company, the titles and the
// payments) with the same keys.
#include <QElapsedTimer>
#include <memory>

#include "frame/forms/U_Preview.h"
#include "payables/ReciboPagarSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "report/Report.h"
#include "report/ReportViewer.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"
#include "ui/DBGrid.h"

namespace {

// Both sides of the comparison share these globals: openList() marks the rows in the list and
// records their keys here, and BM_PsqlRecibo builds its script from them, so psql works on the
// very titles the screen prints. BM_PsqlRecibo needs openList() to have run, but not
// BM_ReciboLayoutF.
std::unique_ptr<testsupport::TestDatabase> g_db;
payables::TF_Titulo_Pagar* g_lista = nullptr;
QList<qint64> g_chaves;  // the selected titles
qint64 g_empresa = 0;
constexpr qint64 kEmpresa = 8107;
constexpr int kSelecionados = 500;

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Loaded,
        "loading the demo, generating 1,000,000 payable titles and 3,000,000 payments...",
        {"db/demo/820_demo_titulo_pagar.sql", "db/demo/821_demo_titulo_pagar_volume.sql"},
        [](PGconn* c) {
            testsupport::exec(c, "select demo_pagar.gerar_volume(1000000)");
            // The payments need the titles first, because their keys start at the key of title
            // VOL-0; without that title the join yields no row. The modulo goes three times over
            // the 1,000,000 titles, so each gets three payments: g = 5, 1000005 and 2000005 all
            // fall on base + 5, dated 5, 105 and 205 days ago, with value 15 each.
            testsupport::exec(c, R"(
insert into talda_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, pagar)
     values (201, 'Pagamento Bancário', 'B', 0, 1);
insert into talda_fin.pagamento_titulo (sequencial_titulo_pagar, data_pagamento, valor,
                                        moeda_pagamento, codigo_tipo_baixa)
select b.base + g % 1000000, current_date - g % 300, 10 + g % 50, 1, '201'
  from generate_series(0, 2999999) g,
       (select sequencial_titulo_pagar base from talda_fin.titulo_pagar
         where numero_titulo = 'VOL-0') b;
update talda.config_talda set imprime_recibo_pagar = 'LAYOUT_F';
)");
        });
}

plat::Form* openList() {
    g_lista = plat::Form::create<payables::TF_Titulo_Pagar>();
    payables::F_Titulo_Pagar = g_lista;
    g_lista->Q_Empresa->open();
    g_lista->CheckBox1->setChecked(true);
    g_lista->CheckBox2->setChecked(false);
    g_lista->CheckBox3->setChecked(false);
    g_lista->Combo_Empresa->setKeyValue(plat::Value(kEmpresa));
    // The search has to run before the loop below, which walks the rows it brings.
    g_lista->B_Pesquisa->click();
    plat::Query& q = *g_lista->Q_TituloPagar;
    q.first();
    // The loop also ends at the last row, so a shorter list selects fewer titles; BM_ReciboLayoutF
    // compares the number of keys with kSelecionados and reports an error then.
    for (int i = 0; i < kSelecionados && !q.eof(); ++i, q.next()) {
        // The mark goes to the grid's current row and the key comes from the query's current
        // record, so both must be done before q.next().
        g_lista->Grid->setCurrentRowSelected(true);
        g_chaves << q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asInteger();
    }
    // The loop leaves the cursor past the rows it marked. The list was searched for one company,
    // so the first row gives the company for the receipt's header statement.
    q.first();
    g_empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
    return g_lista;
}

void BM_ReciboLayoutF(benchmark::State& state) {
    int paginas = 0;
    testsupport::ScriptedModalDriver driver;
    // The page count can only be read while the preview is open, so the driver's callback takes it
    // from there. It stays 0 if no preview appears, which the check after the loop relies on.
    driver.on(QStringLiteral("TF_Preview"), [&](plat::Form& form) {
        paginas = static_cast<forms::TF_Preview&>(form).ppViewer1->report()->pageCount();
    });
    for (auto _ : state)
        state.SetIterationTime(benchsupport::secondsUntilShown([] { g_lista->B_ReciboClick(); }));
    if (g_chaves.size() != kSelecionados || paginas == 0)
        state.SkipWithError("the receipt printed nothing for the selected titles");
    state.counters["pages"] = paginas;
}

void BM_PsqlRecibo(benchmark::State& state) {
    // For 500 keys the script holds 504 statements: the delete, 500 inserts and the three selects.
    // The inserts must precede the selects, which find the titles through key list 0.
    QString script = QStringLiteral("DELETE FROM TALDA.CLAUSULA_IN WHERE CHAVE = 0;\n");
    for (qint64 c : g_chaves)
        script += QStringLiteral("INSERT INTO TALDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, %1);\n")
                      .arg(c);
    // The callback ignores the parameter's name, so every parameter of this statement receives the
    // company; in the payments statement below every one receives 'N'.
    script += benchsupport::withLiterals(
                  payables::sql::reciboEmpresa(),
                  [](const QString&) { return plat::Value(static_cast<long long>(g_empresa)); }) +
              QStringLiteral(";\n");
    script += payables::sql::reciboTitulos() + QStringLiteral(";\n");
    script += benchsupport::withLiterals(
                  payables::sql::reciboPagamentos(),
                  [](const QString&) { return plat::Value(QStringLiteral("N")); }) +
              QStringLiteral(";\n");
    for (auto _ : state) {
        QString error;
        const QList<double> ms = benchsupport::psqlTimings(g_db->name(), script, error);
        // No timings means that psql failed; its message becomes the benchmark's error and the
        // loop is left.
        if (ms.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        double total = 0;
        for (double m : ms)
            total += m;
        // The timings come in milliseconds, one for each statement, and SetIterationTime takes
        // seconds: a total of 250 ms is reported as 0.25.
        state.SetIterationTime(total / 1e3);
    }
}

BENCHMARK(BM_ReciboLayoutF)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlRecibo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openList,
        {{"BM_ReciboLayoutF", "BM_PsqlRecibo", 2.0,
          "supplier receipt, layout F, 500 titles of 1,000,000 with 3,000,000 payments, click to "
          "pages vs psql on its statements"}});
}
