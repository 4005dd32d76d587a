#pragma once

#include <QStyledItemDelegate>

#include "ui/DataControls.h"

namespace settlement {

// A money edit of the credit settings: plain "0.00" while it has the focus,
// the field's display format otherwise.
class TDBEditValor : public plat::DBCurrencyEdit {
  public:
    TDBEditValor(const QString& name, QWidget* parent);

  protected:
    void refresh() override;
};

// Draws a 1/0 column of a read-only grid as a check mark (1) or nothing.
class TMarcaDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // True when the cell's value marks the row.
    static bool marcado(const QModelIndex& index);
};

}  // namespace settlement
