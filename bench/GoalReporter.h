#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console table as usual, keeping each run's real time (in seconds) and
// counters by name, so the program can set its figures against their goals.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  // Without colours, so every goal row starts its line.
  GoalReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      seconds_[r.benchmark_name()] =
          r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
      for (const auto& [name, counter] : r.counters)
        counters_[r.benchmark_name() + "/" + name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Real seconds per iteration of a run, or a negative number if it did not run.
  double seconds(const std::string& run) const {
    auto it = seconds_.find(run);
    return it == seconds_.end() ? -1 : it->second;
  }
  double counter(const std::string& run, const std::string& name) const {
    auto it = counters_.find(run + "/" + name);
    return it == counters_.end() ? -1 : it->second;
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, double> counters_;
};

// One row of the goal table on a line of its own, which `make bench` gathers
// from every program into its summary.
inline void printGoal(const std::string& row, const std::string& measured, const std::string& goal,
                      bool met) {
  std::printf("goal | %s | %s | %s | %s\n", row.c_str(), measured.c_str(), goal.c_str(),
              met ? "met" : "missed");
  std::fflush(stdout);
}

inline std::string figure(double value, const char* unit, int decimals = 2) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f%s%s", decimals, value, *unit ? " " : "", unit);
  return buf;
}
