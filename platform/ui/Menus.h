#pragma once

#include <QAction>
#include <QKeyCombination>
#include <QMenu>
#include <functional>

namespace plat {

// A key with modifiers, read from the old shortcut texts ("Ctrl+Del", "Esc",
// "Alt+Enter", "F3", "Ins"). Enter matches both Return and the keypad Enter.
struct ShortCut {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;

    static ShortCut parse(const QString& text);
    bool isNull() const { return key == Qt::Key_unknown; }
    bool matches(int key, Qt::KeyboardModifiers modifiers) const;
    QString text;
};

// A menu item. click() does nothing while the item is disabled; a user's
// click goes through the error guard.
class MenuItem : public QAction {
  public:
    MenuItem(const QString& name, const QString& caption, const QString& shortCut, QObject* parent);

    std::function<void()> onClick;
    void click();
    // Enabled as the screen set it. Qt disables a hidden action; here a hidden
    // item keeps its state, and with it its shortcut, as the old menus did.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    const ShortCut& shortCut() const { return shortCut_; }
    void setShortCut(const QString& text);
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

  private:
    void refreshText();
    ShortCut shortCut_;
    QString caption_;
    bool enabled_ = true;
};

// A pop-up menu. Its items' shortcuts work while the focus is on the form or
// control it is attached to.
class PopupMenu : public QMenu {
  public:
    PopupMenu(const QString& name, QWidget* parent);
    MenuItem* addItem(const QString& name, const QString& caption, const QString& shortCut = {},
                      std::function<void()> onClick = {});
    std::vector<MenuItem*> items() const;
};

// Attaches the menu to a control (or form): right click shows it, and its
// shortcuts apply while the focus is inside.
void attachPopup(QWidget* target, PopupMenu* menu);
PopupMenu* popupOf(const QWidget* target);

}  // namespace plat
