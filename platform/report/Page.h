#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace plat::report {

// Report geometry is in units of 1/96 inch: the screen pixel the old report
// layouts were drawn in, so their positions and widths carry over unchanged.
constexpr double kUnitsPerInch = 96.0;
constexpr double mm(double millimetres) {
    return millimetres * kUnitsPerInch / 25.4;
}
constexpr double toPoints(double units) {
    return units * 72.0 / kUnitsPerInch;
}

// One line of a laid-out text.
struct TextLine {
    QString text;
    QPointF origin;          // left end of the baseline, on the page
    double width = 0;        // the text's advance; the box width when justified
    bool justified = false;  // words spread over the width
};

// Something drawn on a page, where it is drawn. Tests read these instead of
// pixels; every output paints exactly these.
struct PageElement {
    enum class Kind { Text, Image, Line, Rectangle, RoundedRectangle, Ellipse, CheckBox, Painted };
    // Painted: vectors a caller draws into the box, on every device alike.
    using Paint = std::function<void(QPainter&, const QRectF& box)>;
    Kind kind = Kind::Text;
    QString band;  // the band and the item it came from
    QString item;
    QRectF rect;  // the item's box on the page

    // Text: the whole text, its font and the lines it was broken into.
    QString text;
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
    bool autoSize = false;  // the box follows the text's width
    std::vector<TextLine> lines;

    QImage image;  // Image: drawn into imageRect, clipped to rect
    QRectF imageRect;
    QLineF line;           // Line
    QPen pen;              // lines, shapes, check boxes
    QBrush brush;          // shapes
    bool checked = false;  // CheckBox
    // Painted: the drawing, clipped to rect; text says what it shows.
    std::shared_ptr<const Paint> paint;

    // Pages hold many elements: moving them must not fall back to copies.
    PageElement() = default;
    PageElement(const PageElement&) = default;
    PageElement(PageElement&&) noexcept = default;
    PageElement& operator=(const PageElement&) = default;
    PageElement& operator=(PageElement&&) noexcept = default;
};

// Where a band was printed on its page.
struct BandPlacement {
    QString band;
    QRectF rect;
};

struct Page {
    QSizeF size;  // in units
    std::vector<PageElement> elements;
    std::vector<BandPlacement> bands;  // in printing order

    // The text of every text element, in drawing order.
    QStringList texts() const;
    // The first text element showing exactly this text; null when none.
    const PageElement* findText(const QString& text) const;
    // The box a band took on this page; null when it is not on it.
    const BandPlacement* findBand(const QString& band) const;
};

// Paints a page with its top-left corner at the painter's origin, scale
// device pixels to a unit.
void paintPage(const Page& page, QPainter& painter, double scale);

// Breaks the element's text into lines placed in its box (see TextItem).
void layoutText(PageElement& element);

// Font measures in units, the same whatever device the page is painted on.
struct TextMetrics {
    double ascent = 0;
    double descent = 0;
    double lineSpacing = 0;  // from one baseline to the next
};
TextMetrics textMetrics(const QFont& font);
double textWidth(const QFont& font, const QString& text);

}  // namespace plat::report
