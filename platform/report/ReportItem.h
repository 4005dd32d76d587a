#pragma once

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "report/Page.h"

namespace plat {
class DataSet;
class Field;
}  // namespace plat

namespace plat::report {

// What an item may show besides its own properties.
struct PrintContext {
    int pageNumber = 1;
    QDateTime printTime;
};

// Lines drawn on the sides of an item's or a band's box.
struct Frame {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 1;
    Qt::PenStyle style = Qt::SolidLine;

    void setAll(bool on) { left = top = right = bottom = on; }
    // Appends the lines of the sides that are on, drawn around box.
    void render(const QRectF& box, const QString& band, const QString& item,
                std::vector<PageElement>& out) const;
};

// Something a band prints at a position of its own. Positions are in units
// (1/96 inch) from the band's top-left corner; an item may be moved, resized,
// disabled or removed at any time, also from a before-print event.
class Item {
  public:
    enum class Kind { Label, DataText, Memo, SysData, Image, Line, Shape, CheckBox, Painting };

    Item(QString name, const QRectF& rect) : name_(std::move(name)), rect_(rect) {}
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    virtual Kind kind() const = 0;
    const QString& name() const { return name_; }

    const QRectF& rect() const { return rect_; }
    void setRect(const QRectF& rect) { rect_ = rect; }
    void setLeft(double left) { rect_.moveLeft(left); }
    void setTop(double top) { rect_.moveTop(top); }
    void setWidth(double width) { rect_.setWidth(width); }
    void setHeight(double height) { rect_.setHeight(height); }
    void moveBy(double dx, double dy) { rect_.translate(dx, dy); }

    bool enabled = true;  // a disabled item prints nothing
    Frame frame;

    // The height the item takes when its band prints now: more than its own
    // for a stretching text that needs more lines.
    virtual double neededHeight(const PrintContext&) const { return rect_.height(); }
    // Appends what the item draws when its band (named band) prints with
    // its top-left corner at origin.
    virtual void render(const PrintContext& context, const QPointF& origin, const QString& band,
                        std::vector<PageElement>& out) const = 0;

  private:
    QString name_;
    QRectF rect_;
};

// A text in the item's box, top-aligned. autoSize: the box takes the text's
// width (the aligned side stays); otherwise the text is clipped to the box,
// and with wordWrap broken into lines of its width, lines below the box left
// out. autoStretch: the box grows down to hold every line, and the band
// with it.
class TextItem : public Item {
  public:
    using Item::Item;

    QFont font = QFont(QStringLiteral("Arial"), 10);
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;  // left, right, centre or justify
    bool autoSize = true;
    bool wordWrap = false;
    bool autoStretch = false;

    virtual QString text(const PrintContext& context) const = 0;

    double neededHeight(const PrintContext& context) const override;
    void render(const PrintContext& context, const QPointF& origin, const QString& band,
                std::vector<PageElement>& out) const override;
};

class Label : public TextItem {
  public:
    using TextItem::TextItem;
    Kind kind() const override { return Kind::Label; }
    QString text(const PrintContext&) const override { return caption; }

    QString caption;
};

// The value of a field of a dataset at its current row. A mask formats
// numbers and dates with the old run time's patterns ("###,##0.00",
// "dd/mm/yyyy"); without one the field's own text shows. An empty or closed
// dataset shows nothing.
class DataText : public TextItem {
  public:
    using TextItem::TextItem;
    Kind kind() const override { return Kind::DataText; }
    QString text(const PrintContext&) const override;

    DataSet* dataSet = nullptr;
    QString fieldName;
    QString mask;

  private:
    const Field& field() const;
    mutable const Field* field_ = nullptr;
    mutable const DataSet* fieldOf_ = nullptr;
};

// Lines of text, wrapped to the box by default.
class Memo : public TextItem {
  public:
    Memo(QString name, const QRectF& rect);
    Kind kind() const override { return Kind::Memo; }
    QString text(const PrintContext&) const override { return lines.join(QLatin1Char('\n')); }

    QStringList lines;
};

// Data of the printing itself, after a fixed prefix.
class SysData : public TextItem {
  public:
    enum class Data { DateTime, PageNumber, PageCount };
    using TextItem::TextItem;
    Kind kind() const override { return Kind::SysData; }
    QString text(const PrintContext& context) const override;
    // The text with the page count known (the page count's stands in until
    // every page is laid out).
    QString textWithCount(const PrintContext& context, int pageCount) const;

    Data data = Data::DateTime;
    QString prefix;
    QString format;  // date-time pattern of the old run time; empty: date and time
};

// A picture: at its own size (one pixel a unit) from the box's corner or
// centred, or stretched to the box (keeping its proportions when asked).
class Image : public Item {
  public:
    using Item::Item;
    Kind kind() const override { return Kind::Image; }
    void render(const PrintContext&, const QPointF& origin, const QString& band,
                std::vector<PageElement>& out) const override;

    QImage picture;
    bool stretch = false;
    bool keepAspect = false;
    bool center = false;
};

// A horizontal line across the middle of the box, or a vertical one.
class Line : public Item {
  public:
    using Item::Item;
    Kind kind() const override { return Kind::Line; }
    void render(const PrintContext&, const QPointF& origin, const QString& band,
                std::vector<PageElement>& out) const override;

    Qt::Orientation orientation = Qt::Horizontal;
    QPen pen = QPen(Qt::black, 1);
};

class Shape : public Item {
  public:
    enum class Type { Rectangle, RoundedRectangle, Ellipse };
    using Item::Item;
    Kind kind() const override { return Kind::Shape; }
    void render(const PrintContext&, const QPointF& origin, const QString& band,
                std::vector<PageElement>& out) const override;

    Type type = Type::Rectangle;
    QPen pen = QPen(Qt::black, 1);
    QBrush brush;
};

// A ticked or empty box; bound to a field it is ticked when the field holds
// true or checkedValue.
class CheckBox : public Item {
  public:
    using Item::Item;
    Kind kind() const override { return Kind::CheckBox; }
    void render(const PrintContext&, const QPointF& origin, const QString& band,
                std::vector<PageElement>& out) const override;
    bool isChecked() const;

    bool checked = false;
    DataSet* dataSet = nullptr;
    QString fieldName;
    QString checkedValue = QStringLiteral("1");
    QPen pen = QPen(Qt::black, 1);
};

// Vectors drawn by a function of the caller into the box (a bar code, say):
// sharp at any size, on the page, the printer, the PDF and page images alike.
class Painting : public Item {
  public:
    using Item::Item;
    Kind kind() const override { return Kind::Painting; }
    void render(const PrintContext&, const QPointF& origin, const QString& band,
                std::vector<PageElement>& out) const override;

    // Set once per drawing: every page element made from it shares it.
    void setPaint(PageElement::Paint paint, const QString& description);
    const QString& description() const { return description_; }
    bool hasPaint() const { return bool(paint_); }

  private:
    std::shared_ptr<const PageElement::Paint> paint_;
    QString description_;
};

}  // namespace plat::report
