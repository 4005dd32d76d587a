#include "ui/GridView.h"

#include <QApplication>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <climits>

#include "db/DataSet.h"
#include "db/Field.h"
#include "ui/GridFooter.h"
#include "ui/GridHeader.h"
#include "ui/GridViewDelegate.h"
#include "ui/Menus.h"

namespace plat {

namespace {

constexpr auto kEditTriggers = QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;

// Columns ordered by one of their indexes, those without one left out.
std::vector<int> columnsBy(const std::vector<GridViewColumn>& columns,
                           int GridViewColumn::*indexOf) {
    std::vector<int> result;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].*indexOf >= 0)
            result.push_back(int(i));
    }
    std::stable_sort(result.begin(), result.end(), [&](int a, int b) {
        return columns[size_t(a)].*indexOf < columns[size_t(b)].*indexOf;
    });
    return result;
}

}  // namespace

GridView::GridView(const QString& name, QWidget* parent)
    : ControlT<QTreeView>(ControlKind::GridView, name, parent),
      link_([this](DataEvent e, Field* f) { dataEvent(e, f); }),
      model_(this),
      header_(new GridHeader(this)),
      footer_(new GridFooter(this)) {
    setHeader(header_);
    setModel(&model_);
    // The tree view makes its titles unclickable and pins the first column.
    header_->setSectionsClickable(true);
    header_->setFirstSectionMovable(true);
    setItemDelegate(new GridViewDelegate(this));
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(kEditTriggers);
    footer_->setObjectName(QStringLiteral("footer"));
    footer_->hide();
    header_->setContextMenuPolicy(Qt::CustomContextMenu);

    QObject::connect(header_, &QHeaderView::sectionClicked, this,
                     [this](int section) { titleClicked(section); });
    QObject::connect(
        header_, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
            // Hiding a section reports it as resized to nothing.
            if (logical < columnCount() && size > 0 && !header_->isSectionHidden(logical)) {
                columns_[size_t(logical)].width = size;
                if (!sizing_)
                    columns_[size_t(logical)].sizedByUser = true;
            }
            footer_->update();
        });
    QObject::connect(header_, &QHeaderView::sectionMoved, this, [this] {
        updateTreePosition();
        footer_->update();
    });
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_,
                     [this] { footer_->update(); });
    QObject::connect(this, &QTreeView::expanded, this,
                     [this](const QModelIndex& i) { groupExpanded(i, true); });
    QObject::connect(this, &QTreeView::collapsed, this,
                     [this](const QModelIndex& i) { groupExpanded(i, false); });
    QObject::connect(header_, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& pos) {
                         const int column = header_->logicalIndexAt(pos);
                         if (column >= 0)
                             titleMenu(column)->popup(header_->mapToGlobal(pos));
                     });
}

void GridView::setDataSource(DataSource* source) {
    link_.setDataSource(source);
    refresh();
}

// ---------------------------------------------------------------- columns

void GridView::setColumns(std::vector<GridViewColumn> columns) {
    reorder([&] {
        ownColumns_ = !columns.empty();
        columns_ = std::move(columns);
        renumberSorting();
        renumberGrouping();
        resolveColumns();
        sortRows();
    });
    applyColumnsToHeader();
    widenToContent();
}

// Binds the columns to the open result's fields; without columns of its own
// the view takes every visible field. Returns true when the columns were made anew.
bool GridView::resolveColumns() {
    DataSet* ds = dataSet();
    const bool active = ds && ds->active();
    bool made = false;
    if (!ownColumns_ && active) {
        columns_.clear();
        for (int i = 0; i < ds->fieldCount(); ++i) {
            if (ds->field(i).visible())
                columns_.emplace_back(ds->field(i).fieldName());
        }
        made = true;
    }
    fieldIndex_.assign(columns_.size(), -1);
    if (active) {
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (Field* f = ds->findField(columns_[i].fieldName))
                fieldIndex_[i] = f->index();
        }
    }
    return made;
}

