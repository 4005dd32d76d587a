// The received-cheque registry over 500,000 cheques of one company: a search
// by bank and agency that lists about 5,000 of them in every state, from the
// search button to the filled grid, against psql running the same statement
// (its parameters written in as literals) with its output sent to /dev/null,
// in the same run.
#include <memory>

#include "serial/FakeSerialDevice.h"
#include "settlement/U_Cheque.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/ConsoleSearch.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

std::unique_ptr<testsupport::TestDatabase> g_db;
settlement::TF_Cheque* g_tela = nullptr;
QString g_statement;

// 500,000 cheques of company 1 across banks, agencies and states.
void generateCheques(PGconn* c) {
    testsupport::exec(
        c,
        "insert into talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, "
        "codigo_empresa_local, codigo_cliente, codigo_cliente_emitente, codigo_representante, "
        "sequencial_especie_titulo, numero_cheque, codigo_banco, codigo_agencia, numero_conta, "
        "codigo_barra, portador, data, vencimento_original, vencimento, valor, codigo_indice, "
        "data_baixa, valor_baixado, valor_recebido, codigo_empenho, custodia) "
        "select 3000000 + n, 1, 1, 10001 + n % 300, 10001 + (n * 7) % 300, 5101 + n % 3, 4, "
        "n % 900000, (array[1, 237, 341, 104, 33])[1 + n % 5], "
        "lpad(((n / 5) % 20)::text, 4, '0'), lpad((n % 999983)::text, 6, '0'), "
        "lpad(n::text, 30, '0'), 'Boa Vista', current_date - 200 + n % 150, "
        "current_date - 120 + n % 240, current_date - 120 + n % 240, 100 + n % 5000, 1, "
        "case when n % 3 = 0 then current_date - 100 + n % 90 end, "
        "case when n % 3 = 0 then 100 + n % 5000 else 0 end, "
        "case when n % 3 = 0 then 100 + n % 5000 else 0 end, 31001, 0 "
        "from generate_series(1, 500000) n");
}

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Cloned, "generating 500,000 cheques...",
        {"db/demo/140_demo_titulo_receber.sql", "db/demo/320_demo_cheque.sql"}, generateCheques);
}

plat::Form* openRegistry() {
    plat::FakeSerialDevice::install();
    g_tela = plat::Form::create<settlement::TF_Cheque>();
    g_tela->showForm();
    g_tela->CheckBox2->setChecked(true);
    g_tela->CheckBox3->setChecked(true);
    g_tela->edBanco->setText(QStringLiteral("237"));
    g_tela->edAgencia->setText(QStringLiteral("0007"));
    return g_tela;
}

QString statementWithValues() {
    return benchsupport::withLiterals(g_tela->Q_Grid);
}

void BM_RegistrySearch(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(benchsupport::secondsUntilShown([] {
            g_tela->B_Pesquisa->click();
            g_tela->DBGrid1->repaint();
        }));
        rows = g_tela->Q_Grid.recordCount();
    }
    state.counters["rows"] = double(rows);
    g_statement = statementWithValues();
}

void BM_PsqlRegistry(benchmark::State& state) {
    benchsupport::psqlTimedIterations(state, g_db->name(), g_statement,
                                      "the registry's statement is not known yet");
}

BENCHMARK(BM_RegistrySearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlRegistry)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openRegistry,
        {{"BM_RegistrySearch", "BM_PsqlRegistry", 2.0,
          "cheque registry search listing about 5,000 of 500,000 cheques vs psql running the "
          "same statement"}});
}
