// "Selecionar Todos" on the employee's cost-object tab over 3,000 active cost
// objects, none linked yet: each line's link inserted and committed on its
// own, as the tab does, until the list shows them all ticked; against psql
// running the same 3,000 inserts, each in a transaction of its own, in the
// same run. The links are deleted between iterations.
#include <QString>
#include <memory>

#include "db/Database.h"
#include "frame/TelaComum.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "roles/U_Entidade2_Funcionario_ObjetoCusto.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"
#include "ui/Buttons.h"

namespace {

// One number serves as id_entidade, codigo_entidade, codigo_funcionario and codigo_re, so the
// screen, the delete and the psql script all reach the same employee.
constexpr int kEntidade = 96701;
// The generated cost objects take the codes 960001 to 963000; the psql script counts over the same
// range.
constexpr int kObjetos = 3000;

std::unique_ptr<testsupport::TestDatabase> g_db;
// Both pointers are set by openScreen, which has to run before any function that goes through
// g_tela.
registry::TF_Entidade2_Detalhe* g_detalhe = nullptr;
roles::TF_Entidade2_Funcionario* g_tela = nullptr;

// Removes every link of the bench employee, whichever side inserted it. The screen's benchmark and
// the psql one share it, so both start each round from an empty list.
const std::string kApaga =
    "delete from talda_ger.objeto_custo_funcionario where codigo_funcionario = " +
    std::to_string(kEntidade);

// The classification is built from i by integer division and remainder: i = 1234 gives code 961234
// and '9.12.034', and i = 3000 gives '9.30.000'. No two values of i share both parts, so the
// classifications are distinct.
void generate(PGconn* c) {
    const std::string e = std::to_string(kEntidade);
    testsupport::exec(
        c,
        "insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
        "tipo_entidade, ativa) values (" +
            e + ", " + e +
            ", 'Funcionária de Bancada', '123.456.789-09', 'F', 1);"
            "insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, "
            "id_entidade, nome, tipo, situacao, codigo_re) values (1, " +
            e + ", " + e + ", 'Funcionária de Bancada', 'PR', 'A', " + e +
            ");"
            "insert into talda_ger.objeto_custo (codigo_objeto_custo, descricao, ativo, "
            "classificacao) select 960000 + i, 'OBJETO DE BANCADA ' || i, 1, "
            "'9.' || lpad((i / 100)::text, 2, '0') || '.' || lpad((i % 100)::text, 3, '0') "
            "from generate_series(1, " +
            std::to_string(kObjetos) + ") i;");
}

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Cloned, "generating 3,000 cost objects and an employee...",
        {"db/demo/170_demo_cep.sql", "db/demo/220_demo_entidade.sql"}, generate);
}

plat::Form* openScreen() {
    g_detalhe = plat::Form::create<registry::TF_Entidade2_Detalhe>();
    g_detalhe->PreparaDetalhe(kEntidade, false);
    g_tela = static_cast<roles::TF_Entidade2_Funcionario*>(roles::CriaTelaFuncionario());
    // The current window flags are passed along because QWidget's setParent with a parent alone
    // would reset them.
    g_tela->setParent(g_detalhe, g_tela->windowFlags());
    g_tela->objetosCusto().grdObjetoCusto->window()->show();
    return g_detalhe;
}

// Uses a short-lived connection of its own, so the delete is committed apart from whatever the
// screen's session is doing.
void apaga() {
    testsupport::Conn c = g_db->connect();
    testsupport::exec(c.get(), kApaga);
}

// Counts in the screen's own dataset, not in the table, so it checks what the list shows after the
// click. Each Peek lasts for one turn of the loop.
int ticados() {
    plat::Query& q = g_tela->objetosCusto().qryFuncObjCusto;
    int n = 0;
    for (int i = 0; i < q.recordCount(); ++i) {
        plat::DataSet::Peek p(q, i);
        n += q.fieldByName(QStringLiteral("PERMITIDO")).asInteger() == 1 ? 1 : 0;
    }
    return n;
}

// The order is fixed: delete the links, reopen the list so that it no longer shows the last
// round's ticks, then click. Only the click until the list is shown goes into the returned
// seconds.
double selecionaTodos() {
    apaga();
    g_tela->objetosCusto().Abre(g_tela->CodigoFuncionario());
    return benchsupport::secondsUntilShown(
        [] { g_tela->objetosCusto().sbSelecionarTodos->click(); });
}

void BM_SelecionarTodos(benchmark::State& state) {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    selecionaTodos();  // once untimed: both sides find the tables cached
    for (auto _ : state) {
        state.SetIterationTime(selecionaTodos());
        // A run that ticked fewer or more lines than 3,000 is reported as an error, so a partial
        // result never passes as a fast one.
        if (ticados() != kObjetos) {
            state.SkipWithError("the cost objects were not all linked");
            return;
        }
    }
    (void)db;
    state.counters["rows"] = double(kObjetos);
}

// Builds the script once, with a BEGIN and COMMIT around each insert to mirror the tab's commit
// per line. The first insert links object 960001, the last 963000.
void BM_PsqlInsertEach(benchmark::State& state) {
    QString script;
    for (int i = 1; i <= kObjetos; ++i)
        script += QStringLiteral(
                      "BEGIN;\nINSERT INTO TALDA_GER.OBJETO_CUSTO_FUNCIONARIO "
                      "(SEQUENCIAL_OBJETO_FUNCIONARIO, CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) "
                      "VALUES (NEXTVAL('TALDA_GER.SQ_OBJETO_FUNCIONARIO'), %1, %2);\nCOMMIT;\n")
                      .arg(960000 + i)
                      .arg(kEntidade);
    for (auto _ : state) {
        QString error;
        const QList<double> ms = benchsupport::psqlTimings(
            g_db->name(), script, error, QString::fromStdString(kApaga) + QStringLiteral(";\n"));
        // An empty list of timings is taken as failure, and the text left in error becomes the
        // message.
        if (ms.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        // The timings are in milliseconds and SetIterationTime wants seconds: a total of 4500 is
        // recorded as 4.5.
        double total = 0;
        for (double m : ms)
            total += m;
        state.SetIterationTime(total / 1e3);
    }
    apaga();
}

BENCHMARK(BM_SelecionarTodos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PsqlInsertEach)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openScreen,
        {{"BM_SelecionarTodos", "BM_PsqlInsertEach", 3.0,
          "\"Selecionar Todos\" over 3,000 cost objects, a commit per line, vs psql running the "
          "same 3,000 inserts each in its own transaction"}});
}
