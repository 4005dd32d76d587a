#pragma once

#include <QString>
#include <memory>

#include "ui/PrintSetup.h"

namespace plat {

// Modal results and message-box answers share their numbers, as in the old
// run time (and the Windows message box).
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

enum class MsgType { Warning, Error, Information, Confirmation, Custom };

// Buttons of a message, as flags.
namespace Btn {
enum : unsigned {
    Yes = 1u << 0,
    No = 1u << 1,
    Ok = 1u << 2,
    Cancel = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    All = 1u << 7,
    YesNo = Yes | No,
    YesNoCancel = Yes | No | Cancel,
    OkCancel = Ok | Cancel,
};
}

struct FileDialogOptions {
    QString title;
    QString filter;       // "Description|*.ext|Other|*.a;*.b", as the old dialogs took it
    int filterIndex = 1;  // 1-based; the chosen one on return
    QString defaultExt;   // appended (with a dot) to a name typed without extension
    QString initialDir;
    QString fileName;  // initial name in, chosen path out
};

// Every message, question, input box and file dialog of the module goes
// through the installed Dialogs: Qt-backed in production, scripted in tests.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Returns the answer as a ModalResult. An empty caption takes the type's own.
    virtual int message(const QString& text, const QString& caption, MsgType type, unsigned buttons,
                        int defaultButton = mrNone) = 0;
    // True with the typed value when accepted.
    virtual bool inputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    virtual bool openFile(FileDialogOptions& options) = 0;
    virtual bool saveFile(FileDialogOptions& options) = 0;
    virtual bool printSetup(PrintSetup& setup) = 0;
    virtual void beep() = 0;

    static Dialogs& current();
    // Installs a replacement (not owned) and returns the one it replaces;
    // nullptr puts the Qt dialogs back.
    static Dialogs* install(Dialogs* dialogs);
};

// The usual shapes.
void showMessage(const QString& text);  // information, OK
int messageDlg(const QString& text, MsgType type, unsigned buttons, int defaultButton = mrNone);
int messageBox(const QString& text, const QString& caption, MsgType type, unsigned buttons,
               int defaultButton = mrNone);
// The typed value, or the default when cancelled.
QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
void beep();

// Adds the default extension to a file name that has none.
QString withDefaultExtension(const QString& fileName, const QString& defaultExt);
// "Desc|*.a|Other|*.b" -> Qt's "Desc (*.a);;Other (*.b)"
QString qtFilter(const QString& filter);

}  // namespace plat
