#pragma once

#include <QString>

#include "core/Error.h"

struct pg_result;

namespace plat {

// An error reported by the database server (or by the connection to it).
// message() is the server's text followed by the first line of the statement;
// the parts are kept apart for the error dialog's look-ups.
class DbError : public Error {
  public:
    // A client-side failure without a server result (no connection, lost connection).
    DbError(QString serverMessage, QString statement);
    // From a failed result; the statement is the SQL text as the caller wrote it.
    DbError(const pg_result* result, QString statement);

    const QString& serverMessage() const { return serverMessage_; }
    const QString& detail() const { return detail_; }
    const QString& sqlState() const { return sqlState_; }
    // The constraint as the server names it, and rebuilt with its schema in
    // upper case ("TALDA_FIN.PK_TITULO_RECEBER"), as the look-ups key it.
    const QString& constraintName() const { return constraint_; }
    QString qualifiedConstraintName() const;
    const QString& schemaName() const { return schema_; }
    const QString& tableName() const { return table_; }
    const QString& statement() const { return statement_; }
    // The server gave up waiting for a lock another session holds (its
    // lock_timeout ran out, or NOWAIT found the row taken).
    bool lockNotAvailable() const { return sqlState_ == QLatin1String("55P03"); }

  private:
    void compose();

    QString serverMessage_;
    QString detail_;
    QString sqlState_;
    QString constraint_;
    QString schema_;
    QString table_;
    QString statement_;
};

}  // namespace plat
