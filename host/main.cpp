// erp-host: a small program in the ERP host's place. It opens the user's
// database session, hands its parameters over in talda.talda_session, loads
// libcobranca.so, lends it the session (DBSync), calls one entry point and
// unloads the module (LibExit, then dlclose).
//
//   erp-host [options] console [--modal] | custody-remittance | custody-return | none
//     --close-after MS closes the module's windows MS milliseconds after the
//                      console was first painted (unattended runs)
//     --report-painted prints "painted NS" to stdout when the console was
//                      first painted (NS: the steady clock, in nanoseconds)
//     --library PATH   the module (default: beside this program, then ../src)
//     --language N     1 Portuguese, 2 Spanish, 3 English (default 1)
//     --company N      the session's company (default 1)
//     --cycles N       runs the whole load, DBSync, entry point, LibExit and
//                      unload N times in this process (default 1)
//     --load-before-app
//                      loads the module before the application exists and
//                      calls every export there first; each must refuse
//                      (DBSync by an error) and leave the module usable
//   custody-remittance [--batch N --file PATH]   send batch N's remittance to PATH
//   custody-return [--file PATH [--agency N --account N]]
//                    read the bank's return file PATH for the agency and account
//                    (default: the one account of the company's custody batches)
//
// Given their options the custody screens open no window: whatever the module
// says is printed to stderr and answered, and the exit status is 1 when it
// said anything (its refusals) or its work could not be committed, 0 when it
// did its work.
//
// The connection comes from libpq's environment (PGHOST, PGPORT, PGDATABASE,
// PGUSER; the password from ~/.pgpass or PGPASSFILE), never from the command
// line, and is never printed.
#include <dlfcn.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <utility>

#include "CustodyScreens.h"
#include "HostContract.h"
#include "Pg.h"
#include "QtTranslations.h"
#include "Session.h"

namespace {

struct Options {
    QString entry = QStringLiteral("none");
    bool modal = false;
    int closeAfterMs = 0;
    bool reportPainted = false;
    int cycles = 1;
    QString library;
    QString language = QStringLiteral("1");
    QString company = QStringLiteral("1");
    host::CustodyOptions custody;
};

int usage() {
    std::fprintf(stderr,
                 "usage: erp-host [--library PATH] [--language N] [--company N] [--close-after MS] "
                 "[--report-painted] "
                 "[--cycles N] [--load-before-app] "
                 "console [--modal] | custody-remittance [--batch N --file PATH] | "
                 "custody-return [--file PATH [--agency N --account N]] | none\n");
    return 2;
}

bool parse(const QStringList& args, Options& o) {
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if ((a == "--library" || a == "--language" || a == "--company") && i + 1 < args.size()) {
            (a == "--library" ? o.library : a == "--language" ? o.language : o.company) = args[++i];
        } else if (a == "--file" && i + 1 < args.size()) {
            o.custody.file = args[++i];
        } else if ((a == "--batch" || a == "--agency" || a == "--account") && i + 1 < args.size()) {
            bool ok = false;
            const qint64 n = args[++i].toLongLong(&ok);
            if (!ok)
                return false;
            (a == "--batch"    ? o.custody.batch
             : a == "--agency" ? o.custody.agency
                               : o.custody.account) = n;
        } else if ((a == "--close-after" || a == "--cycles") && i + 1 < args.size()) {
            bool ok = false;
            const int n = args[++i].toInt(&ok);
            if (!ok || n <= 0)
                return false;
            (a == "--cycles" ? o.cycles : o.closeAfterMs) = n;
        } else if (a == "--load-before-app") {
            // Taken before the application is made (main).
        } else if (a == "--report-painted") {
            o.reportPainted = true;
        } else if (a == "--modal") {
            o.modal = true;
        } else if (a == "console" || a == "custody-remittance" || a == "custody-return" ||
                   a == "none") {
            o.entry = a;
        } else {
            return false;
        }
    }
    return true;
}

// The module beside this program, then in ../src; the given path first.
QString findLibrary(const QString& given) {
    if (!given.isEmpty())
        return given;
    const QString dir =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    for (const QString& candidate : {dir + "/libcobranca.so", dir + "/../src/libcobranca.so"}) {
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    }
    return QStringLiteral("libcobranca.so");
}

void waitForWindows(QApplication& app) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&app] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                return;
        }
        app.quit();
    });
    poll.start(200);
    app.exec();
}

void closeWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            w->close();
    }
}

// Runs `then` once, after the first window of the module has been painted:
// a delay counted from before the window exists may run out while it is
// being made, close nothing and leave the host waiting. With
// --report-painted, that moment (steady clock, in nanoseconds) goes to
// stdout, for start-up measurements.
class FirstPaint : public QObject {
  public:
    FirstPaint(QApplication& app, const Options& o, std::function<void()> then)
        : app_(app), report_(o.reportPainted), then_(std::move(then)) {
        app_.installEventFilter(this);
    }
    ~FirstPaint() override { app_.removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            seen_ = true;
            // Queued: the rest of the window paints in the same pass.
            QTimer::singleShot(0, this, [this] {
                if (report_) {
                    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch());
                    std::printf("painted %lld\n", static_cast<long long>(ns.count()));
                    std::fflush(stdout);
                }
                then_();
            });
        }
        return false;
    }

  private:
    QApplication& app_;
    bool report_;
    std::function<void()> then_;
    bool seen_ = false;
};

// The module loaded, with its five exports.
struct Module {
    void* lib = nullptr;
    CobrancaDBSync dbSync = nullptr;
    CobrancaConsole console = nullptr;
    CobrancaCustody remittance = nullptr;
    CobrancaCustody custodyReturn = nullptr;
    CobrancaLibExit libExit = nullptr;

