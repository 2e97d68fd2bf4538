#pragma once

// A development backend beside the runner's data folder, on the system clock,
// as `trelvik-devbackend` started in that folder would be: the runner finds
// its key there, and the test drives it through its control routes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {

class OwnBackendRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        devbackend::DevBackendOptions options;
        options.dataDir = folder.Path() / "trelvik-devbackend-data";
        backend = std::make_unique<devbackend::DevBackend>(options);
        backend->Start();
    }
    void TearDown() override { backend->Stop(); }

    // `trelvik --backend URL ARGUMENTS` in the test's folder.
    RunResult Run(const std::string& arguments) {
        return RunRunner(folder.Path(), "--backend " + backend->BaseUrl() + " " + arguments);
    }

    // What `curl -X POST URL/PATH -d BODY` does; its answer, which must be 200.
    nlohmann::json Control(const std::string& path, const nlohmann::json& body) {
        httplib::Client control("127.0.0.1", backend->Port());
        const auto answer = control.Post(path, body.dump(), "application/json");
        EXPECT_TRUE(answer);
        if (!answer) return {};
        EXPECT_EQ(answer->status, 200) << answer->body;
        return nlohmann::json::parse(answer->body, nullptr, false);
    }

    // `GET /__dev/state`.
    nlohmann::json State() {
        httplib::Client control("127.0.0.1", backend->Port());
        const auto answer = control.Get("/__dev/state");
        return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
    }

    // The one user the backend knows.
    std::string User() const { return backend->UserIds().at(0); }

    TemporaryFolder folder;
    std::unique_ptr<devbackend::DevBackend> backend;
};

}  // namespace trelvik::testing
