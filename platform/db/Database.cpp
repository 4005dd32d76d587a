#include "db/Database.h"

#include <algorithm>

#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Param.h"
#include "db/PgConvert.h"
#include "db/SqlParser.h"

namespace plat {

namespace {

std::vector<Database*>& registry() {
    static std::vector<Database*> all;
    return all;
}

void ignoreNotice(void*, const char*) {}

// Runs (or, in pipeline mode, queues) one statement; a queued one answers
// nothing and reports a failure to send by an empty result.
struct Wire {
    std::vector<const char*> values;
    std::vector<int> lengths;
    explicit Wire(const BoundParams& p) : values(size_t(p.count())), lengths(size_t(p.count())) {
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = p.null[i] ? nullptr : p.data[i].constData();
            lengths[i] = int(p.data[i].size());
        }
    }
};

PgResult run(PGconn* conn, const QByteArray& serverText, const BoundParams& p) {
    Wire w(p);
    return PgResult(PQexecParams(conn, serverText.constData(), p.count(), p.types.data(),
                                 w.values.data(), w.lengths.data(), p.formats.data(), 0));
}

bool queue(PGconn* conn, const QByteArray& serverText, const BoundParams& p) {
    Wire w(p);
    return PQsendQueryParams(conn, serverText.constData(), p.count(), p.types.data(),
                             w.values.data(), w.lengths.data(), p.formats.data(), 0) == 1;
}

bool failed(const PgResult& r) {
    const ExecStatusType s = r.status();
    return s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_EMPTY_QUERY;
}

// Reads every result of one pipelined command up to its terminating null and
// keeps the one that tells how it went: the first error, else the last result.
PgResult collect(PGconn* conn) {
    PgResult kept;
    while (PGresult* r = PQgetResult(conn)) {
        PgResult next(r);
        if (kept && failed(kept))
            continue;
        kept = std::move(next);
    }
    return kept;
}

// Reads past the pipeline's next sync point.
void skipToSync(PGconn* conn) {
    while (PGresult* r = PQgetResult(conn)) {
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync)
            break;
    }
}

}  // namespace

Database::Database(QString databaseName) : name_(std::move(databaseName)) {
    registry().push_back(this);
}

