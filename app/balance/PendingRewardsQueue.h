#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/BalanceAnimationConfig.h"
#include "app/balance/IAnimationController.h"
#include "app/balance/PendingReward.h"
#include "app/balance/RewardSource.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Geometry.h"

namespace trelvik {

class BalanceService;
class CoinsAnimationController;

// Every coin reward the user should see arrive goes through this queue. It
// holds the coins back from the counter (BalanceService::ReserveCoins), flies
// them from their source to the counter (CoinsAnimationController), gives
// them back and counts the counter up: one reward at a time when the screen
// is calm, all at once when a batch waits, never while the counter is not on
// screen. Each processed reward is reported to analytics.
//
// The ledger it keeps: once every routine, flight and wait has ended, nothing
// it took stays reserved. A burst that cannot be played is reported as not
// played and its coins appear without flying; a batch taken by a processing
// routine that is stopped goes back to the queue; an entry waiting for its
// source is retried at its deadline.
class PendingRewardsQueue : public Singleton<PendingRewardsQueue>, public IAwaitableMessage {
public:
    static constexpr double ScreenTransitionDelay = 0.15;
    static constexpr double MaxAnimationWaitTime = 10.0;
    static constexpr double SourceWaitTimeout = 60.0;
    // How often rewards waiting for their source look again whether it shows.
    static constexpr double SourceRecheckInterval = 0.5;
    // Seconds a count-up lasts without a coin controller.
    static constexpr float NoControllerTweenDuration = 2.0f;
    // Seconds the queue lets a sliding counter finish before the coins fly.
    static constexpr double SlidingViewWait = 1.0;

    struct RewardQueueEntry {
        int Amount = 0;
        AnimationControllerRef Owner;
        RewardSource Source = RewardSource::Other;
        std::string Metadata;
        double RequestedTime = 0;  // game seconds since start
        int BalanceBeforeReserve = 0;
    };

    // A count-up that waits for the first coin to land.
    struct PendingTween {
        int CoinsToRelease = 0;
        int StartingBalance = 0;
        BalanceAnimationConfig Config;
    };

    // Starts one burst from the source to the destination; returns whether it
    // was played (a burst that was not played has no completion).
    using PlayCallback = std::function<bool(engine::Vector3 source, engine::Vector3 destination)>;
    using IsAnimatingPredicate = std::function<bool()>;

    // The one entry. `balanceBeforeIncrease` is the displayed balance before
    // the reward (Displayed when not given). An amount of 0 or less or no
    // owner changes nothing.
    void RequestReward(int amount, IAnimationController* owner, RewardSource source, std::string metadata = {},
                       std::optional<int> balanceBeforeIncrease = std::nullopt);

    void RegisterCoinsAnimator(PlayCallback play, IsAnimatingPredicate isAnimating);
    // The animator is gone: the flights it had are over, a waiting count-up starts.
    void UnregisterCoinsAnimator();

    // Starts processing now if it can.
    void TriggerProcessing() { TryStartProcessing(); }
    // Drops every queued reward (a new active period); their coins show at once.
    virtual void ClearQueue();
    // Drops the queued rewards of one source; returns how many.
    int CancelBySource(RewardSource source);

    // Ends when the queue is empty and nothing is processing (or no queue lives).
    static engine::Routine WaitUntilDrained();
    // The awaitable message: plays the waiting rewards.
    bool ShouldShowMessage() const { return !_queue.empty() && !_processing; }
    engine::Routine ShowMessage() override;

    // The active counter's landing point, or the zero vector.
    engine::Vector3 GetDestinationPosition() const;
    bool IsBalanceViewReady() const;
    // What the counter shows now.
    int GetCurrentVisualBalance() const;
    struct AnimationPositions {
        engine::Vector3 source;
        engine::Vector3 destination;
        bool animate = false;
    };
    AnimationPositions GetAnimationPositions(const RewardQueueEntry& entry);
    engine::Vector3 GetScreenCenterWorldPosition() const;
    // The shared default source: the active counter's source rectangle, else
    // the screen centre; always activated.
    IAnimationController* CreateFallbackAnimationController();

