#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class RewardedAdButton;
class TaskView;

// On the ad task's watch button: the coins of a watched video are claimed
// through the ad reward claim so that they fly from the task's card, and the
// watched video is reported (its milestone counts toward the ad task). A
// card that cannot be found does not lose the video: the coins then fly
// from the default source.
class TaskAdRewardHandler : public ComplexComponent {
public:
    // ---- designer data (found on the object and among its parents when not set)
    engine::Ref<RewardedAdButton> _rewardedAdButton;
    engine::Ref<TaskView> _taskView;

    void HandleRewardReceived(int amount);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedSubscription _rewardReceived;
};

}  // namespace trelvik
