#include "ui/Buttons.h"

namespace plat {

Button::Button(const QString& name, const QString& caption, QWidget* parent)
    : ControlT<QPushButton>(ControlKind::Button, name, parent) {
    setText(caption);
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] { guard([this] { click(); }); });
}

void Button::click() {
    if (onClick)
        onClick(*this);
}

SpeedButton::SpeedButton(const QString& name, const QString& caption, QWidget* parent)
    : ControlT<QToolButton>(ControlKind::SpeedButton, name, parent) {
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
    QObject::connect(this, &QToolButton::clicked, this, [this] { guard([this] { click(); }); });
}

void SpeedButton::click() {
    if (onClick)
        onClick(*this);
}

ToolBar::ToolBar(const QString& name, QWidget* parent)
    : QWidget(parent), layout_(new QHBoxLayout(this)) {
    setObjectName(name);
    setKind(this, ControlKind::ToolBar);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFixedHeight(37);
    layout_->setContentsMargins(4, 2, 4, 2);
    layout_->setSpacing(2);
}

// Navy bold captions; a button the screen turned off is greyed, as the user
// expects. Set on each button rather than by a style sheet, which would
// style every widget of the bar through the slower style-sheet style.
SpeedButton* ToolBar::newButton(const QString& name, const QString& caption, const QString& hint) {
    auto* b = new SpeedButton(name, caption, this);
    b->setHint(hint);
    b->setAutoRaise(true);
    QPalette p = b->palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, QColor(Qt::darkBlue));
    p.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(Qt::darkBlue));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(Qt::gray));
    b->setPalette(p);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setMinimumSize(67, 26);
    return b;
}

SpeedButton* ToolBar::addButton(const QString& name, const QString& caption, const QString& hint) {
    auto* b = newButton(name, caption, hint);
    layout_->addWidget(b);
    return b;
}

SpeedButton* ToolBar::insertButton(const QString& name, const QString& caption, const QString& hint,
                                   QWidget* before) {
    auto* b = newButton(name, caption, hint);
    int at = before ? layout_->indexOf(before) : -1;
    if (at < 0) {
        // At the end, but before a closing stretch.
        at = layout_->count();
        if (at > 0 && layout_->itemAt(at - 1)->spacerItem())
            --at;
    }
    layout_->insertWidget(at, b);
    return b;
}

void ToolBar::addStretch() {
    layout_->addStretch();
}

}  // namespace plat
