#include "soap/Journal.h"

#include <QMap>
#include <QMutexLocker>
#include <QRegularExpression>

namespace plat::soap {

void Journal::add(const QString& line) {
    QMutexLocker lock(&mutex_);
    lines_ << line;
}

QStringList Journal::lines() const {
    QMutexLocker lock(&mutex_);
    return lines_;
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

}  // namespace plat::soap
