// The shipped-box screen moving all 3,000 boxes of one order to another
// order of the same database (">>", answered Yes, until both lists show the
// result) among 1,000,000 boxes, against psql running the same per-box
// statements (find the receiving item, move the box, its package call and
// reception checks, the items' refresh, the label row) as one script.
#include <QStringList>
#include <memory>

#include "returns/ExportacaoProdutosSql.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"
#include "ui/Form.h"

namespace {

using returns::TF_ExportacaoProdutosExpedidos;

// The SQL in gera() and kVolta writes 3000 out as a number, so a change here must be made there
// too, or the check in BM_MoveAllBoxes no longer fits the data.
constexpr int kCaixas = 3000;
std::unique_ptr<testsupport::TestDatabase> g_db;
TF_ExportacaoProdutosExpedidos* g_tela = nullptr;

// Order 300001 holds the 3,000 boxes moved, over three items; order 300002
// has the same three products and no box; orders 300003 to 300999 hold
// 1,000 boxes each.
void gera(PGconn* c) {
    // Item keys are 30000000 + order * 10 + product, so order 300001 has items 30000011 to
    // 30000013 and order 300002 has 30000021 to 30000023. Box n = 5 gets item 30000012, product
    // 99002 and number 1000005. In the second box insert the integer division changes order every
    // 1,000 boxes: n = 1 goes to order 300003 and n = 997000 to 300999. Every tenth box of order
    // 300001 has a reception check. The sequence is set beyond the 1,000,000 keys written by hand,
    // so that new rows cannot collide with them.
    testsupport::exec(
        c,
        "update talda_ven.categoria_pedido set gera_consistencia_entrada = 1 "
        "where sequencial_categoria_pedido = 9901;"
        "insert into talda_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, "
        "codigo_cliente, codigo_representante, sequencial_categoria_pedido, situacao, "
        "data_emissao) "
        "select 300000 + o, 1, 300000 + o, 19801, 5104, 9901, 'E', current_date "
        "from generate_series(1, 999) o;"
        "insert into talda_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
        "sequencial_produto, quantidade) select 30000000 + o * 10 + p, 300000 + o, 99000 + p, 1 "
        "from generate_series(1, 999) o, generate_series(1, 3) p;"
        "insert into talda_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, "
        "numero_caixa, sequencial_produto, peso, quantidade) "
        "select n, 30000010 + 1 + (n - 1) % 3, 1000000 + n, 99001 + (n - 1) % 3, 20, 1 "
        "from generate_series(1, 3000) n;"
        "insert into talda_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, "
        "numero_caixa, sequencial_produto, peso, quantidade) "
        "select 3000 + n, 30000000 + (3 + (n - 1) / 1000) * 10 + 1 + (n - 1) % 3, "
        "1003000 + n, 99001 + (n - 1) % 3, 20, 1 from generate_series(1, 997000) n;"
        "insert into talda_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, "
        "numero_caixa, sequencial_pedido, descricao) "
        "select n, 1000000 + n * 10, 300001, 'Peso divergente' from generate_series(1, 300) n;"
        "select setval('talda_ven.sq_item_pedido_lote', 2000000)");
}

// Every box of order 300001 back under its item, and no move recorded.
const char* const kVolta =
    "update talda_ven.item_pedido_lote set sequencial_item_pedido = 30000010 + 1 + "
    "(id_item_pedido_lote - 1) % 3 where id_item_pedido_lote <= 3000;"
    "delete from talda_ven.controle_etiqueta;"
    "update talda_ven.item_pedido set expedido = 0 where sequencial_pedido = 300002";

// Uses a connection of its own, so the screen's lists know nothing of the reset until abreListas()
// runs. The item of each box is worked out again from its key with the formula of gera(): box 5
// returns to 30000012.
void volta() {
    testsupport::Conn c = g_db->connect();
    testsupport::exec(c.get(), kVolta);
}

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Loaded, "loading the demo and generating 1,000,000 boxes...",
        {"db/demo/140_demo_titulo_receber.sql", "db/demo/230_demo_liquidacao.sql",
         "db/demo/250_demo_instrucao.sql", "db/demo/900_demo_devolucao.sql"},
        gera);
}

// The exit handlers are called directly because setting the text from code moves no focus. Both
// fields are filled before either handler runs.
void abreListas() {
    for (auto* item : {g_tela->Edt_ItemOrigem, g_tela->Edt_ItemDestino})
        item->setText(QStringLiteral("0"));
    g_tela->Edt_ItemOrigemExit();
    g_tela->Edt_ItemDestinoExit();
}

// Each order number is followed by its own exit handler, as if the user had typed it and left the
// field, origin before destination. moveTodas() relies on both orders being set here, since it
// only sets the item fields again.
plat::Form* openScreen() {
    g_tela = plat::Form::create<TF_ExportacaoProdutosExpedidos>();
    g_tela->nedtPedOrigem->setValue(300001);
    g_tela->nedtPedOrigemExit();
    g_tela->nedtPedDestino->setValue(300002);
    g_tela->nedtPedDestinoExit();
    g_tela->showForm();
    return g_tela;
}

// Returns the seconds from the click until both lists are shown. The reset and the reopening of
// the lists come before the measured part, so they cost nothing in the result, and each call finds
// all 3,000 boxes in the origin order again.
double moveTodas() {
    volta();
    abreListas();
    // The answer must be scripted before the click, because the question comes up during it, and
    // the object must live until the measurement ends.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos "
                                  "itens de pedido origem/destino ?"),
                   plat::mrYes);
    return benchsupport::secondsUntilShown([] { g_tela->btnOrigemDestinoTodosClick(); });
}

