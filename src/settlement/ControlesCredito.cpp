/*
 * Gives the credit screens a money edit that changes its text format with the focus, and a grid
 * delegate that paints a centred check mark; the two share no state.
 */
#include "settlement/ControlesCredito.h"

#include <QApplication>
#include <QPainter>

#include "core/Fmt.h"
#include "db/Field.h"

namespace settlement {

TDBEditValor::TDBEditValor(const QString& name, QWidget* parent)
    : plat::DBCurrencyEdit(name, parent) {}

void TDBEditValor::refresh() {
    plat::Field* f = link_.field();
    // With no field, a null value or no focus, the base class writes the text.
    if (!f || f->isNull() || !hasFocus()) {
        plat::DBCurrencyEdit::refresh();
        return;
    }
    // Keeps this rewrite from emitting the change signals that a user's edit would.
    const QSignalBlocker block(this);
    setText(plat::fmt::formatFloat(QStringLiteral("0.00"), f->asCurrency()));
    typed_ = false;
}

bool TMarcaDelegate::marcado(const QModelIndex& index) {
    bool ok = false;
    const double v = index.data(Qt::EditRole).toString().toDouble(&ok);
    // Text that is not a number, such as an empty cell, leaves ok false and the row unmarked.
    return ok && v == 1;
}

void TMarcaDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyleOptionViewItem fundo = option;
    initStyleOption(&fundo, index);
    // With the text gone, the style draws just the cell's background and selection, and the mark
    // goes on top.
    fundo.text.clear();
    QStyle* estilo = option.widget ? option.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &fundo, painter, option.widget);
    if (!marcado(index))
        return;
    QStyleOptionViewItem marca = option;
    marca.state = (option.state & QStyle::State_Enabled) | QStyle::State_On;
    // An 18-pixel row gives a mark of 14, a 30-pixel row stops at 16.
    const int lado = qMin(option.rect.height() - 4, 16);
    marca.rect =
        QRect(option.rect.center().x() - lado / 2, option.rect.center().y() - lado / 2, lado, lado);
    estilo->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &marca, painter, option.widget);
}

}  // namespace settlement
