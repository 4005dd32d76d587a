/*
 * Gives benchmarks their psql baselines. withLiterals turns a measured query into plain SQL,
 * putting the text sqlLiteral makes of each value in place of its numbered placeholder. That text
 * then runs either as one whole psql process per iteration or from a script whose timings are read
 * back from psql's output. Empty results carry failure onward: an empty statement skips its
 * baseline, and an empty list of timings ends the benchmark with the error text.
 */
#include "support/Psql.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/Currency.h"
#include "core/Value.h"
#include "db/Param.h"
#include "db/Query.h"
#include "db/SqlParser.h"

extern char** environ;

namespace benchsupport {

void runPsqlToDevNull(benchmark::State& state, const std::string& db, const std::string& sql) {
    for (auto _ : state) {
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        // Only descriptor 1 is redirected, so psql's error messages still reach the benchmark's
        // own stderr.
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"psql", "-X", "-q", "-d", db.c_str(), "-c", sql.c_str(), nullptr};
        pid_t pid = 0;
        const int spawned =
            posix_spawnp(&pid, "psql", &io, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&io);
        // posix_spawnp returns the error number itself, not -1, so any nonzero value means there
        // is no child to wait for.
        if (spawned != 0) {
            state.SkipWithError("psql not found");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

void runPsqlToDevNull(benchmark::State& state, const std::string& db, const QString& sql,
                      const char* unknown) {
    if (sql.isEmpty()) {
        state.SkipWithError(unknown);
        return;
    }
    runPsqlToDevNull(state, db, sql.toStdString());
}

QList<double> psqlTimings(const std::string& database, const QString& script, QString& error,
                          const QString& prologue) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("script.sql"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write ") + file;
        return {};
    }
    // The prologue stands before \timing on, so its statements add no Time line and the first
    // number read belongs to the script.
    f.write(prologue.toUtf8());
    f.write("\\timing on\n\\o /dev/null\n");
    f.write(script.toUtf8());
    f.close();
    QProcess psql;
    // ON_ERROR_STOP makes a failing statement end psql with a nonzero exit code, which is tested
    // below. \o moves only the rows away; the Time lines still arrive on standard output.
    psql.start(
        QStringLiteral("psql"),
        {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-v"),
         QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-U"), QStringLiteral("demo"),
         QStringLiteral("-d"), QString::fromStdString(database), QStringLiteral("-f"), file});
    psql.waitForFinished(-1);
    static const QRegularExpression time(QStringLiteral("Time: ([0-9.]+) ms"));
    QList<double> ms;
    for (auto it = time.globalMatch(QString::fromUtf8(psql.readAllStandardOutput())); it.hasNext();)
        ms << it.next().captured(1).toDouble();
    // A script that fails at its third statement has already printed earlier timings; they are
    // dropped, so a returned list comes from a complete run.
    if (ms.isEmpty() || psql.exitCode() != 0) {
        error = QString::fromUtf8(psql.readAllStandardError());
        return {};
    }
    return ms;
}

void psqlTimedIterations(benchmark::State& state, const std::string& database,
                         const QString& statement, const char* unknown) {
    if (statement.isEmpty()) {
        state.SkipWithError(unknown);
        return;
    }
    const QString script = statement + QStringLiteral(";\n");
    for (auto _ : state) {
        QString error;
        const QList<double> ms = psqlTimings(database, script, error);
        if (ms.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        // Google Benchmark takes seconds, so 12.5 ms is passed as 0.0125; it counts only for
        // benchmarks registered with UseManualTime.
        state.SetIterationTime(ms.first() / 1e3);
    }
}

QString sqlLiteral(const plat::Value& v, DateLiteral dates) {
    switch (v.type()) {
        case plat::Value::Type::Null:
            return QStringLiteral("NULL");
        case plat::Value::Type::Int:
            return QString::number(v.toInt());
        case plat::Value::Type::Currency:
            return v.toCurrency().toPlainString();
        case plat::Value::Type::DateTime:
            switch (dates) {
                case DateLiteral::QuotedDay:
                    return QLatin1Char('\'') +
                           v.toDateTime().toString(QStringLiteral("yyyy-MM-dd")) +
                           QLatin1Char('\'');
                case DateLiteral::CastDay:
                    return QStringLiteral("CAST('%1' AS timestamp)")
                        .arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd")));
                case DateLiteral::CastTimestamp:
                    return QStringLiteral("CAST('%1' AS timestamp)")
                        .arg(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            }
            break;
        default:
            break;
    }
    // Doubling inner quotes keeps the text one literal: D'Oeste becomes 'D''Oeste'.
    return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// Placeholder $i takes the value of names[i - 1], at every place where it occurs in the text.
QString withLiterals(const QString& sql, const std::function<plat::Value(const QString&)>& valueOf,
                     DateLiteral dates) {
    const plat::ParsedSql parsed = plat::parseSql(sql);
    QString text = parsed.serverText;
    // From the last: "$12" is written before "$1" could take its prefix.
    for (qsizetype i = parsed.names.size(); i >= 1; --i)
        text.replace(QLatin1Char('$') + QString::number(i),
                     sqlLiteral(valueOf(parsed.names[i - 1]), dates));
    return text;
}

// Reads the values q's parameters hold now, so call it before they are set for another run.
QString withLiterals(plat::Query& q, DateLiteral dates) {
    return withLiterals(
        q.sql().text(), [&q](const QString& name) { return q.paramByName(name).value(); }, dates);
}

QString statementOfRows(benchmark::State& state, plat::Query& q, int rows, int least, int most,
                        const char* failure) {
    state.counters["rows"] = rows;
    // The comparison with recordCount catches a screen that shows only part of its query's rows,
    // even when that number lies within the limits.
    if (rows < least || rows > most || rows != q.recordCount()) {
        state.SkipWithError(failure);
        return {};
    }
    return withLiterals(q);
}

}  // namespace benchsupport
