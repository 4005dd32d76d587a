// The credit console's "Títulos" tab over a network (head office 19971 and
// branch 19972 of the history demo) holding 100,000 titles and cheques due
// in the period: 70,000 titles (a third linked to an invoice, a quarter
// settled) and 30,000 cheques (one in ten returned), from the tab's opening
// to every row fetched, against psql's own timing of the same statement
// with its parameters written in as literals, as the demo user with the
// same network in key list 1.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "db/Field.h"
#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/DemoData.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"
#include "ui/Clock.h"

namespace {

// Fills a database with generated titles and cheques for a two-client network, opens the credit
// console on it and times loading the titles tab against psql running the same statement. The
// console benchmark must run first, because it leaves in g_statement the text that the psql
// benchmark replays. Database, session and forms are shared through globals set up by
// prepareDatabase and openConsole before any benchmark starts, and main takes them down
// afterwards.
constexpr int kTitulos = 70000;
constexpr int kCheques = 30000;

// These live at namespace scope because a benchmark function receives nothing but its State.
std::unique_ptr<testsupport::TestDatabase> g_db;
testsupport::Conn g_session;
settlement::TF_Historico_Cliente* g_lista = nullptr;
settlement::TF_Historico_Cliente_Detalhe* g_console = nullptr;
QString g_statement;

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>();
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr, "loading the demo and generating %d titles and %d cheques...\n", kTitulos,
                 kCheques);
    testsupport::loadDemo(c.get());
    // Goes on top of the basic demo and before the generated rows, which are assigned to its
    // clients 19971 and 19972.
    testsupport::exec(c.get(), testsupport::sourceFile("db/demo/500_demo_historico_abas.sql"));
    // The counts are spliced in as the upper bounds of generate_series, and i alone decides each
    // row. Title 4, for instance, goes to 19971, falls due 176 days before today (4 - 180), is
    // worth 104 and is settled in full on its due date.
    const std::string titulos = std::to_string(kTitulos);
    const std::string cheques = std::to_string(kCheques);
    // Due from 180 days before today to 179 after; every fourth settled.
    testsupport::exec(
        c.get(),
        "insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
        "codigo_empresa_local, numero_titulo, sequencial_especie_titulo, codigo_cliente, "
        "codigo_representante, codigo_tipo_baixa, data_emissao, data_vencimento_original, "
        "data_vencimento, valor, data_baixa, valor_baixado, valor_recebido) "
        "select 20000000 + i, 1, 1, 'B' || i, 1, case when i % 2 = 0 then 19971 else 19972 end, "
        "5101, case when i % 4 = 0 then (select min(codigo_tipo_baixa) from talda_fin.tipo_baixa) "
        "end, d - interval '30 days', d, d, 100 + i % 900, "
        "case when i % 4 = 0 then d end, case when i % 4 = 0 then 100 + i % 900 else 0 end, "
        "case when i % 4 = 0 then 100 + i % 900 else 0 end "
        "from (select i, date_trunc('day', localtimestamp) + (i % 360 - 180) * interval '1 day' d "
        "from generate_series(1, " +
            titulos + ") i) x");
    // Reuses the titles' key rule, 20000000 + i, so stepping by 3 links titles 3, 6, 9 and so on,
    // 23,333 in all, to the one invoice 5000.
    testsupport::exec(c.get(),
                      "insert into talda_fin.relacionamento_titulo_receber "
                      "(id_relacionamento_titulo_receb, sequencial_titulo_receber, "
                      "sequencial_nota_saida) select 20000000 + i, 20000000 + i, 5000 "
                      "from generate_series(3, " +
                          titulos + ", 3) i");
    testsupport::exec(
        c.get(),
        "insert into talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, "
        "codigo_empresa_local, codigo_cliente, codigo_representante, numero_cheque, codigo_banco, "
        "data, vencimento_original, vencimento, valor, data_baixa, valor_baixado, valor_recebido) "
        "select 20000000 + i, 1, 1, case when i % 2 = 0 then 19971 else 19972 end, 5101, i, 5000, "
        "d - interval '20 days', d, d, 50 + i % 700, case when i % 3 = 0 then d end, "
        "case when i % 3 = 0 then 50 + i % 700 else 0 end, "
        "case when i % 3 = 0 then 50 + i % 700 else 0 end "
        "from (select i, date_trunc('day', localtimestamp) + (i % 360 - 180) * interval '1 day' d "
        "from generate_series(1, " +
            cheques + ") i) x");
    // A returned cheque needs two rows: this bank movement and, next, the cheque movement that
    // points to it. Both use the cheque's own i, so cheque 10 is tied to movement 20000010; steps
    // of 10 up to 30,000 give 3,000 returns.
    testsupport::exec(c.get(),
                      "insert into talda_fin.movimento_bancario (sequencial_movimento_bancario, "
                      "sequencial_conta_corrente, codigo_especie_movimento, documento, data, "
                      "valor, codigo_empresa) select 20000000 + i, 5000, 'DEV', 'DEV' || i, "
                      "localtimestamp, 1, 1 from generate_series(10, " +
                          cheques + ", 10) i");
    testsupport::exec(c.get(),
                      "insert into talda_fin.movimento_cheque_pre (id_movimento_cheque_pre, "
                      "sequencial_cheque_pre, sequencial_movimento_bancario, tipo, "
                      "codigo_motivo_devolucao, data, valor_bruto, valor_liquido) select "
                      "20000000 + i, 20000000 + i, 20000000 + i, 2, 5011, localtimestamp, 1, 1 "
                      "from generate_series(10, " +
                          cheques + ", 10) i");
    // Refreshes the planner's statistics after the bulk inserts, so neither side is timed on plans
    // made for the small demo. It is sent on its own because PostgreSQL refuses VACUUM inside a
    // transaction block.
    testsupport::exec(c.get(), "vacuum analyze");
}