void GridView::applyColumnsToHeader() {
    const QScopedValueRollback sizing(sizing_, true);
    for (int i = 0; i < columnCount() && i < header_->count(); ++i) {
        header_->moveSection(header_->visualIndex(i), i);
        header_->resizeSection(i, columns_[size_t(i)].width);
        header_->setSectionHidden(i, !columnShown(i));
    }
    updateTreePosition();
    footer_->update();
}

int GridView::columnIndex(const QString& nameOrField) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name.compare(nameOrField, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].fieldName.compare(nameOrField, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

Field* GridView::fieldOf(int column) const {
    DataSet* ds = dataSet();
    if (!ds || !ds->active() || column < 0 || size_t(column) >= fieldIndex_.size() ||
        fieldIndex_[size_t(column)] < 0) {
        return nullptr;
    }
    return &ds->field(fieldIndex_[size_t(column)]);
}

QString GridView::captionOf(int column) const {
    const GridViewColumn& c = columns_[size_t(column)];
    if (!c.caption.isEmpty())
        return c.caption;
    const Field* f = fieldOf(column);
    return f ? f->displayLabel() : c.fieldName;
}

void GridView::setColumnCaption(int column, const QString& caption) {
    columns_[size_t(column)].caption = caption;
    header_->viewport()->update();
}

bool GridView::columnShown(int column) const {
    const GridViewColumn& c = columns_[size_t(column)];
    const GridBand* b = c.band >= 0 ? band(c.band) : nullptr;
    return c.visible && (!b || b->visible);
}

void GridView::setColumnVisible(int column, bool visible) {
    columns_[size_t(column)].visible = visible;
    header_->setSectionHidden(column, !columnShown(column));
    updateTreePosition();
    footer_->update();
}

void GridView::setColumnReadOnly(int column, bool readOnly) {
    columns_[size_t(column)].readOnly = readOnly;
}

int GridView::columnWidth(int column) const {
    return columns_[size_t(column)].width;
}

void GridView::setColumnWidth(int column, int width) {
    const QScopedValueRollback sizing(sizing_, true);
    columns_[size_t(column)].width = width;
    header_->resizeSection(column, width);
}

int GridView::columnPosition(int column) const {
    return header_->visualIndex(column);
}

void GridView::moveColumn(int column, int position) {
    header_->moveSection(header_->visualIndex(column), position);
}

std::vector<int> GridView::columnsInViewOrder() const {
    std::vector<int> shown;
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (logical >= 0 && logical < columnCount() && columnShown(logical))
            shown.push_back(logical);
    }
    return shown;
}

// The expand marks of group rows sit in the first column shown.
void GridView::updateTreePosition() {
    const std::vector<int> shown = columnsInViewOrder();
    setTreePosition(shown.empty() ? 0 : shown.front());
}

void GridView::bandsChanged() {
    for (int i = 0; i < columnCount() && i < header_->count(); ++i)
        header_->setSectionHidden(i, !columnShown(i));
    updateTreePosition();
    header_->updateGeometry();
    updateGeometries();
    header_->viewport()->update();
}

void GridView::fitColumns() {
    for (int column : columnsInViewOrder())
        fitColumn(column);
}

int GridView::cellWidthFor(const QString& text) const {
    return QFontMetrics(font()).horizontalAdvance(text) + kCellMargins;
}

ColumnContent GridView::contentOf(int column, int maxRows) const {
    ColumnContent content{captionOf(column), {}};
    Field* f = fieldOf(column);
    const GridViewColumn& c = columns_[size_t(column)];
    if (!f || c.kind == ColumnKind::CheckBox)
        return content;
    const DataSet& ds = *f->dataSet();
    for (int row : order_.rows()) {
        if (content.values.size() >= maxRows)
            break;
        QString text = f->displayTextOf(ds.valueAt(row, f->index()));
        if (c.kind == ColumnKind::Memo)
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        content.values << text;
    }
    return content;
}