Database::~Database() {
    try {
        close();
    } catch (...) {
    }
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Database* Database::find(const QString& alias) {
    for (Database* db : registry()) {
        if (db->name_.compare(alias, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

Database& Database::byName(const QString& alias) {
    if (Database* db = find(alias))
        return *db;
    throw Error(QStringLiteral("Database '%1' not found").arg(alias));
}

QString Database::paramValue(const QString& name) const {
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

bool Database::hasParam(const QString& name) const {
    return std::any_of(params_.begin(), params_.end(), [&](const QString& line) {
        return line.section(QLatin1Char('='), 0, 0).trimmed().compare(name, Qt::CaseInsensitive) ==
               0;
    });
}

void Database::attach(PGconn* borrowed) {
    if (conn_)
        close();
    conn_ = borrowed;
    owned_ = false;
    applyLockTimeout();
}

void Database::detach() {
    endAhead();
    settle();
    if (!owned_) {
        restoreLockTimeout();
        conn_ = nullptr;
    }
}

void Database::setLockTimeout(int milliseconds) {
    lockTimeout_ = std::max(0, milliseconds);
    if (conn_) {
        settle();
        applyLockTimeout();
    }
}

bool Database::setSessionSetting(const char* name, const QByteArray& value) {
    const char* values[] = {name, value.constData()};
    PgResult r(PQexecParams(conn_, "SELECT set_config($1, $2, false)", 2, nullptr, values, nullptr,
                            nullptr, 0));
    return r.status() == PGRES_TUPLES_OK;
}

// A plain session setting, so it holds across transactions; a borrowed
// session's own value is read first, to be given back.
void Database::applyLockTimeout() {
    if (!conn_)
        return;
    if (lockTimeout_ == 0) {
        restoreLockTimeout();
        return;
    }
    const QString what = QStringLiteral("SET lock_timeout");
    if (!owned_ && !borrowedLockTimeout_) {
        PgResult r(PQexec(conn_, "SELECT current_setting('lock_timeout')"));
        if (!r)
            throwConnectionError(what);
        if (r.status() != PGRES_TUPLES_OK)
            throw DbError(r.get(), what);
        borrowedLockTimeout_ = QByteArray(PQgetvalue(r.get(), 0, 0));
    }
    if (!setSessionSetting("lock_timeout", QByteArray::number(lockTimeout_))) {
        if (PQstatus(conn_) != CONNECTION_OK)
            throwConnectionError(what);
        throw DbError(QString::fromUtf8(PQerrorMessage(conn_)), what);
    }
    lockTimeoutUncommitted_ = PQtransactionStatus(conn_) == PQTRANS_INTRANS;
}

void Database::restoreLockTimeout() noexcept {
    if (!borrowedLockTimeout_)
        return;
    const QByteArray own = *borrowedLockTimeout_;
    borrowedLockTimeout_.reset();
    lockTimeoutUncommitted_ = false;
    // A session already lost, or one whose transaction failed, takes nothing.
    if (conn_ && PQstatus(conn_) == CONNECTION_OK)
        setSessionSetting("lock_timeout", own);
}

void Database::open() {
    if (conn_)
        return;
    // Keyword/value pairs, so a value can never smuggle in other options.
    const std::pair<const char*, const char*> names[] = {
        {"host", "SERVER NAME"}, {"port", "PORT"},         {"dbname", "DATABASE NAME"},
        {"user", "USER NAME"},   {"password", "PASSWORD"},
    };
    std::vector<QByteArray> store;
    std::vector<const char*> keys;
    std::vector<const char*> values;
    for (const auto& [key, param] : names) {
        const QString v = paramValue(QLatin1String(param));
        if (v.isEmpty())
            continue;
        store.push_back(v.toUtf8());
        keys.push_back(key);
        values.push_back(store.back().constData());
    }
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    keys.push_back("options");
    values.push_back("-c datestyle=ISO,DMY");
    keys.push_back("application_name");
    values.push_back("cobranca");
    keys.push_back(nullptr);
    values.push_back(nullptr);

    PGconn* c = PQconnectdbParams(keys.data(), values.data(), 0);
    if (PQstatus(c) != CONNECTION_OK) {
        const QString msg = QString::fromUtf8(PQerrorMessage(c));
        PQfinish(c);
        throw DbError(msg, QString());
    }
    PQsetNoticeProcessor(c, ignoreNotice, nullptr);
    conn_ = c;
    owned_ = true;
    applyLockTimeout();
    if (afterConnect)
        afterConnect(*this);
}

void Database::close() {
    endAhead();
    const std::vector<DataSet*> open = dataSets_;
    for (DataSet* ds : open)
        ds->close();
    dataSets_.clear();
    cancelStream();
    if (conn_ && owned_)
        PQfinish(conn_);
    else
        restoreLockTimeout();
    conn_ = nullptr;
    owned_ = false;
}

bool Database::inTransaction() const {
    if (!conn_)
        return false;
    if (stream_)  // the server reports a busy connection, not its transaction
        return stream_->inTransaction;
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
}

void Database::runControl(const char* command, const QString& what) {
    PgResult r(PQexec(conn_, command));
    if (r.status() != PGRES_COMMAND_OK) {
        if (!r)
            throwConnectionError(what);
        throw DbError(r.get(), what);
    }
    // A COMMIT of a transaction the server already aborted answers ROLLBACK.
    if (qstrcmp(command, "COMMIT") == 0 && qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0) {
        throw DbError(
            QStringLiteral("The transaction was rolled back by the server; nothing was saved."),
            what);
    }
}

void Database::startTransaction() {
    open();
    settle();
    if (inTransaction())
        throw DbError(QStringLiteral("Transaction already active"), QString());
    runControl("BEGIN", QStringLiteral("BEGIN"));
}

void Database::commit() {
    settle();
    if (!inTransaction())
        throw DbError(QStringLiteral("Database is not in a transaction"), QString());
    runControl("COMMIT", QStringLiteral("COMMIT"));
    lockTimeoutUncommitted_ = false;
}

void Database::rollback() {
    settle();
    if (!inTransaction())
        throw DbError(QStringLiteral("Database is not in a transaction"), QString());
    runControl("ROLLBACK", QStringLiteral("ROLLBACK"));
    // The lock bound went with the transaction it was set in.
    if (lockTimeoutUncommitted_)
        applyLockTimeout();
}

PgResult Database::execute(const QString& statement) {
    return execute(statement, statement.toUtf8(), BoundParams{});
}

PgResult Database::execute(const QString& statement, const QByteArray& serverText,
                           const BoundParams& params) {
    open();
    settle();
    if (std::optional<PgResult> answer = takeAhead(serverText, params)) {
        if (failed(*answer))
            throw DbError(answer->get(), statement);
        return std::move(*answer);
    }
    return inTransaction() ? executeUnderSavepoint(statement, serverText, params)
                           : executePlain(statement, serverText, params);
}

PgResult Database::executePlain(const QString& statement, const QByteArray& serverText,
                                const BoundParams& params) {
    PgResult r = run(conn_, serverText, params);
    if (!r)
        throwConnectionError(statement);
    if (failed(r)) {
        if (PQstatus(conn_) != CONNECTION_OK)
            throwConnectionError(statement);
        throw DbError(r.get(), statement);
    }
    return r;
}

std::vector<PgResult> Database::pipeline(const std::vector<Step>& steps, const QString& statement) {
    static const BoundParams none;
    if (!PQenterPipelineMode(conn_))
        throwConnectionError(statement);
    bool sent = true;
    for (size_t i = 0; sent && i < steps.size(); ++i) {
        sent = queue(conn_, steps[i].serverText, steps[i].params ? *steps[i].params : none);
    }
    if (!sent || !PQpipelineSync(conn_)) {
        PQexitPipelineMode(conn_);
        throwConnectionError(statement);
    }
    std::vector<PgResult> results;
    results.reserve(steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        results.push_back(collect(conn_));
    skipToSync(conn_);
    PQexitPipelineMode(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        throwConnectionError(statement);
    return results;
}

// SAVEPOINT, the statement and RELEASE go out in one pipeline, so the
// savepoint costs no extra round trip. When the statement fails the server
// skips the rest; rolling back to the savepoint makes the transaction usable.
PgResult Database::executeUnderSavepoint(const QString& statement, const QByteArray& serverText,
                                         const BoundParams& params) {
    std::vector<PgResult> r =
        pipeline({{QByteArrayLiteral("SAVEPOINT plat_stmt"), nullptr},
                  {serverText, &params},
                  {QByteArrayLiteral("RELEASE SAVEPOINT plat_stmt"), nullptr}},
                 statement);
    if (failed(r[0]))
        throw DbError(r[0].get(), statement);
    if (failed(r[1])) {
        DbError error(r[1].get(), statement);
        PgResult undo(
            PQexec(conn_, "ROLLBACK TO SAVEPOINT plat_stmt; RELEASE SAVEPOINT plat_stmt"));
        throw error;
    }
    if (failed(r[2]))
        throw DbError(r[2].get(), statement);
    return std::move(r[1]);
}

// The statement runs in a read-only subtransaction that is rolled back once
// its rows are here: whatever it calls, nothing it does stays.
PgResult Database::executeReadOnly(const QString& statement, const QByteArray& serverText,
                                   const BoundParams& params) {
    open();
    settle();
    const bool own = !inTransaction();
    std::vector<Step> steps;
    if (own)
        steps.push_back({QByteArrayLiteral("BEGIN"), nullptr});
    steps.push_back({QByteArrayLiteral("SAVEPOINT plat_ro"), nullptr});
    steps.push_back({QByteArrayLiteral("SET LOCAL transaction_read_only = on"), nullptr});
    steps.push_back({serverText, &params});
    steps.push_back({QByteArrayLiteral("ROLLBACK TO SAVEPOINT plat_ro"), nullptr});
    steps.push_back({QByteArrayLiteral("RELEASE SAVEPOINT plat_ro"), nullptr});
    if (own)
        steps.push_back({QByteArrayLiteral("ROLLBACK"), nullptr});
    std::vector<PgResult> r = pipeline(steps, statement);
    const size_t at = own ? 3 : 2;
    for (size_t i = 0; i < r.size(); ++i) {
        if (!failed(r[i]))
            continue;
        DbError error(r[i].get(), statement);
        PgResult undo(PQexec(
            conn_, own ? "ROLLBACK" : "ROLLBACK TO SAVEPOINT plat_ro; RELEASE SAVEPOINT plat_ro"));
        throw error;
    }
    return std::move(r[at]);
}

Database::Statement Database::Statement::bound(
    const QString& sql, const std::vector<std::pair<QString, Value>>& values) {
    const ParsedSql parsed = parseSql(sql);
    ParamList params;
    for (const QString& name : parsed.names) {
        Param& p = params.add(name);
        for (const auto& [key, value] : values) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                p.setValue(value);
        }
    }
    return {sql, parsed.serverText.toUtf8(), bindParams(params)};
}

void Database::executeBatch(const std::vector<Statement>& statements,
                            const std::function<void(size_t, const PgResult&)>& check,
                            size_t* failedAt) {
    if (statements.empty())
        return;
    open();
    settle();
    const bool own = !inTransaction();
    std::vector<Step> steps;
    if (own)
        steps.push_back({QByteArrayLiteral("BEGIN"), nullptr});
    steps.push_back({QByteArrayLiteral("SAVEPOINT plat_batch"), nullptr});
    for (const Statement& st : statements)
        steps.push_back({st.serverText, &st.params});
    // The savepoint is given up only once check has seen every result: a
    // check that refuses a result the server accepted still finds it to go
    // back to.
    std::vector<PgResult> r = pipeline(steps, statements.front().text);
    const size_t first = own ? 2 : 1;

    // Undoes the batch and leaves the session as it was found.
    auto undo = [&] {
        PgResult u(
            PQexec(conn_, own ? "ROLLBACK"
                              : "ROLLBACK TO SAVEPOINT plat_batch; RELEASE SAVEPOINT plat_batch"));
    };
    try {
        for (size_t i = 0; i < first; ++i) {
            if (failed(r[i]))
                throw DbError(r[i].get(), statements.front().text);
        }
        for (size_t i = 0; i < statements.size(); ++i) {
            const PgResult& result = r[first + i];
            if (failed(result)) {
                if (failedAt)
                    *failedAt = i;
                throw DbError(result.get(), statements[i].text);
            }
            if (check)
                check(i, result);
        }
        if (!own)
            runControl("RELEASE SAVEPOINT plat_batch", statements.back().text);
    } catch (...) {
        undo();
        throw;
    }
    if (own)
        runControl("COMMIT", QStringLiteral("COMMIT"));
}

// ---------------------------------------------------------------- streams

namespace {

// Adds the one row of a single-row result to the chunk being built.
void appendRow(PGresult* chunk, const PGresult* row, int at) {
    for (int c = 0; c < PQnfields(row); ++c) {
        const bool null = PQgetisnull(row, 0, c);
        PQsetvalue(chunk, at, c, null ? nullptr : PQgetvalue(row, 0, c),
                   null ? -1 : PQgetlength(row, 0, c));
    }
}

bool succeeded(const PGresult* r) {
    const ExecStatusType s = PQresultStatus(r);
    return s == PGRES_SINGLE_TUPLE || s == PGRES_TUPLES_OK || s == PGRES_COMMAND_OK;
}

// Reads what is left of the current command; false when it failed.
bool drain(PGconn* conn) {
    bool ok = true;
    while (PGresult* r = PQgetResult(conn)) {
        ok = ok && succeeded(r);
        PQclear(r);
    }
    return ok;
}

// Reads the command's results that have arrived already, a few at most;
// true when that was all of them.
bool drainArrived(PGconn* conn, bool& ok) {
    if (!PQconsumeInput(conn))
        return false;
    for (int read = 0; read < 1000 && !PQisBusy(conn); ++read) {
        PGresult* r = PQgetResult(conn);
        if (!r)
            return true;
        ok = ok && succeeded(r);
        PQclear(r);
    }
    return false;
}

}  // namespace

PgResult Database::openStream(DataSet* owner, const QString& statement,
                              const QByteArray& serverText, const BoundParams& params, int rows) {
    open();
    settle();
    const bool inTx = inTransaction();
    if (inTx)
        runControl("SAVEPOINT plat_fetch", statement);
    if (!queue(conn_, serverText, params)) {
        if (inTx)
            PgResult(
                PQexec(conn_, "ROLLBACK TO SAVEPOINT plat_fetch; RELEASE SAVEPOINT plat_fetch"));
        throwConnectionError(statement);
    }
    PQsetSingleRowMode(conn_);
    stream_ = Stream{owner, statement, inTx};
    return fetchStream(rows);
}

PgResult Database::fetchStream(int rows) {
    if (!stream_)
        return {};
    PgResult chunk;
    int n = 0;
    while (n < rows) {
        PgResult r(PQgetResult(conn_));
        if (r.status() == PGRES_SINGLE_TUPLE) {
            if (!chunk)
                chunk = PgResult(PQcopyResult(r.get(), PG_COPYRES_ATTRS));
            appendRow(chunk.get(), r.get(), n++);
            continue;
        }
        // The statement's last result: its end, or its failure.
        const QString statement = stream_->statement;
        const bool rest = drain(conn_);
        if (!r || failed(r) || !rest) {
            DbError error = r && failed(r)
                                ? DbError(r.get(), statement)
                                : DbError(QString::fromUtf8(PQerrorMessage(conn_)), statement);
            endStream(false);
            throw error;
        }
        endStream(true);
        if (!chunk)
            chunk = std::move(r);  // no further rows, but the columns
        break;
    }
    return chunk;
}

void Database::cancelStream() noexcept {
    if (!stream_)
        return;
    // A small result may be here already; a large one is stopped at the server.
    bool ok = true;
    if (!drainArrived(conn_, ok)) {
        if (PGcancel* c = PQgetCancel(conn_)) {
            char error[256];
            PQcancel(c, error, sizeof error);
            PQfreeCancel(c);
        }
        ok = drain(conn_) && ok;
    }
    endStream(ok);  // a statement that ran to its end keeps what it did
}

void Database::endStream(bool succeeded) noexcept {
    const bool savepoint = stream_ && stream_->inTransaction;
    stream_.reset();
    if (savepoint) {
        PgResult(PQexec(conn_, succeeded ? "RELEASE SAVEPOINT plat_fetch"
                                         : "ROLLBACK TO SAVEPOINT plat_fetch; RELEASE SAVEPOINT "
                                           "plat_fetch"));
    }
}

void Database::settle() {
    collectAhead();
    if (stream_)
        stream_->owner->fetchAll();
}

void Database::sendAhead(const std::vector<Statement>& statements) {
    open();
    settle();
    if (statements.empty() || inTransaction() || !PQenterPipelineMode(conn_))
        return;
    // A sync point after each: a failure answers for its own statement only.
    for (const Statement& s : statements) {
        if (!queue(conn_, s.serverText, s.params) || !PQpipelineSync(conn_))
            break;
        ahead_.push_back(Ahead{s.serverText, s.params, PgResult()});
        aheadPending_ = true;
    }
    if (!aheadPending_)
        PQexitPipelineMode(conn_);
}

void Database::collectAhead() const {
    if (!aheadPending_)
        return;
    aheadPending_ = false;
    for (Ahead& a : ahead_) {
        if (a.answer)
            continue;
        a.answer = collect(conn_);
        skipToSync(conn_);
    }
    PQexitPipelineMode(conn_);
}

std::optional<PgResult> Database::takeAhead(const QByteArray& serverText,
                                            const BoundParams& params) {
    if (ahead_.empty() || inTransaction())
        return std::nullopt;
    const auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const Ahead& a) {
        return a.answer && a.serverText == serverText && a.params == params;
    });
    if (it == ahead_.end())
        return std::nullopt;
    PgResult answer = std::move(it->answer);
    ahead_.erase(it);
    return answer;
}

void Database::endAhead() {
    collectAhead();
    ahead_.clear();
}

void Database::throwConnectionError(const QString& statement) {
    QString msg = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)) : QString();
    if (msg.trimmed().isEmpty())
        msg = QStringLiteral("Not connected to the database");
    throw DbError(msg, statement);
}

void Database::registerDataSet(DataSet* ds) {
    if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end())
        dataSets_.push_back(ds);
}

void Database::unregisterDataSet(DataSet* ds) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), ds), dataSets_.end());
}

}  // namespace plat
