#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QPixmap>
#include <QTableView>
#include <functional>
#include <vector>

#include "db/DataSet.h"
#include "ui/Buttons.h"
#include "ui/Control.h"
#include "ui/DataLink.h"

namespace plat {

struct GridColumn {
    GridColumn(QString field = {}, QString caption = {}, int columnWidth = 80)
        : fieldName(std::move(field)), title(std::move(caption)), width(columnWidth) {}
    QString fieldName;
    QString title;  // the field's display label when empty
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    Qt::Alignment alignment;  // numbers right, others left, when not set
    int width = 80;
    bool visible = true;
    bool readOnly = false;
    // A drop-down editor offering these texts, written to the field as chosen.
    QStringList pickList;
    // A look-up column: the cell holds a key of the list source's keyField and
    // shows that row's listField; the drop-down offers the list's texts and
    // writes the chosen row's key.
    DataSource* lookupSource = nullptr;
    QString lookupKey;
    QString lookupText;
    bool hasDropDown() const { return !pickList.isEmpty() || lookupSource; }
    // A check box whose click writes checkedValue or uncheckedValue and posts
    // the row at once.
    bool checkBox = false;
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    // An image column: the cell shows the first image when the field is 0
    // or empty, the second otherwise, and no text.
    std::vector<QPixmap> images;
};

// Colours and font of one cell, as a screen wants them drawn.
struct CellStyle {
    QColor background;
    QColor foreground;
    QFont font;
    bool fontSet = false;
};

class DBGrid;

// The rows of a dataset as a table for Qt's views, read without moving the
// dataset's cursor.
class DataSetModel : public QAbstractTableModel {
  public:
    explicit DataSetModel(DBGrid* grid) : grid_(grid) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Rows still to arrive come as the view scrolls down to them.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void reset() {
        beginResetModel();
        shownRows_ = rowCount();
        endResetModel();
    }
    // Rows that arrived after those the view knows.
    void rowsArrived();
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

  private:
    DBGrid* grid_;
    int shownRows_ = 0;  // the rows the view was told of
};

// The classic data grid over a data source: the current row follows the
// dataset's cursor and moves it; typing edits the field of the current cell
// unless the grid or the column is read-only.
class DBGrid : public ControlT<QTableView> {
  public:
    DBGrid(const QString& name, QWidget* parent);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return link_.dataSource(); }
    DataSet* dataSet() const { return link_.dataSet(); }

    // Without columns of its own the grid shows every field of the result.
    // A column is as wide as the screen says, or as its title and its widest
    // value need when that is more.
    std::vector<GridColumn>& columns() { return columns_; }
    void setColumns(std::vector<GridColumn> columns);
    // The columns shown, resolved against the open dataset.
    const std::vector<GridColumn>& shownColumns() const { return shown_; }
    Field* fieldOf(int column) const;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // Index of the focused column among those shown, and its field.
    int selectedIndex() const;
    void setSelectedIndex(int column);
    Field* selectedField() const;

    // Several whole rows selected at once (Ctrl and Shift with the mouse or
    // the keys). The selection keeps to its rows while the dataset changes
    // and moves, and is emptied when it opens or closes (and by
    // clearSelection()).
    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool on);
    // The selected rows, in the dataset's order.
    std::vector<Bookmark> selectedRows() const;
    bool currentRowSelected() const;
    void setCurrentRowSelected(bool selected);

    // A last line with this text (none when empty) that adds a row when the
    // user goes to it: onNewRow when set, else an append to the dataset.
    QString newRowText;
    std::function<void(DBGrid& grid)> onNewRow;
    void setNewRowText(const QString& text);
    // Rows of the dataset shown, without the new-row line.
    int dataRows() const;
    bool isNewRow(int row) const;

    std::function<void(DBGrid& grid, const GridColumn& column)> onTitleClick;
    std::function<void(int row, const GridColumn& column, CellStyle& style)> onCellStyle;

    // F3 on a column: the screen's look-up for that column (its index among
    // those shown).
    std::function<void(DBGrid& grid, int column)> onColumnLookup;
    // Leaving a column, for another column or by Tab on the last one (with
    // tab-key navigation on): throwing refuses and keeps the grid where it was.
    std::function<void(DBGrid& grid, int column)> onColExit;
    // Up and down arrows first post the row being edited, then run
    // afterArrowPost; a refused post keeps the row and swallows the key.
    bool arrowsPostRow = false;
    std::function<void(DBGrid& grid)> afterArrowPost;

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    friend class DataSetModel;
    friend class GridDropDown;
    bool showsNewRow() const;
    void spanNewRow();
    void dataEvent(DataEvent e, Field* f);
    void rebuildColumns();
    // At least its title and its widest value (of the first rows).
    int contentWidth(int column) const;
    void followCursor();
    bool columnLookupKey(QKeyEvent* e);
    bool arrowPostKey(QKeyEvent* e);
    bool lastColumnTabKey(QKeyEvent* e);
    // False when the column's exit refused.
    bool leaveColumn(int column);
    void commitTyping();
    bool setCheck(const QModelIndex& index, const QVariant& value);
    QVariant checkState(const QModelIndex& index) const;
    bool leavingColumn_ = false;
    // Moves the focused cell; a multi-select grid keeps its rows selected.
    void moveCurrent(const QModelIndex& index);
    void resetRows();
    // The selected rows are kept as bookmarks, which follow their rows when
    // the dataset inserts or deletes before them.
    void recordSelection();
    void reselect();
    std::vector<Bookmark> selected_;
    bool multiSelect_ = false;
    bool reselecting_ = false;

    DataLink link_;
    DataSetModel model_;
    std::vector<GridColumn> columns_;
    std::vector<GridColumn> shown_;
    bool readOnly_ = false;
    bool syncing_ = false;
};

// Buttons that move through and edit a dataset.
class Navigator : public QWidget {
  public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    Navigator(const QString& name, QWidget* parent,
              std::vector<Button> buttons = {First, Prior, Next, Last, Insert, Delete, Edit, Post,
                                             Cancel});
    void setDataSource(DataSource* source);
    SpeedButton* button(Button b) const;
    bool confirmDelete = true;

  private:
    void press(Button b);
    void refreshButtons();
    DataLink link_;
    std::vector<std::pair<Button, SpeedButton*>> buttons_;
};

}  // namespace plat
