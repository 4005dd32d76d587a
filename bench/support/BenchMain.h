#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace benchsupport {

// A goal: the measured benchmark's time per iteration divided by the
// baseline's, measured in the same run, must stay at or below `limit`.
struct Goal {
    std::string measured;
    std::string baseline;
    double limit;
    std::string what;
};

// Runs the registered benchmarks, then prints one line per goal:
// "RATIO <what>: <ratio> (goal <= <limit>) OK|OVER". Returns 0 when every
// goal is met.
int runWithGoals(int argc, char** argv, const std::vector<Goal>& goals);

}  // namespace benchsupport
