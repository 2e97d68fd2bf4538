// The first launch (a fresh data folder: the backend makes its key pair, the
// app its store) beside a relaunch.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/BenchRatio.h"
#include "bench/support/BootHarness.h"

namespace {

void BM_FirstLaunch(benchmark::State& state) {
    for (auto _ : state) {
        // Making the scratch folder is kept off the clock, so the sample covers the launch alone.
        state.PauseTiming();
        auto folder = std::make_unique<benchsupport::ScratchFolder>("first-launch");
        state.ResumeTiming();
        if (!benchsupport::BootToHome({folder->Path()}).reachedHome)
            state.SkipWithError("the start-up did not reach the home screen");
        // Holding the folder by pointer lets it be destroyed here, while the clock is stopped.
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
}
// With one iteration per repetition, each of the 15 samples is a single launch. Real time also
// counts waiting and work on other threads.
BENCHMARK(BM_FirstLaunch)->Iterations(1)->Repetitions(15)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Relaunch(benchmark::State& state) {
    static benchsupport::ScratchFolder folder("relaunch");
    // Runs once, before the timed loop, and fills the folder that all repetitions then share.
    static const bool firstLaunch = benchsupport::BootToHome({folder.Path()}).reachedHome;
    for (auto _ : state) {
        if (!firstLaunch || !benchsupport::BootToHome({folder.Path()}).reachedHome)
            state.SkipWithError("the start-up did not reach the home screen");
    }
}
BENCHMARK(BM_Relaunch)->Iterations(1)->Repetitions(15)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunAndPrintRatios(
        argc, argv, {{"first launch (fresh data folder)", "BM_FirstLaunch", "BM_Relaunch", "within 2x"}});
}
