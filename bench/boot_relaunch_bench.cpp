// A relaunch to the home screen against the in-process development backend,
// beside a program that only links libcurl and OpenSSL.
#include <benchmark/benchmark.h>

#include "bench/support/BenchRatio.h"
#include "bench/support/BootHarness.h"

namespace {

void BM_HelloProgram(benchmark::State& state) {
    // Runs the small program anew on each pass, so the baseline carries the cost of starting a
    // process.
    for (auto _ : state) benchsupport::RunProgramBeside("bench_hello");
}
BENCHMARK(BM_HelloProgram)->Iterations(1)->Repetitions(15)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RelaunchBoot(benchmark::State& state) {
    static benchsupport::ScratchFolder folder("relaunch");
    // Function statics outlive a repetition: one untimed launch prepares the folder, and later
    // repetitions boot from the same data.
    static const bool firstLaunch = benchsupport::BootToHome({folder.Path()}).reachedHome;
    for (auto _ : state) {
        const auto outcome = benchsupport::BootToHome({folder.Path()});
        // A failed first launch also marks the run as an error, since the boots after it would not
        // be relaunches of a prepared folder.
        if (!firstLaunch || !outcome.reachedHome) state.SkipWithError("the start-up did not reach the home screen");
    }
}
BENCHMARK(BM_RelaunchBoot)->Iterations(1)->Repetitions(15)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunAndPrintRatios(
        argc, argv, {{"relaunch boot to home", "BM_RelaunchBoot", "BM_HelloProgram", "within 6x"}});
}
