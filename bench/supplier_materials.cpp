// The bulk inclusion of every material of one family and group for a
// supplier, 10,000 of them, from the click on "Adiciona" (the clerk answering
// Yes at once) to the material grid showing them (the look-ups, the insert,
// the commit and the grid read again), against psql running the same
// INSERT ... SELECT, its parameters written in, in the same run, after one
// untimed inclusion. The supplier's materials are deleted between iterations.
#include <QVBoxLayout>
#include <memory>

#include "db/Database.h"
#include "roles/U_Entidade2_Fornecedor_Fornecimento.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"
#include "ui/Buttons.h"
#include "ui/Form.h"

namespace {

constexpr int kFornecedor = 96001;
constexpr int kFamilia = 96;
constexpr int kGrupo = 1;
constexpr int kMateriais = 10000;

class Fornecedor : public roles::FornecedorDaAba {
  public:
    bool GravaAntesDoSatelite() override { return true; }
    QVariant CodigoFornecedor() const override { return QVariant(double(kFornecedor)); }
    bool SomenteLeitura() const override { return false; }
};

// A window holding the tab, which goes with it.
class Tela : public plat::Form {
  public:
    Tela() {
        auto* pagina = new QWidget(this);
        (new QVBoxLayout(this))->addWidget(pagina);
        aba = std::make_unique<roles::AbaFornecimento>(pagina, fornecedor);
    }
    ~Tela() override { aba.reset(); }
    Fornecedor fornecedor;
    std::unique_ptr<roles::AbaFornecimento> aba;
};

std::unique_ptr<testsupport::TestDatabase> g_db;
roles::AbaFornecimento* g_aba = nullptr;

const std::string kApaga = "delete from talda_mat.material_fornecedor where codigo_fornecedor = " +
                           std::to_string(kFornecedor);

void generate(PGconn* c) {
    testsupport::exec(
        c,
        "insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
        "tipo_entidade, ativa) "
        "values (96001, 96001, 'Fornecedora de Bancada', '11.222.333/0001-81', 'J', 1);"
        "insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
        "values (96001, 96001, 'Fornecedora de Bancada');"
        "insert into talda_mat.unidade_medida values ('BUN', 'UNIDADE DE BANCADA') "
        "on conflict do nothing;"
        "insert into talda_mat.familia values (96, 'FAMILIA DE BANCADA');"
        "insert into talda_mat.grupo (codigo_familia, codigo_grupo, nome) "
        "values (96, 1, 'GRUPO DE BANCADA');"
        "insert into talda_mat.material select 9600000 + i, 'MATERIAL ' || i, 96, 1, 'BUN' "
        "from generate_series(1, " +
            std::to_string(kMateriais) +
            ") i;"
            "insert into talda_mat.grupo_fornecedor values (96001, 96, 1);");
}

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(benchsupport::Demo::Cloned,
                                      "generating 10,000 materials of one family and group...", {},
                                      generate);
}

plat::Form* openTab() {
    auto* tela = plat::Form::create<Tela>();
    g_aba = tela->aba.get();
    g_aba->Abre();
    tela->showForm();
    return tela;
}

void apaga() {
    testsupport::Conn c = g_db->connect();
    testsupport::exec(c.get(), kApaga);
}

// The clerk's Yes to the bulk question, in a party's edit (a transaction the
// inclusion commits); the seconds until the grid shows the materials.
double inclui() {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    apaga();
    g_aba->AtualizaGridMaterial();
    db.startTransaction();
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Deseja incluir todos os materiais"), plat::mrYes);
    return benchsupport::secondsUntilShown([] { g_aba->sbInsMaterial->click(); });
}

void BM_BulkInclusion(benchmark::State& state) {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    // Once untimed, so that both sides find the tables in the server's cache.
    inclui();
    int rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(inclui());
        rows = g_aba->qryMaterialFornecedor.recordCount();
        if (db.inTransaction() || rows != kMateriais) {
            state.SkipWithError("the materials were not all included and committed");
            return;
        }
    }
    state.counters["rows"] = double(rows);
}

void BM_PsqlInsertSelect(benchmark::State& state) {
    const QString insert = benchsupport::withLiterals(
        roles::AbaFornecimento::SqlIncluiTodosMateriais(), [](const QString& nome) {
            if (nome.compare(QLatin1String("CODIGO_FORNECEDOR"), Qt::CaseInsensitive) == 0)
                return plat::Value(kFornecedor);
            if (nome.compare(QLatin1String("CODIGO_FAMILIA"), Qt::CaseInsensitive) == 0)
                return plat::Value(kFamilia);
            return plat::Value(kGrupo);
        });
    for (auto _ : state) {
        QString error;
        const QList<double> ms =
            benchsupport::psqlTimings(g_db->name(), insert + QStringLiteral(";\n"), error,
                                      QString::fromStdString(kApaga) + QStringLiteral(";\n"));
        if (ms.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.SetIterationTime(ms.first() / 1e3);
    }
    apaga();
}

BENCHMARK(BM_BulkInclusion)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlInsertSelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openTab,
        {{"BM_BulkInclusion", "BM_PsqlInsertSelect", 2.0,
          "bulk inclusion of 10,000 materials of one family and group vs psql running the same "
          "INSERT ... SELECT"}});
}