void GridView::fitColumn(int column) {
    // Room for the sort mark and the section's margins.
    int width = widthForContent(contentOf(column, INT_MAX), QFontMetrics(header_->font()), 28,
                                QFontMetrics(font()), kCellMargins, INT_MAX);
    if (columns_[size_t(column)].kind == ColumnKind::CheckBox)
        width = std::max(width, style()->pixelMetric(QStyle::PM_IndicatorWidth) + kCellMargins);
    if (column == treePosition() && order_.grouped())
        width += indentation() * int(groupedColumns().size());
    setColumnWidth(column, width);
}

void GridView::widenToContent() {
    DataSet* ds = dataSet();
    if (!ds || !ds->active())
        return;
    const QFontMetrics titles(header_->font());
    const QFontMetrics cells(font());
    for (int column : columnsInViewOrder()) {
        const GridViewColumn& c = columns_[size_t(column)];
        if (c.sizedByUser)
            continue;
        const int needed = widthForContent(contentOf(column, kRowsMeasuredForWidth), titles, 28,
                                           cells, kCellMargins, 60 * cells.averageCharWidth());
        if (needed > c.width)
            setColumnWidth(column, needed);
    }
}

// ---------------------------------------------------------------- focus and rows

int GridView::focusedColumn() const {
    if (currentIndex().isValid())
        return currentIndex().column();
    if (focusColumn_ >= 0 && focusColumn_ < columnCount())
        return focusColumn_;
    const std::vector<int> shown = columnsInViewOrder();
    return shown.empty() ? -1 : shown.front();
}

void GridView::setFocusedColumn(int column) {
    if (column < 0 || column >= columnCount())
        return;
    focusColumn_ = column;
    if (currentIndex().isValid()) {
        selectionModel()->setCurrentIndex(currentIndex().siblingAtColumn(column),
                                          QItemSelectionModel::NoUpdate);
    }
}

Field* GridView::focusedField() const {
    return fieldOf(focusedColumn());
}

int GridView::focusedRow() const {
    return model_.dataRowOf(currentIndex());
}

void GridView::focusRow(int row) {
    DataSet* ds = dataSet();
    if (!ds || !ds->active() || order_.positionOf(row) < 0)
        return;
    if (ds->recNo() != row + 1)
        ds->setRecNo(row + 1);
    followCursor();
}

void GridView::gotoFirst() {
    if (!order_.rows().empty())
        focusRow(order_.rows().front());
}

bool GridView::multiSelect() const {
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void GridView::setMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
}

std::vector<int> GridView::selectedRows() const {
    std::vector<int> positions;
    for (const QModelIndex& i : selectionModel()->selectedRows()) {
        const int p = model_.positionOf(i);
        if (p >= 0)
            positions.push_back(p);
    }
    std::sort(positions.begin(), positions.end());
    std::vector<int> rows;
    for (int p : positions)
        rows.push_back(order_.rows()[size_t(p)]);
    return rows;
}

void GridView::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : kEditTriggers);
}

// The focused row follows the dataset's cursor, opening the groups around it.
// A programmatic move leaves a multiple selection alone.
void GridView::followCursor() {
    DataSet* ds = dataSet();
    if (!ds || !ds->active() || ds->recNo() == 0)
        return;
    const int row = ds->recNo() - 1;
    if (focusedRow() == row)
        return;
    syncing_ = true;
    const int position = order_.positionOf(row);
    if (position < 0) {
        // The dataset stands on a row the filter hides.
        selectionModel()->clearCurrentIndex();
    } else {
        const QModelIndex index = model_.indexOfPosition(position, std::max(focusedColumn(), 0));
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) {
            if (!isExpanded(p))
                setExpanded(p, true);
        }
        selectionModel()->setCurrentIndex(
            index, multiSelect() ? QItemSelectionModel::NoUpdate
                                 : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    syncing_ = false;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    ControlT<QTreeView>::currentChanged(current, previous);
    if (current.isValid())
        focusColumn_ = current.column();
    if (syncing_)
        return;
    const int row = model_.dataRowOf(current);
    DataSet* ds = dataSet();
    if (row < 0 || !ds || !ds->active() || ds->recNo() == row + 1)
        return;
    guard([&] { ds->setRecNo(row + 1); });
    // When the move was refused (a post that failed) the view stays with the dataset.
    if (ds->active() && ds->recNo() != row + 1)
        followCursor();
}

// Left and right move the focused cell across the shown columns.
QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if ((action != MoveLeft && action != MoveRight) || model_.dataRowOf(current) < 0)
        return ControlT<QTreeView>::moveCursor(action, modifiers);
    const std::vector<int> shown = columnsInViewOrder();
    auto at = std::find(shown.begin(), shown.end(), current.column());
    if (at == shown.end())
        return current;
    if (action == MoveLeft && at != shown.begin())
        --at;
    else if (action == MoveRight && at + 1 != shown.end())
        ++at;
    return current.siblingAtColumn(*at);
}

