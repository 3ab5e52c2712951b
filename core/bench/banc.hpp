// What the benchmark programs share: reading an input file, the JSON reference measurement and
// the reporter that keeps processor times for the ratios.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace korvane::bench {

// The whole file, or none when it cannot be opened.
inline std::optional<std::string> lireFichier(const char* chemin) {
  std::ifstream flux(chemin);
  if (!flux) {
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(flux), {});
}

// The door's own JSON work on a call: parsing its input and writing an answer of the same size.
inline void lectureEcritureJson(benchmark::State& etat, const std::string& entree,
                                const std::string& reponse) {
  const auto lue = nlohmann::json::parse(reponse);
  for (auto _ : etat) {
    auto lu = nlohmann::json::parse(entree);
    benchmark::DoNotOptimize(lu);
    benchmark::DoNotOptimize(lue.dump());
  }
}

// Prints as the console reporter does and keeps each benchmark's processor time per iteration,
// in seconds (on a shared machine the wall-clock time also counts the other processes): the last
// run's, and every repetition's (aggregates left out).

class Releve : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) {
        continue;
      }
      const double temps = run.GetAdjustedCPUTime() / 1e3;
      secondes[run.run_name.function_name] = temps;
      repetitions[run.run_name.function_name].push_back(temps);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> secondes;
  std::map<std::string, std::vector<double>> repetitions;
};

// The median of the repetitions' times (the upper one for an even count).
inline double mediane(std::vector<double> temps) {
  std::sort(temps.begin(), temps.end());
  return temps[temps.size() / 2];
}

}  // namespace korvane::bench
