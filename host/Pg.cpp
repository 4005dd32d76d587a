#include "Pg.h"

#include <cstdio>

namespace host {

std::optional<Rows> query(PGconn* c, const char* sql, const std::vector<QByteArray>& params) {
    std::vector<const char*> values;
    for (const QByteArray& p : params)
        values.push_back(p.isNull() ? nullptr : p.constData());
    PGresult* r =
        PQexecParams(c, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "erp-host: %s", PQresultErrorMessage(r));
        PQclear(r);
        return std::nullopt;
    }
    Rows rows;
    for (int i = 0; i < PQntuples(r); ++i) {
        Row row;
        for (int j = 0; j < PQnfields(r); ++j) {
            row.push_back(PQgetisnull(r, i, j)
                              ? Cell()
                              : Cell(QByteArray(PQgetvalue(r, i, j), PQgetlength(r, i, j))));
        }
        rows.push_back(std::move(row));
    }
    PQclear(r);
    return rows;
}

bool run(PGconn* c, const char* sql, const std::vector<QByteArray>& params) {
    return query(c, sql, params).has_value();
}

}  // namespace host
