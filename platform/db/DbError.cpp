#include "db/DbError.h"

#include <libpq-fe.h>

#include <QStringList>

namespace plat {

namespace {

QString field(const PGresult* r, int code) {
    const char* v = PQresultErrorField(r, code);
    return v ? QString::fromUtf8(v) : QString();
}

QString firstLine(const QString& statement) {
    for (const QString& line : statement.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            return t;
    }
    return {};
}

}  // namespace

DbError::DbError(QString serverMessage, QString statement)
    : Error(QString()),
      serverMessage_(std::move(serverMessage).trimmed()),
      statement_(std::move(statement)) {
    compose();
}

DbError::DbError(const pg_result* result, QString statement)
    : Error(QString()), statement_(std::move(statement)) {
    const PGresult* r = reinterpret_cast<const PGresult*>(result);
    serverMessage_ = field(r, PG_DIAG_MESSAGE_PRIMARY);
    if (serverMessage_.isEmpty())
        serverMessage_ = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    detail_ = field(r, PG_DIAG_MESSAGE_DETAIL);
    sqlState_ = field(r, PG_DIAG_SQLSTATE);
    constraint_ = field(r, PG_DIAG_CONSTRAINT_NAME);
    schema_ = field(r, PG_DIAG_SCHEMA_NAME);
    table_ = field(r, PG_DIAG_TABLE_NAME);
    compose();
}

QString DbError::qualifiedConstraintName() const {
    if (constraint_.isEmpty())
        return {};
    if (schema_.isEmpty())
        return constraint_.toUpper();
    return schema_.toUpper() + QLatin1Char('.') + constraint_.toUpper();
}

void DbError::compose() {
    QString text = serverMessage_;
    if (!detail_.isEmpty())
        text += QLatin1Char('\n') + detail_;
    const QString line = firstLine(statement_);
    if (!line.isEmpty())
        text += QStringLiteral("\nSQL: ") + line;
    setMessage(text);
}

}  // namespace plat
