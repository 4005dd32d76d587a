#include "ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <utility>

namespace plat {

namespace {

QString defaultCaption(MsgType type) {
    switch (type) {
        case MsgType::Warning:
            return QStringLiteral("Aviso");
        case MsgType::Error:
            return QStringLiteral("Erro");
        case MsgType::Information:
            return QStringLiteral("Informação");
        case MsgType::Confirmation:
            return QStringLiteral("Confirmação");
        case MsgType::Custom:
            return QCoreApplication::applicationName();
    }
    return {};
}

// The production dialogs, on Qt widgets, worded in Portuguese.
class QtDialogs : public Dialogs {
  public:
    int message(const QString& text, const QString& caption, MsgType type, unsigned buttons,
                int defaultButton) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(caption.isEmpty() ? defaultCaption(type) : caption);
        box.setText(text);
        switch (type) {
            case MsgType::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case MsgType::Error:
                box.setIcon(QMessageBox::Critical);
                break;
            case MsgType::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MsgType::Confirmation:
                box.setIcon(QMessageBox::Question);
                break;
            case MsgType::Custom:
                break;
        }
        const struct {
            unsigned flag;
            int result;
            const char* text;
            QMessageBox::ButtonRole role;
        } all[] = {
            {Btn::Yes, mrYes, "&Sim", QMessageBox::YesRole},
            {Btn::No, mrNo, "&Não", QMessageBox::NoRole},
            {Btn::Ok, mrOk, "OK", QMessageBox::AcceptRole},
            {Btn::Cancel, mrCancel, "Cancelar", QMessageBox::RejectRole},
            {Btn::Abort, mrAbort, "&Anular", QMessageBox::RejectRole},
            {Btn::Retry, mrRetry, "&Repetir", QMessageBox::AcceptRole},
            {Btn::Ignore, mrIgnore, "&Ignorar", QMessageBox::AcceptRole},
            {Btn::All, mrAll, "&Todos", QMessageBox::AcceptRole},
        };
        std::vector<std::pair<QAbstractButton*, int>> made;
        for (const auto& b : all) {
            if (!(buttons & b.flag))
                continue;
            QPushButton* pb = box.addButton(QString::fromUtf8(b.text), b.role);
            made.emplace_back(pb, b.result);
            if (b.result == defaultButton || (defaultButton == mrNone && made.size() == 1))
                box.setDefaultButton(pb);
        }
        if (made.empty())
            made.emplace_back(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), mrOk);
        box.exec();
        for (const auto& [button, result] : made) {
            if (box.clickedButton() == button)
                return result;
        }
        return (buttons & Btn::Cancel) ? mrCancel : (buttons & Btn::No) ? mrNo : mrOk;
    }

    bool inputQuery(const QString& caption, const QString& prompt, QString& value) override {
        bool ok = false;
        const QString v = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                                QLineEdit::Normal, value, &ok);
        if (ok)
            value = v;
        return ok;
    }

    bool openFile(FileDialogOptions& o) override {
        QString selected = filterAt(o);
        const QString name = QFileDialog::getOpenFileName(
            QApplication::activeWindow(), o.title, startPath(o), qtFilter(o.filter), &selected);
        return finish(o, name, selected);
    }

    bool saveFile(FileDialogOptions& o) override {
        QString selected = filterAt(o);
        const QString name = QFileDialog::getSaveFileName(
            QApplication::activeWindow(), o.title, startPath(o), qtFilter(o.filter), &selected,
            QFileDialog::DontConfirmOverwrite);
        return finish(o, name, selected);
    }

    bool printSetup(PrintSetup& s) override {
        QPrinter printer;
        applyPrintSetup(printer, s);
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setMinMax(1, std::max(1, s.maxPage));
        dialog.setFromTo(s.fromPage, s.toPage);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        readPrintSetup(printer, s);
        return true;
    }

    void beep() override { QApplication::beep(); }

  private:
    static QString startPath(const FileDialogOptions& o) {
        if (o.fileName.isEmpty())
            return o.initialDir;
        return o.initialDir.isEmpty() ? o.fileName : o.initialDir + QLatin1Char('/') + o.fileName;
    }
    static QString filterAt(const FileDialogOptions& o) {
        const QStringList filters = qtFilter(o.filter).split(QStringLiteral(";;"));
        const int i = o.filterIndex - 1;
        return i >= 0 && i < filters.size() ? filters[i] : QString();
    }
    static bool finish(FileDialogOptions& o, const QString& name, const QString& selected) {
        if (name.isEmpty())
            return false;
        const QStringList filters = qtFilter(o.filter).split(QStringLiteral(";;"));
        o.filterIndex = std::max(1, int(filters.indexOf(selected)) + 1);
        o.fileName = withDefaultExtension(name, o.defaultExt);
        return true;
    }
};

Dialogs*& installed() {
    static Dialogs* d = nullptr;
    return d;
}

}  // namespace

Dialogs& Dialogs::current() {
    static QtDialogs qt;
    return installed() ? *installed() : qt;
}

Dialogs* Dialogs::install(Dialogs* dialogs) {
    return std::exchange(installed(), dialogs);
}

void showMessage(const QString& text) {
    Dialogs::current().message(text, QCoreApplication::applicationName(), MsgType::Custom, Btn::Ok);
}

int messageDlg(const QString& text, MsgType type, unsigned buttons, int defaultButton) {
    return Dialogs::current().message(text, QString(), type, buttons, defaultButton);
}

int messageBox(const QString& text, const QString& caption, MsgType type, unsigned buttons,
               int defaultButton) {
    return Dialogs::current().message(text, caption, type, buttons, defaultButton);
}

QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
    QString value = defaultValue;
    return Dialogs::current().inputQuery(caption, prompt, value) ? value : defaultValue;
}

void beep() {
    Dialogs::current().beep();
}

QString withDefaultExtension(const QString& fileName, const QString& defaultExt) {
    if (fileName.isEmpty() || defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    QString ext = defaultExt;
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return fileName + QLatin1Char('.') + ext;
}

QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

}  // namespace plat
