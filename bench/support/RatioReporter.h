#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The console report, plus each measured benchmark's time set against its reference's at the
// end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Pair {
        const char* label;
        std::string measured;
        std::string reference;
        double goal;  // the ratio to stay within, 0 for none
    };

    // Coloured on a terminal only, so a saved report stays plain text.
    explicit RatioReporter(std::vector<Pair> pairs)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
          pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median, which comes after the single runs, is the one kept.
        for (const Run& run : runs) {
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")) {
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const {
        std::printf("\nTime against the reference on the same boards:\n");
        for (const Pair& pair : pairs_) {
            const auto measured = times_.find(pair.measured);
            const auto reference = times_.find(pair.reference);
            if (measured == times_.end() || reference == times_.end() || reference->second <= 0) {
                continue;
            }
            const double ratio = measured->second / reference->second;
            std::printf("  %-44s %6.2fx", pair.label, ratio);
            if (pair.goal > 0) {
                std::printf("  (goal %gx: %s)", pair.goal, ratio <= pair.goal ? "met" : "MISSED");
            }
            std::printf("\n");
        }
        std::fflush(stdout);
    }

  private:
    std::vector<Pair> pairs_;
    std::map<std::string, double> times_;
};
