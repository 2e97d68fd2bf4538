#pragma once

#include <string>

#include "app/ads/specialoffer/AdOfferSubscription.h"
#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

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

    // ---- designer data
    engine::Ref<engine::Button> _button;
    // Keeps the button tappable while disabled (a tap then raises OnAdBlocked);
    // the designer events still follow the enabled state.
    bool _keepAlwaysInteractable = false;
    engine::Event<> _onEnabledState;
    engine::Event<> _onDisabledState;

    // The placement name the ad is shown for.
    std::string Placement;

    void TryWatchAd();
    // Makes the button interactable or not and notifies the designer events
    // when the state changed since the last notification, or when forced.
    void SetEnabled(bool enabled, bool forceNotify);
    using ComplexComponent::SetEnabled;
    bool IsWatchingAd() const { return _watching || _isAdInProgress; }

    engine::Event<> OnAdBlocked;
    engine::Event<> OnAdLoading;
    engine::Event<> OnAdStarted;
    engine::Event<int /*rewardAmount*/> OnRewardReceived;
    engine::Event<> OnAdSkipped;
    engine::Event<> OnAdFailed;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine WatchAd();
    void Finish(int outcome);
    void Connect(AdSpecialOfferService& offer, AdOfferSubscription::Subscriptions& subscriptions);
    void RefreshEnabledState(bool forceNotify);
    void SetInteractable(bool interactable);

    engine::SubscriptionToken _click;
    AdOfferSubscription _offer{[this](auto& offer, auto& subscriptions) { Connect(offer, subscriptions); }};
    bool _hasEnabledState = false;
    bool _isEnabledState = false;

    bool _watching = false;
    bool _isAdInProgress = false;
    int _expectedReward = 0;
    engine::RoutineHandle _routine;
};

}  // namespace trelvik
