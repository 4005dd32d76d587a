#include "Session.h"

#include <utility>
#include <vector>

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
    // One statement for all the rows: a round trip each was a good part of
    // the start.
    QByteArray sql = "insert into talda.talda_session (name, c_value, n_value) values ";
    std::vector<QByteArray> params;
    for (const auto& [name, value] : rows) {
        const qsizetype n = qsizetype(params.size());
        sql += (n ? ", " : "") + QByteArrayLiteral("($") + QByteArray::number(n + 1) + ", $" +
               QByteArray::number(n + 2) + ", $" + QByteArray::number(n + 3) + ")";
        params.insert(params.end(), {name, value, QByteArray::number(n / 3 + 1)});
    }
    return run(c, sql.constData(), params);
}

}  // namespace host
