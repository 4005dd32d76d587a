#pragma once

#include <QStyledItemDelegate>

namespace plat {

class GridView;

// Cell editors of a grid view: memo columns are edited in a text box a few
// lines high (Enter starts a new line); other columns in Qt's usual editors.
// It also draws the cells' buttons and sizes memo cells to their text.
class GridViewDelegate : public QStyledItemDelegate {
  public:
    explicit GridViewDelegate(GridView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    // Cells with a button draw it at their right edge and answer its click.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Memo cells of a view with automatic heights take their text's height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    bool isMemo(const QModelIndex& index) const;
    bool hasButton(const QModelIndex& index) const;
    GridView* view_;
};

}  // namespace plat