// ---------------------------------------------------------------- dataset

void GridView::dataEvent(DataEvent e, Field*) {
    if (frozen_ > 0 && e != DataEvent::UpdateRecord) {
        missedWhileFrozen_ = true;
        return;
    }
    DataSet* ds = dataSet();
    switch (e) {
        case DataEvent::Opened:
        case DataEvent::Closed:
            refresh();
            break;
        case DataEvent::DataChanged:
            model_.forgetStyle();
            // Rows came or went: the order is made again. Otherwise a row
            // was changed in place and stays where it is shown, so that
            // ticking rows one after another does not shuffle them.
            if (ds && ds->active() && availableRows(*ds) != order_.sourceCount()) {
                resort();
            } else {
                summariesChanged();
                followCursor();
            }
            break;
        case DataEvent::Scrolled:
            followCursor();
            break;
        case DataEvent::RowsFetched:
            // The view orders every row, so it reads them all (recordCount)
            // as it refreshes; rows arriving then are part of that reading.
            // In grid mode they are shown as they come.
            if (gridMode_)
                rowsArrived();
            break;
        case DataEvent::FieldChanged:
        case DataEvent::StateChanged:
            model_.forgetStyle();
            summariesChanged();
            break;
        case DataEvent::UpdateRecord:
            // A cell being typed into reaches its field before the post.
            if (state() == QAbstractItemView::EditingState) {
                QWidget* editor = QApplication::focusWidget();
                if (editor && viewport()->isAncestorOf(editor))
                    commitData(editor);
            }
            break;
    }
}

void GridView::refresh() {
    bool made = false;
    reorder([&] {
        made = resolveColumns();
        sortRows();
    });
    if (made)
        applyColumnsToHeader();
    widenToContent();
}

// ---------------------------------------------------------------- order

void GridView::resort() {
    reorder([this] { sortRows(); });
}

int GridView::availableRows(DataSet& ds) const {
    return gridMode_ ? ds.fetchedCount() : ds.recordCount();
}

void GridView::setGridMode(bool on) {
    if (on == gridMode_)
        return;
    gridMode_ = on;
    if (on) {
        for (GridViewColumn& c : columns_)
            c.groupIndex = -1;
        renumberSorting();
    }
    resort();
}

void GridView::rowsArrived() {
    DataSet* ds = dataSet();
    if (!ds || !ds->active())
        return;
    const int before = order_.sourceCount();
    const int rows = ds->fetchedCount();
    if (rows <= before)
        return;
    const int shown = int(order_.rows().size());
    const int added = order_.acceptedFrom(rows);
    if (added > 0)
        model_.beginAppend(shown, shown + added - 1);
    order_.extend(rows);
    if (added > 0)
        model_.endAppend();
    summariesDirty_ = true;
    footer_->update();
}

void GridView::sortRows() {
    DataSet* ds = dataSet();
    if (!ds || !ds->active()) {
        order_.clear();
        return;
    }
    if (gridMode_) {
        order_.take(ds->fetchedCount());
        return;
    }
    std::vector<GridViewOrder::Key> groupKeys;
    std::vector<GridViewOrder::Key> sortKeys;
    auto keyOf = [&](int column) {
        return GridViewOrder::Key{fieldIndex_[size_t(column)],
                                  columns_[size_t(column)].sortOrder == SortOrder::Descending};
    };
    for (int c : groupedColumns()) {
        if (fieldIndex_[size_t(c)] >= 0)
            groupKeys.push_back(keyOf(c));
    }
    for (int c : sortedColumns()) {
        if (fieldIndex_[size_t(c)] >= 0)
            sortKeys.push_back(keyOf(c));
    }
    order_.sort(*ds, groupKeys, sortKeys);
}

