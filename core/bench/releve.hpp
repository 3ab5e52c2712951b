// The benchmarks' reporter: prints as the console reporter does and keeps each benchmark's
// processor time per iteration, in seconds, for the ratios (on a shared machine the wall-clock
// time also counts the other processes).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace korvane::bench {

class Releve : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      secondes[run.run_name.function_name] = run.GetAdjustedCPUTime() / 1e3;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> secondes;
};

}  // namespace korvane::bench
