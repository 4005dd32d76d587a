#include "ui/Control.h"

namespace plat {

QChar keyChar(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(13);
        case Qt::Key_Escape:
            return QChar(27);
        case Qt::Key_Backspace:
            return QChar(8);
        default:
            break;
    }
    const QString t = e->text();
    return t.size() == 1 && (t[0].isPrint() || t[0] == QChar(9)) ? t[0] : QChar();
}

void Control::runExit() {
    if (onExit)
        onExit(*widget());
}

void Control::focusGained() {
    if (refocusing_)
        return;
    if (onEnter)
        guard([this] { onEnter(*widget()); });
}

void Control::focusLost(QFocusEvent* e) {
    // A menu or another window taking over is not leaving the control.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (skipNextExit_) {
        skipNextExit_ = false;
        return;
    }
    if (refocusing_)
        return;
    try {
        runExit();
    } catch (...) {
        // Refused: the focus comes back here and the error is told.
        refocusing_ = true;
        widget()->setFocus(Qt::OtherFocusReason);
        refocusing_ = false;
        Application::instance().handleException(std::current_exception());
    }
}

bool Control::filterKey(QKeyEvent* e, QKeyEvent** replacement) {
    // A handler that fails consumes the key, as the old run time did.
    bool pass = false;
    guard([&] {
        if (onKeyDown) {
            int key = e->key();
            onKeyDown(*widget(), key, e->modifiers());
            if (key == 0)
                return;
        }
        const QChar original = keyChar(e);
        if (onKeyPress && !original.isNull()) {
            QChar ch = original;
            onKeyPress(*widget(), ch);
            if (ch.isNull())
                return;
            if (ch != original) {
                replaced_ = std::make_unique<QKeyEvent>(QEvent::KeyPress, e->key(), e->modifiers(),
                                                        QString(ch));
                *replacement = replaced_.get();
            }
        }
        pass = true;
    });
    return pass;
}

}  // namespace plat