void GridView::setFilter(RowFilter accept) {
    filter_ = std::move(accept);
    reorder([this] {
        if (!filter_) {
            order_.setFilter({});
            return;
        }
        order_.setFilter([this](int row) { return filter_(*dataSet(), row); });
    });
}

// Every change of the rows shown goes through here, inside the model's
// reset. The focused row, the open groups and, while the dataset keeps its
// rows, a multiple selection come back afterwards.
void GridView::reorder(const std::function<void()>& change) {
    DataSet* ds = dataSet();
    const bool sameRows = ds && ds->active() && availableRows(*ds) == order_.sourceCount();
    const std::vector<int> selected =
        multiSelect() && sameRows ? selectedRows() : std::vector<int>();
    model_.beginReset();
    change();
    model_.endReset();
    summariesDirty_ = true;
    setRootIsDecorated(order_.grouped());
    restoreExpansion();
    followCursor();
    reselect(selected);
    header_->viewport()->update();
    footer_->update();
}

void GridView::reselect(const std::vector<int>& rows) {
    std::vector<int> positions;
    for (int row : rows) {
        if (const int p = order_.positionOf(row); p >= 0)
            positions.push_back(p);
    }
    std::sort(positions.begin(), positions.end());
    QItemSelection selection;
    const int last = columnCount() - 1;
    for (size_t i = 0; i < positions.size();) {
        // Neighbours under the same parent make one range.
        const QModelIndex first = model_.indexOfPosition(positions[i], 0);
        size_t j = i + 1;
        while (j < positions.size() && positions[j] == positions[j - 1] + 1 &&
               model_.indexOfPosition(positions[j], 0).parent() == first.parent()) {
            ++j;
        }
        selection.select(first, model_.indexOfPosition(positions[j - 1], last));
        i = j;
    }
    if (!selection.isEmpty())
        selectionModel()->select(selection, QItemSelectionModel::Select);
}

// ---------------------------------------------------------------- sorting

void GridView::titleClicked(int column) {
    if (column < 0 || column >= columnCount())
        return;
    guard([&] {
        const GridViewColumn clicked = columns_[size_t(column)];
        if (clicked.sortable) {
            const bool add = QApplication::keyboardModifiers() & Qt::ShiftModifier;
            sortBy(column,
                   clicked.sortOrder == SortOrder::Ascending ? SortOrder::Descending
                                                             : SortOrder::Ascending,
                   add);
        }
        if (onTitleClick)
            onTitleClick(*this, columns_[size_t(column)]);
    });
}

void GridView::sortBy(int column, SortOrder order, bool keepOthers) {
    GridViewColumn& c = columns_[size_t(column)];
    // A grouped column's order is its groups' order; the other sorting stays.
    if (!keepOthers && c.groupIndex < 0) {
        for (GridViewColumn& other : columns_) {
            if (other.groupIndex < 0)
                other.sortOrder = SortOrder::None;
        }
    }
    c.sortOrder = order;
    if (c.sortIndex < 0)
        c.sortIndex = INT_MAX;
    renumberSorting();
    sortingChanged();
}

void GridView::clearSorting() {
    for (GridViewColumn& c : columns_) {
        if (c.groupIndex < 0)
            c.sortOrder = SortOrder::None;
    }
    renumberSorting();
    sortingChanged();
}

std::vector<int> GridView::sortedColumns() const {
    return columnsBy(columns_, &GridViewColumn::sortIndex);
}

