#include "soap/Journal.h"

#include <QMap>
#include <QMutexLocker>
#include <utility>

#include "soap/Registrations.h"

namespace plat::soap {

namespace {

thread_local QString currentUnit;
thread_local QString currentStep;

}  // namespace

QString JournalCall::text() const {
    QString line = QLatin1String(operation_) + QLatin1Char('(');
    for (qsizetype i = 0; i < arguments_.size(); ++i) {
        if (i > 0)
            line += QLatin1String(", ");
        const Argument& a = arguments_[i];
        const QString text = a.name ? QString::fromLatin1(a.name) : a.text;
        line += a.quoted ? quoted(text) : text;
    }
    line += QLatin1Char(')');
    if (outcome_)
        line += QLatin1Char(' ') + QLatin1String(outcome_);
    return line;
}

void Journal::add(JournalCall call) {
    QMutexLocker lock(&mutex_);
    entries_.push_back(Entry{std::move(call), currentUnit, currentStep});
}

QStringList Journal::lines() const {
    QMutexLocker lock(&mutex_);
    QStringList found;
    found.reserve(qsizetype(entries_.size()));
    for (const Entry& e : entries_)
        found << e.call.text();
    return found;
}

QStringList Journal::lines(const QString& unit) const {
    QMutexLocker lock(&mutex_);
    QStringList found;
    for (const Entry& e : entries_)
        if (e.unit == unit)
            found << e.call.text();
    return found;
}

QStringList Journal::steps(const QString& unit) const {
    QMutexLocker lock(&mutex_);
    QStringList found;
    for (const Entry& e : entries_)
        if (e.unit == unit)
            found << e.step;
    return found;
}

JournalUnit::JournalUnit(const QString& unit) : previous_(std::exchange(currentUnit, unit)) {}

JournalUnit::~JournalUnit() {
    currentUnit = previous_;
}

JournalStep::JournalStep(const QString& step) : previous_(std::exchange(currentStep, step)) {}

JournalStep::~JournalStep() {
    currentStep = previous_;
}

Journal& journal() {
    runPendingRegistrations();
    static Journal instance;
    return instance;
}

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

qsizetype skipSpaces(const QString& text, qsizetype i) {
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

}  // namespace

// Read by hand rather than by a regular expression: the module's load parses
// a few thousand of these.
QMap<QString, QString> parseOptions(const QString& text) {
    QMap<QString, QString> options;
    for (qsizetype i = 0; i < text.size();) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isWordChar(text[end]))
            ++end;
        qsizetype at = skipSpaces(text, end);
        if (at < text.size() && text[at] == QLatin1Char('=')) {
            at = skipSpaces(text, at + 1);
            const qsizetype close = at < text.size() && text[at] == QLatin1Char('"')
                                        ? text.indexOf(QLatin1Char('"'), at + 1)
                                        : -1;
            if (close >= 0) {
                options.insert(text.mid(i, end - i), text.mid(at + 1, close - at - 1));
                i = close + 1;
                continue;
            }
        }
        i = end;
    }
    return options;
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace plat::soap
