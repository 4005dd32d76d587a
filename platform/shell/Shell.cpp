#include "shell/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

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
    if (!fileOrAddress.isEmpty() && file.exists())
        return start(QStringLiteral("xdg-open"), {file.absoluteFilePath()});
    if (isAddress(fileOrAddress))
        return start(QStringLiteral("xdg-open"), {fileOrAddress});
    return false;
}

bool printDocument(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return false;
    return start(QStringLiteral("lp"), {file.absoluteFilePath()});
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
