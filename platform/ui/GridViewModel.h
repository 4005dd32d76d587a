#pragma once

#include <QAbstractItemModel>

#include "ui/DBGrid.h"

namespace plat {

class GridView;

// The rows of a grid view for Qt's tree view: group rows holding data rows
// (or data rows alone when nothing is grouped), read through the view's order
// without moving the dataset's cursor.
//
// An index's internal id names its parent: 0 for the top level, else the
// parent group's number + 1.
class GridViewModel : public QAbstractItemModel {
  public:
    explicit GridViewModel(GridView* view) : view_(view) {}

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Grid mode: scrolling to the end brings the dataset's next rows.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    void beginReset();
    void endReset();
    void beginAppend(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
    void endAppend() { endInsertRows(); }
    // The rows' values changed: the style kept for the last cell no longer holds.
    void forgetStyle();

    // The group shown at an index, or -1 for a data row.
    int groupOf(const QModelIndex& index) const;
    // Position in the view order of a data row's index, or -1.
    int positionOf(const QModelIndex& index) const;
    // The dataset row at an index, or -1 for a group row.
    int dataRowOf(const QModelIndex& index) const;
    QModelIndex indexOfPosition(int position, int column) const;
    QModelIndex indexOfGroup(int group) const;

  private:
    QVariant dataCell(int row, int column, int role) const;
    QVariant styleRole(int row, int column, int role) const;
    bool toggle(int row, int column, bool checked);

    GridView* view_;
    // The style of the last cell asked for: the three style roles of a cell
    // come one after the other, and the screen's handler runs once for them.
    mutable int styleRow_ = -1;
    mutable int styleColumn_ = -1;
    mutable CellStyle style_;
};

}  // namespace plat
