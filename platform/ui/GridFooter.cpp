#include "ui/GridFooter.h"

#include <QHeaderView>
#include <QPainter>

#include "ui/GridView.h"

namespace plat {

GridFooter::GridFooter(GridView* view) : QWidget(view), view_(view) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

int GridFooter::rowHeight() const {
    return fontMetrics().height() + 6;
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    const QHeaderView* header = view_->header();
    for (int column : view_->columnsInViewOrder()) {
        const QString text = view_->footerText(column);
        if (text.isEmpty())
            continue;
        const QRect cell(header->sectionViewportPosition(column) + 3, 1,
                         header->sectionSize(column) - 6, height() - 1);
        // Figures line up on the right unless the column says otherwise.
        Qt::Alignment align = view_->column(column).alignment;
        if (!align)
            align = Qt::AlignRight;
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(cell, int(align | Qt::AlignVCenter), text);
    }
}

}  // namespace plat
