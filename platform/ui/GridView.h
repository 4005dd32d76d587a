#pragma once

#include <QSet>
#include <QTreeView>
#include <functional>
#include <vector>

#include "core/Value.h"
#include "ui/ColumnWidth.h"
#include "ui/Control.h"
#include "ui/DBGrid.h"
#include "ui/DataLink.h"
#include "ui/GridViewColumn.h"
#include "ui/GridViewModel.h"
#include "ui/GridViewOrder.h"
#include "ui/GridViewSummaries.h"

namespace plat {

class GridHeader;
class GridFooter;
class PopupMenu;

// A table view over a data source, after the grid pack's views: columns the
// user may move, hide, size, sort by and group by; a footer and group rows
// with counts and sums; a filter; colours per row; a layout kept in a file.
//
// Sorting, filtering and grouping happen in the view (a permutation of the
// dataset's rows), never by querying again. The focused data row follows the
// dataset's cursor and moves it.
class GridView : public ControlT<QTreeView> {
  public:
    GridView(const QString& name, QWidget* parent);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return link_.dataSource(); }
    DataSet* dataSet() const { return link_.dataSet(); }

    // ---- columns, by index in the order they were given.
    // Without columns of its own the view shows every visible field.
    void setColumns(std::vector<GridViewColumn> columns);
    int columnCount() const { return int(columns_.size()); }
    const GridViewColumn& column(int i) const { return columns_[size_t(i)]; }
    // By the column's name or its field's name, case-insensitively; -1 when none.
    int columnIndex(const QString& nameOrField) const;
    Field* fieldOf(int column) const;
    QString captionOf(int column) const;
    void setColumnCaption(int column, const QString& caption);
    void setColumnVisible(int column, bool visible);
    // Visible, and its band (if any) too.
    bool columnShown(int column) const;
    void setColumnReadOnly(int column, bool readOnly);
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    // Place of a column from the left, counting hidden ones.
    int columnPosition(int column) const;
    void moveColumn(int column, int position);
    // The columns shown, left to right.
    std::vector<int> columnsInViewOrder() const;
    // Widens or narrows the shown columns to their caption and content.
    // (Whenever the result opens, a column the user has not sized is widened
    // to its caption and widest value when the screen gave it less.)
    void fitColumns();
    void fitColumn(int column);
    // The width a cell needs to show the text whole, in the view's font.
    int cellWidthFor(const QString& text) const;

    // ---- the focused cell
    int focusedColumn() const;
    void setFocusedColumn(int column);
    Field* focusedField() const;

    // ---- sorting: a title click sorts by its column (ascending, then
    // descending); with Shift the column is added to the sorted ones.
    void sortBy(int column, SortOrder order, bool keepOthers = false);
    void clearSorting();
    // The sorted columns in sort order, grouped ones excluded.
    std::vector<int> sortedColumns() const;

    // ---- grouping
    bool allowGrouping() const { return allowGrouping_; }
    void setAllowGrouping(bool allow) { allowGrouping_ = allow; }
    // Groups by the column at the given level (the last when -1).
    void groupBy(int column, int level = -1);
    void ungroup(int column);
    void clearGrouping();
    // The grouped columns, outermost first.
    std::vector<int> groupedColumns() const;
    void fullExpand();
    void fullCollapse();

    // ---- the quick column menu of the titles (show or hide columns)
    bool allowCustomizing() const { return allowCustomizing_; }
    void setAllowCustomizing(bool allow) { allowCustomizing_ = allow; }

    // ---- filter: the view shows only the rows it accepts. It reads them
    // with valueAt, which holds in every state of the dataset.
    using RowFilter = std::function<bool(const DataSet& ds, int row)>;
    void setFilter(RowFilter accept);
    void clearFilter() { setFilter({}); }
    bool filtered() const { return bool(filter_); }

    // ---- rows
    // Dataset rows shown (filter applied), in view order, inside collapsed
    // groups too.
    const std::vector<int>& rowsInViewOrder() const { return order_.rows(); }
    int viewRowCount() const { return int(order_.rows().size()); }
    // The focused data row (dataset row), -1 on a group row or none.
    int focusedRow() const;
    // Focuses a dataset row (expanding its groups), which moves the dataset there.
    void focusRow(int row);
    // Focuses the first row in view order.
    void gotoFirst();
    bool multiSelect() const;
    void setMultiSelect(bool on);
    // Selected dataset rows, in view order.
    std::vector<int> selectedRows() const;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // ---- grid mode, for results too large to read whole: the rows show in
    // the dataset's own order as they arrive, and scrolling down brings the
    // next ones. A title click only records the columns' order (the screen
    // asks the database again); grouping is off.
    bool gridMode() const { return gridMode_; }
    void setGridMode(bool on);

