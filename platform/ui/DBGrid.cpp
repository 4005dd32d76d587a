/*
 * Shows a dataset as an editable Qt table and offers a row of buttons that move through and edit
 * the same kind of dataset. The model reads cells by row number, while writes first make their row
 * the dataset's current record. Control runs both ways: dataset events reach the grid through its
 * link and reset, extend or repaint the model, and a move of the focused cell sets the dataset's
 * record number. Flags such as syncing_ and reselecting_ stop one direction from setting off the
 * other. Model rows count from 0 and record numbers from 1, so conversions between them add or
 * subtract one.
 */
#include "ui/DBGrid.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include "db/DataSet.h"
#include "db/Field.h"
#include "ui/ColumnWidth.h"
#include "ui/Dialogs.h"

namespace plat {

// ---------------------------------------------------------------- model

int DataSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // The new-row line, when shown, comes after the data: with 20 fetched rows the count is 21 and
    // index 20 is that line.
    return grid_->dataRows() + (grid_->showsNewRow() ? 1 : 0);
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const {
    DataSet* ds = grid_->dataSet();
    // While rows remain unfetched the view keeps asking for more as it scrolls; a closed dataset
    // has none to give.
    return !parent.isValid() && ds && ds->active() && !ds->allFetched();
}

void DataSetModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        guard([this] { grid_->dataSet()->fetchMore(); });  // the rows come back as an event
}

// Tells the view about fetched rows by comparing the present count with shownRows_, the count it
// was last told. With 50 rows shown and a last batch of 20, the new-row line may appear as well,
// so the count becomes 71 and rows 50 to 70 are inserted. Inserting rather than resetting keeps
// the focused cell and the scroll position.
void DataSetModel::rowsArrived() {
    const int rows = rowCount();
    // Without growth there is no range to insert, since its end would lie before its start, so the
    // model is reset instead.
    if (rows <= shownRows_) {
        reset();
        return;
    }
    beginInsertRows(QModelIndex(), shownRows_, rows - 1);
    shownRows_ = rows;
    endInsertRows();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    // The grid's resolved columns are counted, not the dataset's fields, so hidden columns have no
    // index here.
    return parent.isValid() ? 0 : int(grid_->shown_.size());
}

namespace {

// The text of a look-up column's key: the list row that has the key.
QString lookupTextOf(const GridColumn& column, const Value& key) {
    // The list must be open and the key not null; otherwise the cell stays empty.
    DataSet* list = column.lookupSource ? column.lookupSource->dataSet() : nullptr;
    if (!list || !list->active() || key.isNull())
        return {};
    const Field* k = list->findField(column.lookupKey);
    const Field* t = list->findField(column.lookupText);
    if (!k || !t)
        return {};
    // Keys are compared as text, so the key field and the column's own field may differ in type as
    // long as their texts agree.
    const QString wanted = key.toString();
    // A linear search through the fetched rows of the list, run again for each look-up cell that
    // is drawn or measured. The first match wins when a key occurs twice.
    for (int row = 0; row < list->fetchedCount(); ++row) {
        if (list->valueAt(row, k->index()).toString() == wanted)
            return list->valueAt(row, t->index()).toString();
    }
    return {};
}

// The texts a drop-down column offers, with the value each one writes.
std::vector<std::pair<QString, QString>> dropDownItems(const GridColumn& column) {
    // Each pair is the text shown, then the value written. Pick-list entries come first and write
    // their own text; look-up rows follow and write their key. A column with both offers both.
    std::vector<std::pair<QString, QString>> items;
    for (const QString& text : column.pickList)
        items.emplace_back(text, text);
    DataSet* list = column.lookupSource ? column.lookupSource->dataSet() : nullptr;
    if (list && list->active()) {
        const Field* k = list->findField(column.lookupKey);
        const Field* t = list->findField(column.lookupText);
        // The tests of k and t sit in the loop condition, so a list without one of the fields adds
        // no entries.
        for (int row = 0; k && t && row < list->fetchedCount(); ++row) {
            items.emplace_back(list->valueAt(row, t->index()).toString(),
                               list->valueAt(row, k->index()).toString());
        }
    }
    return items;
}

}  // namespace

