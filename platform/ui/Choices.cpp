#include "ui/Choices.h"

#include <QGridLayout>
#include <QRadioButton>

namespace plat {

ComboBox::ComboBox(const QString& name, QWidget* parent, ControlKind kind)
    : ControlT<QComboBox>(kind, name, parent) {
    setEditable(false);
    QObject::connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (onChange)
            guard([this] { onChange(*this); });
    });
    QObject::connect(this, &QComboBox::activated, this, [this] {
        if (onClick)
            guard([this] { onClick(*this); });
    });
}

void ComboBox::setItems(const QStringList& items) {
    const QSignalBlocker block(this);
    clear();
    addItems(items);
    setCurrentIndex(-1);
}

QStringList ComboBox::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

void ComboBox::setText(const QString& text) {
    const int i = findText(text);
    if (i >= 0 || !isEditable()) {
        setCurrentIndex(i);
    } else {
        setEditText(text);
    }
}

CheckBox::CheckBox(const QString& name, const QString& caption, QWidget* parent, ControlKind kind)
    : ControlT<QCheckBox>(kind, name, parent) {
    setText(caption);
    QObject::connect(this, &QCheckBox::toggled, this, [this] {
        if (onClick)
            guard([this] { onClick(*this); });
    });
}

RadioGroup::RadioGroup(const QString& name, const QString& caption, QWidget* parent,
                       ControlKind kind)
    : ControlT<QGroupBox>(kind, name, parent), group_(new QButtonGroup(this)) {
    setTitle(caption);
    new QGridLayout(this);
    QObject::connect(group_, &QButtonGroup::idClicked, this, [this] {
        if (onClick)
            guard([this] { onClick(*this); });
        if (onChange)
            guard([this] { onChange(*this); });
    });
}

void RadioGroup::setItems(const QStringList& items, int columns) {
    for (QAbstractButton* b : group_->buttons())
        delete b;
    items_ = items;
    auto* grid = static_cast<QGridLayout*>(layout());
    const int perColumn = (int(items.size()) + columns - 1) / std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        group_->addButton(b, i);
        grid->addWidget(b, perColumn ? i % perColumn : i, perColumn ? i / perColumn : 0);
    }
}

int RadioGroup::itemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int i) {
    if (QAbstractButton* b = group_->button(i)) {
        b->setChecked(true);
    } else if (QAbstractButton* c = group_->checkedButton()) {
        group_->setExclusive(false);
        c->setChecked(false);
        group_->setExclusive(true);
    }
}

ListBox::ListBox(const QString& name, QWidget* parent)
    : ControlT<QListWidget>(ControlKind::ListBox, name, parent) {
    QObject::connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (onClick)
            guard([this] { onClick(*this); });
    });
}

void ListBox::setItems(const QStringList& items) {
    clear();
    addItems(items);
}

QStringList ListBox::items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

ListView::ListView(const QString& name, QWidget* parent)
    : ControlT<QTreeWidget>(ControlKind::ListView, name, parent) {
    setRootIsDecorated(false);
}

void ListView::setColumns(const QStringList& captions) {
    setColumnCount(int(captions.size()));
    setHeaderLabels(captions);
}

QTreeWidgetItem* ListView::addRow(const QStringList& values) {
    return new QTreeWidgetItem(this, values);
}

}  // namespace plat