    // The name of the UI state shown now, "null" without one (for logs).
    static std::string ActiveStateName();

    // ---- state
    int QueueSize() const { return static_cast<int>(_queue.size()); }
    bool IsProcessing() const { return _processing; }
    bool IsBusy() const { return _processing || !_queue.empty() || !_inFlightBatch.empty(); }
    bool IsAnimatingParticles() const { return _isCoinsAnimating && _isCoinsAnimating(); }
    bool IsAnimatingBalance() const;
    bool IsVisuallyAnimating() const { return IsAnimatingParticles() || IsAnimatingBalance(); }
    int PendingParticleAnimations() const { return _pendingParticleAnimations; }
    bool HasPendingTween() const { return _pendingTween.has_value(); }
    const std::deque<RewardQueueEntry>& Entries() const { return _queue; }

    bool AnalyticsEnabled() const { return _analyticsEnabled; }
    void SetAnalyticsEnabled(bool enabled) { _analyticsEnabled = enabled; }
    int TotalProcessedThisSession = 0;
    int TotalCoinsProcessedThisSession = 0;
    std::optional<PendingReward> CurrentReward;

    engine::Event<int /*amount*/, RewardSource> OnRewardRequested;
    engine::Event<int /*amount*/, RewardSource> OnRewardCompleted;
    engine::Event<RewardSource> OnBatchProcessingStarted;
    engine::Event<RewardSource> OnBatchAnimationsCompleted;
    engine::Event<> OnBalanceTweenStarted;

    static constexpr const char* kAnalyticsEventName = "pending_reward_processed";

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TryStartProcessing();
    void EndProcessing(std::uint64_t run);
    engine::Routine ProcessQueueInstantly();
    engine::Routine NotifyBatchAnimationsCompleted(std::vector<RewardSource> sources);
    void ProcessImmediately(RewardQueueEntry entry);
    void ProcessQueuedRewardsWhileAnimating();
    void ConsumePendingTween(float duration);
    void OnFirstParticleLanded();
    void OnSingleParticleCompleted();
    void SubscribeToParticles();
    void UnsubscribeFromParticles();
    // Counts a flight, then plays it: a completion raised inside the play
    // call finds its flight counted. Returns whether it was played.
    bool PlayCounted(engine::Vector3 source, engine::Vector3 destination);
    // Puts a batch taken by a processing routine that was stopped back at the
    // front of the queue.
    void RecoverInFlightBatch();
    void ScheduleSourceTimeoutRetry();
    void CompleteEntry(const RewardQueueEntry& entry);
    void TrackAnalytics(const std::string& eventName, const RewardQueueEntry& entry);
    void StoreDisplayedTotal();
    void CallAnimationComplete(const RewardQueueEntry& entry);
    double Now() const;
    bool IsOlderThanSourceTimeout(const RewardQueueEntry& entry) const;
    bool CanRunRoutines() const;
    static engine::Routine WaitWhileProcessing(engine::Ref<PendingRewardsQueue> queue);

    std::deque<RewardQueueEntry> _queue;
    std::vector<RewardSource> _activeAnimationSources;
    bool _processing = false;
    engine::RoutineHandle _processingRoutine;
    // Counts the processing routines started, so a stopped one knows it was replaced.
    std::uint64_t _processingRun = 0;
    bool _isSubscribedToUISystem = false;
    int _pendingParticleAnimations = 0;
    std::optional<PendingTween> _pendingTween;
    bool _isSubscribedToParticleCompletion = false;
    bool _analyticsEnabled = true;

    PlayCallback _playCoinsAnimation;
    IsAnimatingPredicate _isCoinsAnimating;

    // The batch the processing routine has taken out of the queue and not yet flown.
    std::vector<RewardQueueEntry> _inFlightBatch;
    engine::RoutineHandle _sourceRetry;
    double _sourceRetryAt = 0;
    engine::ScopedSubscription _firstLanded;
    engine::ScopedSubscription _singleCompleted;
    engine::ScopedSubscription _stateChanged;
};

}  // namespace trelvik
