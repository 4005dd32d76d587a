#pragma once

#include <benchmark/benchmark.h>

#include <QList>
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
// The same for statements a measured benchmark learnt; empty (that benchmark
// did not run), it skips with `unknown`.
void runPsqlToDevNull(benchmark::State& state, const std::string& db, const QString& sql,
                      const char* unknown);

// psql's own timings (\timing), in milliseconds, of the statements of
// `script` run from a file by the demo user on the database, their rows sent
// to /dev/null; `prologue` runs first, untimed, and psql stops at the first
// error. Empty, with `error` said, when psql failed.
QList<double> psqlTimings(const std::string& database, const QString& script, QString& error,
                          const QString& prologue = {});

// One psql run of `statement` per iteration, the iteration's time being
// psql's own timing of it. An empty statement (the benchmark that runs it
// first did not run) skips with `unknown`.
void psqlTimedIterations(benchmark::State& state, const std::string& database,
                         const QString& statement,
                         const char* unknown = "the statement is not known yet");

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

// The end of a screen benchmark whose baseline is psql on the same statement:
// counts `rows` and returns what `q` ran, its values written in. Rows outside
// [least, most], or not all of `q`'s, fail the run with `failure` and return
// no statement.
QString statementOfRows(benchmark::State& state, plat::Query& q, int rows, int least, int most,
                        const char* failure);

}  // namespace benchsupport
