// The host's own set-up of the user's session before it lends it to the
// module: the application's role, the language settings, the company, and
// the hand-over rows the module reads at DBSync.
#pragma once

#include <libpq-fe.h>

#include <QString>

namespace host {

// False when a statement failed (printed to stderr). The password is not
// handed over: a connection of the module's own finds it where libpq does.
bool prepareSession(PGconn* c, const QString& company, const QString& language);

}  // namespace host
