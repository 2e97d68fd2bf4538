/*
 * Stands in for the face-verification component so that tests decide its outcome. Handlers
 * register under an id, and a start is recorded and then, depending on the mode, answered through
 * the same Succeed and Fail that a test can call itself. The lock covers registration and the
 * copying of handlers, but never the calls to them.
 */
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/cashout/IFaceTecProvider.h"

namespace trelvik::testing {

// A face-verification component that answers each start at once, on the
// caller's thread (as a component may before its start call returns), or
// holds it for the test to answer.
class ScriptedFaceTecProvider : public IFaceTecProvider {
public:
    // With Hold a start is only recorded, and nothing is reported until the test calls Succeed or
    // Fail.
    enum class Mode { Pass, Fail, Hold };
    struct Start {
        std::string uniqueId, sessionToken, checkUrl, localization, productionKey, encryptionKey;
    };

    Mode mode = Mode::Pass;
    int userAccounts = 0;
    int maxAccounts = 2;
    std::string failStatus = "error";
    std::vector<Start> starts;

    // Ids begin at 1 and come from one counter shared with the failure handlers, so no id is used
    // in both maps.
    int AddVerificationSuccess(SuccessHandler handler) override {
        std::lock_guard lock(_mutex);
        _success[++_next] = std::move(handler);
        return _next;
    }
    void RemoveVerificationSuccess(int id) override {
        std::lock_guard lock(_mutex);
        _success.erase(id);
    }
    int AddVerificationFailed(FailureHandler handler) override {
        std::lock_guard lock(_mutex);
        _failed[++_next] = std::move(handler);
        return _next;
    }
    void RemoveVerificationFailed(int id) override {
        std::lock_guard lock(_mutex);
        _failed.erase(id);
    }
    void StartLivenessCheck(const std::string& uniqueId, const std::string& sessionToken, const std::string& checkUrl,
                            const std::string& localization, const std::string& productionKey,
                            const std::string& encryptionKey) override {
        // Recorded before any answer, so a handler that runs within this call already finds its
        // start in the list.
        starts.push_back({uniqueId, sessionToken, checkUrl, localization, productionKey, encryptionKey});
        if (mode == Mode::Pass) Succeed("session-1", userAccounts, maxAccounts);
        if (mode == Mode::Fail) Fail("session-1", failStatus, "the check did not pass");
    }

    // The component's results, from any thread.
    void Succeed(const std::string& sessionId, int accounts, int max) {
        // Handlers are copied under the lock and called after it is released. A handler may add or
        // remove handlers, which takes the same non-recursive mutex and would deadlock if it were
        // still held. One removed during a round is still called in that round, because the copy
        // keeps it.
        std::map<int, SuccessHandler> handlers;
        {
            std::lock_guard lock(_mutex);
            handlers = _success;
        }
        for (auto& [id, handler] : handlers) handler(sessionId, accounts, max);
    }
    void Fail(const std::string& sessionId, const std::string& status, const std::string& message) {
        std::map<int, FailureHandler> handlers;
        {
            std::lock_guard lock(_mutex);
            handlers = _failed;
        }
        for (auto& [id, handler] : handlers) handler(sessionId, status, message);
    }

private:
    std::mutex _mutex;
    int _next = 0;
    std::map<int, SuccessHandler> _success;
    std::map<int, FailureHandler> _failed;
};

}  // namespace trelvik::testing
