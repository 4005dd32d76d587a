// The receivable title list over a large database: 1,000,000 titles
// generated over the demo (falling due around today, so that "Abertos" finds
// titles), as the demo user.
// * Opening the list on one key, as every viewer does, against psql running
//   the statement the list assembled (its parameters written in as literals).
// * An "Abertos" search in grid mode, from the key press to the first rows in
//   the grid, against psql running the same statement with LIMIT 100.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "module/Library.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "support/BenchMain.h"
#include "support/DemoData.h"
#include "support/Psql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace {

std::unique_ptr<testsupport::TestDatabase> g_db;
testsupport::Conn g_session;
receivables::TF_Titulo_Receber_Novo* g_lista = nullptr;
qint64 g_chave = 0;
QString g_porChave;  // the statements the list ran, values written in
QString g_abertos;

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>();
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr, "loading the demo and generating 1,000,000 titles...\n");
    testsupport::loadDemo(c.get());
    testsupport::exec(c.get(), testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    // The generator draws its dates around the demo's reference date: around
    // today here. Every generated title comes from billing a sale.
    testsupport::exec(
        c.get(),
        "create or replace function demo_cobranca.data_referencia() returns timestamp "
        "language sql stable as $$ select date_trunc('day', localtimestamp) $$");
    testsupport::exec(c.get(),
                      "alter table talda_fin.titulo_receber alter column codigo_empenho "
                      "set default 31001");
    testsupport::exec(c.get(), "select demo_cobranca.gerar_volume(1000000, 0)");
    testsupport::exec(c.get(),
                      "alter table talda_fin.titulo_receber alter column codigo_empenho "
                      "drop default");
    testsupport::exec(c.get(), "vacuum analyze");
    // An open title in the middle of the keys.
    g_chave = std::stoll(
        testsupport::exec(c.get(),
                          "select min(sequencial_titulo_receber) from talda_fin.titulo_receber "
                          "where data_baixa is null and sequencial_titulo_receber > 600000"));
}

void openList() {
    frame::libraryLoad();
    g_session = g_db->connect();
    for (const char* s : {"set session authorization demo", "set role talda_user",
                          "call talda.set_nls_parameters()", "call pkg_talda.set_empresa(1)"}) {
        testsupport::exec(g_session.get(), s);
    }
    DBSync(nullptr, g_session.get(), nullptr);
    g_lista = plat::Form::create<receivables::TF_Titulo_Receber_Novo>();
    receivables::F_Titulo_Receber_Novo = g_lista;
}

QString statementWithValues() {
    return benchsupport::withLiterals(*g_lista->Q_Titulo_Receber);
}

// The viewers' road: the query on one key.
void BM_ListOneKey(benchmark::State& state) {
    plat::Query& q = *g_lista->Q_Titulo_Receber;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        q.close();
        q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(g_chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
        q.open();
        rows = q.recordCount();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = rows;
    g_porChave = statementWithValues();
}

// "Abertos" in grid mode: the key press to the first rows painted.
void BM_ListOpenGridMode(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        g_lista->B_Pesquisa->click();
        QApplication::processEvents();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        rows = g_lista->view_TituloReceber->viewRowCount();
    }
    state.counters["rows"] = rows;
    g_abertos = statementWithValues() + QStringLiteral("\nLIMIT 100");
}

// psql's own timing of a statement, its rows written to /dev/null.
void psqlTiming(benchmark::State& state, const QString& statement) {
    if (statement.isEmpty()) {
        state.SkipWithError("the list's statement is not known yet");
        return;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("consulta.sql"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write("\\timing on\n\\o /dev/null\n");
    f.write(statement.toUtf8());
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

void BM_PsqlOneKey(benchmark::State& state) {
    psqlTiming(state, g_porChave);
}

void BM_PsqlOpenLimit100(benchmark::State& state) {
    psqlTiming(state, g_abertos);
}

BENCHMARK(BM_ListOneKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_PsqlOneKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_ListOpenGridMode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PsqlOpenLimit100)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::ScriptedDialogs::installStrictDefaults();
    prepareDatabase();
    openList();
    // "Abertos" alone, every company, grid mode: the list's first search.
    g_lista->CheckBox1->setChecked(true);
    g_lista->CheckBox2->setChecked(false);
    g_lista->CheckBox3->setChecked(false);
    g_lista->ToggleSwitchFiltros->setChecked(false);
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_ListOneKey", "BM_PsqlOneKey", 2.0,
          "title list opened on one key vs psql running its statement"},
         {"BM_ListOpenGridMode", "BM_PsqlOpenLimit100", 2.0,
          "\"Abertos\" in grid mode, first rows in the grid, vs psql with LIMIT 100"}});
    if (g_lista)
        g_lista->release();
    LibExit();
    frame::libraryUnload();
    g_session.reset();
    g_db.reset();
    return rc;
}