void GridView::renumberSorting() {
    for (GridViewColumn& c : columns_) {
        if (c.sortOrder == SortOrder::None || c.groupIndex >= 0)
            c.sortIndex = -1;
        else if (c.sortIndex < 0)
            c.sortIndex = INT_MAX;
    }
    const std::vector<int> sorted = sortedColumns();
    for (size_t i = 0; i < sorted.size(); ++i)
        columns_[size_t(sorted[i])].sortIndex = int(i);
}

void GridView::sortingChanged() {
    resort();
    if (onSortChanged)
        onSortChanged(*this);
}

// ---------------------------------------------------------------- grouping

std::vector<int> GridView::groupedColumns() const {
    return columnsBy(columns_, &GridViewColumn::groupIndex);
}

void GridView::renumberGrouping() {
    const std::vector<int> grouped = groupedColumns();
    for (size_t i = 0; i < grouped.size(); ++i)
        columns_[size_t(grouped[i])].groupIndex = int(i);
}

void GridView::groupBy(int column, int level) {
    if (gridMode_)
        return;
    std::vector<int> grouped = groupedColumns();
    grouped.erase(std::remove(grouped.begin(), grouped.end(), column), grouped.end());
    if (level < 0 || size_t(level) > grouped.size())
        level = int(grouped.size());
    grouped.insert(grouped.begin() + level, column);
    for (size_t i = 0; i < grouped.size(); ++i)
        columns_[size_t(grouped[i])].groupIndex = int(i);
    GridViewColumn& c = columns_[size_t(column)];
    if (c.sortOrder == SortOrder::None)
        c.sortOrder = SortOrder::Ascending;
    renumberSorting();
    resort();
}

void GridView::ungroup(int column) {
    // The column keeps its order, now as the last of the sorted columns.
    columns_[size_t(column)].groupIndex = -1;
    renumberGrouping();
    renumberSorting();
    resort();
}

void GridView::clearGrouping() {
    for (GridViewColumn& c : columns_)
        c.groupIndex = -1;
    renumberSorting();
    resort();
}

void GridView::fullExpand() {
    allExpanded_ = true;
    expanded_.clear();
    expandAll();
}

void GridView::fullCollapse() {
    allExpanded_ = false;
    expanded_.clear();
    collapseAll();
}

void GridView::groupExpanded(const QModelIndex& index, bool expanded) {
    const int group = model_.groupOf(index);
    if (group < 0)
        return;
    const QString& path = order_.groups()[size_t(group)].path;
    if (expanded) {
        expanded_.insert(path);
        return;
    }
    if (allExpanded_) {
        allExpanded_ = false;
        for (const GridViewOrder::Group& g : order_.groups())
            expanded_.insert(g.path);
    }
    expanded_.remove(path);
}

// Groups open after a new order as they were open before it.
void GridView::restoreExpansion() {
    if (!order_.grouped())
        return;
    if (allExpanded_) {
        expandAll();
        return;
    }
    const auto& groups = order_.groups();
    for (size_t g = 0; g < groups.size(); ++g) {
        if (expanded_.contains(groups[g].path))
            setExpanded(model_.indexOfGroup(int(g)), true);
    }
}

// ---------------------------------------------------------------- summaries

void GridView::setFooterSummaries(std::vector<GridSummary> summaries) {
    footerSummaries_ = std::move(summaries);
    summariesChanged();
    updateGeometries();
}

void GridView::setGroupSummaries(std::vector<GridSummary> summaries) {
    groupSummaries_ = std::move(summaries);
    summariesChanged();
}

void GridView::summariesChanged() {
    summariesDirty_ = true;
    viewport()->update();
    footer_->update();
}

int GridView::footerHeight() const {
    return footerSummaries_.empty() ? 0 : footer_->rowHeight();
}

// Summaries are counted when first shown after a change, not at each change:
// marking every row of a large result posts once per row.
void GridView::computeSummaries() const {
    if (!summariesDirty_)
        return;
    summariesDirty_ = false;
    DataSet* ds = dataSet();
    if (!ds || !ds->active()) {
        summaries_.clear();
        return;
    }
    auto itemsOf = [this](const std::vector<GridSummary>& list) {
        std::vector<GridViewSummaries::Item> items;
        for (const GridSummary& s : list)
            items.push_back({fieldIndexOf(s.column), s.kind});
        return items;
    };
    summaries_.compute(*ds, order_, itemsOf(footerSummaries_), itemsOf(groupSummaries_));
}

