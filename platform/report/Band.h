#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "report/ReportItem.h"

namespace plat {
class DataSet;
}

namespace plat::report {

class Report;

enum class BandKind {
    PageHeader,    // top of every page
    Title,         // once, on the first page after the page header
    ColumnHeader,  // every page, after the page header (and the title)
    GroupHeader,   // when its group's key changes; groups nest in the order they were added
    Detail,        // each row of the report's dataset (once without a dataset)
    SubDetail,     // after each detail: each row of its own dataset (once without one)
    GroupFooter,   // closes a group header's group or a sub-detail's rows
    Summary,       // once, after the last row
    PageFooter,    // bottom of every page
    Child,         // follows its owner band whenever that prints
};

// A horizontal strip of a report, as wide as the page's printable width,
// printed at the moments its kind sets. A disabled band, or one whose
// before-print event says no, takes no room. A band of no height prints none
// of its items. A stretching text item makes the band taller by what it grows.
class Band {
  public:
    // print starts true; the handler may clear it, and may change the band
    // and its items (text, size, position, enabled) for this print.
    using BeforePrint = std::function<void(Band&, bool& print)>;
    using AfterPrint = std::function<void(Band&, bool printed)>;

    Band(Report& report, BandKind kind, QString name, double height, Band* owner);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    Report& report() const { return report_; }
    Band* owner() const { return owner_; }  // of a child, a footer or a sub-detail header
    double width() const;                   // the report's printable width

    double height;
    bool enabled = true;
    Frame frame;
    BeforePrint beforePrint;
    AfterPrint afterPrint;

    // Group header: the fields whose values make the group's key (names
    // separated by ';', of the report's dataset).
    QString groupFields;
    // Sub-detail: the dataset whose rows it prints, and whether its header
    // and footer print when that has no rows.
    DataSet* dataSet = nullptr;
    bool printIfEmpty = true;

    // Items, found by name in any letter case. Text items take the report's
    // font.
    template <class T>
    T& add(const QString& name, const QRectF& rect) {
        auto item = std::make_unique<T>(name, rect);
        T& ref = *item;
        adopt(std::move(item));
        return ref;
    }
    Label& addLabel(const QString& name, const QRectF& rect, const QString& caption);
    DataText& addDataText(const QString& name, const QRectF& rect, DataSet* dataSet,
                          const QString& fieldName);
    Item* item(const QString& name) const;
    template <class T>
    T* itemAs(const QString& name) const {
        return dynamic_cast<T*>(item(name));
    }
    void remove(const Item* item);
    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }

    // Linked bands: a sub-detail's header, a group header's or a
    // sub-detail's footer, and children of any band.
    Band& addHeader(const QString& name, double height);
    Band& addFooter(const QString& name, double height);
    Band& addChild(const QString& name, double height);
    Band* header() const { return header_; }
    Band* footer() const { return footer_; }
    const std::vector<Band*>& children() const { return children_; }

    // The height the band takes when printed now, stretching included.
    double printHeight(const PrintContext& context) const;

  private:
    void adopt(std::unique_ptr<Item> item);

    Report& report_;
    BandKind kind_;
    QString name_;
    Band* owner_;
    std::vector<std::unique_ptr<Item>> items_;
    Band* header_ = nullptr;
    Band* footer_ = nullptr;
    std::vector<Band*> children_;
};

}  // namespace plat::report
