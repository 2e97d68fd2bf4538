#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kits/facetec/FaceTecKit.h"

namespace {

// Records what the component reports, and on which thread.
class RecordingCallback : public kits::FaceTecCallback {
public:
    void OnSuccess(const std::string& sessionId, int userAccounts, int maxAccounts) override {
        Add("success " + sessionId + " " + std::to_string(userAccounts) + "/" + std::to_string(maxAccounts));
    }
    void OnFailed(const std::string& sessionId, const std::string& status, const std::string& message) override {
        Add("failed " + sessionId + " " + status + " " + message);
    }
    std::string EncryptMessage(const std::string&) override { throw std::runtime_error("no envelope here"); }
    std::string DecryptMessage(const std::string& body) override { return body; }

    std::vector<std::string> Results() {
        std::lock_guard lock(mutex);
        return results;
    }
    bool OnOtherThread() {
        std::lock_guard lock(mutex);
        return otherThread;
    }

private:
    void Add(std::string line) {
        std::lock_guard lock(mutex);
        results.push_back(std::move(line));
        otherThread = std::this_thread::get_id() != main;
    }
    std::mutex mutex;
    std::vector<std::string> results;
    std::thread::id main = std::this_thread::get_id();
    bool otherThread = false;
};

kits::FaceTecStart Start() {
    return {"activity", "user-1", "token-secret", "http://127.0.0.1:1/v1/user/facetec/check", "de",
            "prod\nkey", "enc\r\nkey"};
}

TEST(FaceTecKitTest, ItReportsFromItsOwnThreadAsToldAndRecordsTheStartMasked) {
    const struct {
        const char* name;
        void (*tell)(kits::SimulatedFaceTecKit&);
        std::vector<std::string> results;
    } cases[] = {
        {"success", [](kits::SimulatedFaceTecKit& k) { k.Succeed("s-1", 1, 3); }, {"success s-1 1/3"}},
        {"failure", [](kits::SimulatedFaceTecKit& k) { k.FailWith("error", "no match"); },
         {"failed dev-session error no match"}},
        {"cancel", [](kits::SimulatedFaceTecKit& k) { k.Cancel(); }, {}},
        // The request cannot be wrapped: an error, and nothing is sent.
        {"backend", [](kits::SimulatedFaceTecKit&) {}, {"failed  error the check request could not be wrapped"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kits::SimulatedFaceTecKit kit;
        c.tell(kit);
        auto callback = std::make_shared<RecordingCallback>();
        kit.StartLivenessCheck(Start(), callback);
        kit.JoinAnswers();
        EXPECT_EQ(callback->Results(), c.results);
        if (!c.results.empty()) {
            EXPECT_TRUE(callback->OnOtherThread());
        }
        EXPECT_EQ(kit.Starts(), 1);
        const auto last = kit.LastStart();
        EXPECT_EQ(last.sessionToken, "************");
        EXPECT_EQ(last.productionKey, "****\n***");
        EXPECT_EQ(last.encryptionKey, "***\r\n***");
        EXPECT_EQ(last.uniqueId, "user-1");
        EXPECT_EQ(last.localization, "de");
    }
}

}  // namespace
