#include "ui/GridHeader.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/GridView.h"

namespace plat {

GridHeader::GridHeader(GridView* view) : QHeaderView(Qt::Horizontal, view), view_(view) {
    setSectionsMovable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
}

int GridHeader::bandRowHeight() const {
    return view_->bandCount() > 0 ? fontMetrics().height() + 8 : 0;
}

QSize GridHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.rheight() += bandRowHeight();
    return size;
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect.adjusted(0, bandRowHeight(), 0, 0);
    opt.section = logicalIndex;
    opt.text = view_->captionOf(logicalIndex);
    opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // As Qt's own header draws them: an ascending column shows the "down" mark.
    switch (view_->column(logicalIndex).sortOrder) {
        case SortOrder::Ascending:
            opt.sortIndicator = QStyleOptionHeader::SortDown;
            break;
        case SortOrder::Descending:
            opt.sortIndicator = QStyleOptionHeader::SortUp;
            break;
        case SortOrder::None:
            opt.sortIndicator = QStyleOptionHeader::None;
            break;
    }
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
}

void GridHeader::paintEvent(QPaintEvent* e) {
    QHeaderView::paintEvent(e);
    if (bandRowHeight() == 0)
        return;
    QPainter painter(viewport());
    // Adjacent shown columns of the same band share one band caption.
    int runBand = -2;
    int runLeft = 0;
    int runRight = 0;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        const int band = view_->column(logical).band;
        const int left = sectionViewportPosition(logical);
        if (band != runBand) {
            if (runBand != -2)
                paintBand(painter, runBand, runLeft, runRight);
            runBand = band;
            runLeft = left;
        }
        runRight = left + sectionSize(logical);
    }
    if (runBand != -2)
        paintBand(painter, runBand, runLeft, runRight);
}

void GridHeader::paintBand(QPainter& painter, int band, int left, int right) const {
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = QRect(left, 0, right - left, bandRowHeight());
    const GridBand* b = band >= 0 ? view_->band(band) : nullptr;
    opt.text = b ? b->caption : QString();
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &opt, &painter, this);
}

bool GridHeader::inBandRow(const QMouseEvent* e) const {
    return e->position().y() < bandRowHeight();
}

void GridHeader::mousePressEvent(QMouseEvent* e) {
    pressedBelow_ = !inBandRow(e);
    if (pressedBelow_)
        QHeaderView::mousePressEvent(e);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* e) {
    if (pressedBelow_)
        QHeaderView::mouseReleaseEvent(e);
    pressedBelow_ = false;
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!inBandRow(e))
        QHeaderView::mouseDoubleClickEvent(e);
}

void GridHeader::mouseMoveEvent(QMouseEvent* e) {
    if (inBandRow(e) && e->buttons() == Qt::NoButton) {
        unsetCursor();
        return;
    }
    QHeaderView::mouseMoveEvent(e);
}

}  // namespace plat