int GridView::fieldIndexOf(const QString& nameOrField) const {
    const int column = columnIndex(nameOrField);
    if (column >= 0)
        return fieldIndex_[size_t(column)];
    DataSet* ds = dataSet();
    const Field* f = ds && ds->active() ? ds->findField(nameOrField) : nullptr;
    return f ? f->index() : -1;
}

Value GridView::footerValue(int summary) const {
    computeSummaries();
    return summaries_.footer(summary);
}

QString GridView::footerText(int column) const {
    QStringList texts;
    for (size_t i = 0; i < footerSummaries_.size(); ++i) {
        if (columnIndex(footerSummaries_[i].column) != column)
            continue;
        const QString text =
            GridViewSummaries::text(footerSummaries_[i].format, footerValue(int(i)));
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(QStringLiteral("  "));
}

QString GridView::groupText(int group) const {
    const GridViewOrder::Group& g = order_.groups()[size_t(group)];
    const std::vector<int> grouped = groupedColumns();
    if (size_t(g.level) >= grouped.size())
        return {};
    const int column = grouped[size_t(g.level)];
    const Field* f = fieldOf(column);
    const int firstRow = order_.rows()[size_t(g.begin)];
    QString text = captionOf(column) + QStringLiteral(": ") +
                   (f ? f->displayTextOf(f->dataSet()->valueAt(firstRow, f->index())) : QString());
    computeSummaries();
    QStringList parts;
    for (size_t i = 0; i < groupSummaries_.size(); ++i) {
        const QString figure =
            GridViewSummaries::text(groupSummaries_[i].format, summaries_.group(group, int(i)));
        if (figure.isEmpty())
            continue;
        const int summed = columnIndex(groupSummaries_[i].column);
        const QString label = summed >= 0 ? captionOf(summed) : groupSummaries_[i].column;
        parts << label + QStringLiteral(": ") + figure;
    }
    if (!parts.isEmpty())
        text += QStringLiteral("  (") + parts.join(QStringLiteral("; ")) + QLatin1Char(')');
    return text;
}

// ---------------------------------------------------------------- drawing

// A group row spans the whole width: its expand mark, then its text.
void GridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
    const int group = model_.groupOf(index);
    if (group < 0) {
        ControlT<QTreeView>::drawRow(painter, option, index);
        return;
    }
    const bool selected = selectionModel()->isRowSelected(index.row(), index.parent());
    painter->fillRect(option.rect,
                      palette().brush(selected ? QPalette::Highlight : QPalette::Button));
    const std::vector<int> shown = columnsInViewOrder();
    const int left =
        shown.empty() ? option.rect.left() : header_->sectionViewportPosition(shown.front());
    const int level = order_.groups()[size_t(group)].level;
    const QRect branch(left, option.rect.top(), indentation() * (level + 1), option.rect.height());
    drawBranches(painter, branch, index);
    QRect text = option.rect;
    text.setLeft(branch.right() + 4);
    painter->save();
    QFont bold = font();
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, groupText(group));
    painter->restore();
}

// The footer takes the bottom of the scroll area, under the rows.
void GridView::updateGeometries() {
    ControlT<QTreeView>::updateGeometries();
    const int height = footerHeight();
    const QMargins margins = viewportMargins();
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    const QRect area = viewport()->geometry();
    footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
    footer_->setVisible(height > 0);
}

// ---------------------------------------------------------------- title menu

