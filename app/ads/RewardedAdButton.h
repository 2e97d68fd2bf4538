#pragma once

#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// A button that watches one video of the ad special offer: it checks that
// the offer can give one out, waits (a bounded time) until a rewarded ad is
// loaded, takes the video, shows the ad and reports the outcome on the main
// thread. It credits nothing itself: OnRewardReceived carries the coins the
// offer promised.
class RewardedAdButton : public ComplexComponent {
public:
    // How long a tap waits for a loaded ad before it gives up.
    static constexpr double kLoadWaitSeconds = 20;

    // The placement name the ad is shown for.
    std::string Placement;

    void TryWatchAd();
    bool IsWatchingAd() const { return _watching || _isAdInProgress; }

    engine::Event<> OnAdBlocked;
    engine::Event<> OnAdLoading;
    engine::Event<> OnAdStarted;
    engine::Event<int /*rewardAmount*/> OnRewardReceived;
    engine::Event<> OnAdSkipped;
    engine::Event<> OnAdFailed;

protected:
    void OnDisable() override;

private:
    engine::Routine WatchAd();
    void Finish(int outcome);

    bool _watching = false;
    bool _isAdInProgress = false;
    int _expectedReward = 0;
    engine::RoutineHandle _routine;
};

}  // namespace trelvik
