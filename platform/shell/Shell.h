#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace plat::shell {

// Starts a program with its arguments and does not wait for it; true when it
// started. No shell is involved: each argument reaches the program as it is.
// The program gets the module's environment without the module's own
// settings (every COBRANCA_* variable): they hold its secrets, such as the
// registration service's token, and no program it starts reads them.
using Runner = std::function<bool(const QString& program, const QStringList& arguments)>;

// Every call below starts its program through the installed runner; tests
// install one that records the calls. An empty runner puts back the one that
// really starts programs. Returns the runner it replaced.
Runner setRunner(Runner runner);
bool start(const QString& program, const QStringList& arguments);

// Opens an existing file, or an http, https, ftp, mailto or file address,
// with the desktop's default application (xdg-open). False when the file does
// not exist, the text is neither, or the opener could not start.
// When the opener cannot start, or ends saying it could not open the
// document, the user is told, with the file's path (the file stays).
bool openDocument(const QString& fileOrAddress);
// Prints an existing file on the default printer (lp). False when the file
// does not exist or lp could not start. When lp cannot start or refuses the
// file, the user is told why, with the file's path (the file stays).
bool printDocument(const QString& path);

// Folders, each with a trailing '/': the user's temporary files, the user's
// application data, and application data shared by all users of the machine.
QString tempFolder();
QString userDataFolder();
QString commonDataFolder();

// True when no one but the file's owner may read or change it: the only kind
// of file a secret is taken from.
bool ownerOnly(const QString& path);

// The computer's own name.
QString machineName();
// The client computer of a terminal session, from the "ClientName"
// environment variable those sessions set; empty outside one.
QString terminalClientName();

}  // namespace plat::shell
