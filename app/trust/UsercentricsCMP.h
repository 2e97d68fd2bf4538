#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/trust/IConsentPlatform.h"
#include "engine/scene/Component.h"

namespace trelvik {

// The consent platform over the simulated consent-management kit. Time-outs
// and retries run as routines of the owning component and end with it.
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
    void ShowFirstLayer(std::function<void(UserResponse)> onResponse) override;
    void ShowSecondLayer(std::function<void(UserResponse)> onResponse) override;
    void ClearUserSession() override;
    void CheckMinimumConsentRequirements(std::vector<int> requiredPurposesIds,
                                         std::function<void(bool)> onResponse) override;

private:
    struct State {
        bool shouldCollectConsent = false;
        bool isInitialized = false;
        std::optional<bool> isAbleToOptOut;
        int retryAttempts = 0;
        bool initInProgress = false;
    };

    void InitUsercentrics(std::function<void()> onSuccess, std::function<void(const std::string&)> onError,
                          std::optional<double> timeoutSeconds);

    engine::Component& _owner;
    std::string _rulesetId;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace trelvik
