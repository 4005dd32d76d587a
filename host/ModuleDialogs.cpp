#include "ModuleDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>

namespace host {

namespace {

// A message box's text, or every text a dialog shows.
QString dialogText(QDialog* d) {
    if (auto* box = qobject_cast<QMessageBox*>(d))
        return box->text();
    QStringList parts;
    for (QLabel* l : d->findChildren<QLabel*>()) {
        if (!l->text().isEmpty())
            parts << l->text();
    }
    for (QPlainTextEdit* e : d->findChildren<QPlainTextEdit*>())
        parts << e->toPlainText();
    for (QTextEdit* e : d->findChildren<QTextEdit*>())
        parts << e->toPlainText();
    return parts.join(QLatin1Char(' '));
}

void answer(QDialog* d) {
    auto* box = qobject_cast<QMessageBox*>(d);
    if (box && box->defaultButton())
        box->defaultButton()->click();
    else
        d->done(QDialog::Rejected);
}

}  // namespace

ModuleDialogs::ModuleDialogs(bool unattended) : unattended_(unattended) {
    qApp->installEventFilter(this);
}

ModuleDialogs::~ModuleDialogs() {
    qApp->removeEventFilter(this);
}

void ModuleDialogs::arm() {
    shown_.clear();
    armed_ = true;
}

void ModuleDialogs::disarm() {
    armed_ = false;
}

bool ModuleDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (armed_ && event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow() && dialog->isModal())
            noticed(dialog);
    }
    return false;
}

void ModuleDialogs::noticed(QDialog* dialog) {
    const QString text = dialogText(dialog).simplified();
    shown_ << text;
    if (!unattended_)
        return;
    std::fprintf(stderr, "erp-host: the module says: %s\n", text.toUtf8().constData());
    QPointer<QDialog> d(dialog);
    QTimer::singleShot(0, dialog, [d] {
        if (d)
            answer(d);
    });
}

}  // namespace host
