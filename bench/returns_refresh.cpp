// The goods-return console's refresh of an order of 300 items (its item
// list with prices, IPI, ICMS-ST and totals, the work table emptied and the
// work list re-read) among 1,000,000 order items, against psql running the
// item list's statement in the same run.
#include <QElapsedTimer>
#include <memory>

#include "returns/U_DevolucaoMercadoria.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

// prepareDatabase() sets the database and openConsole() the console. The statement below is known
// only after BM_RefreshOrder has run, and BM_PsqlRefreshOrder replays it.
std::unique_ptr<testsupport::TestDatabase> g_db;
returns::TF_DevolucaoMercadoria* g_console = nullptr;
QString g_itens;  // the item list's statement, values written in

// 3,334 orders of 300 items each; order 99001's 300 items are those refreshed.
void gera(PGconn* c) {
    // The demo's own items of order 99001 are deleted first, so that it ends with exactly 300. The
    // series runs to 1,000,200 = 300 + 3,333 * 300: n = 1 to 300 go to order 99001, n = 301 to
    // 200001 and n = 1000200 to 203333. The product follows the position within the order, so
    // every order has the same 300 products once each. Of these, even ones are sold in KG, and p %
    // 3 / 2 is 1 only for a remainder of 2, so a third carry IPI. Note 99001 gets one outgoing
    // line for each product.
    testsupport::exec(
        c,
        "insert into talda_ven.produto (sequencial_produto, codigo_produto, descricao, "
        "tipo_unidade_medida, tributa_ipi, codigo_classificacao_fiscal) "
        "select 100000 + p, 100000 + p, 'Produto ' || p, case when p % 2 = 0 then 'KG' else 'UN' "
        "end, p % 3 / 2, 9901 from generate_series(1, 300) p;"
        "insert into talda_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, "
        "codigo_cliente, situacao, data_faturamento, sequencial_romaneio) "
        "select 200000 + o, 1, 200000 + o, 19801, 'F', current_date - (o % 90), 99001 "
        "from generate_series(1, 3333) o;"
        "delete from talda_ven.item_pedido where sequencial_pedido = 99001;"
        "insert into talda_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
        "sequencial_produto, quantidade, quantidade_peso, valor_unitario, valor_unitario_tabela) "
        "select 10000000 + n, case when n <= 300 then 99001 else 200000 + (n - 1) / 300 end, "
        "100000 + 1 + (n - 1) % 300, 1 + n % 7, 2.5 + n % 11, "
        "10 + n % 13, 10 + n % 13 from generate_series(1, 1000200) n;"
        "insert into talda_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, "
        "sequencial_produto, tipo_unidade, quantidade, peso, valor_unitario, "
        "valor_icms_st) select 20000000 + p, 99001, 100000 + p, 'P', 1, 2.5, 10, 0.35 "
        "from generate_series(1, 300) p");
}

void prepareDatabase() {
    // The demo scripts are listed ahead of gera, whose inserts build on the demo's rows, such as
    // client 19801 and order 99001.
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Loaded, "loading the demo and generating 1,000,000 order items...",
        {"db/demo/140_demo_titulo_receber.sql", "db/demo/230_demo_liquidacao.sql",
         "db/demo/250_demo_instrucao.sql", "db/demo/900_demo_devolucao.sql"},
        gera);
}

// The global form pointer is set before the form is shown. The order number comes last, and its
// exit handler is called directly because setting the text from code moves no focus.
plat::Form* openConsole() {
    g_console = plat::Form::create<returns::TF_DevolucaoMercadoria>();
    returns::F_DevolucaoMercadoria = g_console;
    g_console->showForm();
    // The server's day may be behind the workstation's.
    g_console->DateEdit1->setDate(QDate::currentDate().addDays(-7));
    g_console->edit_pedido->setText(QStringLiteral("99001"));
    g_console->edit_pedidoExit();
    return g_console;
}

void BM_RefreshOrder(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(benchsupport::secondsUntilShown([] { g_console->AtualizaGrid(); }));
        rows = g_console->Q_ItemNota->recordCount();
    }
    // Both limits are 300, so one row more or less counts as an error. The call comes after the
    // loop, when the query still holds the statement of the last refresh, and hands back its text
    // for psql.
    g_itens = benchsupport::statementOfRows(state, *g_console->Q_ItemNota, rows, 300, 300,
                                            "the order should list its 300 items");
}

// With a filter that leaves BM_RefreshOrder out, the statement is still empty here; the message
// passed is for that case.
void BM_PsqlRefreshOrder(benchmark::State& state) {
    benchsupport::psqlTimedIterations(state, g_db->name(), g_itens,
                                      "the item list's statement is not known yet");
}

// Benchmarks run in the order they are registered, so the console's must stay first. UseManualTime
// makes the reported time the one given to SetIterationTime, not that of the whole loop body.
BENCHMARK(BM_RefreshOrder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlRefreshOrder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openConsole,
        {{"BM_RefreshOrder", "BM_PsqlRefreshOrder", 2.0,
          "goods-return console refreshing an order of 300 items among 1,000,000 vs psql"}});
}
