#include "report/Band.h"

#include <algorithm>

#include "core/Error.h"
#include "report/Report.h"

namespace plat::report {

Band::Band(Report& report, BandKind kind, QString name, double height, Band* owner)
    : height(height), report_(report), kind_(kind), name_(std::move(name)), owner_(owner) {}

double Band::width() const {
    return report_.contentWidth();
}

void Band::adopt(std::unique_ptr<Item> item) {
    if (auto* text = dynamic_cast<TextItem*>(item.get()))
        text->font = report_.font;
    items_.push_back(std::move(item));
}

Label& Band::addLabel(const QString& name, const QRectF& rect, const QString& caption) {
    Label& label = add<Label>(name, rect);
    label.caption = caption;
    return label;
}

DataText& Band::addDataText(const QString& name, const QRectF& rect, DataSet* dataSet,
                            const QString& fieldName) {
    DataText& text = add<DataText>(name, rect);
    text.dataSet = dataSet;
    text.fieldName = fieldName;
    return text;
}

Item* Band::item(const QString& name) const {
    for (const auto& i : items_)
        if (i->name().compare(name, Qt::CaseInsensitive) == 0)
            return i.get();
    return nullptr;
}

void Band::remove(const Item* item) {
    std::erase_if(items_, [item](const std::unique_ptr<Item>& i) { return i.get() == item; });
}

Band& Band::addHeader(const QString& name, double height) {
    if (kind_ != BandKind::SubDetail)
        throw Error(QStringLiteral("Only a sub-detail band has a header band"));
    header_ = &report_.linkedBand(BandKind::GroupHeader, name, height, this);
    return *header_;
}

Band& Band::addFooter(const QString& name, double height) {
    if (kind_ != BandKind::SubDetail && kind_ != BandKind::GroupHeader)
        throw Error(QStringLiteral("Only a group header or a sub-detail band has a footer band"));
    footer_ = &report_.linkedBand(BandKind::GroupFooter, name, height, this);
    return *footer_;
}

Band& Band::addChild(const QString& name, double height) {
    children_.push_back(&report_.linkedBand(BandKind::Child, name, height, this));
    return *children_.back();
}

double Band::printHeight(const PrintContext& context) const {
    double grow = 0;
    for (const auto& i : items_)
        if (i->enabled)
            grow = std::max(grow, i->neededHeight(context) - i->rect().height());
    return height + grow;
}

}  // namespace plat::report
