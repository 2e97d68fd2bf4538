/*
 * Connects a rewarded ad button to the coin claim: the button's reward event reaches
 * HandleRewardReceived, which passes this popup on as the source, and GetSourcePosition supplies
 * the point to start from.
 */
#include "app/balance/CoinRewardPopupController.h"

#include "app/ads/AdRewardHandler.h"
#include "app/core/utils/RectTransformExtensions.h"

namespace trelvik {

void CoinRewardPopupController::Awake() {
    ComplexComponent::Awake();
    if (RewardedAdButton* button = _rewardedAdButton.Get())
        _rewardReceived = button->OnRewardReceived.SubscribeScoped([this](int amount) { HandleRewardReceived(amount); });
}

void CoinRewardPopupController::OnDestroy() {
    // Drops the handler, which captures this, before the base class tears down.
    _rewardReceived.Reset();
    ComplexComponent::OnDestroy();
}

void CoinRewardPopupController::HandleRewardReceived(int rewardAmount) {
    RewardedAdButton* button = _rewardedAdButton.Get();
    AdRewardHandler::ClaimAdReward(rewardAmount, this, button ? button->Placement : std::string());
}

engine::Vector3 CoinRewardPopupController::GetSourcePosition() {
    if (engine::Node* source = _coinSourcePos.Get()) return RectTransformExtensions::WorldPosition(*source);
    return {};
}

}  // namespace trelvik
