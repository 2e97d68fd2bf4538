#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/ads/specialoffer/SpecialOfferAdsController.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/records/remoteconfig/AdSpecialOfferConfig.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// What the ad special offer shows.
enum class AdDisplayState {
    Hidden = 0,
    Active = 1,         // a video can be watched now
    NotReady = 2,       // videos are left but no rewarded ad is loaded
    CooldownTimer = 3,  // the minimum time between two videos runs
    RegenTimer = 4,     // waiting for a video to come back
};

const char* ToString(AdDisplayState state);

// The home screen's offer of rewarded videos for coins: whether it is
// visible, which state it is in (refreshed every second and on the events
// that change it), and one video given out per watched ad.
class AdSpecialOfferService : public Singleton<AdSpecialOfferService> {
public:
    // Once per service; a second call does nothing.
    virtual void Initialize();
    int InitializeCalls() const { return _initializeCalls; }

    bool IsVisible() const { return _isVisible; }
    AdDisplayState CurrentState() const { return _currentState; }
    int RemainingSeconds() const { return _remainingSeconds; }

    // A video can be given out now: videos left, the minimum time passed, no
    // app-resume ad pending, and ads running with a rewarded handler.
    bool CanConsumeAd() const;
    // The same, and a rewarded ad is ready.
    bool CanWatchAd() const;
    // The coins of the current entry; 0 without one.
    virtual int CoinsReward() const;
    std::optional<AdSpecialOfferConfigEntry> Entry() const;
    // Gives out one video: the coins it pays in `expectedReward` (0 when
    // refused).
    bool TryConsumeAd(int& expectedReward);
    // Gives back the video of an ad that was not shown after all.
    void RefundAd();

    void RefreshState();
    SpecialOfferAdsController* Controller() const { return _controller.get(); }

    engine::Event<AdDisplayState> OnStateChanged;
    engine::Event<bool> OnVisibilityChanged;
    engine::Event<int> OnTimerTick;

    // The verbatim state rule: `available`, `untilConsume` (c) and
    // `untilRegen` (g), with whether a rewarded ad is ready.
    struct DisplayState {
        AdDisplayState state = AdDisplayState::Hidden;
        int seconds = 0;
        bool operator==(const DisplayState&) const = default;
    };
    static DisplayState ComputeDisplayState(int available, int untilConsume, int untilRegen, bool ready);

    void OnApplicationPause(bool paused) override;

protected:
    void OnDestroy() override;

private:
    void UpdateVisibility();
    void UpdateDisplayState();
    void SetState(AdDisplayState state, int seconds);
    void SubscribeToHandlers();
    engine::Routine RefreshLoop();

    int _initializeCalls = 0;
    bool _isInitialized = false;
    bool _isVisible = false;
    AdDisplayState _currentState = AdDisplayState::Hidden;
    int _remainingSeconds = 0;
    std::unique_ptr<SpecialOfferAdsController> _controller;
    std::vector<engine::ScopedSubscription> _subscriptions;
    bool _handlersSubscribed = false;
    engine::RoutineHandle _loop;
};

}  // namespace trelvik
