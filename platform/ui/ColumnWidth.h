#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace plat {

// How many rows a grid reads to find a column's widest value: what a screen
// first shows, and few enough for a large result to open at once.
constexpr int kRowsMeasuredForWidth = 500;

// What a grid column needs to show its title and its values whole.
struct ColumnContent {
    QString title;
    QStringList values;
};

// The width of a column showing its content whole: the title in the
// header's font and the widest value in the cells' font, each with its
// margins. A long value counts up to maxValueWidth only (a memo's text would
// take the whole screen); the title always counts whole.
int widthForContent(const ColumnContent& content, const QFontMetrics& titles, int titleMargins,
                    const QFontMetrics& cells, int cellMargins, int maxValueWidth);

}  // namespace plat
