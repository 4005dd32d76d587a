#pragma once

#include <QMutex>
#include <QStringList>

namespace plat::soap {

// Every registration call, in the order made, with what became of it
// ("ignored", "dropped", "flags added"). Lets a contract's load be checked
// call by call.
class Journal {
  public:
    void add(const QString& line);
    QStringList lines() const;

  private:
    mutable QMutex mutex_;
    QStringList lines_;
};

// The journal of the run time's own registries.
Journal& journal();

// "[ReturnName="X", Namespace="Y"]" → {ReturnName: X, Namespace: Y}.
QMap<QString, QString> parseOptions(const QString& text);

}  // namespace plat::soap
