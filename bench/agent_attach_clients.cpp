// A sales agent's "Todos" attach over 20,000 clients of its region (generated
// parties, demo_cobranca.gerar_entidades, made clients of one new region that
// a new agent serves): the dialog's OK, statement and commit, against psql
// running the same INSERT ... SELECT (its parameters written in as literals),
// psql's own timing. Before each run the links are deleted again, untimed.
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "roles/U_Entidade2_Representante_Adiciona_Cliente.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/DemoData.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

using roles::TF_Entidade2_Representante_Adiciona_Cliente;

constexpr int kClientes = 20000;
constexpr int kAgente = 990001;

std::unique_ptr<testsupport::TestDatabase> g_db;
TF_Entidade2_Representante_Adiciona_Cliente* g_dialogo = nullptr;
QString g_statement;
int g_esperados = 0;  // the clients of the agent's region

const char* const kDesfaz =
    "delete from talda_fin.cliente_representante where codigo_representante = 990001";

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Cloned, "generating 20,000 clients of one region...",
        {"db/demo/330_demo_entidade_lista.sql"}, [](PGconn* c) {
            testsupport::exec(
                c, "select demo_cobranca.gerar_entidades(" + std::to_string(kClientes) + ")");
            testsupport::exec(c,
                              "insert into talda_fin.regiao_venda (sequencial_regiao_venda, "
                              "nome) values (990001, 'REGIAO BENCH')");
            testsupport::exec(
                c,
                "insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
                "sequencial_regiao_venda) select e.id_entidade, e.codigo_entidade, e.nome, "
                "990001 from talda_ven.entidade e where not exists (select 1 from "
                "talda_fin.cliente c where c.codigo_cliente = e.codigo_entidade) order by "
                "e.id_entidade desc limit " +
                    std::to_string(kClientes));
            // A new agent serving only the new region: its clients are all "Todos" finds.
            testsupport::exec(c,
                              "insert into talda_ven.entidade (id_entidade, codigo_entidade, "
                              "nome, tipo_entidade, cpf_cnpj) values (990001, 990001, "
                              "'AGENTE BENCH', 'F', '000.000.001-91')");
            testsupport::exec(c,
                              "insert into talda_fin.representante (codigo_representante, "
                              "id_entidade, razao_social) values (990001, 990001, "
                              "'AGENTE BENCH')");
            testsupport::exec(c,
                              "insert into talda_fin.regiao_representante values "
                              "(990001, 990001, 990001)");
        });
}

plat::Form* openDialog() {
    {
        testsupport::Conn c = g_db->connect();
        g_esperados = std::stoi(testsupport::exec(
            c.get(),
            "select count(*) from talda_fin.cliente where sequencial_regiao_venda = "
            "990001"));
        std::fprintf(stderr, "%d clients in the agent's region\n", g_esperados);
    }
    g_dialogo = plat::Form::create<TF_Entidade2_Representante_Adiciona_Cliente>(nullptr, kAgente);
    g_dialogo->showForm();
    g_statement = benchsupport::withLiterals(
        TF_Entidade2_Representante_Adiciona_Cliente::SqlAnexa(g_dialogo->modo()),
        [](const QString& p) { return g_dialogo->ValorAnexa(p); });
    return g_dialogo;
}

void desfaz(benchmark::State& state) {
    state.PauseTiming();
    testsupport::Conn c = g_db->connect();
    testsupport::exec(c.get(), kDesfaz);
    state.ResumeTiming();
}

void BM_TodosAttach(benchmark::State& state) {
    for (auto _ : state) {
        desfaz(state);
        QElapsedTimer t;
        t.start();
        g_dialogo->B_OKClick();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (g_dialogo->anexados() != g_esperados) {
            state.SkipWithError("the attach did not link every client of the region");
            return;
        }
    }
}

void BM_PsqlSameStatement(benchmark::State& state) {
    for (auto _ : state) {
        QString error;
        const QList<double> ms =
            benchsupport::psqlTimings(g_db->name(), g_statement + QStringLiteral(";\n"), error,
                                      QString::fromLatin1(kDesfaz) + QStringLiteral(";\n"));
        if (ms.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.SetIterationTime(ms.first() / 1e3);
    }
}

BENCHMARK(BM_TodosAttach)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_PsqlSameStatement)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openDialog,
        {{"BM_TodosAttach", "BM_PsqlSameStatement", 2.0,
          "sales agent \"Todos\", 20,000 clients attached, OK to committed vs psql running the "
          "same INSERT ... SELECT"}});
}
