#include "ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/ControlKind.h"
#include "ui/Menus.h"
#include "ui/ModalDriver.h"

namespace plat {

namespace {

std::vector<QPointer<Form>>& activeStack() {
    static std::vector<QPointer<Form>> stack;
    return stack;
}

}  // namespace

Form::Form(QWidget* owner) : QDialog(owner) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    onCreate = [](Form& f) { f.FormCreate(); };
    onShow = [](Form& f) { f.FormShow(); };
    onActivate = [](Form& f) { f.FormActivate(); };
    onDestroy = [](Form& f) { f.FormDestroy(); };
    onCloseQuery = [](Form& f, bool& can) { f.FormCloseQuery(can); };
    onClose = [](Form& f, CloseAction& a) { f.FormClose(a); };
    onKeyDown = [](Form& f, int& key, Qt::KeyboardModifiers s) { f.FormKeyDown(key, s); };
    onKeyPress = [](Form& f, QChar& key) { f.FormKeyPress(key); };
    qApp->installEventFilter(this);
}

Form::~Form() = default;

void Form::runCreate() {
    if (onCreate)
        onCreate(*this);
}

void Form::release() {
    if (released_)
        return;
    released_ = true;
    // Owned forms go first, each with its own destroy event.
    for (Form* child : findChildren<Form*>(QString(), Qt::FindDirectChildrenOnly))
        child->release();
    if (onDestroy)
        onDestroy(*this);
    delete this;
}

void Form::releaseLater() {
    // Queued on the form itself: dropped if the form is gone by then.
    QMetaObject::invokeMethod(
        this, [this] { release(); }, Qt::QueuedConnection);
}

QString Form::formClassName() const {
    const QString name = QString::fromLatin1(metaObject()->className());
    return name.section(QStringLiteral("::"), -1);
}

int Form::showModal() {
    QPointer<Form> previous = activeForm();
    modalResult_ = mrNone;
    const int result = ModalDriver::current().showModal(*this);
    // Back in the calling window, which becomes active again.
    if (previous && previous != this && previous->isVisible())
        previous->activate();
    if (freeAfterModal_) {
        freeAfterModal_ = false;
        releaseLater();
    }
    return result;
}

void Form::showForm() {
    show();
    raise();
    activate();
}

void Form::enterModal() {
    ++modalDepth_;
    modalResult_ = mrNone;
    setModal(true);
    show();
    activate();
}

int Form::leaveModal() {
    if (isVisible())
        hide();
    --modalDepth_;
    auto& stack = activeStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    return modalResult_;
}

int Form::runModalLoop() {
    ++modalDepth_;
    modalResult_ = mrNone;
    activeStack().push_back(this);
    QMetaObject::invokeMethod(
        this, [this] { activate(); }, Qt::QueuedConnection);
    exec();
    --modalDepth_;
    auto& stack = activeStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    return modalResult_;
}

void Form::activate() {
    auto& stack = activeStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    stack.push_back(this);
    activateWindow();
    if (onActivate)
        guard([this] { onActivate(*this); });
}

Form* Form::activeForm() {
    auto& stack = activeStack();
    while (!stack.empty() && !stack.back())
        stack.pop_back();
    return stack.empty() ? nullptr : stack.back().data();
}

bool Form::askClose(CloseAction& action) {
    bool can = true;
    if (onCloseQuery)
        onCloseQuery(*this, can);
    if (!can)
        return false;
    action = CloseAction::Hide;
    if (onClose)
        onClose(*this, action);
    return action != CloseAction::None;
}

void Form::setModalResult(int result) {
    modalResult_ = result;
    if (result == mrNone || modalDepth_ == 0)
        return;
    CloseAction action = CloseAction::Hide;
    bool closing = false;
    try {
        closing = askClose(action);
    } catch (...) {
        modalResult_ = mrNone;  // a close handler that fails keeps the window open
        throw;
    }
    if (!closing) {
        modalResult_ = mrNone;
        return;
    }
    if (action == CloseAction::Free)
        freeAfterModal_ = true;
    if (isVisible())
        QDialog::done(result);  // leaves Qt's loop; hides the window
}

