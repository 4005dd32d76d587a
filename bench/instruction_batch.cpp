// The instruction batch's confirmation of 10,000 listed titles (one
// INSTRUCAO_TITULO row each, in one transaction, the list emptied again)
// against COPY of the same rows into INSTRUCAO_TITULO through libpq, in the
// same run.
#include <libpq-fe.h>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "settlement/U_Instrucao_Titulo.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace {

constexpr int kTitulos = 10000;
// Generated titles take the keys 3000001 to 3010000. Clean-up and counting use >= this value with
// no upper bound, so it is the border between demo rows and bench rows.
constexpr long long kPrimeiro = 3000001;

std::unique_ptr<testsupport::TestDatabase> g_db;
// The screen works on g_session, while g_admin does the set-up, the clean-up, the counting and the
// COPY.
testsupport::Conn g_session;
testsupport::Conn g_admin;
settlement::TF_Instrucao_Titulo* g_tela = nullptr;

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>(testsupport::TestDatabase::Template::Demo);
    g_admin = g_db->connect();
    std::fprintf(stderr, "generating 10,000 open titles...\n");
    testsupport::exec(g_admin.get(),
                      testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    testsupport::exec(g_admin.get(), testsupport::sourceFile("db/demo/230_demo_liquidacao.sql"));
    testsupport::exec(g_admin.get(), testsupport::sourceFile("db/demo/250_demo_instrucao.sql"));
    // The base is kPrimeiro - 1 because n starts at 1. Title n = 1 gets key 3000001, number
    // IB-000001, due date 2030-02-02 and value 101; the due dates repeat every 300 titles and the
    // values every 500.
    testsupport::exec(
        g_admin.get(),
        "insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
        "codigo_empresa_local, numero_titulo, sequencial_especie_titulo, id_especie_cobranca, "
        "codigo_cliente, data_emissao, data_vencimento_original, data_vencimento, valor, "
        "codigo_indice) "
        "select " +
            std::to_string(kPrimeiro - 1) +
            " + n, 1, 1, 'IB-' || lpad(n::text, 6, '0'), 1, 2, 19801, date '2030-01-01', "
            "date '2030-02-01' + (n % 300), date '2030-02-01' + (n % 300), 100 + n % 500, 1 "
            "from generate_series(1, " +
            std::to_string(kTitulos) + ") n");
    // Sent in a call of its own, since PostgreSQL refuses VACUUM inside a transaction block and
    // runs several statements sent in one string as a single transaction.
    testsupport::exec(g_admin.get(), "vacuum analyze");
}

void openScreen() {
    g_session = benchsupport::openFrame(*g_db);
    g_tela = plat::Form::create<settlement::TF_Instrucao_Titulo>();
    settlement::F_Instrucao_Titulo = g_tela;
    g_tela->DBLookupComboBox1->setKeyValue(plat::Value(1));
    g_tela->showForm();
}

// The list as the user leaves it after adding the titles with instruction 22.
void fillList() {
    plat::Query& l = *g_tela->Q_Instrucao;
    // Midnight today, taken once, so all rows of a batch carry the same date without a time of
    // day.
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    for (long long k = kPrimeiro; k < kPrimeiro + kTitulos; ++k) {
        l.append();
        l.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(plat::Value(k));
        l.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).setValue(plat::Value(22));
        l.fieldByName(QStringLiteral("DATA")).setValue(plat::Value(hoje));
        l.fieldByName(QStringLiteral("VALOR")).setValue(plat::Value(plat::Currency::fromInt(100)));
        l.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(plat::Value("AVISO"));
        l.fieldByName(QStringLiteral("OBSERVACAO")).setValue(plat::Value("lote do mês"));
        l.post();
    }
}

void clearRows() {
    testsupport::exec(g_admin.get(),
                      "delete from talda_fin.instrucao_titulo where sequencial_titulo_receber >= " +
                          std::to_string(kPrimeiro));
}

void BM_ConfirmInstructions(benchmark::State& state) {
    for (auto _ : state) {
        // Confirming empties the list and leaves its rows in the table, so every round deletes
        // those rows and fills the list again before the click.
        state.PauseTiming();
        clearRows();
        fillList();
        testsupport::ScriptedDialogs dialogs;
        // The expected message is registered before the click that raises it, and the script of
        // dialogs lives for one iteration only.
        dialogs.expect(QStringLiteral("Operação confirmada !"));
        state.ResumeTiming();
        // With UseManualTime the reported figure is this timer's, so clearing and filling stay out
        // of it.
        QElapsedTimer t;
        t.start();
        g_tela->b_confirmarClick();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    // g_admin is a different session from the screen's, so it counts only rows that were
    // committed. A full batch shows 10,000.
    state.counters["rows"] =
        std::stod(testsupport::exec(g_admin.get(),
                                    "select count(*) from talda_fin.instrucao_titulo where "
                                    "sequencial_titulo_receber >= " +
                                        std::to_string(kPrimeiro)));
}

void BM_CopyInstructions(benchmark::State& state) {
    // COPY takes literal values, so the demo role's oid and the server's current date are fetched
    // beforehand and written into each line.
    const int uid = std::stoi(
        testsupport::exec(g_admin.get(), "select oid from pg_roles where rolname = 'demo'"));
    const std::string hoje = testsupport::exec(g_admin.get(), "select current_date");
    std::string data;
    // The key keeps rising from one iteration to the next, so no key repeats within a run; the
    // first row gets 50000001.
    long long chave = 50000000;
    for (auto _ : state) {
        state.PauseTiming();
        clearRows();
        data.clear();
        for (long long k = kPrimeiro; k < kPrimeiro + kTitulos; ++k) {
            // One line per title in COPY's text format: tabs between fields in the order of the
            // column list below, and \N for a null seq_conta_corrente.
            data += std::to_string(++chave) + "\t22\t" + std::to_string(k) + "\t" + hoje + "\t" +
                    std::to_string(uid) + "\tAVISO\tlote do mês\t\\N\n";
        }
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        PGconn* c = g_admin.get();
        // This only switches the connection into copy mode; its result is cleared and the rows
        // follow through PQputCopyData.
        PGresult* r = PQexec(c,
                             "COPY talda_fin.instrucao_titulo (sequencial_instrucao_receber, "
                             "codigo_instrucao_cobranca, sequencial_titulo_receber, data, usuario, "
                             "complemento, observacao, seq_conta_corrente) FROM STDIN");
        PQclear(r);
        PQputCopyData(c, data.data(), int(data.size()));
        PQputCopyEnd(c, nullptr);
        // Results must be read until null before the connection accepts another command. The
        // server's verdict on the rows arrives here too, so the timer stops only after this loop.
        while ((r = PQgetResult(c)) != nullptr) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                state.SkipWithError(PQresultErrorMessage(r));
            PQclear(r);
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
}

BENCHMARK(BM_ConfirmInstructions)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CopyInstructions)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::BenchApplication app(argc, argv);
    prepareDatabase();
    openScreen();
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_ConfirmInstructions", "BM_CopyInstructions", 3.0,
          "confirming an instruction batch of 10,000 titles vs COPY of the same rows"}});
    // The form is released while its session is still open, and the admin connection is closed
    // before closeFrame receives the session and the database.
    if (g_tela)
        g_tela->release();
    g_admin.reset();
    benchsupport::closeFrame(g_session, g_db);
    return rc;
}
