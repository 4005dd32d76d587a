// A sales agent's "Adicionar Todas" of price tables over 20,000 tables (one
// in ten cancelled, which the bulk link takes as well): from the click (the
// clerk answering Yes at once) to the list showing them (the insert and the
// list read again), against psql running the same INSERT ... SELECT, its
// parameter written in, in the same run, after one untimed link. The
// agent's links are deleted between iterations, untimed.
#include <QVBoxLayout>
#include <array>
#include <memory>

#include "roles/U_Entidade2_Representante_Listas.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"
#include "ui/Form.h"

namespace {

using roles::TRepresentanteListas;

constexpr int kAgente = 97001;
constexpr int kTabelas = 20000;

class Agente : public roles::AgenteDasListas {
  public:
    qint64 codigoRepresentante() const override { return kAgente; }
    void gravaAntes(bool) override {}
};

// A window holding the agent's list pages, which go with it.
class Tela : public plat::Form {
  public:
    Tela() {
        auto* coluna = new QVBoxLayout(this);
        std::array<QWidget*, TRepresentanteListas::kListas> paginas{};
        for (QWidget*& p : paginas) {
            p = new QWidget(this);
            coluna->addWidget(p);
        }
        listas = std::make_unique<TRepresentanteListas>(agente, paginas);
    }
    ~Tela() override { listas.reset(); }
    Agente agente;
    std::unique_ptr<TRepresentanteListas> listas;
};

std::unique_ptr<testsupport::TestDatabase> g_db;
TRepresentanteListas* g_listas = nullptr;

const std::string kApaga =
    "delete from talda_ven.tabela_preco_representante where codigo_representante = " +
    std::to_string(kAgente);

void generate(PGconn* c) {
    testsupport::exec(
        c,
        "insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
        "tipo_entidade, ativa) values (97001, 97001, 'Agente de Bancada', '000.000.001-91', "
        "'F', 1);"
        "insert into talda_fin.representante (codigo_representante, id_entidade, razao_social) "
        "values (97001, 97001, 'Agente de Bancada');"
        "insert into talda_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
        "cancelado, tipo_preco) select 9700000 + i, i, 'TABELA ' || i, "
        "case when i % 10 = 0 then 1 else 0 end, 'VAREJO' from generate_series(1, " +
            std::to_string(kTabelas) + ") i;");
}

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(benchsupport::Demo::Cloned,
                                      "generating 20,000 price tables...", {}, generate);
}

plat::Form* openTab() {
    auto* tela = plat::Form::create<Tela>();
    g_listas = tela->listas.get();
    g_listas->Abre(false);
    tela->showForm();
    return tela;
}

void apaga() {
    testsupport::Conn c = g_db->connect();
    testsupport::exec(c.get(), kApaga);
}

double adicionaTodas() {
    apaga();
    g_listas->Reabre(TRepresentanteListas::Tabelas);
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Confirma a inclusão de todas as tabelas de preço?"),
                   plat::mrYes);
    return benchsupport::secondsUntilShown(
        [] { g_listas->AdicionarTodasClick(TRepresentanteListas::Tabelas); });
}

void BM_AdicionarTodas(benchmark::State& state) {
    // Once untimed, so that both sides find the tables in the server's cache.
    adicionaTodas();
    int rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(adicionaTodas());
        rows = g_listas->Q_Tabela_Preco.recordCount();
        if (rows != kTabelas) {
            state.SkipWithError("the agent did not get every price table");
            return;
        }
    }
    state.counters["rows"] = double(rows);
}

void BM_PsqlInsertSelect(benchmark::State& state) {
    const QString insert = benchsupport::withLiterals(
        TRepresentanteListas::SqlAdicionaTodas(TRepresentanteListas::Tabelas),
        [](const QString&) { return plat::Value(kAgente); });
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

BENCHMARK(BM_AdicionarTodas)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlInsertSelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openTab,
        {{"BM_AdicionarTodas", "BM_PsqlInsertSelect", 2.0,
          "sales agent \"Adicionar Todas\" of 20,000 price tables, click to list shown, vs psql "
          "running the same INSERT ... SELECT"}});
}
