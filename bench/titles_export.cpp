// The title list's comma-separated export over a large database: 1,000,000
// titles generated over the demo, the list showing the newest 100,000 of
// them (every status, "Chave" above a threshold), as the demo user.
// * The search and the export, from the key press to the file written,
//   against psql running the list's statement as COPY … TO STDOUT (FORMAT
//   csv), its output thrown away.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "receivables/U_Titulo_Receber_Novo.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace {

constexpr int kListados = 100000;

std::unique_ptr<testsupport::TestDatabase> g_db;
receivables::TF_Titulo_Receber_Novo* g_lista = nullptr;
qint64 g_limite = 0;  // the listed titles' keys are above it
QString g_copia;      // the list's statement as psql runs it
int g_linhas = 0;

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Loaded, "loading the demo and generating 1,000,000 titles...", {},
        [](PGconn* c) { benchsupport::generateTitlesAroundToday(c, 1000000); });
    g_limite = std::stoll(testsupport::exec(
                   g_db->connect().get(),
                   "select max(sequencial_titulo_receber) from talda_fin.titulo_receber")) -
               kListados;
}

plat::Form* openList() {
    g_lista = plat::Form::create<receivables::TF_Titulo_Receber_Novo>();
    receivables::F_Titulo_Receber_Novo = g_lista;
    for (plat::CheckBox* b : {g_lista->CheckBox1, g_lista->CheckBox2, g_lista->CheckBox3})
        b->setChecked(true);
    g_lista->ToggleSwitchFiltros->setChecked(false);  // grid mode: the first rows only
    g_lista->ComboBox1->setItemIndex(1);              // "Chave"
    g_lista->ComboBox1Change();
    g_lista->ComboBox2->setItemIndex(3);  // ">"
    g_lista->Word_Search->setText(QString::number(g_limite));
    return g_lista;
}

// The statement the list ran, its values written in.
QString statementWithValues() {
    return benchsupport::withLiterals(*g_lista->Q_Titulo_Receber);
}

// The search pressed, then "Exportar" to a file: the list fetches the rest
// of its rows and writes them.
void BM_ListExportCsv(benchmark::State& state) {
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("titulos"));
    for (auto _ : state) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectOpenFile(nome).expect(QStringLiteral("Arquivo gerado !"));
        QElapsedTimer t;
        t.start();
        g_lista->B_Pesquisa->click();
        g_lista->b_exportar->click();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        g_linhas = g_lista->Q_Titulo_Receber->recordCount();
    }
    state.counters["rows"] = g_linhas;
    QFile f(nome + QStringLiteral(".csv"));
    state.counters["bytes"] = double(f.size());
    // The same user and company as the list, so the same rows.
    g_copia = QStringLiteral(
                  "SET SESSION AUTHORIZATION demo; SET ROLE talda_user; "
                  "CALL talda.set_nls_parameters(); CALL pkg_talda.set_empresa(1); COPY (") +
              statementWithValues() + QStringLiteral(") TO STDOUT (FORMAT csv)");
}

void BM_PsqlCopyCsv(benchmark::State& state) {
    benchsupport::runPsqlToDevNull(state, g_db->name(), g_copia,
                                   "the list's statement is not known yet");
}

BENCHMARK(BM_ListExportCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PsqlCopyCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openList,
        {{"BM_ListExportCsv", "BM_PsqlCopyCsv", 2.0,
          "CSV export of 100,000 listed titles vs psql COPY of the list's statement"}});
}