// The console shown on the head office with its network and a period that
// holds every generated document.
void openConsole() {
    g_session = benchsupport::openFrame(*g_db);
    g_lista = plat::Form::create<settlement::TF_Historico_Cliente>();
    plat::Query& c = *g_lista->Q_Cliente;
    // Closed while the parameters change, so that the open below runs with the new values and
    // brings the head office.
    c.close();
    for (const char* p : {"DIA_FINAL", "DIA_INICIAL", "DIAS_ATRASO", "REGIAO_VENDA",
                          "REPRESENTANTE", "TIPO_MOTIVO"})
        c.paramByName(QLatin1String(p)).setAsInteger(0);
    c.paramByName(QStringLiteral("TIPO_BLOQUEIO")).setAsString(QStringLiteral("T"));
    c.paramByName(QStringLiteral("CHAVE")).setAsInteger(19971);
    c.open();
    g_console = settlement::F_Historico_Cliente_Detalhe;
    // The generated documents all carry company 1, and the psql session sets the same company.
    g_console->v_DEFAULT_COMPANY = plat::Value(1.0);
    // The console takes its client from the list's data source, so the list has to outlive it;
    // main closes the console first.
    g_console->setMainTable(g_lista->DS_Cliente.get());
    g_console->showForm();
    QApplication::processEvents();
    const QDate hoje = plat::Clock::now().date();
    // Generated due dates run from 180 days back to 179 ahead. The margin of 20 days or more at
    // each end also absorbs a difference between the application's clock and the database's
    // localtimestamp, which dated the rows.
    g_console->dtInicial->setDate(hoje.addDays(-200));
    g_console->dtFinal->setDate(hoje.addDays(200));
    // Half the documents belong to the branch, so without the network the row check in the
    // benchmark would fail.
    g_console->ckbxConsiderarRede->setChecked(true);
    g_console->B_ExecutarClick();
    QApplication::processEvents();
}

void BM_ConsoleTitlesTab(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        // Leaves the titles tab first, so that each pass really opens it. The change handler is
        // called by hand after each switch of page.
        g_console->PageControl1->setActivePage(g_console->tsEndereco);
        g_console->PageControl1Change();
        // A fresh load each time, as after "Filtrar".
        g_console->Q_Titulo.close();
        // Clears events left over from the switch and the close before the clock starts.
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        g_console->PageControl1->setActivePage(g_console->tsTitulos);
        g_console->PageControl1Change();
        // Brings in the rows the tab has not fetched yet, since psql also reads the complete
        // result.
        g_console->Q_Titulo.fetchAll();
        QApplication::processEvents();
        rows = g_console->Q_Titulo.recordCount();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = rows;
    // The generated documents and the few of the history demo.
    if (rows < kTitulos + kCheques || rows > kTitulos + kCheques + 20) {
        state.SkipWithError("the titles tab did not hold every title and cheque of the network");
        return;
    }
    // Taken after the load, when the parameters hold the values the tab really used. It stays
    // empty if the row check failed, and the psql benchmark then skips itself.
    g_statement = benchsupport::withLiterals(g_console->Q_Titulo);
}

// psql's own timing of the statement as the demo user, in a session whose
// key list 1 holds the same network; the rows go to /dev/null. Negative, with
// the error said, when psql failed.
double psqlMillisecondsWithNetwork(const QString& statement, QString& error) {
    // The last argument prepares the session before the statement; the first timing returned is
    // taken as the statement's.
    const QList<double> ms = benchsupport::psqlTimings(
        g_db->name(), statement + QStringLiteral(";\n"), error,
        QStringLiteral("set role talda_user;\ncall talda.set_nls_parameters();\n"
                       "call pkg_talda.set_empresa(1);\n"
                       "insert into talda.clausula_in (chave, numero) values (1, 19971), (1, "
                       "19972);\n"));
    return ms.isEmpty() ? -1 : ms.first();
}

void BM_PsqlSameStatement(benchmark::State& state) {
    if (g_statement.isEmpty()) {
        state.SkipWithError("the tab's statement is not known yet");
        return;
    }
    for (auto _ : state) {
        QString error;
        const double ms = psqlMillisecondsWithNetwork(g_statement, error);
        // A real timing cannot be negative, so -1 is free to signal failure.
        if (ms < 0) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        // psql reports milliseconds and the manual time is in seconds: 250 becomes 0.25.
        state.SetIterationTime(ms / 1e3);
    }
}

// Registration order is running order, so this one stays ahead of the psql benchmark that needs
// its statement.
BENCHMARK(BM_ConsoleTitlesTab)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlSameStatement)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::BenchApplication app(argc, argv);
    prepareDatabase();
    openConsole();
    // The 2.0 is the largest ratio allowed: if psql takes 100 ms, the tab may take 200.
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_ConsoleTitlesTab", "BM_PsqlSameStatement", 2.0,
          "credit console, network with 100,000 titles and cheques in the period, opening "
          "\"Títulos\" to every row fetched vs psql running the same statement"}});
    if (g_console)
        g_console->close();
    if (g_lista)
        g_lista->release();
    // Comes last, once the forms that use the session are gone.
    benchsupport::closeFrame(g_session, g_db);
    return rc;
}
