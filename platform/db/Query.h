#pragma once

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Param.h"
#include "db/SqlLines.h"

namespace plat {

// A query over a database found by alias: SQL as lines, ":name" parameters
// bound by name (never pasted into the text).
class Query : public DataSet {
  public:
    explicit Query(QString databaseName = QStringLiteral("Data_Base"));
    ~Query() override;

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& alias) { databaseName_ = alias; }
    Database& database() const;

    SqlLines& sql() { return sql_; }
    const SqlLines& sql() const { return sql_; }

    ParamList& params();
    Param& paramByName(const QString& name) { return params().byName(name); }

    // Opens the statement so that it cannot change anything: for texts a
    // user typed. (Writing the cached changes back is not affected.)
    void setReadOnlyStatement(bool on) { readOnlyStatement_ = on; }
    bool readOnlyStatement() const { return readOnlyStatement_; }

    // Runs a statement that returns no rows; returns the rows it affected.
    int execSql();
    // The statement as it would run now, with its parameters bound: to send
    // it ahead of its opening (Database::sendAhead).
    Database::Statement statement();
    int rowsAffected() const { return rowsAffected_; }

    // A detail query: its parameters named after fields of the master's
    // dataset take their current values when it runs, and while it is open it
    // reopens whenever the master opens, moves to another row or changes its
    // rows; it closes with the master.
    void setMasterSource(DataSource* master);
    DataSource* masterSource() const { return master_; }

  protected:
    PgResult openCursor() override;

  private:
    void sqlChanged();
    void parse();
    // Runs the statement; a stream brings only the first fetchSize() rows.
    PgResult run(bool stream);
    void takeMasterValues();
    void masterEvent(DataEvent event);

    QString databaseName_;
    SqlLines sql_;
    ParamList params_;
    QByteArray serverText_;
    bool parsed_ = true;
    int rowsAffected_ = 0;
    bool readOnlyStatement_ = false;
    DataSource* master_ = nullptr;
    int masterKey_ = 0;
};

}  // namespace plat
