#include "ui/GridViewDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/GridView.h"

namespace plat {

namespace {
constexpr int kMemoLines = 4;
}

GridViewDelegate::GridViewDelegate(GridView* view) : QStyledItemDelegate(view), view_(view) {}

bool GridViewDelegate::isMemo(const QModelIndex& index) const {
    return index.column() < view_->columnCount() &&
           view_->column(index.column()).kind == ColumnKind::Memo;
}

QWidget* GridViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    if (!isMemo(index))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new QPlainTextEdit(parent);
    editor->setFrameShape(QFrame::Box);
    return editor;
}

void GridViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    if (!isMemo(index)) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    QRect r = option.rect;
    r.setHeight(std::max(r.height(), editor->fontMetrics().lineSpacing()) * kMemoLines);
    editor->setGeometry(r);
}

bool GridViewDelegate::hasButton(const QModelIndex& index) const {
    const int row = view_->dataRowAt(index);
    return row >= 0 && view_->cellHasButton(row, index.column());
}

void GridViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (!hasButton(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect button = GridView::cellButtonRect(option.rect);
    QStyleOptionViewItem text = option;
    text.rect.setRight(button.left() - 1);
    QStyledItemDelegate::paint(painter, text, index);
    QStyleOptionButton b;
    b.rect = button;
    b.text = QStringLiteral("...");
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    QStyle* style = view_->style() ? view_->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &b, painter, view_);
}

bool GridViewDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease && hasButton(index)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            GridView::cellButtonRect(option.rect).contains(mouse->position().toPoint())) {
            view_->clickCellButton(view_->dataRowAt(index), index.column());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QSize GridViewDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (!view_->cellAutoHeight() || !isMemo(index))
        return size;
    const int width = std::max(view_->columnWidth(index.column()) - 8, 20);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect needed = option.fontMetrics.boundingRect(
        QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    size.setHeight(std::max(size.height(), needed.height() + 6));
    return size;
}

}  // namespace plat