void Form::closeForm() {
    if (modalDepth_ > 0) {
        setModalResult(mrCancel);
        return;
    }
    CloseAction action = CloseAction::Hide;
    if (!askClose(action))
        return;
    if (action == CloseAction::Free) {
        hide();
        releaseLater();
    } else if (action == CloseAction::Minimize) {
        showMinimized();
    } else {
        hide();
    }
}

void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (onShow)
        guard([this] { onShow(*this); });
}

void Form::closeEvent(QCloseEvent* e) {
    // The window's own close button: the same protocol as closeForm().
    e->ignore();
    guard([this] { closeForm(); });
}

void Form::keyPressEvent(QKeyEvent* e) {
    // QDialog would close on Esc and press the default button on Enter; these
    // windows leave both keys to their menus and handlers.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Form::setPopupMenu(PopupMenu* menu) {
    popupMenu_ = menu;
    attachPopup(this, menu);
}

QWidget* Form::activeControl() const {
    // The window's focused control, also while another window is active.
    QWidget* w = focusWidget();
    return w && w != this && w->window() == this ? w : nullptr;
}

void Form::setActiveControl(QWidget* control) {
    if (!control) {
        defocusControl();
        return;
    }
    control->setFocus(Qt::OtherFocusReason);
}

void Form::defocusControl() {
    QWidget* w = activeControl();
    if (!w)
        return;
    if (auto* c = dynamic_cast<Control*>(w)) {
        c->runExit();  // throws when refused: the focus stays
        c->skipNextExit();
    }
    w->clearFocus();
}

bool Form::selectNext(QWidget* from, bool forward) {
    QWidget* start = from ? from : activeControl();
    if (!start)
        start = this;
    QWidget* w = start;
    for (int guardCount = 0; guardCount < 10000; ++guardCount) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return false;
        if (w->window() != this || w == this)
            continue;
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

std::vector<QObject*> Form::components() const {
    std::vector<QObject*> out;
    for (QObject* o : findChildren<QObject*>()) {
        if (kindOf(o) != ControlKind::None)
            out.push_back(o);
    }
    return out;
}

bool Form::dispatchShortcut(QWidget* focus, int key, Qt::KeyboardModifiers modifiers) {
    // Menus of the focused control and its parents, then the form's own. A
    // hidden item keeps its shortcut, as in the old run time: only a disabled
    // one stops it.
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (PopupMenu* menu = popupOf(w)) {
            for (MenuItem* item : menu->items()) {
                if (item->isEnabled() && item->shortCut().matches(key, modifiers)) {
                    guard([item] { item->click(); });
                    return true;
                }
            }
        }
        if (w == this)
            break;
    }
    return false;
}

bool Form::previewKey(QKeyEvent* e) {
    bool consumed = true;  // a failing handler consumes the key
    guard([&] {
        int key = e->key();
        if (onKeyDown)
            onKeyDown(*this, key, e->modifiers());
        if (key == 0)
            return;
        QChar ch = keyChar(e);
        if (onKeyPress && !ch.isNull()) {
            onKeyPress(*this, ch);
            if (ch.isNull())
                return;
        }
        consumed = false;
    });
    return consumed;
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || !isVisible())
        return false;
    // A key the receiver ignores is re-sent to each of its parents: look at it
    // once, on its first receiver.
    static const QEvent* lastEvent = nullptr;
    static QPointer<QWidget> lastReceiver;
    const bool propagated =
        event == lastEvent && lastReceiver && lastReceiver != w && w->isAncestorOf(lastReceiver);
    lastEvent = event;
    lastReceiver = w;
    if (propagated)
        return false;
    auto* e = static_cast<QKeyEvent*>(event);
    if (dispatchShortcut(w, e->key(), e->modifiers()))
        return true;
    if (keyPreview_ && previewKey(e))
        return true;
    return false;
}

}  // namespace plat
