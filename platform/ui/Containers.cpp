#include "ui/Containers.h"

#include <QPixmap>

namespace plat {

Label::Label(const QString& name, const QString& caption, QWidget* parent, ControlKind kind)
    : ControlT<QLabel>(kind, name, parent) {
    setText(caption);
}

Panel::Panel(const QString& name, QWidget* parent)
    : ControlT<QFrame>(ControlKind::Panel, name, parent) {}

void Panel::setColor(const QColor& color) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

GroupBox::GroupBox(const QString& name, const QString& caption, QWidget* parent)
    : ControlT<QGroupBox>(ControlKind::GroupBox, name, parent) {
    setTitle(caption);
}

PageControl::PageControl(const QString& name, QWidget* parent)
    : ControlT<QTabWidget>(ControlKind::PageControl, name, parent) {
    QObject::connect(this, &QTabWidget::currentChanged, this, [this] {
        if (onPageChange)
            guard([this] { onPageChange(*this); });
    });
}

TabSheet* PageControl::addPage(const QString& name, const QString& caption) {
    auto* page = new TabSheet(name, caption, this);
    pages_.push_back(page);
    addTab(page, caption);
    return page;
}

TabSheet* PageControl::activePage() const {
    return dynamic_cast<TabSheet*>(currentWidget());
}

void PageControl::setActivePage(TabSheet* page) {
    setCurrentWidget(page);
}

TabSheet::TabSheet(const QString& name, const QString& caption, PageControl* owner)
    : ControlT<QWidget>(ControlKind::TabSheet, name, owner), owner_(owner), caption_(caption) {}

void TabSheet::setTabVisible(bool visible) {
    owner_->setTabVisible(owner_->indexOf(this), visible);
}

bool TabSheet::tabVisible() const {
    return owner_->isTabVisible(owner_->indexOf(const_cast<TabSheet*>(this)));
}

Image::Image(const QString& name, QWidget* parent, ControlKind kind)
    : ControlT<QLabel>(kind, name, parent) {}

void Image::setPicture(const QImage& image) {
    image_ = image;
    setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

Bevel::Bevel(const QString& name, QWidget* parent, bool horizontal) : QFrame(parent) {
    setObjectName(name);
    setKind(this, ControlKind::Bevel);
    setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
}

}  // namespace plat
