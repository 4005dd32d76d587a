#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

namespace plat {

// The module's view of the host's QApplication (it never creates one): the
// handler of errors that reach the event loop, pending-event processing, the
// host program's folder, and the owner of the shared forms.
class Application {
  public:
    using ExceptionHandler = std::function<void(const std::exception& error)>;

    static Application& instance();

    // The handler of unhandled errors; assignable. SilentAbort never reaches it.
    ExceptionHandler onException;
    void handleException(std::exception_ptr error);

    void processMessages();
    // The folder of the running program (the host's).
    QString exeFolder() const;
    // Owns the forms created "with the application as owner".
    QObject* owner();
    // Deletes the owner and everything it holds.
    void releaseOwned();

  private:
    Application() = default;
    QObject* owner_ = nullptr;
};

// Runs a handler that Qt called (a click, a key, a timer, a notification):
// no exception crosses into Qt's event loop; it goes to the application's
// handler instead.
void guard(const std::function<void()>& handler);

// Shows the hourglass while alive.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Qt's own texts (its print, file and colour dialogs, its messages) in
// Brazilian Portuguese, unless the host already loaded a catalogue of Qt's
// texts. True when Qt's texts are translated afterwards.
bool installQtTranslations();

// The system clipboard's text.
QString clipboardText();
void setClipboardText(const QString& text);

}  // namespace plat
