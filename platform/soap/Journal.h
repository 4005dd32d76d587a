#pragma once

#include <QMutex>
#include <QStringList>

namespace plat::soap {

// Every registration call, in the order made, with what became of it
// ("ignored", "dropped", "flags added"), and the contract unit that made it.
// Lets a contract's load be checked call by call.
class Journal {
  public:
    void add(const QString& line);
    QStringList lines() const;
    // The lines added while that unit was named (see JournalUnit).
    QStringList lines(const QString& unit) const;
    // Beside each of those lines, the registration step of the unit that made
    // it (see JournalStep); empty outside a step.
    QStringList steps(const QString& unit) const;

  private:
    mutable QMutex mutex_;
    QStringList lines_;
    QStringList units_;
    QStringList steps_;
};

// Names the contract unit whose registrations follow on this thread, for as
// long as it lives; lines added meanwhile are filed under it.
class JournalUnit {
  public:
    explicit JournalUnit(const QString& unit);
    ~JournalUnit();
    JournalUnit(const JournalUnit&) = delete;
    JournalUnit& operator=(const JournalUnit&) = delete;

  private:
    QString previous_;
};

// Names the step of the current unit's registrations that follow on this
// thread (a unit may register its types in several consecutive procedures),
// for as long as it lives.
class JournalStep {
  public:
    explicit JournalStep(const QString& step);
    ~JournalStep();
    JournalStep(const JournalStep&) = delete;
    JournalStep& operator=(const JournalStep&) = delete;

  private:
    QString previous_;
};

// The journal of the run time's own registries.
Journal& journal();

// The text in double quotes, as a journal line gives an argument.
QString quoted(const QString& text);

// "[ReturnName="X", Namespace="Y"]" → {ReturnName: X, Namespace: Y}.
QMap<QString, QString> parseOptions(const QString& text);

}  // namespace plat::soap
