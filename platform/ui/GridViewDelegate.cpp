#include "ui/GridViewDelegate.h"

#include <QPlainTextEdit>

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

}  // namespace plat
