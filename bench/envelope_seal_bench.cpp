// Sealing a request payload (ServerEncryption::GetEncryptedPayload, with the
// crash-report breadcrumb the app always writes) beside raw AES-256-GCM of the
// same bytes, alone and with one JSON dump of the payload.
#include <benchmark/benchmark.h>

#include <openssl/rand.h>

#include <optional>

#include "app/backend/EnvelopeLog.h"
#include "app/backend/ServerEncryption.h"
#include "app/backend/ServerEncryptionSettings.h"
#include "app/backend/encryption/EnvelopeCipher.h"
#include "bench/support/BenchRatio.h"
#include "bench/support/RawCrypto.h"

namespace {

void UseADevelopmentKey() {
    static const bool once = [] {
        trelvik::ServerEncryptionSettings::SetBackendPublicKeyPem(
            trelvik::BackendPrivateKey::Generate(2048).PublicKeyPem());
        // The breadcrumb is built as the app builds it, then dropped.
        trelvik::EnvelopeLog::SetCrashReportSink(
            [](const trelvik::EnvelopeLog::Message& message) { benchmark::DoNotOptimize(message()); });
        return true;
    }();
    (void)once;
}

trelvik::PayloadStamp Stamp() {
    return {"2026-01-02T03:04:05.1234567Z", "6f1c1b0e-2f0b-4f7e-9d4a-0c8b5e1d2a3f",
            "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "5f0c2a8e-3b1d-4c7a-9e2f-8a6b4d1c0e93"};
}

void BM_GetEncryptedPayload(benchmark::State& state) {
    UseADevelopmentKey();
    // Held as the backend client holds it: a json would be copied into a
    // temporary optional on every call, which the app never does.
    const std::optional<nlohmann::json> payload = benchsupport::PayloadOfSize(static_cast<std::size_t>(state.range(0)));
    const auto stamp = Stamp();
    for (auto _ : state)
        benchmark::DoNotOptimize(trelvik::ServerEncryption::GetEncryptedPayload("/user/check_status", payload, stamp));
}

void BM_RawAesGcm(benchmark::State& state) {
    const std::string text = benchsupport::PayloadOfSize(static_cast<std::size_t>(state.range(0))).dump();
    benchsupport::RawKey key{};
    RAND_bytes(key.data(), static_cast<int>(key.size()));
    for (auto _ : state) benchmark::DoNotOptimize(benchsupport::RawGcmSeal(text, key));
}

void BM_DumpAndRawAesGcm(benchmark::State& state) {
    const auto payload = benchsupport::PayloadOfSize(static_cast<std::size_t>(state.range(0)));
    benchsupport::RawKey key{};
    RAND_bytes(key.data(), static_cast<int>(key.size()));
    for (auto _ : state) benchmark::DoNotOptimize(benchsupport::RawGcmSeal(payload.dump(), key));
}

BENCHMARK(BM_GetEncryptedPayload)->Arg(256)->Arg(4096)->Arg(65536)->Repetitions(5);
BENCHMARK(BM_RawAesGcm)->Arg(256)->Arg(4096)->Arg(65536)->Repetitions(5);
BENCHMARK(BM_DumpAndRawAesGcm)->Arg(256)->Arg(4096)->Arg(65536)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    std::vector<benchsupport::Ratio> ratios;
    for (const char* size : {"256", "4096", "65536"}) {
        const std::string bytes = size;
        ratios.push_back({"seal " + bytes + " B vs raw AES-GCM", "BM_GetEncryptedPayload/" + bytes,
                          "BM_RawAesGcm/" + bytes, "(the table's ratio)"});
        ratios.push_back({"seal " + bytes + " B vs dump + raw AES-GCM", "BM_GetEncryptedPayload/" + bytes,
                          "BM_DumpAndRawAesGcm/" + bytes, "within 3x"});
    }
    return benchsupport::RunAndPrintRatios(argc, argv, ratios);
}
