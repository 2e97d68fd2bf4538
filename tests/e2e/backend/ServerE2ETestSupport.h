#pragma once

// The backend client against the development backend over real HTTP on
// loopback. The world runs on the virtual clock; waits for answers are
// bounded by wall time, since the network answers in wall time.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlHttpClient.h"
#include "tests/app/backend/ServerTestSupport.h"
#include "tests/support/TestBackendKey.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {

// The libcurl client, keeping a copy of every request it sends.
class RecordingHttpClient final : public engine::HttpClient {
public:
    engine::RequestId Send(engine::HttpRequest request, Completion onComplete) override {
        requests.push_back(request);
        return inner.Send(std::move(request), std::move(onComplete));
    }
    void Abort(engine::RequestId id) override { inner.Abort(id); }
    bool IsPending(engine::RequestId id) const override { return inner.IsPending(id); }
    std::size_t PendingCount() const override { return inner.PendingCount(); }
    void Pump() override { inner.Pump(); }

    engine::CurlHttpClient inner;
    std::vector<engine::HttpRequest> requests;
};

class ServerE2ETest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        StartBackend();
        recorder = std::make_shared<RecordingHttpClient>();
        transport = recorder;
    }

    void TearDown() override {
        ServerTest::TearDown();
        if (backend) backend->Stop();
    }

    // The backend's clock starts with the device's.
    void StartBackend(std::chrono::seconds ahead = std::chrono::seconds(0)) {
        devbackend::DevBackendOptions options;
        options.privateKey = testsupport::TestBackendKey();
        const auto start = Start() + ahead;
        options.clock = [start] { return start; };
        backend = std::make_unique<devbackend::DevBackend>(options);
        backend->Start();
        remoteConfig["trelvik_environment_data"] = nlohmann::json{
            {"api_endpoint", backend->ApiEndpoint()},
            {"collector_endpoint", backend->CollectorEndpoint()},
            {"environment_key", "development"}}.dump();
    }

    void BuildOnBackend(const std::function<void(engine::World&)>& extra = {}) {
        BuildReady(extra);
        server->SetPingSettings({backend->PingEndpoint(), backend->PingKey()});
    }

    // Runs frames until the condition holds or the wall-clock bound passes.
    bool Answered(const std::function<bool()>& done, double wallSeconds = 15) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            world->RunFrame();
            std::this_thread::yield();
        }
        return true;
    }

    // Runs until the condition holds. While a request is on its way only the
    // transport is pumped and the virtual clock stands still, so a time-out
    // of the app's does not pass while loopback HTTP takes its wall-clock
    // milliseconds.
    bool Until(const std::function<bool()>& done, double wallSeconds = 15) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (recorder->PendingCount() > 0) {
                recorder->Pump();
                std::this_thread::yield();
            } else {
                world->RunFrame();
            }
        }
        return true;
    }

    // Until no request of the Server is on its way.
    bool AllAnswered(double wallSeconds = 15) {
        return Answered([&] { return recorder->PendingCount() == 0; }, wallSeconds);
    }

    void StatusOverHttp() {
        bool done = false;
        server->GetUserStatusRequest([&] { done = true; });
        ASSERT_TRUE(Answered([&] { return done; }));
    }

    std::string Url(const std::string& path) const { return backend->ApiEndpoint() + path; }

    // The payloads of the requests sent to a path, as the backend read them.
    std::vector<nlohmann::json> PayloadsTo(const std::string& path) const {
        std::vector<nlohmann::json> payloads;
        for (const auto& request : recorder->requests)
            if (request.url == Url(path)) payloads.push_back(Payload(request));
        return payloads;
    }

    std::unique_ptr<devbackend::DevBackend> backend;
    std::shared_ptr<RecordingHttpClient> recorder;
};

}  // namespace trelvik::testing
