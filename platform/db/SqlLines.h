#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace plat {

// The SQL text of a query as editable lines. Every change is reported to the
// owner, which closes the query and re-reads its parameters.
class SqlLines {
  public:
    explicit SqlLines(std::function<void()> changed) : changed_(std::move(changed)) {}

    const QStringList& lines() const { return lines_; }
    int count() const { return int(lines_.size()); }
    const QString& operator[](int i) const { return lines_[i]; }
    // The lines joined with line breaks.
    QString text() const { return lines_.join(QLatin1Char('\n')); }

    void setText(const QString& text);
    void setLines(const QStringList& lines);
    void add(const QString& line);
    void insert(int i, const QString& line);
    void setLine(int i, const QString& line);
    void removeAt(int i);
    void clear();

  private:
    QStringList lines_;
    std::function<void()> changed_;
};

}  // namespace plat
