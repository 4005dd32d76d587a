#include "support/Psql.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"psql", "-X", "-q", "-d", db.c_str(), "-c", sql.c_str(), nullptr};
        pid_t pid = 0;
        const int spawned =
            posix_spawnp(&pid, "psql", &io, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&io);
        if (spawned != 0) {
            state.SkipWithError("psql not found");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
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
    return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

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

QString withLiterals(plat::Query& q, DateLiteral dates) {
    return withLiterals(
        q.sql().text(), [&q](const QString& name) { return q.paramByName(name).value(); }, dates);
}

}  // namespace benchsupport
