#pragma once

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>

#include "ui/Application.h"
#include "ui/ControlKind.h"

namespace plat {

class PopupMenu;

// The events every control offers, as assignable values, and its exit
// handling: a control losing the focus first writes what was typed (data-aware
// controls) and then runs onExit; either may refuse by throwing, which keeps
// the focus where it was.
class Control {
  public:
    using Handler = std::function<void(QWidget& sender)>;
    using KeyDownHandler =
        std::function<void(QWidget& sender, int& key, Qt::KeyboardModifiers shift)>;
    using KeyPressHandler = std::function<void(QWidget& sender, QChar& key)>;

    virtual ~Control() = default;

    Handler onEnter, onExit, onClick, onDblClick, onChange;
    KeyDownHandler onKeyDown;
    KeyPressHandler onKeyPress;

    virtual QWidget* widget() = 0;
    // Runs the exit handling now; throws when refused.
    virtual void runExit();
    // The next loss of focus has been handled already (the form did it).
    void skipNextExit() { skipNextExit_ = true; }

  protected:
    void focusGained();
    void focusLost(QFocusEvent* e);
    // Runs onKeyDown and onKeyPress. Returns false when the key is consumed;
    // otherwise the event the widget should get (possibly another character).
    bool filterKey(QKeyEvent* e, QKeyEvent** replacement);

  private:
    bool skipNextExit_ = false;
    bool refocusing_ = false;
    std::unique_ptr<QKeyEvent> replaced_;
};

// Adds the Control events to a Qt widget class.
template <class W>
class ControlT : public W, public Control {
  public:
    template <class... A>
    ControlT(ControlKind kind, const QString& name, QWidget* parent, A&&... args)
        : W(std::forward<A>(args)..., parent) {
        this->setObjectName(name);
        setKind(this, kind);
    }
    QWidget* widget() override { return this; }

  protected:
    void focusInEvent(QFocusEvent* e) override {
        W::focusInEvent(e);
        focusGained();
    }
    void focusOutEvent(QFocusEvent* e) override {
        W::focusOutEvent(e);
        focusLost(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        QKeyEvent* use = e;
        if (!filterKey(e, &use))
            return;
        W::keyPressEvent(use);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        W::mouseDoubleClickEvent(e);
        if (onDblClick)
            guard([this] { onDblClick(*this); });
    }
};

// Character a key event stands for in the old key-press handlers: Enter 13,
// Esc 27, Backspace 8, else the typed text; a null character when none.
QChar keyChar(const QKeyEvent* e);

}  // namespace plat
