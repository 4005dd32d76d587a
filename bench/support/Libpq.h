#pragma once

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QStringList>

namespace benchsupport {

// Runs each statement in-process through libpq (PQexecParams, text results)
// and reads every value of every row: what the server and a client that
// only reads the rows cost, without a process start or text output to
// flatter or burden either side. Returns the milliseconds taken; a failed
// statement ends the benchmark with its message.
double libpqMs(PGconn* conn, const QStringList& statements, benchmark::State& state);

}  // namespace benchsupport
