// The answer path of the status request: the sealed body as it arrives, to
// the StatusData record, with the breadcrumbs the app writes; beside one
// nlohmann::json::parse of the plain body.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "app/backend/EnvelopeLog.h"
#include "app/backend/Server.h"
#include "app/backend/ServerEncryption.h"
#include "app/backend/encryption/BackendEnvelope.h"
#include "app/backend/encryption/EncryptionComponent.h"
#include "app/records/backend/RecordJson.h"
#include "app/records/backend/StatusData.h"
#include "bench/support/BenchRatio.h"
#include "bench/support/DroppingCrashReports.h"
#include "kits/KitRegistry.h"

namespace {

constexpr const char* kUrl = "http://127.0.0.1:1/v1/user/check_status";

std::string StatusAnswerText() {
    std::ifstream file(std::string(TRELVIK_SOURCE_DIR) + "/tests/data/backend/status_full.json");
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str()).dump();
}

void BM_StatusAnswerPath(benchmark::State& state) {
    kits::Registry::CrashReports.Install(std::make_shared<benchsupport::DroppingCrashReports>());
    trelvik::EnvelopeLog::SetCrashReportSink(
        [](const trelvik::EnvelopeLog::Message& message) { kits::Registry::CrashReports()->Log(message()); });
    const auto key = trelvik::EncryptionComponent::FindOrGenerateKey("Trelvik");
    const std::string body = trelvik::BackendEnvelope::SealAnswerText(StatusAnswerText(), key->Key());
    for (auto _ : state) {
        // As the status request's completion reads it: opened and parsed once, the
        // breadcrumb and the record from that parse.
        const auto answer = trelvik::ServerEncryption::OpenResponse(kUrl, body, trelvik::AnswerSealing::Required);
        trelvik::Server::LogNetworkBreadcrumb(kUrl, 200, "application/json", answer, "StatusData");
        trelvik::StatusData record{};
        trelvik::record_json::ReadValue(*answer.value, record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_StatusAnswerPath)->Repetitions(5);

void BM_PlainParse(benchmark::State& state) {
    const std::string text = StatusAnswerText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_PlainParse)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunAndPrintRatios(
        argc, argv, {{"status answer: sealed body to record", "BM_StatusAnswerPath", "BM_PlainParse", "within 1.5x"}});
}
