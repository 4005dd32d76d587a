#include "db/SqlLines.h"

namespace plat {

void SqlLines::setText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines_ = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    if (!lines_.isEmpty() && lines_.last().isEmpty() && t.endsWith(QLatin1Char('\n')))
        lines_.removeLast();
    changed_();
}

void SqlLines::setLines(const QStringList& lines) {
    lines_ = lines;
    changed_();
}

void SqlLines::add(const QString& line) {
    // A text with line breaks becomes several lines, as the old string lists did.
    QString t = line;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines_ += t.split(QLatin1Char('\n'));
    changed_();
}

void SqlLines::insert(int i, const QString& line) {
    lines_.insert(i, line);
    changed_();
}

void SqlLines::setLine(int i, const QString& line) {
    lines_[i] = line;
    changed_();
}

void SqlLines::removeAt(int i) {
    lines_.removeAt(i);
    changed_();
}

void SqlLines::clear() {
    lines_.clear();
    changed_();
}

}  // namespace plat
