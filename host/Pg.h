// The host's few words with the database, over libpq: statements with
// positional parameters, results as text.
#pragma once

#include <libpq-fe.h>

#include <QByteArray>
#include <optional>
#include <vector>

namespace host {

// A cell as text; no value for Null.
using Cell = std::optional<QByteArray>;
using Row = std::vector<Cell>;
using Rows = std::vector<Row>;

// Runs one statement; failures are printed to stderr and answer no rows.
std::optional<Rows> query(PGconn* c, const char* sql, const std::vector<QByteArray>& params = {});
// The same for statements whose rows do not matter.
bool run(PGconn* c, const char* sql, const std::vector<QByteArray>& params = {});

}  // namespace host
