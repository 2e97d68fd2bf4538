/*
 * Passes each reward from the ad button to the claim, together with an animation source and the
 * button's placement. Awake resolves the references, and the subscription lasts from OnEnable to
 * OnDisable.
 */
#include "app/earning/tasks/TaskAdRewardHandler.h"

#include <string>

#include "app/ads/AdRewardHandler.h"
#include "app/ads/RewardedAdButton.h"
#include "app/balance/BackendAnimationSources.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/earning/tasks/TaskView.h"

namespace trelvik {

void TaskAdRewardHandler::Awake() {
    ComplexComponent::Awake();
    // Has to be resolved before OnEnable, which subscribes only when there is a button. A
    // reference set by the designer is kept.
    if (!_rewardedAdButton) _rewardedAdButton = engine::RefTo(Object().GetComponent<RewardedAdButton>());
    if (!_taskView) _taskView = engine::RefTo(Object().GetComponentInParent<TaskView>());
}

void TaskAdRewardHandler::OnEnable() {
    ComplexComponent::OnEnable();
    if (auto* button = _rewardedAdButton.Get())
        _rewardReceived = button->OnRewardReceived.SubscribeScoped([this](int amount) { HandleRewardReceived(amount); });
}

void TaskAdRewardHandler::OnDisable() {
    _rewardReceived.Reset();
    ComplexComponent::OnDisable();
}

void TaskAdRewardHandler::HandleRewardReceived(int amount) {
    IAnimationController* source = _taskView.Get();
    if (!source) {
        TrelvikLogger::Log([] { return std::string("[TaskAdRewardHandler] No task view, the coins fly from the default source"); },
                           LogSeverity::Warning);
        source = DefaultBackendAnimationController::Instance();
    }
    auto* button = _rewardedAdButton.Get();
    // Without a button the placement is empty and the claim still goes ahead.
    AdRewardHandler::ClaimAdReward(amount, source, button ? button->Placement : std::string());
}

}  // namespace trelvik
