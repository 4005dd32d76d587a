#pragma once

#include <libpq-fe.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "db/PgResult.h"

namespace plat {

class DataSet;

// A database session found by its alias ("Data_Base"). It either attaches to
// a connection it borrows (and never closes), or connects by itself from its
// parameter list and then runs its after-connect hook.
//
// One flat transaction at a time. Inside it every statement runs under a
// savepoint, so a failing statement leaves the transaction usable, as the
// Oracle sessions the screens were written for do; outside it, each statement
// commits on its own.
class Database {
  public:
    explicit Database(QString databaseName);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Registry by alias, case-insensitive.
    static Database* find(const QString& alias);
    static Database& byName(const QString& alias);

    const QString& databaseName() const { return name_; }

    // Connection parameters as "NAME=value" lines. A connection of its own
    // reads "SERVER NAME", "PORT", "DATABASE NAME", "USER NAME" and "PASSWORD"
    // (the first line of each name wins); a missing one falls back to libpq's
    // defaults (PGHOST, PGUSER, ~/.pgpass…).
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines) { params_ = lines; }
    // Value of the first line named name (any letter case); empty when none.
    QString paramValue(const QString& name) const;
    bool hasParam(const QString& name) const;

    // Runs after each connection of its own (not after attach). Assignable.
    std::function<void(Database&)> afterConnect;

    // Bounds every wait for a row or table lock, in milliseconds (the
    // session's lock_timeout; 0 leaves the session as it is). A connection of
    // its own takes it once connected; a borrowed one takes it when attached
    // and gets its own setting back when detached or closed.
    void setLockTimeout(int milliseconds);
    int lockTimeout() const { return lockTimeout_; }

    // A borrowed session carries the lock bound until detach() or close().
    void attach(PGconn* borrowed);
    void detach();
    bool isAttached() const { return conn_ && !owned_; }
    bool connected() const { return conn_ != nullptr; }
    // Connects by itself when neither connected nor attached.
    void open();
    // Closes every dataset open on it, then drops its own connection or
    // detaches from a borrowed one.
    void close();
    // The connection itself, free of answers sent ahead.
    PGconn* handle() const {
        collectAhead();
        return conn_;
    }

    bool inTransaction() const;
    void startTransaction();
    void commit();
    void rollback();

    // Runs one statement and returns its result; throws DbError on failure.
    // statement is the caller's SQL text, named in errors.
    PgResult execute(const QString& statement, const QByteArray& serverText,
                     const BoundParams& params);
    // A statement without parameters.
    PgResult execute(const QString& statement);
    // Runs a statement so that it cannot change anything (for conditions the
    // user typed): inside a read-only subtransaction rolled back afterwards.
    PgResult executeReadOnly(const QString& statement, const QByteArray& serverText,
                             const BoundParams& params);

    // Runs several statements as one unit, in one round trip (and one more
    // inside a transaction, to give up its savepoint): either all of
    // them take effect or none does (a savepoint inside the caller's
    // transaction, a transaction of its own outside one). check sees each
    // result in order and may throw to undo the whole batch; failedAt, when
    // given, receives the index of a statement the server refused.
    struct Statement {
        QString text;
        QByteArray serverText;
        BoundParams params;
        // sql with its :NAME parameters bound from values by name (case
        // blind); a name without a value is bound as NULL.
        static Statement bound(const QString& sql,
                               const std::vector<std::pair<QString, Value>>& values);
    };
    void executeBatch(const std::vector<Statement>& statements,
                      const std::function<void(size_t index, const PgResult& result)>& check,
                      size_t* failedAt = nullptr);

    // Statements sent before they are needed, for a window's opening: the
    // server answers them while the window builds its widgets. Until
    // endAhead(), an execute of the same text with the same parameters
    // outside a transaction takes the answer kept for it (once) instead of
    // asking again, a failure included; any other use of the database first
    // collects the answers. Nothing is sent inside a transaction.
    void sendAhead(const std::vector<Statement>& statements);
    // Drops the answers not taken.
    void endAhead();

    // Rows of a query a chunk at a time, for datasets that open with their
    // first rows only. The statement goes out in libpq's single-row mode and
    // its other rows wait on the connection, which stays busy with it: every
    // other use of the database first finishes the stream, handing its owner
    // the remaining rows. Inside a transaction it runs under a savepoint of
    // its own, so a failure leaves the transaction usable.
    //
    // openStream returns the first `rows` rows as one result (fewer when the
    // statement ends sooner; a result without rows still describes the
    // columns); fetchStream the next ones. Both throw DbError when the server
    // fails, which ends the stream.
    PgResult openStream(DataSet* owner, const QString& statement, const QByteArray& serverText,
                        const BoundParams& params, int rows);
    PgResult fetchStream(int rows);
    // Ends the stream without its remaining rows, asking the server to stop.
    void cancelStream() noexcept;
    bool streaming(const DataSet* owner) const { return stream_ && stream_->owner == owner; }

    void registerDataSet(DataSet* ds);
    void unregisterDataSet(DataSet* ds);

  private:
    // Sets its marks on the connection itself, after settling a stream.
    friend class Savepoint;

    struct Stream {
        DataSet* owner;
        QString statement;
        bool inTransaction;
    };
    // Lets a pending stream's owner take its remaining rows, freeing the connection.
    void settle();
    void endStream(bool succeeded) noexcept;

    struct Ahead {
        QByteArray serverText;
        BoundParams params;
        PgResult answer;  // none until collected, or when the connection failed
    };
    // Reads the answers sent ahead off the connection.
    void collectAhead() const;
    std::optional<PgResult> takeAhead(const QByteArray& serverText, const BoundParams& params);

    struct Step {
        QByteArray serverText;
        const BoundParams* params;
    };
    // Sends the steps in one pipeline and returns each one's result.
    std::vector<PgResult> pipeline(const std::vector<Step>& steps, const QString& statement);
    PgResult executePlain(const QString& statement, const QByteArray& serverText,
                          const BoundParams& params);
    PgResult executeUnderSavepoint(const QString& statement, const QByteArray& serverText,
                                   const BoundParams& params);
    void runControl(const char* command, const QString& what);
    [[noreturn]] void throwConnectionError(const QString& statement);
    // One setting of the session, by set_config; false when the server refused.
    bool setSessionSetting(const char* name, const QByteArray& value);
    void applyLockTimeout();
    void restoreLockTimeout() noexcept;

    QString name_;
    QStringList params_;
    PGconn* conn_ = nullptr;
    bool owned_ = false;
    int lockTimeout_ = 0;
    // The borrowed session's own lock_timeout while ours is in force.
    std::optional<QByteArray> borrowedLockTimeout_;
    // Ours was set inside a transaction, which a rollback would take back.
    bool lockTimeoutUncommitted_ = false;
    std::vector<DataSet*> dataSets_;
    std::optional<Stream> stream_;
    // Collecting answers already on the wire changes nothing the caller sees.
    mutable std::vector<Ahead> ahead_;
    mutable bool aheadPending_ = false;
};

}  // namespace plat
