#include "db/Query.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/PgConvert.h"
#include "db/SqlParser.h"

namespace plat {

Query::Query(QString databaseName)
    : databaseName_(std::move(databaseName)), sql_([this] { sqlChanged(); }) {}

Query::~Query() {
    setMasterSource(nullptr);
}

Database& Query::database() const {
    return Database::byName(databaseName_);
}

void Query::sqlChanged() {
    close();
    parsed_ = false;
}

void Query::parse() {
    if (parsed_)
        return;
    const ParsedSql p = parseSql(sql_.text());
    serverText_ = p.serverText.toUtf8();
    params_.rebuild(p.names);
    parsed_ = true;
}

ParamList& Query::params() {
    parse();
    return params_;
}

PgResult Query::run(bool stream) {
    parse();
    Database& db = database();
    const QString statement = sql_.text();
    // A read-only statement's rows all arrive before its subtransaction ends.
    auto exec = [&](const BoundParams& b) {
        if (readOnlyStatement_)
            return db.executeReadOnly(statement, serverText_, b);
        return stream ? db.openStream(this, statement, serverText_, b, fetchSize())
                      : db.execute(statement, serverText_, b);
    };
    const BoundParams bound = bindParams(params_);
    try {
        return exec(bound);
    } catch (const DbError& e) {
        // The server could not infer an untyped text parameter's type from its
        // place ("could not determine data type of parameter", an ambiguous
        // operator or polymorphic call): say it is text and try once more.
        static const QStringList kUntypedFailures = {"42P08", "42P18", "42725", "42804"};
        if (!bound.hasUntypedText || !kUntypedFailures.contains(e.sqlState()))
            throw;
    }
    return exec(bindParams(params_, true));
}

PgResult Query::openCursor() {
    takeMasterValues();
    PgResult r = run(fetchSize() > 0);
    if (r.status() != PGRES_TUPLES_OK) {
        throw DbError(QStringLiteral("%1: the statement returns no rows to open").arg(name()),
                      sql_.text());
    }
    database_ = &database();
    return r;
}

Database::Statement Query::statement() {
    takeMasterValues();
    parse();
    return {sql_.text(), serverText_, bindParams(params_)};
}

int Query::execSql() {
    takeMasterValues();
    PgResult r = run(false);
    const char* tuples = PQcmdTuples(r.get());
    rowsAffected_ = tuples && *tuples ? atoi(tuples) : 0;
    return rowsAffected_;
}

void Query::setMasterSource(DataSource* master) {
    if (master_)
        master_->unlisten(masterKey_);
    master_ = master;
    masterKey_ = master_ ? master_->listen([this](DataEvent e, Field*) { masterEvent(e); },
                                           [this] {
                                               master_ = nullptr;
                                               masterKey_ = 0;
                                           })
                         : 0;
}

void Query::takeMasterValues() {
    if (!master_ || !master_->dataSet() || !master_->dataSet()->active())
        return;
    parse();
    DataSet& m = *master_->dataSet();
    for (int i = 0; i < params_.count(); ++i) {
        Param& p = params_[i];
        if (Field* f = m.findField(p.name())) {
            p.setDataType(f->dataType() == FieldType::Memo ? FieldType::String : f->dataType());
            p.setValue(f->value());
        }
    }
}

void Query::masterEvent(DataEvent event) {
    switch (event) {
        case DataEvent::Opened:
        case DataEvent::Scrolled:
        case DataEvent::DataChanged:
            if (!active())
                return;
            close();
            open();
            break;
        case DataEvent::Closed:
            close();
            break;
        default:
            break;
    }
}

}  // namespace plat
