// The customer credit list over 50,000 clients (the demo's 300 plus
// generated ones), as the demo user allowed every region: a "Contendo"
// search on "Razão Social" that returns about 5,000 clients, from the Enter
// key in the search text to the grid filled with them, against psql running
// the same statement (its parameters written in as literals).
#include <QApplication>
#include <cstdio>
#include <memory>

#include "settlement/U_Historico_Cliente.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/DemoData.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

// Times a search typed into the credit list against psql running the statement that same search
// produced. The clients are generated once and the form is opened over them with its search
// already filled in, so a timed iteration only presses Enter and waits for the grid. The search
// benchmark is registered first because it leaves its statement in g_statement, which the psql
// benchmark needs. Form, database and statement are globals, since a benchmark function receives
// nothing but its state.
constexpr int kClientes = 50000;

std::unique_ptr<testsupport::TestDatabase> g_db;
settlement::TF_Historico_Cliente* g_lista = nullptr;
QString g_statement;

// Generated clients: parties 3,000,001… with codes 3,000,001…; one in ten
// carries "LATICINIOS" in its name, one in twenty a block.
void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>();
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr, "loading the demo and generating clients up to %d...\n", kClientes);
    testsupport::loadDemo(c.get());
    // The demo's 300 clients count towards the total, so 49,700 are generated; the inserts below
    // share this number, which keeps party, client and block i in step.
    const std::string n = std::to_string(kClientes - 300);
    testsupport::exec(c.get(),
                      "insert into talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, "
                      "cpf_cnpj, nome, fantasia) select 3000000 + i, 3000000 + i, 'J', "
                      "lpad(i::text, 14, '0'), 'CLIENTE ' || i, 'C ' || i from "
                      "generate_series(1, " +
                          n + ") i");
    // Every tenth i gets LATICINIOS: 49,700 / 10 = 4,970 matches. The 4,000 to 6,000 rows accepted
    // by BM_CreditListSearch depend on this share.
    testsupport::exec(c.get(),
                      "insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
                      "nome_fantazia, tipo_pessoa, cgc, cidade, uf, sequencial_regiao_venda, "
                      "sequencial_situacao_cliente, limite_credito, limite_pedido, data_cadastro) "
                      "select 3000000 + i, 3000000 + i, case when i % 10 = 0 then 'LATICINIOS ' "
                      "else 'COMERCIAL ' end || 'CLIENTE ' || i || ' LTDA', 'C ' || i, 'J', "
                      "lpad(i::text, 14, '0'), 'FRANCA', 'SP', 1 + i % 6, 1, 10000, 1000, "
                      "current_date from generate_series(1, " +
                          n + ") i");
    // Blocks fall on i = 20, 40, ... 49,700, which are 2,485 clients, all of them also LATICINIOS,
    // so about half of the generated matches carry a block.
    testsupport::exec(c.get(),
                      "insert into talda_fin.historico_bloqueio_cliente (id_historico_bloqueio, "
                      "codigo_cliente, data, tipo, tipo_motivo, motivo) select "
                      "nextval('talda_fin.sq_historico_bloqueio_cliente'), 3000000 + i, "
                      "current_date, 'B', 2, 'Inadimplente' from generate_series(20, " +
                          n + ", 20) i");
    testsupport::exec(c.get(),
                      "update talda_rh.funcionario set visualizar_regioes = 1 where username = "
                      "'demo'");
    testsupport::exec(c.get(), "vacuum analyze");
}

plat::Form* openList() {
    g_lista = plat::Form::create<settlement::TF_Historico_Cliente>();
    g_lista->showForm();
    g_lista->ComboCampo->setText(QStringLiteral("Razão Social"));
    g_lista->ComboBox2->setText(QStringLiteral("Contendo"));
    g_lista->edPesquisa->setText(QStringLiteral("laticinios"));
    g_lista->activateWindow();
    g_lista->edPesquisa->setFocus();
    // Delivers the pending show and focus events now, so that the first timed search does not pay
    // for them.
    QApplication::processEvents();
    return g_lista;
}

void BM_CreditListSearch(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        // Each search runs afresh: the same text would not reopen by itself.
        g_lista->Q_Cliente->close();
        g_lista->edPesquisa->setFocus();
        QApplication::processEvents();
        // Manual time counts this interval alone; closing the query and regaining the focus stay
        // outside it.
        state.SetIterationTime(
            benchsupport::secondsUntilShown([] { benchsupport::pressEnter(g_lista->edPesquisa); }));
        rows = g_lista->grdClientes->viewRowCount();
    }
    // Taken after the loop, from the last search, with the bounds its row count must respect for
    // the comparison to mean anything.
    g_statement =
        benchsupport::statementOfRows(state, *g_lista->Q_Cliente, rows, 4000, 6000,
                                      "the search did not fill the grid with about 5,000 clients");
}

void BM_PsqlSameStatement(benchmark::State& state) {
    benchsupport::runPsqlToDevNull(state, g_db->name(), g_statement,
                                   "the list's statement is not known yet");
}

BENCHMARK(BM_CreditListSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
// Wall-clock time, because psql and the server work in processes whose CPU time this one does not
// see.
BENCHMARK(BM_PsqlSameStatement)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openList,
        {{"BM_CreditListSearch", "BM_PsqlSameStatement", 2.0,
          "credit list, 50,000 clients, \"Contendo\" on Razão Social (~5,000 rows), key press "
          "to filled grid vs psql running the same statement"}});
}
