#pragma once

#include <string>

#include "app/ads/specialoffer/AdOfferSubscription.h"
#include "app/balance/IAnimationController.h"
#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/sections/ISortableSection.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

class AdButtonStateView;
class AdCooldownTimerView;
class RewardedAdButton;
enum class AdDisplayState;

// The home screen's ad section: the coins the next offer video pays, the
// watch button in an active or inactive look, the countdown while the offer
// cools down or regenerates, and a shake when a tap is refused. It claims
// a watched video's coins and is where they fly from.
//
// It also keeps the pending ad reward: the coins of a watched ad that the
// backend has not credited so far. The balance counter does not rewrite
// itself while it is above 0, and the detector of backend-credited coins
// leaves that much of an increase to the ad's own claim.
class AdContainerView : public ComplexComponent, public IAnimationController, public ISortableSection {
public:
    static void SetPendingAdReward(int amount) { _staticPendingAdReward = amount; }
    static void ClearPendingAdReward() { _staticPendingAdReward = 0; }
    static int GetTotalPendingAdRewards() { return _staticPendingAdReward; }

    static constexpr double kShakeSeconds = 0.3;
    static constexpr float kShakeStrength = 15;
    static constexpr int kShakeVibrato = 15;

    // ---- designer data
    engine::Ref<engine::Node> _container;
    engine::Ref<RewardedAdButton> _rewardedAdButton;
    engine::Ref<AdButtonStateView> _adButtonStateView;
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Node> _titleRectTransform;
    engine::Ref<engine::Node> _timerContainer;
    engine::Ref<engine::Text> _timerText;
    engine::Ref<AdCooldownTimerView> _cooldownTimerView;
    float _activeCoinYOffset = 0;
    float _inactiveCoinYOffset = 0;
    float _activeDescriptionYOffset = 0;
    float _inactiveDescriptionYOffset = 0;
    std::string _activeCoinIcon = "coin";
    std::string _inactiveCoinIcon = "coin_inactive";
    engine::Color _activeCoinColor = engine::Color::White();
    engine::Color _inactiveCoinColor = engine::Color::White();

    // For a designer-bound control.
    void OnWatchButtonPressed();
    void UpdateView();
    AdDisplayState CurrentState() const { return _currentState; }
    bool IsShaking() const { return _shakeTween.IsActive(); }
    // "P 01h 02m 05s", "P 01m 15s", "P 00m 59s" (P the localised
    // "ads_next_video_in"); empty for 0 or less.
    static std::string FormatTime(int seconds);

    // ---- IAnimationController
    bool IsActivated() const override { return _isActivated; }
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}

    // ---- sorting
    // The app's own rank in the status answer's "game_ranks"; else the largest float.
    float GetSortingScore() const override;
    void SetSortOrder(int order) override;
    bool IsSortingActive() const override { return IsEnabledByConfig(); }
    HomeScreenSortingList::PlacementSelector GetPlacementSelector() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    bool OfferIsActive() const;
    bool CanSwitchStates() const;
    void FindReferences();
    void Connect(AdSpecialOfferService& offer, AdOfferSubscription::Subscriptions& subscriptions);
    void OnStateChanged(AdDisplayState state);
    void UpdateTimer();
    void UpdateLook();
    void SetStateViewLoading(bool loading);
    void Shake();
    void OnRewardReceived(int amount);
    void OnAdEnded();

    static inline int _staticPendingAdReward = 0;

    AdDisplayState _currentState{};
    bool _isActivated = false;
    bool _isButtonActiveLogged = false;
    bool _isButtonDisplayedLogged = false;
    engine::Tween _shakeTween;
    engine::Vector2 _shakeStartPosition{};

    AdOfferSubscription _offer{[this](auto& offer, auto& subscriptions) { Connect(offer, subscriptions); }};
    std::vector<engine::ScopedSubscription> _buttonSubscriptions;
};

}  // namespace trelvik
