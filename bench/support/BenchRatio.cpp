/*
 * Runs the registered benchmarks through a console reporter that also keeps their times and
 * counters, then prints a table of ratios from what it kept. The reporter files each run under its
 * function name and arguments, and the table looks figures up by that same text. A lookup that
 * finds nothing gives -1, which the table shows as a dash, so a filtered run still prints every
 * row.
 */
#include "bench/support/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace benchsupport {

namespace {

// Seconds per iteration of every run of each benchmark, by name.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // Aggregate rows such as mean and stddev would distort the median, and zero iterations
            // would divide by zero.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            // Built from the parts because the full name also carries suffixes such as repeats and
            // real_time, which the callers' names leave out.
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            seconds[name].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
            // A later repetition overwrites the earlier value, so counters keep the last run and
            // not a median.
            for (const auto& [counter, value] : run.counters) counters[name + "#" + counter] = value.value;
        }
        // The base class still prints the usual console output.
        ConsoleReporter::ReportRuns(runs);
    }

    // The median, or a negative number when the benchmark did not run.
    double Median(const std::string& name) const {
        auto it = seconds.find(name);
        if (it == seconds.end() || it->second.empty()) return -1;
        // Sorts a copy, which leaves the recorded order alone and lets the method be const.
        auto values = it->second;
        std::sort(values.begin(), values.end());
        // Five repetitions give index 2, the third smallest; four would average indexes 1 and 2.
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    double Counter(const std::string& name, const std::string& counter) const {
        auto it = counters.find(name + "#" + counter);
        return it == counters.end() ? -1 : it->second;
    }

    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, double> counters;
};

// Units are binary: 1536 bytes print as 1.5 KB, and MB starts at 1,048,576.
std::string Bytes(double bytes) {
    char text[32];
    if (bytes >= 1024.0 * 1024.0)
        std::snprintf(text, sizeof text, "%.2f MB", bytes / (1024.0 * 1024.0));
    else
        std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024.0);
    return text;
}

std::string Duration(double seconds) {
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    return text;
}

}  // namespace

int RunAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    // Initialize takes the library's own flags out of argv, so whatever is left is unknown and
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-44s %14s %14s %9s  %s\n", "figure", "measured", "reference", "ratio", "target");
    for (const auto& ratio : ratios) {
        const bool bytes = !ratio.counter.empty();
        const double measured =
            bytes ? reporter.Counter(ratio.measured, ratio.counter) : reporter.Median(ratio.measured);
        const double reference =
            bytes ? reporter.Counter(ratio.reference, ratio.counter) : reporter.Median(ratio.reference);
        const auto show = [bytes](double value) { return value < 0 ? std::string("-") : bytes ? Bytes(value) : Duration(value); };
        // A missing figure or a zero reference gets a dash for its ratio, which also keeps the
        // division below from dividing by zero.
        if (measured < 0 || reference <= 0) {
            std::printf("%-44s %14s %14s %9s  %s\n", ratio.what.c_str(), show(measured).c_str(),
                        show(reference).c_str(), "-", ratio.target.c_str());
            continue;
        }
        std::printf("%-44s %14s %14s %8.2fx  %s\n", ratio.what.c_str(), show(measured).c_str(),
                    show(reference).c_str(), measured / reference, ratio.target.c_str());
    }
    return 0;
}

}  // namespace benchsupport
