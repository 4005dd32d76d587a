#include "support/ClerkSession.h"

#include "module/Library.h"
#include "support/TestDatabase.h"

namespace testsupport {

void enterAsClerk(PGconn* conn, const ClerkSession& how) {
    exec(conn, "reset session authorization");
    exec(conn, "set session authorization " + how.user);
    exec(conn, "set role talda_user");
    if (how.nls)
        exec(conn, "call talda.set_nls_parameters()");
    exec(conn, "call pkg_talda.set_empresa(1)");
    if (how.sync)
        DBSync(nullptr, conn, nullptr);
}

}  // namespace testsupport