    // ---- summaries
    void setFooterSummaries(std::vector<GridSummary> summaries);
    const std::vector<GridSummary>& footerSummaries() const { return footerSummaries_; }
    void setGroupSummaries(std::vector<GridSummary> summaries);
    const std::vector<GridSummary>& groupSummaries() const { return groupSummaries_; }
    // A footer summary over the rows shown: Currency sums stay exact.
    Value footerValue(int summary) const;
    // The footer's text under a column ("" when it has no summary).
    QString footerText(int column) const;
    // The text of a group row: the grouped column, its value and the group summaries.
    QString groupText(int group) const;
    const GridViewOrder& order() const { return order_; }

    // ---- bands (a banded view has them)
    virtual int bandCount() const { return 0; }
    virtual const GridBand* band(int) const { return nullptr; }

    // Re-reads the dataset: its rows, their order and the cursor. For after a
    // run with the data source disabled.
    void refresh();

    // ---- freezing: between the first beginUpdate and the last endUpdate the
    // view neither repaints nor follows the dataset; the last endUpdate
    // re-reads it. For long runs over the dataset's rows.
    void beginUpdate();
    void endUpdate();
    bool updating() const { return frozen_ > 0; }

    // ---- a button at the right edge of the cells hasCellButton accepts;
    // pressing it runs onCellButtonClick with the dataset peeked at the row.
    std::function<bool(int row, const GridViewColumn& column)> hasCellButton;
    std::function<void(int row, const GridViewColumn& column)> onCellButtonClick;
    bool cellHasButton(int row, int column) const;
    // Presses the button of a cell; false when the cell has none.
    bool clickCellButton(int row, int column);
    // Where the button sits in a cell's rectangle.
    static QRect cellButtonRect(const QRect& cell);

    // ---- memo cells as high as their text, wrapped to the column's width.
    bool cellAutoHeight() const { return cellAutoHeight_; }
    void setCellAutoHeight(bool on);
    // The height a dataset row is drawn with (0 when it is not shown).
    int rowHeightOf(int row) const;
    // The dataset row of a model index, -1 on a group row.
    int dataRowAt(const QModelIndex& index) const;

    // The titles' menu for a column: sorting, grouping, fitting, showing columns.
    PopupMenu* titleMenu(int column);

    std::function<void(GridView& view, const GridViewColumn& column)> onTitleClick;
    // Runs with the dataset peeked at the drawn row.
    std::function<void(int row, const GridViewColumn& column, CellStyle& style)> onCellStyle;
    std::function<void(GridView& view)> onSortChanged;

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // For the banded view: the bands changed.
    void bandsChanged();

  private:
    // A cell's text margins and focus frame, both sides together.
    static constexpr int kCellMargins = 12;
    friend class GridViewModel;
    void dataEvent(DataEvent e, Field* f);
    bool resolveColumns();
    void updateTreePosition();
    void applyColumnsToHeader();
    // The caption and the values (of the first maxRows rows in view order).
    ColumnContent contentOf(int column, int maxRows) const;
    void widenToContent();
    void resort();
    void sortRows();
    void reorder(const std::function<void()>& change);
    void reselect(const std::vector<int>& rows);
    void restoreExpansion();
    void followCursor();
    void titleClicked(int column);
    void renumberSorting();
    void renumberGrouping();
    void sortingChanged();
    void summariesChanged();
    void computeSummaries() const;
    int fieldIndexOf(const QString& nameOrField) const;
    // The rows the view works on: those fetched in grid mode, else every row.
    int availableRows(DataSet& ds) const;
    void rowsArrived();
    int footerHeight() const;
    void groupExpanded(const QModelIndex& index, bool expanded);

    DataLink link_;
    GridViewModel model_;
    GridHeader* header_;
    GridFooter* footer_;
    PopupMenu* titleMenu_ = nullptr;
    GridViewOrder order_;
    std::vector<GridViewColumn> columns_;
    bool ownColumns_ = false;      // given by the screen, not taken from the fields
    std::vector<int> fieldIndex_;  // by column; -1 when the open result lacks it
    RowFilter filter_;
    std::vector<GridSummary> footerSummaries_;
    std::vector<GridSummary> groupSummaries_;
    mutable bool summariesDirty_ = true;
    mutable GridViewSummaries summaries_;
    QSet<QString> expanded_;  // paths of the expanded groups
    bool allExpanded_ = false;
    bool readOnly_ = false;
    bool gridMode_ = false;
    bool allowGrouping_ = false;
    bool allowCustomizing_ = false;
    bool syncing_ = false;
    bool sizing_ = false;   // the view itself resizes sections
    int focusColumn_ = -1;  // the focused column while no row is focused
    int frozen_ = 0;
    bool missedWhileFrozen_ = false;
    bool cellAutoHeight_ = false;
};

}  // namespace plat
