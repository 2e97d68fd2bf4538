// The crash-report file: 20,000 breadcrumbs of a boot's size appended, and the
// bytes the files hold afterwards beside the bound; the time of one append
// beside a raw append of the same line.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include "bench/support/BenchRatio.h"
#include "bench/support/BootHarness.h"
#include "kits/crash/SimulatedCrashReportKit.h"

namespace {

const std::string& Breadcrumb() {
    static const std::string line = "Request url: http://127.0.0.1:40000/v1/user/payouts | response: [" +
                                    std::string(700, 'x') + "]";
    return line;
}

void BM_CrashLogAppend(benchmark::State& state) {
    benchsupport::ScratchFolder folder("crash-log");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder.Path() / "crash_reports.log");
        std::filesystem::remove(folder.Path() / "crash_reports.log.1");
        kits::SimulatedCrashReportKit kit(folder.Path());
        state.ResumeTiming();
        for (int i = 0; i < 20000; ++i) kit.Log(Breadcrumb());
    }
    state.counters["bytes_on_disk"] = static_cast<double>(benchsupport::CrashLogBytes(folder.Path()));
}
BENCHMARK(BM_CrashLogAppend)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same lines appended with open, write and close, no bound; and the bound itself as its byte count.
void BM_RawAppend(benchmark::State& state) {
    benchsupport::ScratchFolder folder("raw-append");
    const auto file = folder.Path() / "raw.log";
    const std::string line = "{\"kind\":\"log\",\"text\":\"" + Breadcrumb() + "\"}\n";
    for (auto _ : state) {
        std::filesystem::remove(file);
        for (int i = 0; i < 20000; ++i) {
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
            if (::write(fd, line.data(), line.size()) < 0) state.SkipWithError("cannot write");
            ::close(fd);
        }
    }
    state.counters["bytes_on_disk"] = 2.0 * 1024 * 1024;  // the bound: the newest 1 MB and one older file
}
BENCHMARK(BM_RawAppend)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunAndPrintRatios(
        argc, argv,
        {{"crash log: 20,000 appends", "BM_CrashLogAppend", "BM_RawAppend", "about the raw append"},
         {"crash log: bytes on disk vs bound", "BM_CrashLogAppend", "BM_RawAppend", "at most 1x",
          "bytes_on_disk"}});
}
