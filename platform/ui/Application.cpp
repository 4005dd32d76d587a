#include "ui/Application.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/Error.h"
#include "ui/Dialogs.h"

namespace plat {

Application& Application::instance() {
    static Application app;
    return app;
}

void Application::handleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        // Ends an action without a message.
    } catch (const std::exception& e) {
        if (onException) {
            try {
                onException(e);
                return;
            } catch (...) {
                // A failing handler must not lose the original error: fall through.
            }
        }
        const QString text = dynamic_cast<const Error*>(&e) ? static_cast<const Error&>(e).message()
                                                            : QString::fromUtf8(e.what());
        Dialogs::current().message(text, QString(), MsgType::Error, Btn::Ok);
    } catch (...) {
        Dialogs::current().message(QStringLiteral("Unknown error"), QString(), MsgType::Error,
                                   Btn::Ok);
    }
}

void Application::processMessages() {
    QCoreApplication::processEvents();
}

QString Application::exeFolder() const {
    return QCoreApplication::applicationDirPath();
}

QObject* Application::owner() {
    if (!owner_)
        owner_ = new QObject();
    return owner_;
}

void Application::releaseOwned() {
    delete owner_;
    owner_ = nullptr;
}

void guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        Application::instance().handleException(std::current_exception());
    }
}

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

namespace {

// A text of Qt's print dialog: translated once some catalogue of Qt's is in.
bool qtTextsTranslated() {
    return QCoreApplication::translate("QPrintDialog", "Print") != QLatin1String("Print");
}

}  // namespace

bool installQtTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (qtTextsTranslated())
        return true;
    // Owned by the application: it must outlive every window that reads it.
    auto* qt = new QTranslator(app);
    if (!qt->load(QStringLiteral("qt_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return qtTextsTranslated();
}

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}
void setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace plat
