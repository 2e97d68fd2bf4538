#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/trust/IConsentPlatform.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/Component.h"

namespace trelvik {

// The consent platform over the simulated consent-management kit. Time-outs
// and retries run as routines of the owning component and end with it. The
// kit's callbacks are taken on the thread that made the platform (the main
// thread); one that comes from another thread is handed over through the
// Dispatcher.
//
// Every initialisation attempt has a token of its own and finishes once: by
// the kit's answer or by its time-out, which the finish cancels. A kit answer
// that comes after its attempt finished still records the kit's state, and
// finishes the attempt in progress, if any, as a success.
class UsercentricsCMP : public IConsentPlatform {
public:
    static constexpr double kBlockingTimeoutSeconds = 10.0;
    static constexpr double kRetryDelaySeconds = 10.0;
    static constexpr int kMaximumRetryAttempts = 4;

    UsercentricsCMP(engine::Component& owner, std::string rulesetId);

    bool ShouldCollectConsent() const override { return _state->shouldCollectConsent; }
    bool IsInitialized() const override { return _state->isInitialized; }
    std::optional<bool> IsAbleToOptOut() const override { return _state->isAbleToOptOut; }
    engine::Routine InitializeBlocking() override;
    void InitializeNonBlocking(std::function<void()> onSuccess) override;
    void ShowFirstLayer(std::function<void(UserResponse)> onResponse, std::function<void()> onClosed) override;
    void ShowSecondLayer(std::function<void(UserResponse)> onResponse, std::function<void()> onClosed) override;
    void ClearUserSession() override;
    void CheckMinimumConsentRequirements(std::vector<int> requiredPurposesIds,
                                         std::function<void(bool)> onResponse) override;

private:
    using SuccessCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string&)>;

    struct State {
        bool shouldCollectConsent = false;
        bool isInitialized = false;
        std::optional<bool> isAbleToOptOut;
        int retryAttempts = 0;
        // The attempt in progress: its token (0: none), callbacks and time-out.
        std::uint64_t attempt = 0;
        std::uint64_t lastToken = 0;
        SuccessCallback onSuccess;
        ErrorCallback onError;
        std::optional<engine::RoutineHandle> timeout;
        engine::Scheduler* scheduler = nullptr;
    };

    void InitUsercentrics(SuccessCallback onSuccess, ErrorCallback onError, std::optional<double> timeoutSeconds);
    // Ends the attempt of the token when it is the one in progress: clears
    // the in-progress mark, cancels its time-out and calls its callback.
    static void Finish(const std::shared_ptr<State>& state, std::uint64_t token, bool success,
                       const std::string& error);

    engine::Component& _owner;
    std::string _rulesetId;
    std::thread::id _mainThread = std::this_thread::get_id();
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace trelvik
