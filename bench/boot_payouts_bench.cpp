// A relaunch whose user has 10,000 payouts (the backend's list answer and the
// app's cached list), beside one with 100; and what the crash-report files
// hold after each.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/support/BenchRatio.h"
#include "bench/support/BootHarness.h"

namespace {

// A folder per payout count: one launch, the payouts given, one relaunch that caches them.
const std::filesystem::path& FolderWith(int payouts) {
    static std::map<int, std::unique_ptr<benchsupport::ScratchFolder>> folders;
    auto& folder = folders[payouts];
    if (!folder) {
        folder = std::make_unique<benchsupport::ScratchFolder>("payouts-" + std::to_string(payouts));
        benchsupport::BootToHome({folder->Path()});
        benchsupport::SeedPayouts(folder->Path(), payouts);
        benchsupport::BootToHome({folder->Path()});
    }
    return folder->Path();
}

void BM_BootWithPayouts(benchmark::State& state) {
    const auto& folder = FolderWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!benchsupport::BootToHome({folder}).reachedHome)
            state.SkipWithError("the start-up did not reach the home screen");
    }
    state.counters["crash_log_bytes"] = static_cast<double>(benchsupport::CrashLogBytes(folder));
}
BENCHMARK(BM_BootWithPayouts)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(1)
    ->Repetitions(7)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunAndPrintRatios(
        argc, argv,
        {{"boot with 10,000 cached payouts", "BM_BootWithPayouts/10000", "BM_BootWithPayouts/100", "within 3x"},
         {"crash_reports.log*, 10,000 payouts", "BM_BootWithPayouts/10000", "BM_BootWithPayouts/100",
          "bounded (newest 1 MB + one older file)", "crash_log_bytes"}});
}
