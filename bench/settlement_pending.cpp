// The settlement workbench's pending search for one client holding 20,000
// open titles (each valued at the base date: fine, interest, updated value),
// from the search button to the filled grid, against psql running the same
// statement (its parameters written in as literals) with its output sent to
// /dev/null, in the same run.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "module/Library.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "support/BenchMain.h"
#include "support/DemoData.h"
#include "support/Psql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace {

std::unique_ptr<testsupport::TestDatabase> g_db;
testsupport::Conn g_session;
settlement::TF_Recebimento_Titulo* g_tela = nullptr;
QString g_statement;

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>(testsupport::TestDatabase::Template::Demo);
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr, "generating 20,000 open titles for one client...\n");
    testsupport::exec(c.get(), testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    testsupport::exec(c.get(), testsupport::sourceFile("db/demo/230_demo_liquidacao.sql"));
    testsupport::exec(
        c.get(),
        "insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
        "codigo_empresa_local, numero_titulo, sequencial_especie_titulo, id_especie_cobranca, "
        "codigo_cliente, codigo_representante, data_emissao, data_vencimento_original, "
        "data_vencimento, valor, multa, mora_diaria, desconto, data_desconto, abatimento, "
        "codigo_indice) "
        "select 2000000 + n, 1, 1, 'VL-' || lpad(n::text, 6, '0'), 1, 2, 19801, 5104, "
        "date '2024-01-01' + (n % 900), date '2024-02-01' + (n % 900), "
        "date '2024-02-01' + (n % 900), 100 + n % 500, 2, 0.033333, n % 3, "
        "case when n % 3 = 0 then null else date '2024-01-25' + (n % 900) end, n % 7, 1 "
        "from generate_series(1, 20000) n");
    testsupport::exec(c.get(), "vacuum analyze");
}

void openWorkbench() {
    frame::libraryLoad();
    g_session = g_db->connect();
    for (const char* s : {"set session authorization demo", "set role talda_user",
                          "call talda.set_nls_parameters()", "call pkg_talda.set_empresa(1)"}) {
        testsupport::exec(g_session.get(), s);
    }
    DBSync(nullptr, g_session.get(), nullptr);
    g_tela = plat::Form::create<settlement::TF_Recebimento_Titulo>();
    settlement::F_Recebimento_Titulo = g_tela;
    g_tela->showForm();
    g_tela->DataBase->setDate(QDate(2026, 6, 30));
    g_tela->ComboBox1->setItemIndex(2);
    g_tela->ComboBox1Change();
    g_tela->Edit2->setText(QStringLiteral("19801"));
    g_tela->Edit_Mes->setText(QStringLiteral("0"));
}

QString statementWithValues() {
    return benchsupport::withLiterals(*g_tela->Q_Titulo_Aberto, benchsupport::DateLiteral::CastDay);
}

void BM_PendingSearch(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        g_tela->b_executa->click();
        QApplication::processEvents();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        rows = size_t(g_tela->DBGrid3->viewRowCount());
    }
    state.counters["rows"] = double(rows);
    g_statement = statementWithValues();
}

void BM_PsqlPending(benchmark::State& state) {
    if (g_statement.isEmpty()) {
        state.SkipWithError("the workbench's statement is not known yet");
        return;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pendentes.sql"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write("\\timing on\n\\o /dev/null\n");
    f.write(g_statement.toUtf8());
    f.write(";\n");
    f.close();
    const QRegularExpression time(QStringLiteral("Time: ([0-9.]+) ms"));
    for (auto _ : state) {
        QProcess psql;
        psql.start(QStringLiteral("psql"),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                    QStringLiteral("-U"), QStringLiteral("demo"), QStringLiteral("-d"),
                    QString::fromStdString(g_db->name()), QStringLiteral("-f"), file});
        psql.waitForFinished(-1);
        const auto m = time.match(QString::fromUtf8(psql.readAllStandardOutput()));
        if (!m.hasMatch()) {
            state.SkipWithError(psql.readAllStandardError().toStdString().c_str());
            return;
        }
        state.SetIterationTime(m.captured(1).toDouble() / 1e3);
    }
}

BENCHMARK(BM_PendingSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlPending)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::ScriptedDialogs::installStrictDefaults();
    prepareDatabase();
    openWorkbench();
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_PendingSearch", "BM_PsqlPending", 2.0,
          "settlement pending search of a client with 20,000 open titles vs psql running the "
          "same statement"}});
    if (g_tela)
        g_tela->release();
    LibExit();
    frame::libraryUnload();
    g_session.reset();
    g_db.reset();
    return rc;
}
