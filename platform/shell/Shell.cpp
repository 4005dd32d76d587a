#include "shell/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <memory>

#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace plat::shell {

namespace {

QProcessEnvironment childEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys())
        if (name.startsWith(QLatin1String("COBRANCA_")))
            environment.remove(name);
    return environment;
}

bool startDetached(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(childEnvironment());
    return process.startDetached();
}

Runner& installed() {
    static Runner runner = startDetached;
    return runner;
}

QString withSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// An address the desktop may open: only schemes that show a document, never
// one that would hand the text to some other registered program.
bool isAddress(const QString& text) {
    static const QStringList schemes = {"http", "https", "ftp", "mailto", "file"};
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

// ---- telling the user when no program did the work on a document

// The text told, given why the program failed.
using ShellFailureText = std::function<QString(const QString& reason)>;

void tellShellFailure(const ShellFailureText& text, const QString& reason) {
    guard([&] { messageDlg(text(reason), MsgType::Warning, Btn::Ok); });
}

// Starts the program and watches it: when it ends with an error the user is
// told (once the event loop sees it), with what it said on its error output
// when keepErrors (short-lived programs only: a long-lived one would fill
// the pipe, and lose it when this process ends).
bool startWatched(const QString& program, const QStringList& arguments, bool keepErrors,
                  const ShellFailureText& text) {
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessEnvironment(childEnvironment());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(keepErrors ? QProcess::ForwardedOutputChannel
                                              : QProcess::ForwardedChannels);
    auto said = std::make_shared<QString>();
    QObject::connect(process, &QProcess::readyReadStandardError, process, [process, said] {
        *said = (*said + QString::fromLocal8Bit(process->readAllStandardError())).right(2000);
    });
    QObject::connect(
        process, &QProcess::finished, process,
        [process, program, said, text](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            *said += QString::fromLocal8Bit(process->readAllStandardError());
            if (status == QProcess::NormalExit && code == 0)
                return;
            const QString last = said->trimmed().split(QLatin1Char('\n')).last();
            tellShellFailure(
                text, !last.isEmpty()
                          ? last
                          : QStringLiteral("%1 terminou com o código %2").arg(program).arg(code));
        });
    process->start();
    if (process->waitForStarted())
        return true;
    delete process;
    return false;
}

bool realRunnerInstalled() {
    const auto* runner = installed().target<bool (*)(const QString&, const QStringList&)>();
    return runner && *runner == &startDetached;
}

// Starts a program on a document; when it cannot start, or ends with an
// error, the user is told what failed. Tests' runners only say whether it
// started.
bool startForDocument(const QString& program, const QStringList& arguments, bool keepErrors,
                      const ShellFailureText& text) {
    const bool started = realRunnerInstalled() ? startWatched(program, arguments, keepErrors, text)
                                               : installed()(program, arguments);
    if (!started)
        tellShellFailure(text, QStringLiteral("o programa %1 não foi encontrado").arg(program));
    return started;
}

QString kept(const QString& text) {
    return text + QStringLiteral("\nO arquivo foi mantido nesse local.");
}

}  // namespace

Runner setRunner(Runner runner) {
    Runner previous = std::move(installed());
    installed() = runner ? std::move(runner) : Runner(startDetached);
    return previous;
}

bool start(const QString& program, const QStringList& arguments) {
    return installed()(program, arguments);
}

bool openDocument(const QString& fileOrAddress) {
    // An absolute path never starts with '-', so the opener cannot take it
    // for an option.
    const QFileInfo file(fileOrAddress);
    if (!fileOrAddress.isEmpty() && file.exists()) {
        const QString path = file.absoluteFilePath();
        return startForDocument(QStringLiteral("xdg-open"), {path}, false,
                                [path](const QString& reason) {
                                    return kept(QStringLiteral("Nenhum programa abriu o arquivo "
                                                               "%1 (%2).")
                                                    .arg(path, reason));
                                });
    }
    if (isAddress(fileOrAddress))
        return startForDocument(QStringLiteral("xdg-open"), {fileOrAddress}, false,
                                [fileOrAddress](const QString& reason) {
                                    return QStringLiteral(
                                               "Nenhum programa abriu o endereço %1 "
                                               "(%2).")
                                        .arg(fileOrAddress, reason);
                                });
    return false;
}

bool printDocument(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    const QString full = file.absoluteFilePath();
    return startForDocument(QStringLiteral("lp"), {full}, true, [full](const QString& reason) {
        return kept(
            QStringLiteral("Não foi possível imprimir o arquivo %1 (%2).").arg(full, reason));
    });
}

QString tempFolder() {
    return withSlash(QDir::tempPath());
}

QString userDataFolder() {
    return withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString commonDataFolder() {
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (folder != own)
            return withSlash(folder);
    return QStringLiteral("/usr/share/");
}

bool ownerOnly(const QString& path) {
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    return !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                  QFileDevice::WriteOther));
}

QString machineName() {
    return QSysInfo::machineHostName();
}

QString terminalClientName() {
    return qEnvironmentVariable("ClientName");
}

}  // namespace plat::shell
