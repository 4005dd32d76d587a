// The client screen of a client with 5,000 rows across its lists (delivery
// places, contacts, occurrences, block history, CND certificates), as the
// demo user: creating the screen and running its show steps, until every
// list is filled, against psql running the SELECT texts of the datasets the
// screen opened (their parameters written in as literals), in sequence.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/DemoData.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

constexpr int kLinhas = 5000;
constexpr int kCliente = 19906;

std::unique_ptr<testsupport::TestDatabase> g_db;
registry::TF_Entidade2_Detalhe* g_detalhe = nullptr;
QString g_statements;  // the screen's SELECTs, values written in

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>();
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr, "loading the demo and %d rows of the client's lists...\n", kLinhas);
    testsupport::loadDemo(c.get());
    for (const char* f : {"db/demo/170_demo_cep.sql", "db/demo/330_demo_entidade_lista.sql",
                          "db/demo/370_demo_cliente_tela.sql"})
        testsupport::exec(c.get(), testsupport::sourceFile(f));
    testsupport::exec(c.get(), "select demo_cobranca.gerar_satelites_cliente(" +
                                   std::to_string(kCliente) + ", " + std::to_string(kLinhas) + ")");
    testsupport::exec(c.get(), "vacuum analyze");
}

plat::Form* openParty() {
    g_detalhe = plat::Form::create<registry::TF_Entidade2_Detalhe>();
    g_detalhe->PreparaDetalhe(kCliente, false);
    g_detalhe->rbCliente->setChecked(true);
    return g_detalhe;
}

QString statementWithValues(plat::Query& q) {
    return benchsupport::withLiterals(q);
}

QString statementsOf(registry::TF_Entidade2_Cliente& t) {
    plat::Query* qs[] = {&t.qryCliente,
                         &t.qryLocalEntrega,
                         &t.qryGrupoCliente,
                         &t.Q_ParametroConta,
                         &t.Q_ValidaPanel,
                         &t.Q_Dependentes,
                         &t.Q_Bloqueio,
                         &t.Q_Instrucao_Cliente,
                         &t.Q_Especie_Cobranca,
                         &t.Q_Ocorrencia,
                         &t.Q_Entidade2_Proprietario,
                         &t.Q_Entidade2_Fornecedor,
                         &t.Q_Entidade2_Informacao,
                         &t.Q_Cliente_Linha,
                         &t.Q_Modelo_Etiqueta,
                         &t.Q_Categoria_Pedido_Cliente,
                         &t.qryContatoCliente,
                         &t.Q_Secao,
                         &t.Q_CategoriaSaida,
                         &t.qryCND,
                         &t.Q_CNAECliente,
                         &t.Q_Tipo_Entidade,
                         &t.Q_Parametros,
                         &t.Q_Limite,
                         &t.Q_Documentacao,
                         &t.Q_Propriedade,
                         &t.Q_ParametrosVenda,
                         &t.Q_TabelaPreco,
                         &t.Q_ModalidadeFrete,
                         &t.Q_HorarioRecebimento,
                         &t.qryMatriz,
                         &t.qryFilial};
    QString all;
    for (plat::Query* q : qs) {
        if (q->active())
            all += statementWithValues(*q) + QStringLiteral(";\n");
    }
    return all;
}

void BM_ClientScreenShow(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto* tela = plat::Form::create<registry::TF_Entidade2_Cliente>();
        tela->setSomenteLeitura(true);
        tela->showForm();
        QApplication::processEvents();
        rows = tela->qryLocalEntrega.recordCount() + tela->qryContatoCliente.recordCount() +
               tela->Q_Ocorrencia.recordCount() + tela->Q_Bloqueio.recordCount() +
               tela->qryCND.recordCount();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (g_statements.isEmpty())
            g_statements = statementsOf(*tela);
        tela->hide();
        tela->release();
    }
    state.counters["rows"] = rows;
    if (rows != kLinhas)
        state.SkipWithError("the screen did not list the client's 5,000 rows");
}

void BM_PsqlSameStatements(benchmark::State& state) {
    benchsupport::runPsqlToDevNull(state, g_db->name(), g_statements,
                                   "the screen's statements are not known yet");
}

BENCHMARK(BM_ClientScreenShow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_PsqlSameStatements)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openParty,
        {{"BM_ClientScreenShow", "BM_PsqlSameStatements", 3.0,
          "client screen, a client with 5,000 rows in its lists, creation and show vs psql "
          "running the screen's SELECTs in sequence"}});
}