    bool load(const QByteArray& path) {
        lib = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            std::fprintf(stderr, "erp-host: %s\n", dlerror());
            return false;
        }
        dbSync = resolve<CobrancaDBSync>(COBRANCA_EXPORT_DBSYNC);
        console = resolve<CobrancaConsole>(COBRANCA_EXPORT_CONSOLE);
        remittance = resolve<CobrancaCustody>(COBRANCA_EXPORT_CUSTODY_REMITTANCE);
        custodyReturn = resolve<CobrancaCustody>(COBRANCA_EXPORT_CUSTODY_RETURN);
        libExit = resolve<CobrancaLibExit>(COBRANCA_EXPORT_LIBEXIT);
        if (!dbSync || !console || !remittance || !custodyReturn || !libExit) {
            std::fprintf(stderr, "erp-host: %s lacks an entry point\n", path.constData());
            unload();
            return false;
        }
        return true;
    }
    void unload() {
        if (lib)
            dlclose(lib);
        lib = nullptr;
    }

  private:
    template <class F>
    F resolve(const char* name) {
        return reinterpret_cast<F>(dlsym(lib, name));
    }
};

// Before the application exists the module can show nothing: every export
// must refuse, DBSync with an error, and do nothing else.
void callBeforeApp(Module& m, PGconn* conn) {
    try {
        m.dbSync(nullptr, conn, nullptr);
        std::fprintf(stderr, "erp-host: DBSync took the session before the application existed\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erp-host: DBSync before the application: %s\n", e.what());
    }
    m.console(nullptr, true);
    m.remittance(nullptr);
    m.custodyReturn(nullptr);
    m.libExit();
}

// One life of the module: hand-over rows (unless already `prepared`), DBSync,
// the entry point, LibExit, unload. The module is loaded here unless it
// already is.
int cycle(QApplication& app, PGconn* conn, const Options& o, const QByteArray& path, Module& m,
          bool prepared) {
    if (!prepared && !host::prepareSession(conn, o.company, o.language))
        return 1;
    if (!m.lib && !m.load(path))
        return 1;
    int status = 0;
    try {
        m.dbSync(nullptr, conn, nullptr);
        if (o.entry == "console") {
            // Closing a modal window ends its loop; a modeless one, the wait below.
            FirstPaint painted(app, o, [&app, &o] {
                if (o.closeAfterMs > 0)
                    QTimer::singleShot(o.closeAfterMs, &app, closeWindows);
            });
            m.console(nullptr, o.modal);
            // A modeless console lives until no window of the module is left on screen.
            if (!o.modal)
                waitForWindows(app);
        } else if (o.entry == "custody-remittance") {
            status = host::custodyRemittance(conn, m.remittance, o.custody);
        } else if (o.entry == "custody-return") {
            status = host::custodyReturn(conn, m.custodyReturn, o.custody);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erp-host: %s\n", e.what());
        status = 1;
    }
    m.libExit();
    m.unload();
    return status;
}

PGconn* connect() {
    PGconn* conn = PQconnectdb("application_name=erp-host");
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "erp-host: cannot connect: %s",
                     conn ? PQerrorMessage(conn) : "out of memory\n");
        PQfinish(conn);
        return nullptr;
    }
    return conn;
}

// The user's session as the host lends it: connected, then set up.
struct Session {
    PGconn* conn = nullptr;
    bool prepared = false;
};

// Opens and sets up the session on a thread of its own: the server's start
// of a session and its first statements are waits, while the application
// starts and the module loads on this one.
std::future<Session> openSession(QString company, QString language) {
    return std::async(std::launch::async, [company, language] {
        Session s{connect()};
        s.prepared = s.conn && host::prepareSession(s.conn, company, language);
        return s;
    });
}

bool asked(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

// The value of the option's last occurrence, read before the application
// exists (parse reads the same later).
QString optionValue(int argc, char** argv, const char* option) {
    QString value;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            value = QString::fromLocal8Bit(argv[++i]);
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    // Loading before the application exists must be known before it is made.
    Module module;
    PGconn* conn = nullptr;
    if (asked(argc, argv, "--load-before-app")) {
        const QByteArray path = findLibrary(optionValue(argc, argv, "--library")).toUtf8();
        if (!module.load(path) || !(conn = connect()))
            return 1;
        callBeforeApp(module, conn);
    }

    QApplication app(argc, argv);
    Options o;
    if (!parse(app.arguments(), o)) {
        module.unload();
        PQfinish(conn);
        return usage();
    }
    // The session opens on a thread of its own while the module loads.
    std::future<Session> opening;
    if (!conn)
        opening = openSession(o.company, o.language);
    // So do the font database (fontconfig reading its files and caches) and
    // Qt's image format plugins (loaded by the first image read, the style's
    // frame of a group box), which the module's first window waits for
    // otherwise.
    const auto warm = std::async(std::launch::async, [] {
        QFontDatabase::families();
        QImage::fromData(QByteArray(), "png");
    });
    host::loadQtTranslations(app);  // without the catalogue Qt speaks English
    const QByteArray path = findLibrary(o.library).toUtf8();
    bool prepared = false;
    if (opening.valid()) {
        const bool loaded = module.load(path);
        const Session session = opening.get();
        conn = session.conn;
        prepared = session.prepared;
        if (!loaded || !prepared) {
            module.unload();
            PQfinish(conn);
            return 1;
        }
    }
    int status = 0;
    for (int n = 0; n < o.cycles && status == 0; ++n)
        status = cycle(app, conn, o, path, module, prepared && n == 0);
    PQfinish(conn);
    return status;
}
