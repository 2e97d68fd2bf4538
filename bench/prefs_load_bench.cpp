// Loading the preference store beside reading its file and parsing it as JSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/support/BenchRatio.h"
#include "bench/support/BootHarness.h"
#include "bench/support/StoreSample.h"

namespace {

// The store that wrote the file is gone on return, but the file lives only as long as the caller's
// folder, which is why the folder comes in by reference.
std::filesystem::path StoreFile(benchsupport::ScratchFolder& folder, int keys) {
    const auto file = folder.Path() / "preferences.json";
    engine::PreferenceStore store(file);
    benchsupport::FillStore(store, keys);
    store.Save();
    return file;
}

void BM_StoreLoad(benchmark::State& state) {
    benchsupport::ScratchFolder folder("prefs-load");
    // Filling and saving happen here, before the loop, so only Load is timed.
    engine::PreferenceStore store(StoreFile(folder, static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A failed load could look fast; a run marked with an error is left out of the medians.
        if (store.Load().status != engine::LoadStatus::Loaded) state.SkipWithError("the store did not load");
    }
}

void BM_ReadAndParse(benchmark::State& state) {
    benchsupport::ScratchFolder folder("prefs-read");
    const auto file = StoreFile(folder, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(benchsupport::ReadWholeFile(file)));
}

// Wall time is used because waiting for the disk would not show up as CPU time.
BENCHMARK(BM_StoreLoad)->Arg(1000)->Arg(10000)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndParse)->Arg(1000)->Arg(10000)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The names carry only function and argument, the form under which the reporter files its
    // times.
    return benchsupport::RunAndPrintRatios(
        argc, argv,
        {{"store load, 1,000 keys", "BM_StoreLoad/1000", "BM_ReadAndParse/1000", "within 1.3x"},
         {"store load, 10,000 keys", "BM_StoreLoad/10000", "BM_ReadAndParse/10000", "within 1.3x"}});
}
