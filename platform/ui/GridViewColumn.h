#pragma once

#include <QString>
#include <Qt>

namespace plat {

enum class SortOrder { None, Ascending, Descending };

// How a column shows and edits its field.
enum class ColumnKind {
    Text,
    CheckBox,  // ticked when the field holds 1; a click writes 1 or 0 and posts at once
    Memo,      // long text: one line in the cell, edited in a text box
};

// A column of a grid view. Position, visibility, width, sorting and grouping
// change while the user works; the view keeps them here.
struct GridViewColumn {
    GridViewColumn(QString field = {}, QString title = {}, int columnWidth = 80)
        : fieldName(std::move(field)), caption(std::move(title)), width(columnWidth) {}

    QString name;  // the column's own name; layouts and look-ups use it, or the field's name
    QString fieldName;
    QString caption;  // the field's display label when empty
    int width = 80;
    bool sizedByUser = false;  // dragged by the user: the view no longer widens it
    bool visible = true;
    Qt::Alignment alignment;  // numbers right, others left, when not set
    ColumnKind kind = ColumnKind::Text;
    bool readOnly = false;
    bool sortable = true;  // a title click sorts by the column
    int band = -1;         // index of its band in a banded view
    SortOrder sortOrder = SortOrder::None;
    int sortIndex = -1;   // place among the sorted columns
    int groupIndex = -1;  // grouping level, -1 when the rows are not grouped by it

    const QString& key() const { return name.isEmpty() ? fieldName : name; }
};

// A band of a banded view: a caption over the columns that belong to it.
struct GridBand {
    GridBand(QString title = {}) : caption(std::move(title)) {}
    QString caption;
    bool visible = true;  // a hidden band hides its columns
};

enum class SummaryKind { Count, Sum };

// A figure shown in the footer under a column, or in every group row.
struct GridSummary {
    QString column;  // the column's name or field name
    SummaryKind kind = SummaryKind::Sum;
    QString format;  // a number pattern ("###,###,##0.00"); the general form when empty
};

}  // namespace plat