// Edits a drop-down column with a combo box of its texts.
class GridDropDown : public QStyledItemDelegate {
  public:
    explicit GridDropDown(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const GridColumn* c = column(index);
        // Columns without a drop-down get Qt's standard editor, and the two methods below make the
        // same choice so that editor and handling match.
        if (!c)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        for (const auto& [text, value] : dropDownItems(*c))
            combo->addItem(text, value);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo || !column(index)) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        // The edit role gives the raw value, which for a look-up column is the key and not the
        // text shown. A value that is not in the list gives -1 and leaves the combo without a
        // choice.
        const int i = combo->findData(index.data(Qt::EditRole).toString());
        combo->setCurrentIndex(i);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo || !column(index)) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // With no choice made nothing is written, so a value outside the list survives opening and
        // closing the editor.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData().toString(), Qt::EditRole);
    }

  private:
    // Gives the column only when it has a drop-down, null otherwise. The pointer leads into the
    // grid's shown columns and must not be kept across a rebuild of them.
    const GridColumn* column(const QModelIndex& index) const {
        const auto& shown = grid_->shownColumns();
        if (index.column() < 0 || size_t(index.column()) >= shown.size())
            return nullptr;
        const GridColumn& c = shown[size_t(index.column())];
        return c.hasDropDown() ? &c : nullptr;
    }
    DBGrid* grid_;
};

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    // This line has no record behind it, so it must be answered before a value is read from the
    // dataset.
    if (grid_->isNewRow(index.row())) {
        // Only the first cell carries the text, because spanNewRow() stretches that cell over the
        // whole line.
        if (index.column() != 0)
            return {};
        if (role == Qt::DisplayRole)
            return grid_->newRowText;
        if (role == Qt::ForegroundRole)
            return QColor(Qt::gray);
        if (role == Qt::FontRole) {
            QFont font = grid_->font();
            font.setItalic(true);
            return font;
        }
        return {};
    }
    Field* f = grid_->fieldOf(index.column());
    if (!f)
        return {};
    DataSet& ds = *f->dataSet();
    const GridColumn& column = grid_->shown_[size_t(index.column())];
    // A check column answers with its tick alone; the empty display and edit values keep the raw 0
    // or 1 from being drawn beside the box.
    if (column.checkBox &&
        (role == Qt::CheckStateRole || role == Qt::DisplayRole || role == Qt::EditRole))
        return role == Qt::CheckStateRole ? grid_->checkState(index) : QVariant();
    if (!column.images.empty() && (role == Qt::DisplayRole || role == Qt::DecorationRole)) {
        if (role == Qt::DisplayRole)
            return {};
        const Value v = ds.valueAt(index.row(), f->index());
        // Text that is not a number converts to 0 and so picks the first image. A value of 3 picks
        // the second, or the first when the column has just one.
        const bool second = !v.isNull() && v.toString().toDouble() != 0;
        return column.images[second && column.images.size() > 1 ? 1 : 0];
    }
    switch (role) {
        case Qt::DisplayRole:
            if (column.lookupSource)
                return lookupTextOf(column, ds.valueAt(index.row(), f->index()));
            return f->displayTextOf(ds.valueAt(index.row(), f->index()));
        case Qt::EditRole:
            // The raw value as text, without display formatting or look-up, so that an editor
            // starts from what setData() will write back.
            return ds.valueAt(index.row(), f->index()).toString();
        case Qt::TextAlignmentRole: {
            if (column.alignment)
                return int(column.alignment | Qt::AlignVCenter);
            return int((f->isNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole: {
            // Qt asks for background, foreground and font separately, so the handler can run three
            // times for one cell on each drawing. It should be quick and depend only on the row
            // and column.
            if (!grid_->onCellStyle)
                return {};
            CellStyle style;
            {
                // The screen's handler reads the drawn row's fields as current.
                DataSet::Peek peek(ds, index.row());
                grid_->onCellStyle(index.row(), column, style);
            }
            // An invalid colour or an unset font means the handler had no wish, and the view's
            // default is used.
            if (role == Qt::BackgroundRole && style.background.isValid())
                return style.background;
            if (role == Qt::ForegroundRole && style.foreground.isValid())
                return style.foreground;
            if (role == Qt::FontRole && style.fontSet)
                return style.font;
            return {};
        }
        default:
            return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= grid_->shown_.size())
        return {};
    const GridColumn& c = grid_->shown_[size_t(section)];
    if (role == Qt::DisplayRole) {
        // The column's own title comes first, then the field's display label, and the bare field
        // name when no field is found, as with a closed dataset.
        if (!c.title.isEmpty())
            return c.title;
        Field* f = grid_->fieldOf(section);
        return f ? f->displayLabel() : c.fieldName;
    }
    if (role == Qt::TextAlignmentRole)
        return int(c.titleAlignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_->isNewRow(index.row()))
        return flags;
    Field* f = grid_->fieldOf(index.column());
    // Grid, column and field must all allow writing. A check column is made checkable instead of
    // editable, so no text editor opens over the box.
    if (f && !grid_->readOnly_ && !grid_->shown_[size_t(index.column())].readOnly &&
        !f->readOnly()) {
        flags |= grid_->shown_[size_t(index.column())].checkBox ? Qt::ItemIsUserCheckable
                                                                : Qt::ItemIsEditable;
    }
    return flags;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Ticks take a separate path that also posts the row; ordinary edits stay in the record until
    // something posts it.
    if (role == Qt::CheckStateRole)
        return grid_->setCheck(index, value);
    if (role != Qt::EditRole)
        return false;
    bool ok = false;
    // ok is set as the last step, so a move, edit or conversion that throws inside guard() makes
    // the result false.
    guard([&] {
        Field* f = grid_->fieldOf(index.column());
        DataSet* ds = grid_->dataSet();
        if (!f || !ds)
            return;
        // Values go to the dataset's current record, so the cell's row has to become current
        // before editing starts. Row 4 is record 5.
        if (ds->recNo() != index.row() + 1)
            ds->setRecNo(index.row() + 1);
        if (!ds->editing())
            ds->edit();
        f->setAsString(value.toString());
        ok = true;
    });
    return ok;
}

// ---------------------------------------------------------------- grid

DBGrid::DBGrid(const QString& name, QWidget* parent)
    : ControlT<QTableView>(ControlKind::DBGrid, name, parent),
      link_([this](DataEvent e, Field* f) { dataEvent(e, f); }),
      model_(this) {
    // The model must be set before the selection signal is connected below, because setModel()
    // gives the view a new selection model.
    setModel(&model_);
    setItemDelegate(new GridDropDown(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setVisible(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    QObject::connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (!onTitleClick || section < 0 || size_t(section) >= shown_.size())
            return;
        // A copy, since the handler may change the columns and so replace the vector this entry
        // lives in.
        const GridColumn column = shown_[size_t(section)];
        guard([&] { onTitleClick(*this, column); });
    });
    QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this] { recordSelection(); });
}

void DBGrid::setDataSource(DataSource* source) {
    link_.setDataSource(source);
    rebuildColumns();
}

void DBGrid::setColumns(std::vector<GridColumn> columns) {
    columns_ = std::move(columns);
    rebuildColumns();
}

void DBGrid::setNewRowText(const QString& text) {
    newRowText = text;
    resetRows();
}

void DBGrid::resetRows() {
    // The reset drops the view's current cell and selection, and both the row count and the
    // new-row line may have changed. Spans and selected rows are therefore restored afterwards, in
    // this order. The current cell is not: callers that need it call followCursor().
    model_.reset();
    spanNewRow();
    reselect();
}

int DBGrid::dataRows() const {
    DataSet* ds = dataSet();
    return ds && ds->active() ? ds->fetchedCount() : 0;
}

bool DBGrid::showsNewRow() const {
    DataSet* ds = dataSet();
    // The line waits until all rows are fetched, as it would otherwise sit in the middle of the
    // data. It also shows over a closed dataset, where it is row 0 and going to it can run
    // onNewRow.
    return !newRowText.isEmpty() && !readOnly_ && ds && (!ds->active() || ds->allFetched());
}

bool DBGrid::isNewRow(int row) const {
    return showsNewRow() && row == dataRows();
}

// The new-row line's text runs across the whole line.
void DBGrid::spanNewRow() {
    // The old span is removed first, because the line moves down as rows are added and a leftover
    // span would cover a data row.
    clearSpans();
    if (showsNewRow() && shown_.size() > 1)
        setSpan(dataRows(), 0, 1, int(shown_.size()));
}

void DBGrid::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // The new-row line depends on readOnly_, so the row count may change with it.
    resetRows();
    setEditTriggers(readOnly
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

Field* DBGrid::fieldOf(int column) const {
    DataSet* ds = dataSet();
    // Null for a closed dataset or a column out of range; callers test for null before using the
    // field.
    if (!ds || !ds->active() || column < 0 || size_t(column) >= shown_.size())
        return nullptr;
    return ds->findField(shown_[size_t(column)].fieldName);
}

int DBGrid::selectedIndex() const {
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void DBGrid::setSelectedIndex(int column) {
    if (column < 0 || size_t(column) >= shown_.size())
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    // Goes through the same path as a move by the user, so onColExit of the column left can still
    // refuse it.
    setCurrentIndex(model_.index(row, column));
}

Field* DBGrid::selectedField() const {
    return fieldOf(selectedIndex());
}

// Resolves the columns into shown_: the grid's own visible ones or, without any, one for each
// visible field of an open dataset. shown_ holds copies, so changes made through columns() appear
// only after the next rebuild.
void DBGrid::rebuildColumns() {
    shown_.clear();
    DataSet* ds = dataSet();
    if (!columns_.empty()) {
        for (const GridColumn& c : columns_) {
            if (c.visible)
                shown_.push_back(c);
        }
    } else if (ds && ds->active()) {
        for (int i = 0; i < ds->fieldCount(); ++i) {
            if (!ds->field(i).visible())
                continue;
            GridColumn c;
            c.fieldName = ds->field(i).fieldName();
            shown_.push_back(c);
        }
    }
    resetRows();
    // Widths need the reset model, since they are measured from its titles and texts. A column set
    // to 80 whose content needs 130 becomes 130.
    for (size_t i = 0; i < shown_.size(); ++i)
        setColumnWidth(int(i), std::max(shown_[i].width, contentWidth(int(i))));
    // The reset took away the current cell, so it is put back on the dataset's record.
    followCursor();
}

int DBGrid::contentWidth(int column) const {
    ColumnContent content;
    content.title = model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // A check column has no text to measure and is sized by its title alone. Other cells are read
    // through the model, so look-up texts and formatted values count as they are drawn.
    if (!shown_[size_t(column)].checkBox) {
        // The number of rows measured is capped, so that a large result does not slow each
        // rebuild.
        const int rows = std::min(dataRows(), kRowsMeasuredForWidth);
        for (int row = 0; row < rows; ++row)
            content.values << model_.data(model_.index(row, column), Qt::DisplayRole).toString();
    }
    const QHeaderView* header = horizontalHeader();
    const int titleMargins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 8;
    const int cellMargins =
        2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    return widthForContent(content, header->fontMetrics(), titleMargins, fontMetrics(), cellMargins,
                           60 * fontMetrics().averageCharWidth());
}

void DBGrid::followCursor() {
    DataSet* ds = dataSet();
    if (!ds || !ds->active() || ds->recNo() == 0 || shown_.empty())
        return;
    // Changing the current cell calls currentChanged() at once; the flag makes it return before it
    // runs the column exit or sets the record number again.
    syncing_ = true;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    moveCurrent(model_.index(ds->recNo() - 1, column));
    syncing_ = false;
}

void DBGrid::moveCurrent(const QModelIndex& index) {
    // NoUpdate moves the focus alone. The plain call would also replace the selection and lose the
    // user's marked rows.
    if (multiSelect_)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else
        setCurrentIndex(index);
}

void DBGrid::dataEvent(DataEvent e, Field* f) {
    switch (e) {
        case DataEvent::Opened:
        case DataEvent::Closed:
            // Bookmarks belong to the result that was open, so they go before the rebuild, which
            // would otherwise try to select them again.
            selected_.clear();
            rebuildColumns();
            break;
        case DataEvent::DataChanged: {
            resetRows();
            // resetRows() leaves no current cell, so the cursor is followed after it.
            followCursor();
            break;
        }
        case DataEvent::Scrolled:
            followCursor();
            break;
        case DataEvent::RowsFetched:
            model_.rowsArrived();
            // Rows that arrive push the new-row line down or make it appear, so its span is set
            // again.
            spanNewRow();
            reselect();
            break;
        case DataEvent::FieldChanged:
        case DataEvent::StateChanged:
            // Only the current record can have changed, so one row is repainted and an open editor
            // is left alone. Record number 0 means there is no current row.
            if (dataSet() && dataSet()->recNo() > 0)
                model_.rowChanged(dataSet()->recNo() - 1);
            (void)f;
            break;
        case DataEvent::UpdateRecord:
            // A cell being typed into reaches its field before the post.
            if (state() == QAbstractItemView::EditingState)
                commitData(indexWidget(currentIndex()));
            break;
    }
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    ControlT<QTableView>::currentChanged(current, previous);
    // Moves made by the grid itself are already in step with the dataset and stop here.
    if (syncing_ || !current.isValid())
        return;
    // The exit runs only when the column changes, not when moving up or down within one. If it
    // refuses, the focus returns to the previous cell before the dataset has been moved.
    if (previous.isValid() && previous.column() != current.column() &&
        !leaveColumn(previous.column())) {
        syncing_ = true;
        moveCurrent(previous);
        syncing_ = false;
        return;
    }
    DataSet* ds = dataSet();
    if (isNewRow(current.row())) {
        guard([&] {
            if (onNewRow)
                onNewRow(*this);
            else if (ds && ds->active())
                ds->append();
        });
        // The new-row line is only a trigger. The focus goes to the dataset's current record,
        // which is the added row after a successful append and the former row after a failed one.
        followCursor();
        return;
    }
    // Equal numbers mean a move within the row, which needs nothing from the dataset.
    if (!ds || !ds->active() || ds->recNo() == current.row() + 1)
        return;
    guard([&] { ds->setRecNo(current.row() + 1); });
    // When the move was refused (a post that failed) the grid stays with the dataset.
    if (ds->active() && ds->recNo() != current.row() + 1)
        followCursor();
}

// ---------------------------------------------------------------- rows selected

void DBGrid::setMultiSelect(bool on) {
    multiSelect_ = on;
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Rows marked in one mode have no meaning in the other, so the bookmarks and the view's
    // selection are both emptied.
    selected_.clear();
    clearSelection();
    followCursor();
}

std::vector<Bookmark> DBGrid::selectedRows() const {
    DataSet* ds = dataSet();
    std::vector<std::pair<int, Bookmark>> rows;
    for (const Bookmark& b : selected_) {
        // Bookmarks whose row can no longer be found get -1 and are left out of the result.
        const int row = ds && ds->active() ? ds->findRow(b) : -1;
        if (row >= 0)
            rows.emplace_back(row, b);
    }
    // selected_ follows the order of the selection, so the rows are sorted by position, comparing
    // row numbers alone.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Bookmark> bookmarks;
    for (const auto& [row, b] : rows)
        bookmarks.push_back(b);
    return bookmarks;
}

bool DBGrid::currentRowSelected() const {
    DataSet* ds = dataSet();
    if (!ds || !ds->active() || ds->recNo() == 0)
        return false;
    const uint64_t current = ds->bookmark().rowId;
    // selected_ is filled only in multi-select mode, so a single-select grid answers false even
    // for its focused row.
    return std::any_of(selected_.begin(), selected_.end(),
                       [&](const Bookmark& b) { return b.rowId == current; });
}

void DBGrid::setCurrentRowSelected(bool selected) {
    DataSet* ds = dataSet();
    if (!multiSelect_ || !ds || !ds->active() || ds->recNo() == 0 || shown_.empty())
        return;
    const QItemSelectionModel::SelectionFlags how =
        selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    // Only the view's selection is changed here; its signal then runs recordSelection(), which
    // brings selected_ up to date.
    selectionModel()->select(model_.index(ds->recNo() - 1, 0), how | QItemSelectionModel::Rows);
}

void DBGrid::recordSelection() {
    DataSet* ds = dataSet();
    // While reselect() restores the selection, the change signal must not overwrite the list being
    // restored.
    if (!multiSelect_ || reselecting_ || !ds || !ds->active())
        return;
    selected_.clear();
    for (const QModelIndex& i : selectionModel()->selectedRows()) {
        // The new-row line can be part of a selected range but has no record to bookmark.
        if (!isNewRow(i.row()))
            selected_.push_back(ds->bookmarkAt(i.row()));
    }
}

// After the rows were read again, the rows still there are selected again.
void DBGrid::reselect() {
    DataSet* ds = dataSet();
    if (!multiSelect_ || shown_.empty() || !ds || !ds->active())
        return;
    QItemSelection rows;
    std::vector<Bookmark> kept;
    for (const Bookmark& b : selected_) {
        const int row = ds->findRow(b);
        // Rows that are gone, or not among those shown, are dropped from the list for good.
        if (row < 0 || row >= dataRows())
            continue;
        kept.push_back(ds->bookmarkAt(row));
        rows.select(model_.index(row, 0), model_.index(row, 0));
    }
    selected_ = std::move(kept);
    reselecting_ = true;
    // One call replaces the whole selection, and the Rows flag widens each first cell to its full
    // row.
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    reselecting_ = false;
}

// ---------------------------------------------------------------- keys, column exit, check boxes

void DBGrid::keyPressEvent(QKeyEvent* e) {
    // The first handler that returns true swallows the key. arrowPostKey() returns false after a
    // successful post, so the standard handling still moves the focus up or down.
    if (columnLookupKey(e) || arrowPostKey(e) || lastColumnTabKey(e))
        return;
    ControlT<QTableView>::keyPressEvent(e);
}

// What is being typed in a cell reaches its field.
void DBGrid::commitTyping() {
    if (state() == QAbstractItemView::EditingState)
        if (QWidget* editor = indexWidget(currentIndex()))
            commitData(editor);
}

bool DBGrid::columnLookupKey(QKeyEvent* e) {
    if (e->key() != Qt::Key_F3 || !onColumnLookup)
        return false;
    // The typed text is committed first, so that the handler finds it in the field.
    commitTyping();
    guard([this] { onColumnLookup(*this, selectedIndex()); });
    return true;
}

bool DBGrid::arrowPostKey(QKeyEvent* e) {
    if (!arrowsPostRow || (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down))
        return false;
    DataSet* ds = dataSet();
    // With nothing being edited there is nothing to post, and the arrow acts as usual.
    if (!ds || !ds->active() || !ds->editing())
        return false;
    commitTyping();
    bool posted = false;
    guard([&] {
        ds->post();
        if (afterArrowPost)
            afterArrowPost(*this);
        // Set last, so a throw from the post or from afterArrowPost leaves it false and the key is
        // swallowed, keeping the grid on its row.
        posted = true;
    });
    return !posted;
}

bool DBGrid::lastColumnTabKey(QKeyEvent* e) {
    if (e->key() != Qt::Key_Tab || !onColExit || !tabKeyNavigation() || shown_.empty() ||
        selectedIndex() != int(shown_.size()) - 1)
        return false;
    commitTyping();
    // No other cell takes the focus here, so the exit has to be run by hand. The key counts as
    // handled either way, and where the focus goes next is up to the handler.
    leaveColumn(selectedIndex());
    return true;
}

bool DBGrid::leaveColumn(int column) {
    // A handler that moves the focus itself comes back here through currentChanged(); the flag
    // lets that inner move pass without running the exit again.
    if (!onColExit || leavingColumn_)
        return true;
    leavingColumn_ = true;
    bool left = false;
    guard([&] {
        onColExit(*this, column);
        // Reached only when the handler did not throw, so a throw is what turns the result into a
        // refusal.
        left = true;
    });
    leavingColumn_ = false;
    return left;
}

QVariant DBGrid::checkState(const QModelIndex& index) const {
    Field* f = fieldOf(index.column());
    if (!f)
        return {};
    const GridColumn& c = shown_[size_t(index.column())];
    const Value v = f->dataSet()->valueAt(index.row(), f->index());
    if (v.isNull())
        return Qt::Unchecked;
    bool numeric = false;
    const double wanted = c.checkedValue.toDouble(&numeric);
    // Numeric fields are compared as numbers when checkedValue is one, so a checkedValue of "1.0"
    // matches a field value of 1. Otherwise the texts must be identical. Any value other than
    // checkedValue shows as unticked, not just uncheckedValue.
    const bool on =
        numeric && f->isNumeric() ? v.toDouble() == wanted : v.toString() == c.checkedValue;
    return on ? Qt::Checked : Qt::Unchecked;
}

// The tick is written and the row posted at once; a refused post leaves the
// row being edited with the tick.
bool DBGrid::setCheck(const QModelIndex& index, const QVariant& value) {
    Field* f = fieldOf(index.column());
    DataSet* ds = dataSet();
    // Checked here as well as in flags(), because setData() can be called without the view asking
    // for the flags first.
    if (!f || !ds || readOnly_ || shown_[size_t(index.column())].readOnly || f->readOnly())
        return false;
    const GridColumn& c = shown_[size_t(index.column())];
    const bool on = value.toInt() == Qt::Checked;
    guard([&] {
        // The row ticked need not be the current one, so it becomes current before the edit
        // starts.
        if (ds->recNo() != index.row() + 1)
            ds->setRecNo(index.row() + 1);
        if (!ds->editing())
            ds->edit();
        f->setAsString(on ? c.checkedValue : c.uncheckedValue);
        ds->post();
    });
    return true;
}

// ---------------------------------------------------------------- navigator

Navigator::Navigator(const QString& name, QWidget* parent, std::vector<Button> buttons)
    : QWidget(parent), link_([this](DataEvent e, Field*) {
          // Field values and the commit before a post do not affect which buttons apply, so the
          // buttons are not recomputed for them.
          if (e != DataEvent::FieldChanged && e != DataEvent::UpdateRecord)
              refreshButtons();
      }) {
    setObjectName(name);
    setKind(this, ControlKind::Navigator);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // The three tables are indexed by Button and must keep the order of that enum. Post is 7,
    // which gives "OK", "Gravar" and "nbPost".
    static const char* captions[] = {"|<", "<", ">", ">|", "+", "-", "^", "OK", "X", "R"};
    static const char* hints[] = {"Primeiro", "Anterior", "Próximo", "Último",   "Inserir",
                                  "Excluir",  "Editar",   "Gravar",  "Cancelar", "Atualizar"};
    static const char* names[] = {"nbFirst",  "nbPrior", "nbNext", "nbLast",   "nbInsert",
                                  "nbDelete", "nbEdit",  "nbPost", "nbCancel", "nbRefresh"};
    for (Button b : buttons) {
        // Each button is named after the navigator, so the object name has to be set before this
        // loop. A navigator called "nav" has a post button called "nav_nbPost".
        auto* sb = new SpeedButton(objectName() + QLatin1Char('_') + QLatin1String(names[b]),
                                   QString::fromUtf8(captions[b]), this);
        sb->setHint(QString::fromUtf8(hints[b]));
        sb->onClick = [this, b](QWidget&) { press(b); };
        layout->addWidget(sb);
        buttons_.emplace_back(b, sb);
    }
    refreshButtons();
}

void Navigator::setDataSource(DataSource* source) {
    link_.setDataSource(source);
    refreshButtons();
}

SpeedButton* Navigator::button(Button b) const {
    for (const auto& [kind, sb] : buttons_) {
        if (kind == b)
            return sb;
    }
    // Null when the navigator was built without this button, as with Refresh in the default set.
    return nullptr;
}

void Navigator::press(Button b) {
    DataSet* ds = link_.dataSet();
    if (!ds || !ds->active())
        return;
    switch (b) {
        case First:
            ds->first();
            break;
        case Prior:
            ds->prior();
            break;
        case Next:
            ds->next();
            break;
        case Last:
            ds->last();
            break;
        case Insert:
            ds->insert();
            break;
        case Delete:
            // The question is asked only while confirmDelete is on, and any answer but yes leaves
            // the record alone.
            if (!confirmDelete || messageDlg(QStringLiteral("Excluir registro?"),
                                             MsgType::Confirmation, Btn::YesNo) == mrYes) {
                ds->remove();
            }
            break;
        case Edit:
            ds->edit();
            break;
        case Post:
            ds->post();
            break;
        case Cancel:
            ds->cancel();
            break;
        case Refresh:
            // Reopening reads the result anew. Grids on the same dataset get the closed and opened
            // events, which empty their selected rows and rebuild their columns.
            ds->close();
            ds->open();
            break;
    }
}

void Navigator::refreshButtons() {
    DataSet* ds = link_.dataSet();
    const bool active = ds && ds->active();
    const bool editing = active && ds->editing();
    // These three build on one another: each is false without an open dataset, so the cases below
    // can call ds without testing it again.
    const bool rows = active && !ds->isEmpty();
    for (const auto& [kind, sb] : buttons_) {
        // While a record is being edited only Post and Cancel are enabled. On an open but empty
        // dataset only Insert and Refresh are.
        bool on = false;
        switch (kind) {
            case First:
            case Prior:
                on = rows && !editing && !ds->bof();
                break;
            case Next:
            case Last:
                on = rows && !editing && !ds->eof();
                break;
            case Insert:
                on = active && !editing;
                break;
            case Delete:
            case Edit:
                on = rows && !editing;
                break;
            case Post:
            case Cancel:
                on = editing;
                break;
            case Refresh:
                on = active && !editing;
                break;
        }
        sb->setEnabled(on);
    }
}

}  // namespace plat
