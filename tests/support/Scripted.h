#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ui/Dialogs.h"
#include "ui/ModalDriver.h"

class QWidget;
namespace plat {
class Form;
}

namespace testsupport {

// Dialogs that answer the prompts a test expects, in order, and fail the test
// quoting any prompt it did not expect. Installed while alive.
class ScriptedDialogs : public plat::Dialogs {
  public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // A message whose text contains `text` (and whose caption is `caption`, when given).
    ScriptedDialogs& expect(const QString& text, int answer = plat::mrOk,
                            const QString& caption = {});
    // An input box whose prompt contains `prompt`; no value means Cancel.
    ScriptedDialogs& expectInput(const QString& prompt, std::optional<QString> value);
    // A file dialog; no path means Cancel. filterIndex 0 keeps the dialog's.
    ScriptedDialogs& expectSaveFile(std::optional<QString> path, int filterIndex = 0);
    ScriptedDialogs& expectOpenFile(std::optional<QString> path);
    ScriptedDialogs& expectPrintSetup(std::optional<plat::PrintSetup> setup);

    struct Shown {
        QString text;
        QString caption;
        plat::MsgType type;
        unsigned buttons;
    };
    std::vector<Shown> log;  // every message shown
    std::vector<plat::FileDialogOptions> fileDialogs;
    int beeps = 0;
    bool pending() const { return !queue_.empty(); }

    int message(const QString& text, const QString& caption, plat::MsgType type, unsigned buttons,
                int defaultButton) override;
    // Installed for the whole test program: any prompt or modal window a test
    // did not script fails it instead of waiting for a person.
    static void installStrictDefaults();
    bool inputQuery(const QString& caption, const QString& prompt, QString& value) override;
    bool openFile(plat::FileDialogOptions& options) override;
    bool saveFile(plat::FileDialogOptions& options) override;
    bool printSetup(plat::PrintSetup& setup) override;
    void beep() override { ++beeps; }

  private:
    plat::Dialogs* previous_ = nullptr;
    enum class Kind { Message, Input, OpenFile, SaveFile, PrintSetup };
    struct Expectation {
        Kind kind;
        QString text;
        QString caption;
        int answer = plat::mrOk;
        std::optional<QString> value;
        int filterIndex = 0;
        std::optional<plat::PrintSetup> setup;
    };
    // Takes the next expectation when it is of this kind and matches; fails the test otherwise.
    bool next(Kind kind, const QString& what, Expectation& out);
    std::vector<Expectation> queue_;
};

// Shows modal forms without waiting for a person: the handler registered for
// the form's name or class runs on the shown (offscreen) form and the modal
// result it leaves is returned. An unexpected form fails the test.
class ScriptedModalDriver : public plat::ModalDriver {
  public:
    using Handler = std::function<void(plat::Form& form)>;
    ScriptedModalDriver();
    ~ScriptedModalDriver() override;

    ScriptedModalDriver& on(const QString& nameOrClass, Handler handler);
    int showModal(plat::Form& form) override;
    std::vector<QString> shown;  // class names, in order

  private:
    plat::ModalDriver* previous_ = nullptr;
    std::map<QString, Handler> handlers_;
};

// A click as a user makes it: through Qt, so errors reach the application's
// handler instead of the test.
void userClick(QWidget* button);

}  // namespace testsupport
