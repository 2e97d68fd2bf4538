#pragma once

#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"

namespace trelvik {

// A button that shows a rewarded ad. It raises OnRewardReceived with the
// reward amount when the ad it showed grants its reward.
class RewardedAdButton : public ComplexComponent {
public:
    // The placement name the ad is shown for.
    std::string Placement;

    engine::Event<int /*rewardAmount*/> OnRewardReceived;
};

}  // namespace trelvik
