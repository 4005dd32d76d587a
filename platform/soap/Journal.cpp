#include "soap/Journal.h"

#include <QMap>
#include <QMutexLocker>
#include <QRegularExpression>
#include <utility>

namespace plat::soap {

namespace {

thread_local QString currentUnit;
thread_local QString currentStep;

}  // namespace

void Journal::add(const QString& line) {
    QMutexLocker lock(&mutex_);
    lines_ << line;
    units_ << currentUnit;
    steps_ << currentStep;
}

QStringList Journal::lines() const {
    QMutexLocker lock(&mutex_);
    return lines_;
}

QStringList Journal::lines(const QString& unit) const {
    QMutexLocker lock(&mutex_);
    QStringList found;
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (units_[i] == unit)
            found << lines_[i];
    return found;
}

QStringList Journal::steps(const QString& unit) const {
    QMutexLocker lock(&mutex_);
    QStringList found;
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (units_[i] == unit)
            found << steps_[i];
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
    static Journal instance;
    return instance;
}

QMap<QString, QString> parseOptions(const QString& text) {
    static const QRegularExpression option(QStringLiteral(R"re((\w+)\s*=\s*"([^"]*)")re"));
    QMap<QString, QString> options;
    for (const auto& match : option.globalMatch(text))
        options.insert(match.captured(1), match.captured(2));
    return options;
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace plat::soap