void BM_MoveAllBoxes(benchmark::State& state) {
    // Once untimed, so that both sides find the rows in the server's cache.
    moveTodas();
    for (auto _ : state) {
        state.SetIterationTime(moveTodas());
        // A move that stopped halfway would look fast, so the time counts only if the destination
        // holds every box and the origin none. The first iteration that fails ends the benchmark.
        if (g_tela->Q_Destino.recordCount() != kCaixas || !g_tela->Q_Origem.isEmpty()) {
            state.SkipWithError("the destination order should hold the 3,000 boxes");
            return;
        }
    }
    state.counters["boxes"] = kCaixas;
}

// The statements the screen runs for each box, its values written in.
QString scriptDaMovimentacao() {
    // The statement's text is the same for every box, so it is fetched once; only the values
    // written into it change.
    const QString localiza = returns::expedidos::LocalizaItemDestino(false);
    QStringList s{QStringLiteral("BEGIN")};
    for (int n = 1; n <= kCaixas; ++n) {
        // Uses the same remainder as gera(), so each box goes to the item of order 300002 that has
        // its product. Box 5 has product 99002 and goes from item 30000012 to 30000022.
        const int produto = 99001 + (n - 1) % 3;
        const int item = 30000020 + 1 + (n - 1) % 3;
        const QString caixa = QString::number(n), numero = QString::number(1000000 + n);
        // Parameter names are compared without regard to case. Those other than the product and
        // the order are written as 0.
        s << benchsupport::withLiterals(localiza, [&](const QString& nome) {
            if (nome.compare(QLatin1String("sequencial_produto_expedido"), Qt::CaseInsensitive) ==
                0)
                return plat::Value(produto);
            if (nome.compare(QLatin1String("sequencial_pedido"), Qt::CaseInsensitive) == 0)
                return plat::Value(300002);
            return plat::Value(0);
        });
        // The select above finds the receiving item, but a plain script cannot carry its result
        // into the next statement, so the update takes the item computed here. Note the two keys:
        // the box row is found by its id (5), the reception checks by the box number (1000005).
        s << QStringLiteral(
                 "UPDATE talda_ven.item_pedido_lote SET sequencial_item_pedido = %1"
                 " WHERE id_item_pedido_lote = %2")
                 .arg(item)
                 .arg(caixa)
          << QStringLiteral("SELECT pkg_item_pedido_lote.atualiza_consist_item_recepcao(%1)")
                 .arg(caixa)
          << QStringLiteral(
                 "DELETE FROM talda_ven.consistencia_item_recepcao WHERE numero_caixa = %1"
                 " AND sequencial_pedido = 300001")
                 .arg(numero);
    }
    // The three receiving items are refreshed once, after all boxes have moved, and not once per
    // box.
    s << QStringLiteral(
             "UPDATE talda_ven.item_pedido SET expedido = 1 WHERE sequencial_item_pedido"
             " IN (30000021, 30000022, 30000023)")
      << QStringLiteral(
             "SELECT pkg_item_pedido_lote.atualiza_item_pedido(i) FROM (VALUES"
             " (30000021), (30000022), (30000023)) v(i)");
    // The label rows come in a second pass over the boxes. The nextval must stay ahead of its
    // insert in the same session, since currval returns the value that session drew last.
    for (int n = 1; n <= kCaixas; ++n) {
        const QString numero = QString::number(1000000 + n);
        s << QStringLiteral(
                 "SELECT ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM,"
                 " SEQUENCIAL_PEDIDO_DESTINO FROM TALDA_VEN.CONTROLE_ETIQUETA"
                 " WHERE NUMERO_CAIXA = %1 ORDER BY ID_CONTROLE_ETIQUETA")
                 .arg(numero)
          << QStringLiteral("SELECT nextval('talda_ven.sq_controle_etiqueta')")
          << QStringLiteral(
                 "INSERT INTO TALDA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA,"
                 " NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO,"
                 " DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA) VALUES (currval("
                 "'talda_ven.sq_controle_etiqueta'), %1, 300001, 300002,"
                 " localtimestamp(0), session_user)")
                 .arg(numero);
    }
    // BEGIN and COMMIT make the move one transaction. With 3,000 boxes the script has 21,004
    // statements: four per box in the first loop, three in the second, the two for the items and
    // these two.
    s << QStringLiteral("COMMIT");
    return s.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
}

void BM_PsqlMoveAllBoxes(benchmark::State& state) {
    // Built once, outside the loop, as its text does not depend on the iteration.
    const QString script = scriptDaMovimentacao();
    for (auto _ : state) {
        QString error;
        // The reset is handed over apart from the timed script. Without it a second iteration
        // would update boxes that already sit in order 300002 and find label rows left by the
        // first.
        const QList<double> ms = benchsupport::psqlTimings(
            g_db->name(), script, error, QString::fromLatin1(kVolta) + QStringLiteral(";\n"));
        if (ms.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        double total = 0;
        for (double t : ms)
            total += t;
        // The sum of the statements' times, turned from milliseconds into the seconds that
        // SetIterationTime takes.
        state.SetIterationTime(total / 1e3);
    }
    // The last iteration leaves the boxes in order 300002; this puts them back under order 300001.
    volta();
}

BENCHMARK(BM_MoveAllBoxes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PsqlMoveAllBoxes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openScreen,
        {{"BM_MoveAllBoxes", "BM_PsqlMoveAllBoxes", 3.0,
          "shipped-box screen moving all 3,000 boxes of an order among 1,000,000, click to both "
          "lists shown, vs psql running the same per-box statements"}});
}
