#pragma once

#include <QMutex>
#include <QStringList>
#include <QVarLengthArray>
#include <deque>
#include <initializer_list>

namespace plat::soap {

// One registration call as the journal shows it: "Operation(a, "b", …)",
// with what became of it after the call when anything did ("ignored"…).
// Kept as its parts: the module's load makes a few thousand calls and the
// journal is seldom read, so the text is made only when it is.
class JournalCall {
  public:
    struct Argument {
        QString text;
        bool quoted = false;  // shown in double quotes
        // A declaration's name, kept as its pointer: declarations outlive the
        // registries that name them.
        const char* name = nullptr;
    };
    JournalCall(const char* operation, std::initializer_list<Argument> arguments)
        : operation_(operation), arguments_(arguments) {}
    // "ignored", "dropped", "flags added": said after the call.
    JournalCall& outcome(const char* outcome) {
        outcome_ = outcome;
        return *this;
    }
    QString text() const;

  private:
    const char* operation_;
    QVarLengthArray<Argument, 6> arguments_;
    const char* outcome_ = nullptr;
};

// A plain argument (a text or a declaration's name) and one shown in double quotes.
inline JournalCall::Argument plain(const QString& text) {
    return {text, false};
}
inline JournalCall::Argument plain(const char* name) {
    return {QString(), false, name};
}
inline JournalCall::Argument inQuotes(const QString& text) {
    return {text, true};
}

// Every registration call, in the order made, with what became of it
// ("ignored", "dropped", "flags added"), and the contract unit that made it.
// Lets a contract's load be checked call by call.
class Journal {
  public:
    void add(JournalCall call);
    QStringList lines() const;
    // The lines added while that unit was named (see JournalUnit).
    QStringList lines(const QString& unit) const;
    // Beside each of those lines, the registration step of the unit that made
    // it (see JournalStep); empty outside a step.
    QStringList steps(const QString& unit) const;

  private:
    // A call with the unit and the registration step that made it.
    struct Entry {
        JournalCall call;
        QString unit;
        QString step;
    };
    mutable QMutex mutex_;
    std::deque<Entry> entries_;  // never moved once added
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
