#include "ui/Menus.h"

#include <QHash>

#include "ui/Application.h"
#include "ui/ControlKind.h"

namespace plat {

ShortCut ShortCut::parse(const QString& text) {
    ShortCut s;
    s.text = text;
    if (text.trimmed().isEmpty())
        return s;
    static const QHash<QString, Qt::Key> names = {
        {"esc", Qt::Key_Escape},     {"enter", Qt::Key_Return},  {"ins", Qt::Key_Insert},
        {"del", Qt::Key_Delete},     {"tab", Qt::Key_Tab},       {"space", Qt::Key_Space},
        {"bksp", Qt::Key_Backspace}, {"home", Qt::Key_Home},     {"end", Qt::Key_End},
        {"pgup", Qt::Key_PageUp},    {"pgdn", Qt::Key_PageDown}, {"up", Qt::Key_Up},
        {"down", Qt::Key_Down},      {"left", Qt::Key_Left},     {"right", Qt::Key_Right},
    };
    const QStringList parts = text.split(QLatin1Char('+'));
    for (int i = 0; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed().toLower();
        if (i + 1 < parts.size()) {
            if (p == QLatin1String("ctrl"))
                s.modifiers |= Qt::ControlModifier;
            if (p == QLatin1String("shift"))
                s.modifiers |= Qt::ShiftModifier;
            if (p == QLatin1String("alt"))
                s.modifiers |= Qt::AltModifier;
            continue;
        }
        if (names.contains(p)) {
            s.key = names.value(p);
        } else if (p.size() >= 2 && p[0] == QLatin1Char('f') && p.mid(1).toInt() > 0) {
            s.key = Qt::Key(Qt::Key_F1 + p.mid(1).toInt() - 1);
        } else if (p.size() == 1) {
            s.key = Qt::Key(p[0].toUpper().unicode());
        }
    }
    return s;
}

bool ShortCut::matches(int k, Qt::KeyboardModifiers m) const {
    if (isNull())
        return false;
    m &= Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    if (m != modifiers)
        return false;
    if (key == Qt::Key_Return)
        return k == Qt::Key_Return || k == Qt::Key_Enter;
    return k == key;
}

MenuItem::MenuItem(const QString& name, const QString& caption, const QString& shortCut,
                   QObject* parent)
    : QAction(parent), caption_(caption) {
    setObjectName(name);
    setKind(this, ControlKind::MenuItem);
    shortCut_ = ShortCut::parse(shortCut);
    refreshText();
    connect(this, &QAction::triggered, this, [this] { guard([this] { click(); }); });
}

void MenuItem::click() {
    if (isEnabled() && onClick)
        onClick();
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    QAction::setEnabled(enabled);
}

void MenuItem::setShortCut(const QString& text) {
    shortCut_ = ShortCut::parse(text);
    refreshText();
}

void MenuItem::setCaption(const QString& caption) {
    caption_ = caption;
    refreshText();
}

void MenuItem::refreshText() {
    // The shortcut is only shown; the form dispatches it (see Form).
    setText(shortCut_.isNull() ? caption_ : caption_ + QLatin1Char('\t') + shortCut_.text);
}

PopupMenu::PopupMenu(const QString& name, QWidget* parent) : QMenu(parent) {
    setObjectName(name);
    setKind(this, ControlKind::PopupMenu);
}

MenuItem* PopupMenu::addItem(const QString& name, const QString& caption, const QString& shortCut,
                             std::function<void()> onClick) {
    auto* item = new MenuItem(name, caption, shortCut, this);
    item->onClick = std::move(onClick);
    addAction(item);
    return item;
}

std::vector<MenuItem*> PopupMenu::items() const {
    std::vector<MenuItem*> out;
    for (QAction* a : actions()) {
        if (auto* m = dynamic_cast<MenuItem*>(a))
            out.push_back(m);
    }
    return out;
}

void attachPopup(QWidget* target, PopupMenu* menu) {
    target->setProperty("popupMenu", QVariant::fromValue<QObject*>(menu));
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(target, &QWidget::customContextMenuRequested, menu,
                     [target, menu](const QPoint& pos) { menu->popup(target->mapToGlobal(pos)); });
}

PopupMenu* popupOf(const QWidget* target) {
    return dynamic_cast<PopupMenu*>(target->property("popupMenu").value<QObject*>());
}

}  // namespace plat
