// Opening a sealed answer (EnvelopeCipher::OpenAnswer: Base64, then
// AES-256-GCM) beside raw AES-256-GCM of the same bytes, alone and with one
// JSON parse of the plain answer.
#include <benchmark/benchmark.h>

#include <cstring>

#include "app/backend/encryption/EnvelopeCipher.h"
#include "bench/support/BenchRatio.h"
#include "bench/support/RawCrypto.h"

namespace {

// The same plain text sealed twice under the same key bytes, once as an envelope and once raw, so
// the benchmarks compare like with like.
struct Sample {
    std::string plain;
    std::string sealedAnswer;  // as the backend sends it in "data"
    std::string rawSealed;     // nonce | ciphertext | tag
    trelvik::SessionKey key = trelvik::SessionKey::Generate();
    benchsupport::RawKey rawKey{};

    explicit Sample(std::size_t bytes) : plain(benchsupport::PayloadOfSize(bytes).dump()) {
        sealedAnswer = trelvik::EnvelopeCipher::SealAnswer(plain, key);
        // Fills the whole raw key, so the session key must hold at least that many bytes. It is
        // already generated, as members are initialised before this body runs.
        std::memcpy(rawKey.data(), key.Bytes().data(), rawKey.size());
        rawSealed = benchsupport::RawGcmSeal(plain, rawKey);
    }
};

void BM_OpenAnswer(benchmark::State& state) {
    // The sample is generated and sealed before the loop, so only the opening is timed.
    const Sample sample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(trelvik::EnvelopeCipher::OpenAnswer(sample.sealedAnswer, sample.key));
}

void BM_RawAesGcmOpen(benchmark::State& state) {
    const Sample sample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(benchsupport::RawGcmOpen(sample.rawSealed, sample.rawKey));
}

void BM_RawAesGcmOpenAndParse(benchmark::State& state) {
    const Sample sample(static_cast<std::size_t>(state.range(0)));
    // Parsing stays inside the timed expression, which makes this baseline the raw opening plus
    // one JSON parse.
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(benchsupport::RawGcmOpen(sample.rawSealed, sample.rawKey)));
}

BENCHMARK(BM_OpenAnswer)->Arg(256)->Arg(4096)->Arg(65536)->Repetitions(5);
BENCHMARK(BM_RawAesGcmOpen)->Arg(256)->Arg(4096)->Arg(65536)->Repetitions(5);
BENCHMARK(BM_RawAesGcmOpenAndParse)->Arg(256)->Arg(4096)->Arg(65536)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    std::vector<benchsupport::Ratio> ratios;
    // These sizes must match the Arg values registered above, because the library appends the
    // argument to the benchmark's name: 4096 gives "BM_OpenAnswer/4096". Each size adds two
    // ratios, six in all.
    for (const char* size : {"256", "4096", "65536"}) {
        const std::string bytes = size;
        ratios.push_back({"open " + bytes + " B vs raw AES-GCM", "BM_OpenAnswer/" + bytes,
                          "BM_RawAesGcmOpen/" + bytes, "(the table's ratio)"});
        ratios.push_back({"open " + bytes + " B vs raw AES-GCM + parse", "BM_OpenAnswer/" + bytes,
                          "BM_RawAesGcmOpenAndParse/" + bytes, "within 3x"});
    }
    return benchsupport::RunAndPrintRatios(argc, argv, ratios);
}
