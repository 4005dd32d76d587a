#pragma once

#include <libpq-fe.h>

#include <string>

namespace testsupport {

// How a connection becomes a clerk's session.
struct ClerkSession {
    std::string user = "demo";
    // The pt-BR date and number settings the host applies at log-in.
    bool nls = true;
    // Lends the session to the frame through DBSync, as the host does.
    bool sync = true;
};

// Makes `conn` (a superuser's connection to a test database) the session the
// host opens for a clerk: authorization `how.user`, role talda_user, the
// pt-BR settings, company 1, then handed to the frame. Any earlier
// authorization is reset first, so a test may switch clerks on one
// connection.
void enterAsClerk(PGconn* conn, const ClerkSession& how = {});

}  // namespace testsupport
