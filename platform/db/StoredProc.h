#pragma once

#include <QString>

#include "db/Param.h"

namespace plat {

class Database;

// A call of a database procedure or function with input, output and
// input-output parameters, named and typed as the database declares them.
// "SCHEMA.PKG.NAME" (a package routine) is looked up as pkg.name.
class StoredProc {
  public:
    explicit StoredProc(QString databaseName = QStringLiteral("Data_Base"));

    const QString& storedProcName() const { return name_; }
    void setStoredProcName(const QString& name);
    Database& database() const;

    // Reads the routine's parameters from the database once.
    void prepare();
    ParamList& params();
    Param& paramByName(const QString& name) { return params().byName(name); }

    // Runs the routine; output parameters (and "Result" for a function's
    // value) take what it returned.
    void execProc();

  private:
    struct Arg {
        QString name;
        QString type;  // as the database spells it, for the cast
        ParamKind kind;
    };

    QString databaseName_;
    QString name_;
    QString qualified_;
    bool isFunction_ = false;
    std::vector<Arg> args_;
    ParamList params_;
    bool prepared_ = false;
};

}  // namespace plat
