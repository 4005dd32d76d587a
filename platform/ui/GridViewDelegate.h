#pragma once

#include <QStyledItemDelegate>

namespace plat {

class GridView;

// Cell editors of a grid view: memo columns are edited in a text box a few
// lines high (Enter starts a new line); other columns in Qt's usual editors.
class GridViewDelegate : public QStyledItemDelegate {
  public:
    explicit GridViewDelegate(GridView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

  private:
    bool isMemo(const QModelIndex& index) const;
    GridView* view_;
};

}  // namespace plat
