// Saving the preference store beside writing the same bytes the way it does
// (write, fsync, rename, folder fsync).
#include <benchmark/benchmark.h>

#include "bench/support/BenchRatio.h"
#include "bench/support/BootHarness.h"
#include "bench/support/StoreSample.h"

namespace {

// One store is saved again and again to the same path, so every pass after the first replaces an
// existing file.
void BM_StoreSave(benchmark::State& state) {
    benchsupport::ScratchFolder folder("prefs-save");
    engine::PreferenceStore store(folder.Path() / "preferences.json");
    benchsupport::FillStore(store, static_cast<int>(state.range(0)));
    int changes = 0;
    for (auto _ : state) {
        // A new number each pass means no save repeats the contents of the one before.
        store.SetInt("changed", ++changes);
        if (!store.Save()) state.SkipWithError("the store could not be saved");
    }
}

void BM_WriteFsyncRename(benchmark::State& state) {
    benchsupport::ScratchFolder folder("prefs-write");
    const auto file = folder.Path() / "preferences.json";
    {
        // The reference takes its bytes from a real saved store of the same size, closed before
        // the file is read back.
        engine::PreferenceStore store(file);
        benchsupport::FillStore(store, static_cast<int>(state.range(0)));
        store.Save();
    }
    // Read once outside the loop, so the reference pays for writing but not for building the text.
    const std::string text = benchsupport::ReadWholeFile(file);
    for (auto _ : state) benchsupport::WriteFsyncRename(file, text);
}

// Both sides are measured in wall time, since an fsync mostly waits and uses little CPU.
BENCHMARK(BM_StoreSave)->Arg(1000)->Arg(10000)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFsyncRename)->Arg(1000)->Arg(10000)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunAndPrintRatios(
        argc, argv,
        {{"store save, 1,000 keys", "BM_StoreSave/1000", "BM_WriteFsyncRename/1000", "within 2x"},
         {"store save, 10,000 keys", "BM_StoreSave/10000", "BM_WriteFsyncRename/10000", "within 2x"}});
}
