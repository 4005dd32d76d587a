#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <functional>
#include <string>

namespace plat {
class Query;
class Value;
}  // namespace plat

namespace benchsupport {

// Runs `psql -c sql` on the database once per iteration, its output thrown
// away: the baseline of what the server and a plain client cost. A missing
// psql ends the benchmark with an error.
void runPsqlToDevNull(benchmark::State& state, const std::string& db, const std::string& sql);

// How a date-time value is written for psql: a quoted day that takes the
// column's type, a day cast to timestamp, or a whole timestamp.
enum class DateLiteral { QuotedDay, CastDay, CastTimestamp };

// A bound value as an SQL literal: NULL, a number, or a quoted text.
QString sqlLiteral(const plat::Value& v, DateLiteral dates = DateLiteral::QuotedDay);

// A statement's server text with each named parameter written in as a
// literal, so that psql runs what the screen ran.
QString withLiterals(const QString& sql, const std::function<plat::Value(const QString&)>& valueOf,
                     DateLiteral dates = DateLiteral::QuotedDay);
QString withLiterals(plat::Query& q, DateLiteral dates = DateLiteral::QuotedDay);

}  // namespace benchsupport
