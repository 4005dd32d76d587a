#include "Session.h"

#include <utility>

#include "Pg.h"

namespace host {

bool prepareSession(PGconn* c, const QString& company, const QString& language) {
    if (!run(c, "SET ROLE talda_user") || !run(c, "CALL talda.set_nls_parameters()") ||
        !run(c, "CALL pkg_talda.set_empresa($1)", {company.toUtf8()})) {
        return false;
    }
    const std::pair<const char*, QByteArray> rows[] = {
        {"*BDE*SERVER NAME", PQhost(c)},      {"*BDE*PORT", PQport(c)},
        {"*BDE*DATABASE NAME", PQdb(c)},      {"*BDE*USER NAME", PQuser(c)},
        {"*BDE*LANGUAGE", language.toUtf8()}, {"*BDE*DEFAULT COMPANY", company.toUtf8()},
    };
    int order = 1;
    for (const auto& [name, value] : rows) {
        if (!run(c, "insert into talda.talda_session (name, c_value, n_value) values ($1, $2, $3)",
                 {name, value, QByteArray::number(order++)})) {
            return false;
        }
    }
    return true;
}

}  // namespace host
