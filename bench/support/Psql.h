#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace benchsupport {

// Runs `psql -c sql` on the database once per iteration, its output thrown
// away: the baseline of what the server and a plain client cost. A missing
// psql ends the benchmark with an error.
void runPsqlToDevNull(benchmark::State& state, const std::string& db, const std::string& sql);

}  // namespace benchsupport
