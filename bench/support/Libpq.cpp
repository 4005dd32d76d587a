#include "support/Libpq.h"

#include <QElapsedTimer>

namespace benchsupport {

double libpqMs(PGconn* conn, const QStringList& statements, benchmark::State& state) {
    QElapsedTimer t;
    t.start();
    long long bytes = 0;
    for (const QString& s : statements) {
        const QByteArray text = s.toUtf8();
        PGresult* r =
            PQexecParams(conn, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            state.SkipWithError(PQresultErrorMessage(r));
            PQclear(r);
            return 0;
        }
        const int rows = PQntuples(r), columns = PQnfields(r);
        for (int row = 0; row < rows; ++row) {
            for (int c = 0; c < columns; ++c) {
                const char* v = PQgetvalue(r, row, c);
                bytes += PQgetlength(r, row, c) + (v ? v[0] : 0);
            }
        }
        PQclear(r);
    }
    benchmark::DoNotOptimize(bytes);
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace benchsupport