PopupMenu* GridView::titleMenu(int column) {
    delete titleMenu_;
    titleMenu_ = new PopupMenu(objectName() + QStringLiteral("_TitleMenu"), this);
    PopupMenu& m = *titleMenu_;
    const GridViewColumn& c = columns_[size_t(column)];
    if (c.sortable) {
        m.addItem("miSortAscending", "Classificar em ordem crescente", {},
                  [=, this] { sortBy(column, SortOrder::Ascending); });
        m.addItem("miSortDescending", "Classificar em ordem decrescente", {},
                  [=, this] { sortBy(column, SortOrder::Descending); });
        m.addItem("miClearSorting", "Remover classificação", {}, [this] { clearSorting(); });
        m.addSeparator();
    }
    if (allowGrouping_) {
        if (c.groupIndex < 0) {
            m.addItem("miGroupBy", "Agrupar por esta coluna", {}, [=, this] { groupBy(column); });
        } else {
            m.addItem("miUngroup", "Desagrupar esta coluna", {}, [=, this] { ungroup(column); });
        }
        m.addItem("miClearGrouping", "Remover agrupamento", {}, [this] { clearGrouping(); });
        m.addItem("miFullExpand", "Expandir todos", {}, [this] { fullExpand(); });
        m.addItem("miFullCollapse", "Recolher todos", {}, [this] { fullCollapse(); });
        m.addSeparator();
    }
    m.addItem("miFitColumn", "Ajustar largura da coluna", {}, [=, this] { fitColumn(column); });
    m.addItem("miFitColumns", "Ajustar todas as colunas", {}, [this] { fitColumns(); });
    if (allowCustomizing_) {
        m.addSeparator();
        for (int i = 0; i < columnCount(); ++i) {
            MenuItem* item =
                m.addItem(QStringLiteral("miColumn%1").arg(i), captionOf(i), {},
                          [=, this] { setColumnVisible(i, !columns_[size_t(i)].visible); });
            item->setCheckable(true);
            item->setChecked(columns_[size_t(i)].visible);
        }
    }
    return titleMenu_;
}

}  // namespace plat

namespace plat {

// ---------------------------------------------------------------- freezing

void GridView::beginUpdate() {
    if (frozen_++ == 0) {
        missedWhileFrozen_ = false;
        setUpdatesEnabled(false);
    }
}

void GridView::endUpdate() {
    if (frozen_ == 0 || --frozen_ > 0)
        return;
    if (missedWhileFrozen_)
        refresh();
    missedWhileFrozen_ = false;
    setUpdatesEnabled(true);
}

// ---------------------------------------------------------------- cell buttons

bool GridView::cellHasButton(int row, int column) const {
    if (!hasCellButton || column < 0 || column >= columnCount() || !dataSet() ||
        !dataSet()->active() || row < 0 || row >= dataSet()->recordCount()) {
        return false;
    }
    DataSet::Peek peek(*dataSet(), row);
    return hasCellButton(row, columns_[size_t(column)]);
}

bool GridView::clickCellButton(int row, int column) {
    if (!cellHasButton(row, column))
        return false;
    guard([&] {
        if (onCellButtonClick) {
            DataSet& ds = *dataSet();
            if (ds.recNo() != row + 1)
                ds.setRecNo(row + 1);
            onCellButtonClick(row, columns_[size_t(column)]);
        }
    });
    return true;
}

QRect GridView::cellButtonRect(const QRect& cell) {
    const int width = std::min(cell.height() + 2, cell.width());
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

// ---------------------------------------------------------------- auto height

void GridView::setCellAutoHeight(bool on) {
    cellAutoHeight_ = on;
    setUniformRowHeights(!on);
    setWordWrap(on);
    model_.forgetStyle();
    doItemsLayout();
}

int GridView::rowHeightOf(int row) const {
    const auto& rows = order_.rows();
    const auto it = std::find(rows.begin(), rows.end(), row);
    if (it == rows.end())
        return 0;
    for (int c = 0; c < columnCount(); ++c) {
        if (header_->isSectionHidden(c))
            continue;
        const QModelIndex index = model_.indexOfPosition(int(it - rows.begin()), c);
        if (index.isValid())
            return visualRect(index).height() > 0 ? visualRect(index).height()
                                                  : QTreeView::rowHeight(index);
    }
    return 0;
}

int GridView::dataRowAt(const QModelIndex& index) const {
    return model_.dataRowOf(index);
}

}  // namespace plat
