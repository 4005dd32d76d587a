#include "support/Scripted.h"

#include <QPlainTextEdit>

#include <QAbstractButton>
#include <QAction>

#include <gtest/gtest.h>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Menus.h"

namespace testsupport {

ScriptedDialogs::ScriptedDialogs() {
    previous_ = plat::Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    plat::Dialogs::install(previous_);
    for (const Expectation& e : queue_)
        ADD_FAILURE() << "expected prompt never shown: " << e.text.toStdString();
}

ScriptedDialogs& ScriptedDialogs::expect(const QString& text, int answer, const QString& caption) {
    queue_.push_back({Kind::Message, text, caption, answer, {}, 0, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& prompt, std::optional<QString> value) {
    queue_.push_back({Kind::Input, prompt, {}, plat::mrOk, std::move(value), 0, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectSaveFile(std::optional<QString> path, int filterIndex) {
    queue_.push_back({Kind::SaveFile,
                      QStringLiteral("<save file>"),
                      {},
                      plat::mrOk,
                      std::move(path),
                      filterIndex,
                      {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(std::optional<QString> path) {
    queue_.push_back(
        {Kind::OpenFile, QStringLiteral("<open file>"), {}, plat::mrOk, std::move(path), 0, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectPrintSetup(std::optional<plat::PrintSetup> setup) {
    queue_.push_back({Kind::PrintSetup,
                      QStringLiteral("<print setup>"),
                      {},
                      plat::mrOk,
                      {},
                      0,
                      std::move(setup)});
    return *this;
}

bool ScriptedDialogs::next(Kind kind, const QString& what, Expectation& out) {
    if (queue_.empty() || queue_.front().kind != kind ||
        (kind == Kind::Message || kind == Kind::Input ? !what.contains(queue_.front().text)
                                                      : false)) {
        ADD_FAILURE() << "unscripted prompt: " << what.toStdString()
                      << (queue_.empty()
                              ? std::string(" (nothing was expected)")
                              : " (expected: " + queue_.front().text.toStdString() + ")");
        return false;
    }
    out = queue_.front();
    queue_.erase(queue_.begin());
    return true;
}

int ScriptedDialogs::message(const QString& text, const QString& caption, plat::MsgType type,
                             unsigned buttons, int) {
    log.push_back({text, caption, type, buttons});
    Expectation e;
    if (!next(Kind::Message, text, e)) {
        return (buttons & plat::Btn::Cancel) ? plat::mrCancel
               : (buttons & plat::Btn::No)   ? plat::mrNo
                                             : plat::mrOk;
    }
    if (!e.caption.isEmpty()) {
        EXPECT_EQ(caption.toStdString(), e.caption.toStdString()) << text.toStdString();
    }
    return e.answer;
}

bool ScriptedDialogs::inputQuery(const QString& caption, const QString& prompt, QString& value) {
    log.push_back({prompt, caption, plat::MsgType::Custom, plat::Btn::OkCancel});
    Expectation e;
    if (!next(Kind::Input, prompt, e) || !e.value)
        return false;
    value = *e.value;
    return true;
}

bool ScriptedDialogs::openFile(plat::FileDialogOptions& options) {
    fileDialogs.push_back(options);
    Expectation e;
    if (!next(Kind::OpenFile, QStringLiteral("<open file> ") + options.title, e) || !e.value)
        return false;
    options.fileName = *e.value;
    return true;
}

bool ScriptedDialogs::saveFile(plat::FileDialogOptions& options) {
    fileDialogs.push_back(options);
    Expectation e;
    if (!next(Kind::SaveFile, QStringLiteral("<save file> ") + options.title, e) || !e.value)
        return false;
    if (e.filterIndex > 0)
        options.filterIndex = e.filterIndex;
    options.fileName = plat::withDefaultExtension(*e.value, options.defaultExt);
    return true;
}

bool ScriptedDialogs::printSetup(plat::PrintSetup& setup) {
    Expectation e;
    if (!next(Kind::PrintSetup, QStringLiteral("<print setup>"), e) || !e.setup)
        return false;
    setup = *e.setup;
    return true;
}

ScriptedModalDriver::ScriptedModalDriver() {
    previous_ = plat::ModalDriver::install(this);
}
ScriptedModalDriver::~ScriptedModalDriver() {
    plat::ModalDriver::install(previous_);
}

void ScriptedDialogs::installStrictDefaults() {
    // Never destroyed: they outlive every test of the program.
    static auto* dialogs = new ScriptedDialogs();
    static auto* driver = new ScriptedModalDriver();
    (void)dialogs;
    (void)driver;
}

ScriptedModalDriver& ScriptedModalDriver::on(const QString& nameOrClass, Handler handler) {
    handlers_[nameOrClass] = std::move(handler);
    return *this;
}

int ScriptedModalDriver::showModal(plat::Form& form) {
    shown.push_back(form.formClassName());
    auto it = handlers_.find(form.objectName());
    if (it == handlers_.end())
        it = handlers_.find(form.formClassName());
    if (it == handlers_.end()) {
        // An error window says what went wrong; show its text with the failure.
        QString texto;
        for (auto* memo : form.findChildren<QPlainTextEdit*>())
            texto += memo->toPlainText() + QLatin1Char(' ');
        ADD_FAILURE() << "unscripted modal form: " << form.formClassName().toStdString() << " \""
                      << form.caption().toStdString() << "\" " << texto.toStdString();
        return plat::mrCancel;
    }
    form.enterModal();
    // The clerk's script is expected to run to its end: an error escaping it
    // (a silent abort included) would otherwise end it unnoticed.
    bool ended = false;
    plat::guard([&] {
        it->second(form);
        ended = true;
    });
    if (!ended)
        ADD_FAILURE() << "the script of " << form.formClassName().toStdString()
                      << " ended by an error";
    return form.leaveModal();
}

void userClick(QWidget* button) {
    if (auto* b = qobject_cast<QAbstractButton*>(button)) {
        b->QAbstractButton::click();
        return;
    }
    ADD_FAILURE() << "not a button: " << button->objectName().toStdString();
}

}  // namespace testsupport
