#include "report/ReportItem.h"

#include "core/Fmt.h"
#include "db/DataSet.h"
#include "db/Field.h"

namespace plat::report {

namespace {

bool hasRow(const DataSet* dataSet) {
    return dataSet && dataSet->active() && !dataSet->isEmpty();
}

PageElement element(PageElement::Kind kind, const QString& band, const QString& item,
                    const QRectF& rect) {
    PageElement e;
    e.kind = kind;
    e.band = band;
    e.item = item;
    e.rect = rect;
    return e;
}

}  // namespace

void Frame::render(const QRectF& box, const QString& band, const QString& item,
                   std::vector<PageElement>& out) const {
    const auto side = [&](bool on, const QLineF& line) {
        if (!on)
            return;
        PageElement e = element(PageElement::Kind::Line, band, item, box);
        e.line = line;
        e.pen = QPen(Qt::black, width, style);
        out.push_back(std::move(e));
    };
    side(top, QLineF(box.topLeft(), box.topRight()));
    side(bottom, QLineF(box.bottomLeft(), box.bottomRight()));
    side(left, QLineF(box.topLeft(), box.bottomLeft()));
    side(right, QLineF(box.topRight(), box.bottomRight()));
}

double TextItem::neededHeight(const PrintContext& context) const {
    if (!autoStretch)
        return rect().height();
    PageElement e = element(PageElement::Kind::Text, {}, name(), rect());
    e.rect.setHeight(1e9);
    e.text = text(context);
    e.font = font;
    e.wordWrap = wordWrap;
    layoutText(e);
    return std::max(rect().height(), double(e.lines.size()) * textMetrics(font).lineSpacing);
}

void TextItem::render(const PrintContext& context, const QPointF& origin, const QString& band,
                      std::vector<PageElement>& out) const {
    PageElement e = element(PageElement::Kind::Text, band, name(), rect().translated(origin));
    e.rect.setHeight(neededHeight(context));
    e.text = text(context);
    e.font = font;
    e.color = color;
    e.alignment = alignment;
    e.wordWrap = wordWrap;
    e.autoSize = autoSize && !wordWrap;
    layoutText(e);
    const QRectF box = e.rect;
    out.push_back(std::move(e));
    frame.render(box, band, name(), out);
}

// Looked up once: a dataset keeps its field objects while it lives.
const Field& DataText::field() const {
    if (!field_ || fieldOf_ != dataSet || field_->index() < 0 ||
        field_->fieldName().compare(fieldName, Qt::CaseInsensitive) != 0) {
        field_ = &dataSet->fieldByName(fieldName);
        fieldOf_ = dataSet;
    }
    return *field_;
}

QString DataText::text(const PrintContext&) const {
    if (!hasRow(dataSet))
        return {};
    const Field& f = field();
    if (f.isNull() || mask.isEmpty())
        return f.asString();
    if (f.isDateTime())
        return fmt::formatDateTime(mask, f.asDateTime());
    if (f.dataType() == FieldType::Integer)
        return fmt::formatFloat(mask, double(f.asInteger()));
    if (f.isNumeric())
        return fmt::formatFloat(mask, f.asCurrency());
    return f.asString();
}

Memo::Memo(QString name, const QRectF& rect) : TextItem(std::move(name), rect) {
    autoSize = false;
    wordWrap = true;
}

QString SysData::text(const PrintContext& context) const {
    return textWithCount(context, 0);
}

QString SysData::textWithCount(const PrintContext& context, int pageCount) const {
    switch (data) {
        case Data::PageNumber:
            return prefix + QString::number(context.pageNumber);
        case Data::PageCount:
            return prefix + QString::number(pageCount);
        case Data::DateTime:
            break;
    }
    return prefix + fmt::formatDateTime(format, context.printTime);
}

void Image::render(const PrintContext&, const QPointF& origin, const QString& band,
                   std::vector<PageElement>& out) const {
    const QRectF box = rect().translated(origin);
    if (!picture.isNull()) {
        PageElement e = element(PageElement::Kind::Image, band, name(), box);
        e.image = picture;
        QSizeF size = picture.size();
        if (stretch)
            size = keepAspect ? size.scaled(box.size(), Qt::KeepAspectRatio) : box.size();
        e.imageRect = QRectF(box.topLeft(), size);
        if (center || (stretch && keepAspect))
            e.imageRect.moveCenter(box.center());
        out.push_back(std::move(e));
    }
    frame.render(box, band, name(), out);
}

void Line::render(const PrintContext&, const QPointF& origin, const QString& band,
                  std::vector<PageElement>& out) const {
    const QRectF box = rect().translated(origin);
    PageElement e = element(PageElement::Kind::Line, band, name(), box);
    const QPointF c = box.center();
    e.line = orientation == Qt::Horizontal ? QLineF(box.left(), c.y(), box.right(), c.y())
                                           : QLineF(c.x(), box.top(), c.x(), box.bottom());
    e.pen = pen;
    out.push_back(std::move(e));
}

void Shape::render(const PrintContext&, const QPointF& origin, const QString& band,
                   std::vector<PageElement>& out) const {
    static constexpr PageElement::Kind kinds[] = {PageElement::Kind::Rectangle,
                                                  PageElement::Kind::RoundedRectangle,
                                                  PageElement::Kind::Ellipse};
    PageElement e = element(kinds[int(type)], band, name(), rect().translated(origin));
    e.pen = pen;
    e.brush = brush;
    out.push_back(std::move(e));
}

void Painting::setPaint(PageElement::Paint paint, const QString& description) {
    paint_ = paint ? std::make_shared<const PageElement::Paint>(std::move(paint)) : nullptr;
    description_ = description;
}

void Painting::render(const PrintContext&, const QPointF& origin, const QString& band,
                      std::vector<PageElement>& out) const {
    const QRectF box = rect().translated(origin);
    if (paint_) {
        PageElement e = element(PageElement::Kind::Painted, band, name(), box);
        e.paint = paint_;
        e.text = description_;
        out.push_back(std::move(e));
    }
    frame.render(box, band, name(), out);
}

bool CheckBox::isChecked() const {
    if (!dataSet || fieldName.isEmpty())
        return checked;
    if (!hasRow(dataSet))
        return false;
    const Field& f = dataSet->fieldByName(fieldName);
    const Value v = f.value();
    if (v.type() == Value::Type::Bool)
        return v.toBool();
    return !v.isNull() && f.asString() == checkedValue;
}

void CheckBox::render(const PrintContext&, const QPointF& origin, const QString& band,
                      std::vector<PageElement>& out) const {
    PageElement e = element(PageElement::Kind::CheckBox, band, name(), rect().translated(origin));
    e.checked = isChecked();
    e.pen = pen;
    out.push_back(std::move(e));
}

}  // namespace plat::report
