#include "support/BenchMain.h"

#include <cstdio>
#include <map>

namespace benchsupport {

namespace {

// Keeps the real time per iteration of every run while the console shows them.
class Collector : public benchmark::ConsoleReporter {
  public:
    Collector() : ConsoleReporter(OO_Tabular) {}  // no colours: scripts read the lines
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                seconds[r.run_name.function_name] = r.real_accumulated_time / double(r.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int runWithGoals(int argc, char** argv, const std::vector<Goal>& goals) {
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    int failures = 0;
    for (const Goal& g : goals) {
        auto m = collector.seconds.find(g.measured);
        auto b = collector.seconds.find(g.baseline);
        if (m == collector.seconds.end() || b == collector.seconds.end() || b->second <= 0) {
            std::printf("RATIO %s: not measured\n", g.what.c_str());
            continue;
        }
        const double ratio = m->second / b->second;
        const bool ok = ratio <= g.limit;
        failures += ok ? 0 : 1;
        std::printf("RATIO %s: %.2f (%.3f ms vs %.3f ms; goal <= %.2f) %s\n", g.what.c_str(), ratio,
                    m->second * 1e3, b->second * 1e3, g.limit, ok ? "OK" : "OVER");
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace benchsupport
