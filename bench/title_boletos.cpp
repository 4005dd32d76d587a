// The title list's boleto action over ticked titles that already have stored
// boletos: the first shows the issue dialog (answered "print", the issue
// recorded), every other title's newest stored PDF is written and printed
// (the print recorded). 1,000 ticked titles against 100 in the same run;
// goal: within 12x (10x is linear).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "shell/Shell.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace {

constexpr int kTitulos = 1000;

// Declared before g_session, so at exit the session is destroyed first and the database after it.
std::unique_ptr<testsupport::TestDatabase> g_db;
testsupport::Conn g_session;
receivables::TF_Titulo_Receber_Novo* g_lista = nullptr;
// Counts calls of the shell runner installed by openList; BM_Lote resets it before each timed
// click.
int g_impressos = 0;

// Loads the demo scripts in the listed order, then adds the batch. Title n has key 800000 + n, and
// its boleto uses the same number for both its own key and its title's, so the pairs match without
// a lookup. Customers rotate over three codes: n = 1 gives 10002, n = 2 gives 10003 and n = 3
// gives 10001. Due times lie one hour apart, so no two titles share one. The closing analyze gives
// the planner statistics that include the new rows.
void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>(testsupport::TestDatabase::Template::Demo);
    testsupport::Conn c = g_db->connect();
    for (const char* f : {"db/demo/140_demo_titulo_receber.sql", "db/demo/210_demo_boleto.sql",
                          "db/demo/280_demo_titulo_boletos.sql"})
        testsupport::exec(c.get(), testsupport::sourceFile(f));
    // 1,000 open Bradesco titles of company 1, each with one stored boleto.
    testsupport::exec(c.get(), R"(
insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,
       numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_cliente, codigo_empenho, data_emissao,
       data_vencimento_original, data_vencimento, valor, origem, manual, codigo_indice, codigo_banco,
       sequencial_conta_corrente, situacao_aprovacao, usuario_criacao, valor_lucro_perda,
       valor_fechamento_cambio, abatimento, despesas)
select 800000 + n, 1, 1, 'LOTE-' || lpad(n::text, 4, '0'), 1, 1, 10001 + n % 3, 31001, timestamp '2026-12-01',
       timestamp '2027-03-01' + n * interval '1 hour', timestamp '2027-03-01' + n * interval '1 hour',
       100 + n, 'D', 1, 1, 237, 2, 'A', 'demo', 0, 0, 0, 0
  from generate_series(1, 1000) n;
insert into talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber,
       boleto_impresso, nome_arquivo, origem, valor_boleto, usuario_criacao, data_criacao)
select 800000 + n, 800000 + n, convert_to('%PDF-1.4 lote ' || n, 'UTF8'), 'lote_' || n || '.pdf', 'M',
       100 + n, 'demo', timestamp '2026-12-02 10:00:00'
  from generate_series(1, 1000) n;
analyze;
)");
}

void openList() {
    g_session = benchsupport::openFrame(*g_db);
    // Takes the place of the real print command: it starts no process, counts the call and reports
    // success.
    plat::shell::setRunner([](const QString&, const QStringList&) {
        ++g_impressos;
        return true;
    });
    // Issuing a boleto is answered with success at once, so the issue itself adds next to nothing
    // to the measured time.
    boleto::setEmissor([](boleto::TF_eDocImpressaoBoleto&, const QString&, const QString&, int,
                          const QDateTime&, const QString&, bool, bool, bool) { return true; });
    g_lista = plat::Form::create<receivables::TF_Titulo_Receber_Novo>();
    receivables::F_Titulo_Receber_Novo = g_lista;
    g_lista->ToggleSwitchFiltros->setChecked(true);  // every row, not grid mode
    g_lista->ComboBox1->setItemIndex(0);
    g_lista->ComboBox1Change();
    g_lista->ComboBox2->setItemIndex(1);  // "Iniciado"
    // The numbers of the generated titles all start with this text, LOTE-0001 to LOTE-1000, so the
    // search singles out the batch.
    g_lista->Word_Search->setText(QStringLiteral("LOTE-"));
    g_lista->B_PesquisaClick();
}

// Ticks the first n rows as the grid's check box does.
void marca(int n) {
    plat::Query& q = *g_lista->Q_Titulo_Receber;
    int marcadas = 0;
    for (q.first(); !q.eof() && marcadas < n; q.next(), ++marcadas) {
        g_lista->vSelecao = true;
        q.edit();
        q.fieldByName(QStringLiteral("check")).setValue(plat::Value(1));
        q.post();
    }
}

void BM_Lote(benchmark::State& state) {
    const int n = int(state.range(0));
    testsupport::ScriptedDialogs dialogs;
    testsupport::ScriptedModalDriver driver;
    // Clicks the print button when the issue dialog opens, so the modal dialog needs no user.
    driver.on(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"), [](plat::Form& f) {
        static_cast<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f).B_Imprime->click();
    });
    for (auto _ : state) {
        // Ticking the rows and queueing the expected answer are setup, kept off the clock so that
        // only the boleto action is measured.
        state.PauseTiming();
        marca(n);
        g_impressos = 0;
        dialogs.expect(QStringLiteral("Confirma a geração"), plat::mrYes);
        state.ResumeTiming();
        g_lista->b_BoletoClick();
        state.PauseTiming();
        // The first title goes through the issue dialog and the replaced issuer, the others
        // through the counted runner: 100 ticked titles must give 99 prints. A list with too few
        // rows to tick fails here as well.
        if (g_impressos != n - 1)
            state.SkipWithError("not every title was printed");
        state.ResumeTiming();
    }
    state.counters["titles"] = n;
}

// The names given here must stay equal to those in main's goal, which compares the two results by
// name. Iteration counts are fixed because each pass needs its own ticking.
BENCHMARK(BM_Lote)->Name("BM_Lote100")->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Lote)
    ->Name("BM_Lote1000")
    ->Arg(kTitulos)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before any widget exists, so it comes ahead of openList,
    // which creates the form.
    QApplication app(argc, argv);
    std::fprintf(stderr, "loading the demo and 1,000 titles with stored boletos...\n");
    prepareDatabase();
    openList();
    // With the 100-title run at 50 ms, the goal allows the 1,000-title run up to 600 ms.
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_Lote1000", "BM_Lote100", 12.0,
          "boleto action over 1,000 ticked titles with stored boletos vs 100"}});
    // The form is released only after the benchmarks have used it, and while the application
    // object and the session still exist.
    g_lista->release();
    return rc;
}
