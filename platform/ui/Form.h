#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

#include "ui/Dialogs.h"

namespace plat {

class PopupMenu;

enum class CloseAction { None, Hide, Free, Minimize };

// The base of every window. Its events are assignable values that start out
// calling the overridable handlers (FormCreate, FormShow…), so a screen may
// override a handler, or save an event, clear it and put it back.
//
// Forms are made with Form::create<T>(…), which runs the create event once the
// whole object exists, and released with release(), which runs the destroy
// event first. Modal showing goes through the installed ModalDriver.
class Form : public QDialog {
    Q_OBJECT

  public:
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    template <class F, class... A>
    static F* create(A&&... args) {
        F* form = new F(std::forward<A>(args)...);
        form->runCreate();
        return form;
    }
    // Runs the destroy event, then deletes the form (and the forms it owns).
    void release();
    // The same, once control is back in the event loop (a form closing itself).
    void releaseLater();

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    // The class name of the screen, without namespace ("TF_Erro").
    QString formClassName() const;

    int showModal();
    void showForm();  // modeless
    // Closes as the old run time did: a modal form gets mrCancel; a modeless
    // one asks close-query and close, then hides or frees itself.
    void closeForm();
    int modalResult() const { return modalResult_; }
    // A non-zero result closes a modal form unless close-query or close refuse.
    void setModalResult(int result);
    bool showingModal() const { return modalDepth_ > 0; }

    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    void setPopupMenu(PopupMenu* menu);

    QWidget* activeControl() const;
    void setActiveControl(QWidget* control);
    // Takes the focus away from the active control so its value reaches the
    // record and its exit handling runs; a refusal reaches the caller.
    void defocusControl();
    // Focuses the next (or previous) control in tab order after from; false when none.
    bool selectNext(QWidget* from, bool forward = true);
    // The form's controls, menus and timers, in creation order.
    std::vector<QObject*> components() const;

    using Event = std::function<void(Form&)>;
    Event onCreate, onShow, onActivate, onDestroy;
    std::function<void(Form&, bool& canClose)> onCloseQuery;
    std::function<void(Form&, CloseAction& action)> onClose;
    std::function<void(Form&, int& key, Qt::KeyboardModifiers shift)> onKeyDown;
    std::function<void(Form&, QChar& key)> onKeyPress;

    // For the modal drivers.
    int runModalLoop();
    void enterModal();
    int leaveModal();
    void activate();
    static Form* activeForm();
    void runCreate();

  protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormCloseQuery(bool& canClose) { (void)canClose; }
    virtual void FormClose(CloseAction& action) { (void)action; }
    virtual void FormDestroy() {}
    virtual void FormKeyDown(int& key, Qt::KeyboardModifiers shift) { (void)key, (void)shift; }
    virtual void FormKeyPress(QChar& key) { (void)key; }

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool askClose(CloseAction& action);
    bool dispatchShortcut(QWidget* focus, int key, Qt::KeyboardModifiers modifiers);
    bool previewKey(QKeyEvent* e);

    int modalResult_ = mrNone;
    int modalDepth_ = 0;
    bool keyPreview_ = false;
    bool released_ = false;
    bool freeAfterModal_ = false;
    bool closingFromEvent_ = false;
    PopupMenu* popupMenu_ = nullptr;
};

}  // namespace plat
