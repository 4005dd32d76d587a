#include "ui/ColumnWidth.h"

#include <algorithm>

namespace plat {

int widthForContent(const ColumnContent& content, const QFontMetrics& titles, int titleMargins,
                    const QFontMetrics& cells, int cellMargins, int maxValueWidth) {
    int widest = 0;
    for (const QString& value : content.values)
        widest = std::max(widest, cells.horizontalAdvance(value));
    return std::max(titles.horizontalAdvance(content.title) + titleMargins,
                    std::min(widest, maxValueWidth) + cellMargins);
}

}  // namespace plat
