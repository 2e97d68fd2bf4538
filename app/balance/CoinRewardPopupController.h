#pragma once

#include "app/ads/RewardedAdButton.h"
#include "app/balance/IAnimationController.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The coin-reward popup's place the coins fly from: the reward its rewarded
// ad grants is claimed with the popup as the source.
class CoinRewardPopupController : public UIBehaviourComponent, public IAnimationController {
public:
    // ---- designer data
    engine::Ref<RewardedAdButton> _rewardedAdButton;
    engine::Ref<engine::Node> _coinSourcePos;

    void HandleRewardReceived(int rewardAmount);

    bool IsActivated() const override { return IsActive(); }
    // Where _coinSourcePos stands; the zero vector without it.
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription _rewardReceived;
};

}  // namespace trelvik
