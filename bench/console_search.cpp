// The collection console's search over a large database: 1,000,000
// receivable titles and 100,000 cheques generated over the demo, a days
// overdue search (1 to 30 days at the demo's reference date) returning about
// 20,000 rows for the demo user, from the key press to the filled grid with
// its footer, against psql running the same statement (its parameters
// written in as literals) with its output sent to /dev/null, in the same run.
// The bare query must also take under a second.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "db/SqlParser.h"
#include "frame/Library.h"
#include "support/BenchMain.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace {

std::unique_ptr<testsupport::TestDatabase> g_db;
testsupport::Conn g_session;
console::TF_Consulta_Acompanhamento_Operacional* g_console = nullptr;
QString g_statement;  // the console's statement with its values written in
double g_bareMs = 0;

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>();
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr,
                 "loading the demo and generating 1,000,000 titles and 100,000 cheques...\n");
    testsupport::loadDemo(c.get());
    testsupport::exec(c.get(), "select demo_cobranca.gerar_volume(1000000, 100000)");
    testsupport::exec(c.get(), "vacuum analyze");
}

// The host's hand-over, as the demo user.
void openConsole() {
    frame::libraryLoad();
    g_session = g_db->connect();
    for (const char* s : {"set session authorization demo", "set role talda_user",
                          "call talda.set_nls_parameters()", "call pkg_talda.set_empresa(1)"}) {
        testsupport::exec(g_session.get(), s);
    }
    DBSync(nullptr, g_session.get(), nullptr);
    Ex_F_Consulta_Acompanhamento_Operacional(nullptr, false);
    g_console = console::F_Consulta_Acompanhamento_Operacional;
    g_console->CBCriterio->setItemIndex(0);
    g_console->CurrencyEdit1->setValue(plat::Currency::fromInt(1));
    g_console->CurrencyEdit2->setValue(plat::Currency::fromInt(30));
    g_console->edtDataReferencia->setDate(QDate(2025, 6, 30));
}

QString literal(const plat::Value& v) {
    switch (v.type()) {
        case plat::Value::Type::Null:
            return QStringLiteral("NULL");
        case plat::Value::Type::Int:
            return QString::number(v.toInt());
        case plat::Value::Type::DateTime:
            return QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd")) +
                   QLatin1Char('\'');
        default:
            return QLatin1Char('\'') +
                   v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                   QLatin1Char('\'');
    }
}

// The statement the console ran, its placeholders replaced by their values
// (the highest numbers first, so $1 does not eat into $10).
QString statementWithValues() {
    plat::Query& q = *g_console->Q_Acompanhamento_Operacional;
    const plat::ParsedSql parsed = plat::parseSql(q.sql().text());
    QString text = parsed.serverText;
    for (qsizetype i = parsed.names.size(); i >= 1; --i) {
        text.replace(QLatin1Char('$') + QString::number(i),
                     literal(q.paramByName(parsed.names[i - 1]).value()));
    }
    return text;
}

void BM_ConsoleSearch(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        g_console->Executa1->click();
        // The grid filled: its rows ordered, the footer added up, painted.
        plat::GridView* v = g_console->cxGridPrincipalDBTableView1;
        benchmark::DoNotOptimize(v->footerValue(0));
        QApplication::processEvents();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        rows = size_t(v->viewRowCount());
    }
    state.counters["rows"] = double(rows);
    g_statement = statementWithValues();
}

// psql's own timing of the statement, the rows written to /dev/null.
void BM_PsqlStatement(benchmark::State& state) {
    if (g_statement.isEmpty()) {
        state.SkipWithError("the console's statement is not known yet");
        return;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("consulta.sql"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write("\\timing on\n\\o /dev/null\n");
    f.write(g_statement.toUtf8());
    f.write(";\n");
    f.close();
    const QRegularExpression time(QStringLiteral("Time: ([0-9.]+) ms"));
    double best = 1e9;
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
        const double ms = m.captured(1).toDouble();
        best = std::min(best, ms);
        state.SetIterationTime(ms / 1e3);
    }
    g_bareMs = best;
}

BENCHMARK(BM_ConsoleSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlStatement)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::ScriptedDialogs::installStrictDefaults();
    prepareDatabase();
    openConsole();
    int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_ConsoleSearch", "BM_PsqlStatement", 2.0,
          "console search, key press to filled grid, vs psql running the same statement"}});
    const bool fast = g_bareMs > 0 && g_bareMs < 1000;
    std::printf("TIME bare console statement in psql: %.1f ms (goal < 1000 ms) %s\n", g_bareMs,
                fast ? "OK" : "OVER");
    if (!fast)
        rc = 1;
    if (g_console)
        g_console->release();
    LibExit();
    frame::libraryUnload();
    g_session.reset();
    g_db.reset();
    return rc;
}
