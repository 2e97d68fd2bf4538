// The development backend opening the app's requests: a later request of a
// run (its wrapped session key seen before) beside the first one (which pays
// the RSA-OAEP unwrap).
#include <benchmark/benchmark.h>

#include "app/backend/encryption/BackendEnvelope.h"
#include "app/backend/encryption/EnvelopeCipher.h"
#include "bench/support/BenchRatio.h"
#include "bench/support/RawCrypto.h"

namespace {

// One key pair and one sealed request, shared by both benchmarks so that they open identical
// bytes.
struct Run {
    trelvik::BackendPrivateKey privateKey = trelvik::BackendPrivateKey::Generate(3072);
    std::string body;

    // The private key is ready here because member initialisers run before the constructor body,
    // so its public half can wrap the session key.
    Run() {
        const auto key = trelvik::SessionKey::Generate();
        const auto wrapped = trelvik::EnvelopeCipher::WrapSessionKey(key, privateKey.PublicKeyPem());
        const std::string payload = benchsupport::PayloadOfSize(1024).dump();
        body = nlohmann::json{{"data", trelvik::EnvelopeCipher::SealRequest(payload, key, wrapped)}}.dump();
    }
};

const Run& TheRun() {
    // Built on first use and kept for the process, so the 3072-bit key is generated once, not per
    // repetition.
    static const Run run;
    return run;
}

void BM_OpenLaterRequest(benchmark::State& state) {
    const trelvik::BackendEnvelope envelope(TheRun().privateKey);
    // This untimed opening pays for the unwrap; the loop then reuses the same envelope, which has
    // already seen the wrapped key.
    envelope.OpenRequest(TheRun().body);
    for (auto _ : state) benchmark::DoNotOptimize(envelope.OpenRequest(TheRun().body));
}
BENCHMARK(BM_OpenLaterRequest)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_OpenFirstRequest(benchmark::State& state) {
    for (auto _ : state) {
        // A new envelope on each pass has seen no session key, so each opening includes the
        // unwrap. Building the envelope is timed too.
        const trelvik::BackendEnvelope envelope(TheRun().privateKey);
        benchmark::DoNotOptimize(envelope.OpenRequest(TheRun().body));
    }
}
BENCHMARK(BM_OpenFirstRequest)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunAndPrintRatios(
        argc, argv,
        {{"backend: opening a later request of a run", "BM_OpenLaterRequest", "BM_OpenFirstRequest",
          "only the first pays the unwrap"}});
}
