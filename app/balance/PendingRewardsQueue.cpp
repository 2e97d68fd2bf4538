/*
 * Holds coin rewards until the balance counter can show them, then flies coins to it and counts it
 * up. A request normally reserves its coins in BalanceService, then either joins the running
 * animation through ProcessImmediately or enters _queue, which the ProcessQueueInstantly routine
 * takes in batches. When a batch starts flights on an idle animator, its coins wait in
 * _pendingTween until the first landing, or at the latest the last completion, releases them and
 * starts the counter. _pendingParticleAnimations counts the flights, holds back new batches while
 * above zero, and its return to zero restarts processing.
 */
#include "app/balance/PendingRewardsQueue.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "app/balance/BackendAnimationSources.h"
#include "app/balance/BalanceService.h"
#include "app/balance/CoinsAnimationController.h"
#include "app/balance/ISlidingBalanceView.h"
#include "app/balance/UI_Balance.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/scene/World.h"
#include "engine/ui/Screen.h"

namespace trelvik {

namespace {

// The zero vector stands for "no position" here. The test is on the squared length, so anything
// shorter than 0.00001 counts as zero: (0, 0, 0.000001) gives 1e-12 and passes.
bool IsZero(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }

std::string SourceName(RewardSource source) { return std::string(RewardSourceExtensions::Name(source)); }

std::string OwnerName(IAnimationController* owner) {
    if (!owner) return "null";
    if (auto* component = dynamic_cast<engine::Component*>(owner)) return component->Object().Name();
    return "source";
}


}  // namespace

// ---- lifecycle ----------------------------------------------------------------------

void PendingRewardsQueue::Awake() {
    Singleton<PendingRewardsQueue>::Awake();
}

void PendingRewardsQueue::Start() {
    if (auto* ui = TR_UISystem::Instance()) {
        // A reward may be waiting only because the last screen could not show the counter, so each
        // late state change is a new chance. TryStartProcessing checks everything again after the
        // delay, since the queue may have emptied or started by then.
        _stateChanged = ui->OnLateStateChange.SubscribeScoped([this](UIStateBase*, bool, UIStateBase*) {
            if (_queue.empty() || _processing || !CanRunRoutines()) return;
            // Let the new screen settle before the coins fly.
            GetWorld().Routines().Delay(ScreenTransitionDelay, [this] { TryStartProcessing(); }, this);
        });
        _isSubscribedToUISystem = true;
    }
}

void PendingRewardsQueue::OnEnable() {
    if (!_queue.empty() && CanRunRoutines()) TryStartProcessing();
}

void PendingRewardsQueue::OnDisable() {
    // The routines end with the object; a batch one of them had taken goes
    // back to the queue.
    RecoverInFlightBatch();
    // A stopped routine never reaches EndProcessing, so the flag is cleared here; left set, it
    // would make TryStartProcessing return early after the object is enabled again.
    _processing = false;
    _processingRoutine = {};
    _sourceRetry = {};
    CurrentReward.reset();
}

void PendingRewardsQueue::OnDestroy() {
    UnsubscribeFromParticles();
    _stateChanged.Reset();
    _isSubscribedToUISystem = false;
    Singleton<PendingRewardsQueue>::OnDestroy();
}

double PendingRewardsQueue::Now() const { return GetWorld().Time(); }

// Guards each place that starts a routine or a delay, so a disabled or destroyed queue keeps its
// rewards and OnEnable picks them up.
bool PendingRewardsQueue::CanRunRoutines() const { return IsActiveAndEnabled() && !IsDestroyed(); }

bool PendingRewardsQueue::IsAnimatingBalance() const {
    auto* balance = BalanceService::Instance();
    return balance && balance->IsTweening();
}

IAnimationController* PendingRewardsQueue::CreateFallbackAnimationController() {
    return DefaultBackendAnimationController::Instance();
}

engine::Vector3 PendingRewardsQueue::GetScreenCenterWorldPosition() const {
    engine::Vector2 centre = engine::Screen::Of(GetWorld()).Center();
    return {centre.x, centre.y, 0};
}

std::string PendingRewardsQueue::ActiveStateName() {
    auto* ui = TR_UISystem::Instance();
    UIStateBase* state = ui ? ui->ActiveState() : nullptr;
    return state ? state->Name() : "null";
}

// ---- the screen -------------------------------------------------------------------------

engine::Vector3 PendingRewardsQueue::GetDestinationPosition() const {
    if (UI_Balance* counter = UI_Balance::Active) return counter->GetDestinationPosition();
    return {};
}

bool PendingRewardsQueue::IsBalanceViewReady() const {
    UI_Balance* counter = UI_Balance::Active;
    if (!counter) return false;
    auto* ui = TR_UISystem::Instance();
    UIStateBase* state = ui ? ui->ActiveState() : nullptr;
    if (!state) return false;
    // An activated sliding counter is accepted before the visibility test below, because it may
    // still be out of view and slides in once the batch starts.
    if (auto* sliding = dynamic_cast<ISlidingBalanceView*>(counter); sliding && sliding->IsActivated()) return true;
    // A counter without a landing node is not rejected here; it goes on to the screen test alone.
    if (engine::Node* landing = counter->TargetPosition();
        landing && !RectTransformExtensions::IsVisibleInsideScreen(*landing))
        return false;
    if (state == ui->HomeState()) return true;
    // Besides the home screen, an overlay counts as ready, as the counter can still be seen with
    // one open.
    return UIStateBase::IsOverlay(state);
}

int PendingRewardsQueue::GetCurrentVisualBalance() const {
    auto* balance = BalanceService::Instance();
    if (!balance) return 0;
    // While the counter is moving, the number on screen is the one in mid-tween: at 140 on the way
    // from 100 to 200 this gives 140, so a new tween can go on from there without a jump.
    if (balance->IsTweening()) return balance->CurrentAnimatedValue();
    // With coins still reserved, the last animated value is preferred to Displayed(). A value of 0
    // is taken as "nothing animated yet" and falls through.
    if (balance->Reserved() > 0 && balance->CurrentAnimatedValue() > 0) return balance->CurrentAnimatedValue();
    return balance->Displayed();
}

PendingRewardsQueue::AnimationPositions PendingRewardsQueue::GetAnimationPositions(const RewardQueueEntry& entry) {
    IAnimationController* owner = entry.Owner.Get();
    // An inactive or destroyed source gives empty positions, and the callers then release the
    // coins without a flight. That path does not call OnAnimationStart.
    if (!owner || !owner->IsActivated()) return {};
    try {
        // OnAnimationStart runs before the position is read, so a source can still arrange itself
        // in it. It may run even when no flight follows, for example when the destination turns
        // out to be hidden.
        owner->OnAnimationStart();
        engine::Vector3 source = owner->GetSourcePosition();
        engine::Vector3 destination = GetDestinationPosition();
        // A known source outside the screen is replaced by the screen centre, so its coins still
        // fly in from somewhere visible. A zero source is left as it is and turns the flight off
        // below.
        if (!IsZero(source) && !RectTransformExtensions::IsOnScreen(GetWorld(), source))
            source = GetScreenCenterWorldPosition();
        if (IsZero(destination)) return {source, {}, false};
        bool destinationVisible = RectTransformExtensions::IsOnScreen(GetWorld(), destination);
        // When the counter has a landing node, the node's own visibility overrides the plain point
        // test.
        if (UI_Balance* counter = UI_Balance::Active)
            if (engine::Node* landing = counter->TargetPosition())
                destinationVisible = RectTransformExtensions::IsVisibleInsideScreen(*landing);
        return {source, destination, destinationVisible && !IsZero(source)};
    } catch (const std::exception& error) {
        // A source that throws loses only its flight: the empty result sends the reward down the
        // no-flight path, where its coins are still released.
        TrelvikLogger::Log([message = std::string(error.what())] { return "Error getting animation positions: " + message; },
                           LogSeverity::Warning);
        return {};
    }
}

// ---- requests ---------------------------------------------------------------------------

void PendingRewardsQueue::RequestReward(int amount, IAnimationController* owner, RewardSource source,
                                        std::string metadata, std::optional<int> balanceBeforeIncrease) {
    auto* balance = BalanceService::Instance();
    TrelvikLogger::Log([&] {
        return "[PendingRewardsQueue] RequestReward amount=" + std::to_string(amount) + " source=" + SourceName(source) +
               " owner=" + OwnerName(owner) + " total=" + std::to_string(balance ? balance->Total() : 0) +
               " reserved=" + std::to_string(balance ? balance->Reserved() : 0) +
               " displayed=" + std::to_string(balance ? balance->Displayed() : 0);
    });
    // Rejected before anything is reserved or raised, so a skipped request leaves no trace in the
    // balance and its listeners hear nothing.
    if (amount <= 0 || !owner) {
        TrelvikLogger::Log([&] {
            return "[PendingRewardsQueue] RequestReward SKIPPED - amount=" + std::to_string(amount) +
                   ", owner=" + OwnerName(owner);
        });
        return;
    }
    // Read before ReserveCoins below, so that the fallback value is not affected by this reward's
    // own reservation.
    int before = balanceBeforeIncrease ? *balanceBeforeIncrease : (balance ? balance->Displayed() : 0);
    // Reserved coins are held out of the counter's target, which is Total() - Reserved(): with a
    // total of 500 and 30 reserved the counter aims for 470 until the release.
    if (!RewardSourceExtensions::IsAlreadyInBalance(source) && balance) balance->ReserveCoins(amount);

    RewardQueueEntry entry;
    entry.Amount = amount;
    entry.Owner = AnimationControllerRef(owner);
    entry.Source = source;
    entry.Metadata = std::move(metadata);
    entry.RequestedTime = Now();
    entry.BalanceBeforeReserve = before;
    // Raised before the reward is processed, because ProcessImmediately below can raise
    // OnRewardCompleted within this same call.
    OnRewardRequested.Raise(amount, source);

    bool animating = IsAnimatingBalance() || _pendingParticleAnimations > 0;
    // A reward joins at once when the counter is moving or coins are in the air. A goal reward
    // joins only if its bar is active; otherwise it queues and waits for the bar.
    if (animating && IsBalanceViewReady() && (source != RewardSource::Goal || owner->IsActivated())) {
        TrelvikLogger::Log([] { return "[PendingRewardsQueue] joining the running animation"; });
        ProcessImmediately(std::move(entry));
        return;
    }
    _queue.push_back(std::move(entry));
    TrelvikLogger::Log([this] { return "[PendingRewardsQueue] queued, size=" + std::to_string(_queue.size()); });
    // Harmless while a batch is running or coins are flying: the call returns at once, and the end
    // of the batch or the last landing tries again.
    TryStartProcessing();
}

bool PendingRewardsQueue::PlayCounted(engine::Vector3 source, engine::Vector3 destination) {
    if (!_playCoinsAnimation) return false;
    SubscribeToParticles();
    // Without the controller's completion events a flight could never be counted off.
    if (!_isSubscribedToParticleCompletion) return false;
    // Counted before the callback runs, so a completion raised inside that call finds its flight
    // already in the count.
    ++_pendingParticleAnimations;
    bool played = false;
    try {
        played = _playCoinsAnimation(source, destination);
    } catch (const std::exception& error) {
        TrelvikLogger::Log([message = std::string(error.what())] { return "[PendingRewardsQueue] coin burst failed: " + message; },
                           LogSeverity::Warning);
        played = false;
    }
    if (!played) {
        // Not played: no completion will come for it.
        _pendingParticleAnimations = std::max(0, _pendingParticleAnimations - 1);
        TrelvikLogger::Log([] { return "[PendingRewardsQueue] coin burst not played, coins appear without flying"; });
    }
    return played;
}

void PendingRewardsQueue::ProcessImmediately(RewardQueueEntry entry) {
    auto* balance = BalanceService::Instance();
    // Remembers the source once, however many rewards of it join. The next batch that flies adds
    // these sources to its own completion notice and then clears the list.
    if (std::find(_activeAnimationSources.begin(), _activeAnimationSources.end(), entry.Source) ==
        _activeAnimationSources.end())
        _activeAnimationSources.push_back(entry.Source);
    if (UI_Balance* counter = UI_Balance::Active)
        if (auto* sliding = dynamic_cast<ISlidingBalanceView*>(counter);
            sliding && sliding->IsActivated() && !sliding->IsOpen())
            OnBatchProcessingStarted.Raise(entry.Source);

    // From here the reward takes one of three ways: its flight joins a waiting tween, its flight
    // has no tween to wait for, or it does not fly. GetCurrentVisualBalance is read before any
    // release, so a tween starts from the number the player sees.
    CurrentReward = PendingReward(entry.Amount, entry.Source, entry.Metadata);
    AnimationPositions positions = GetAnimationPositions(entry);
    int visual = GetCurrentVisualBalance();
    bool played = positions.animate && PlayCounted(positions.source, positions.destination);

    // The counter has not started yet, so these coins are released together with the others at the
    // first landing: 50 waiting and 20 joining make 70.
    if (played && _pendingTween) {
        _pendingTween->CoinsToRelease += entry.Amount;
    } else if (played) {
        // No first landing is awaited any more, so the coins are released now and the counter is
        // timed to arrive with the last coin in the air.
        if (balance) {
            balance->ReleaseCoins(entry.Amount);
            int target = balance->Total() - balance->Reserved();
            // With nothing to count, or no counter on view, the coins are still released but no
            // tween is started.
            if (IsBalanceViewReady() && target != visual) {
                auto* coins = CoinsAnimationController::Instance();
                float duration = coins ? coins->GetTimeUntilLastParticleLands() : NoControllerTweenDuration;
                if (balance->IsTweening())
                    balance->RestartTweenWithNewDuration(target, duration, engine::Ease::Linear);
                else
                    balance->AnimateDisplayedBalance(target, duration, engine::Ease::Linear, visual);
            }
        }
    } else if (balance) {
        // No landing will ever release these coins, so it happens here, and the counter moves over
        // the short duration used without particles.
        balance->ReleaseCoins(entry.Amount);
        if (IsBalanceViewReady())
            balance->AnimateDisplayedBalance(balance->Total() - balance->Reserved(),
                                             BalanceAnimationConfig::NoParticlesTweenDuration, engine::Ease::Linear,
                                             visual);
    }

    CallAnimationComplete(entry);
    CompleteEntry(entry);
    if (entry.Source != RewardSource::Backend) StoreDisplayedTotal();
}

void PendingRewardsQueue::CallAnimationComplete(const RewardQueueEntry& entry) {
    IAnimationController* owner = entry.Owner.Get();
    // The owner reads as null once its component is destroyed, and the reward then completes
    // without telling it.
    if (!owner) return;
    try {
        // Caught here so that a throwing source cannot keep the caller from reaching
        // CompleteEntry, or a batch from handling its remaining rewards.
        owner->OnAnimationComplete();
    } catch (const std::exception& error) {
        TrelvikLogger::Log([message = std::string(error.what())] { return "Error in OnAnimationComplete: " + message; },
                           LogSeverity::Error);
    }
}

void PendingRewardsQueue::CompleteEntry(const RewardQueueEntry& entry) {
    // Counts a reward as done when its flight has been started or given up, not when its coins
    // land; the landing is reported separately through OnBatchAnimationsCompleted.
    ++TotalProcessedThisSession;
    TotalCoinsProcessedThisSession += entry.Amount;
    OnRewardCompleted.Raise(entry.Amount, entry.Source);
    TrackAnalytics(kAnalyticsEventName, entry);
}

void PendingRewardsQueue::TrackAnalytics(const std::string& eventName, const RewardQueueEntry& entry) {
    // Analytics must not disturb the rewards: a missing system is skipped and an exception is
    // logged, not passed on.
    if (!_analyticsEnabled) return;
    auto* analytics = TR_AnalyticsSystem::Instance();
    if (!analytics) return;
    try {
        TR_AnalyticsSystem::Parameters parameters{{"source", SourceName(entry.Source)}, {"amount", entry.Amount}};
        if (!entry.Metadata.empty()) parameters.emplace_back("metadata", entry.Metadata);
        analytics->LogEvent(eventName, std::move(parameters));
    } catch (const std::exception& error) {
        TrelvikLogger::Log([message = std::string(error.what())] { return "Analytics tracking failed: " + message; },
                           LogSeverity::Warning);
    }
}

void PendingRewardsQueue::StoreDisplayedTotal() {
    auto* balance = BalanceService::Instance();
    auto* storage = StorageSystem::Instance();
    // Stores the full total, not the number on the counter, so coins still in flight or reserved
    // are included.
    if (balance && storage) storage->storedLastBalanceDisplayed.SetValue(balance->Total());
}

bool PendingRewardsQueue::IsOlderThanSourceTimeout(const RewardQueueEntry& entry) const {
    // The comparison is strict: an entry whose age equals the timeout exactly is still waiting,
    // which is why ScheduleSourceTimeoutRetry adds 0.05 seconds to the deadline.
    return Now() - entry.RequestedTime > SourceWaitTimeout;
}

// ---- processing ---------------------------------------------------------------------------

void PendingRewardsQueue::TryStartProcessing() {
    // Only one batch runs at a time, and none starts while coins are in the air;
    // OnSingleParticleCompleted calls this again after the last one.
    if (_processing || _queue.empty() || _pendingParticleAnimations > 0) return;
    if (!CanRunRoutines()) return;
    // The handle can be valid while _processing is false, for instance when a routine has been
    // started but has not run yet. That routine is stopped and any batch it held goes back before
    // its replacement starts.
    if (_processingRoutine.IsValid()) {
        engine::RoutineHandle old = std::exchange(_processingRoutine, {});
        if (GetWorld().Routines().IsRunning(old)) {
            StopRoutine(old);
            RecoverInFlightBatch();
        }
    }
    _processingRoutine = StartRoutine(ProcessQueueInstantly());
}

void PendingRewardsQueue::RecoverInFlightBatch() {
    if (_inFlightBatch.empty()) return;
    TrelvikLogger::Log([this] {
        return "[PendingRewardsQueue] putting back " + std::to_string(_inFlightBatch.size()) +
               " rewards of a stopped batch";
    });
    // Pushed to the front from last to first, so the order survives: batch A, B and queue C become
    // A, B, C.
    for (auto it = _inFlightBatch.rbegin(); it != _inFlightBatch.rend(); ++it) _queue.push_front(std::move(*it));
    _inFlightBatch.clear();
}

void PendingRewardsQueue::ScheduleSourceTimeoutRetry() {
    if (_queue.empty() || !CanRunRoutines()) return;
    double earliest = std::numeric_limits<double>::infinity();
    for (const auto& entry : _queue) earliest = std::min(earliest, entry.RequestedTime + SourceWaitTimeout);
    // A waiting source may come on screen at any time (a screen that ends
    // its slide-in, say): the queue looks again every so often, and a little
    // after the deadline, so the entry counts as timed out then.
    double at = std::min(earliest + 0.05, Now() + SourceRecheckInterval);
    auto& routines = GetWorld().Routines();
    // A retry that fires sooner is kept and a later one replaced: with one set for 12.0, a new
    // time of 15.0 changes nothing, while 11.0 takes its place. That retry schedules the next one
    // if entries still wait.
    if (routines.IsRunning(_sourceRetry) && _sourceRetryAt <= at) return;
    if (routines.IsRunning(_sourceRetry)) routines.Kill(_sourceRetry);
    _sourceRetryAt = at;
    // The deadline may already have passed, so the delay is held at zero or above.
    _sourceRetry = routines.Delay(std::max(0.0, at - Now()), [this] { TryStartProcessing(); }, this);
}

void PendingRewardsQueue::EndProcessing(std::uint64_t run) {
    // A routine that was stopped and replaced leaves its successor's state alone.
    if (run != _processingRun) return;
    _processing = false;
    // Clearing the handle lets the routine call TryStartProcessing right after ending its run;
    // with the handle still valid, that call would try to stop the very routine it is made from.
    _processingRoutine = {};
}

engine::Routine PendingRewardsQueue::ProcessQueueInstantly() {
    if (_queue.empty()) co_return;
    // Each run takes a new number, which turns the EndProcessing call of any earlier run into a
    // no-op.
    const std::uint64_t run = ++_processingRun;
    _processing = true;

    double waited = 0;
    while (!IsBalanceViewReady() && waited < SourceWaitTimeout) {
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
    // The loop also ends on timeout, so the view is tested again to tell the two cases apart.
    if (!IsBalanceViewReady()) {
        TrelvikLogger::Log(
            [this] {
                return "[PendingRewardsQueue] ProcessQueueInstantly timed out waiting for balance view (60s), "
                       "releasing " +
                       std::to_string(_queue.size()) + " queued rewards";
            },
            LogSeverity::Warning);
        std::deque<RewardQueueEntry> released;
        // Taken out of the member before any event is raised, so a listener that requests a reward
        // adds to the fresh queue and not to the list being walked.
        released.swap(_queue);
        // Ended first, so the counter (still up behind a popup, say) shows
        // the released coins at once.
        EndProcessing(run);
        auto* balance = BalanceService::Instance();
        for (const auto& entry : released) {
            if (balance) balance->ReleaseCoins(entry.Amount);
            // Listeners are told, but CompleteEntry is bypassed: rewards released by this timeout
            // do not enter the session counters or the analytics.
            OnRewardCompleted.Raise(entry.Amount, entry.Source);
        }
        co_return;
    }

    co_await engine::NextFrame();
    // A reward may have joined through ProcessImmediately during the waits above and put coins in
    // the air.
    if (_pendingParticleAnimations > 0) {
        // Processing resumes when the last coin lands.
        EndProcessing(run);
        co_return;
    }

    // Split the queue: what can fly now, and what waits for its source.
    bool viewReady = IsBalanceViewReady();
    std::vector<RewardQueueEntry> batch;
    std::vector<RewardQueueEntry> putBack;
    std::deque<RewardQueueEntry> taken;
    taken.swap(_queue);
    // The order of the tests decides. An active source flies, a timed-out entry flies from the
    // fallback, a goal waits for its bar, and a task takes the fallback at once if the counter is
    // ready. With the counter ready, a young goal whose bar is hidden, a task whose card is hidden
    // and a reward of another kind split into a batch of the last two and a queue holding the
    // goal.
    for (auto& entry : taken) {
        IAnimationController* owner = entry.Owner.Get();
        if (RewardSourceExtensions::RequiresVisibleSource(entry.Source) && owner && owner->IsActivated()) {
            batch.push_back(std::move(entry));
        } else if (IsOlderThanSourceTimeout(entry)) {
            TrelvikLogger::Log(
                [&] { return "[PendingRewardsQueue] Reward source timed out (" + SourceName(entry.Source) + "), using fallback"; },
                LogSeverity::Warning);
            entry.Owner = AnimationControllerRef(CreateFallbackAnimationController());
            batch.push_back(std::move(entry));
        } else if (entry.Source == RewardSource::Goal) {
            putBack.push_back(std::move(entry));
        } else if (entry.Source == RewardSource::Task) {
            entry.Owner = AnimationControllerRef(CreateFallbackAnimationController());
            (viewReady ? batch : putBack).push_back(std::move(entry));
        } else {
            // Other sources do not wait for their owner. If it is inactive, GetAnimationPositions
            // returns nothing and the coins appear without a flight.
            batch.push_back(std::move(entry));
        }
    }
    // Must come before ScheduleSourceTimeoutRetry, which works out its deadline from the entries
    // in _queue.
    for (auto& entry : putBack) _queue.push_back(std::move(entry));
    if (!putBack.empty()) ScheduleSourceTimeoutRetry();
    if (batch.empty()) {
        EndProcessing(run);
        co_return;
    }

    // Held in a member from here until it flies, so a stop in the wait below
    // puts it back instead of losing its coins.
    _inFlightBatch = std::move(batch);
    // Read before any coins are released, so the tween can start from what was on screen when the
    // batch began.
    int startingBalance = GetCurrentVisualBalance();
    OnBatchProcessingStarted.Raise(_inFlightBatch.front().Source);

    if (UI_Balance* counter = UI_Balance::Active) {
        if (auto* sliding = dynamic_cast<ISlidingBalanceView*>(counter); sliding && sliding->IsSliding()) {
            double slid = 0;
            // UI_Balance::Active is read again each frame and compared first, so once the counter
            // has been replaced or has gone, the old pointer is no longer called. The time limit
            // keeps a slide that never ends from holding the coins.
            while (slid < SlidingViewWait && sliding == dynamic_cast<ISlidingBalanceView*>(UI_Balance::Active) &&
                   sliding->IsSliding() && sliding->IsActivated()) {
                co_await engine::NextFrame();
                slid += GetWorld().DeltaTime();
            }
        }
    }

    // From here on nothing waits until the batch has flown.
    std::vector<RewardQueueEntry> flying = std::move(_inFlightBatch);
    _inFlightBatch.clear();
    // RecoverInFlightBatch may have emptied the member during the wait; those rewards are then
    // back in the queue and must not fly from here too.
    if (flying.empty()) {
        EndProcessing(run);
        co_return;
    }
    int coinsToRelease = 0;
    std::vector<RewardSource> groups;
    // Adds up the coins and lists each source once, in order of first appearance. Goal 10, Task 5,
    // Goal 20 give 35 coins and the groups Goal, Task, so both goal rewards fly before the task.
    for (const auto& entry : flying) {
        coinsToRelease += entry.Amount;
        if (std::find(groups.begin(), groups.end(), entry.Source) == groups.end()) groups.push_back(entry.Source);
    }

    // Flights started by a reward that joined during the wait are not
    // forgotten: the count is only ever raised and lowered per flight.
    bool usePendingTween = !IsAnimatingParticles();
    bool createdPendingTween = false;
    // The tween is set up before the first flight starts, so that a landing event finds it. If one
    // is already waiting, this batch only adds its coins and the older starting balance stays.
    if (usePendingTween) {
        if (_pendingTween) {
            _pendingTween->CoinsToRelease += coinsToRelease;
        } else {
            _pendingTween = PendingTween{coinsToRelease, startingBalance, BalanceAnimationConfig::Default()};
            createdPendingTween = true;
        }
    }

    int flightsStarted = 0;
    for (RewardSource group : groups) {
        for (const auto& entry : flying) {
            if (entry.Source != group) continue;
            CurrentReward = PendingReward(entry.Amount, entry.Source, entry.Metadata);
            AnimationPositions positions = GetAnimationPositions(entry);
            if (positions.animate && PlayCounted(positions.source, positions.destination)) ++flightsStarted;
            CallAnimationComplete(entry);
            CompleteEntry(entry);
        }
    }

    auto* balance = BalanceService::Instance();
    // Without a flight no landing will consume this batch's share, so it is taken back out. A
    // tween made here is dropped; one that held 30 before this batch added 20 goes from 50 back to
    // 30. The coins are then released directly.
    if (flightsStarted == 0) {
        if (usePendingTween && _pendingTween) {
            if (createdPendingTween)
                _pendingTween.reset();
            else
                _pendingTween->CoinsToRelease -= coinsToRelease;
        }
        if (balance && coinsToRelease >= 1) {
            {
                auto scope = balance->CreateAnimationBatch();
                balance->ReleaseCoins(coinsToRelease);
            }
            if (IsBalanceViewReady())
                balance->AnimateDisplayedBalance(balance->Total() - balance->Reserved(),
                                                 BalanceAnimationConfig::NoParticlesTweenDuration,
                                                 engine::Ease::Linear, startingBalance);
        }
        // Other flights, or a tween still waiting for its first landing, need the events, so the
        // subscription ends only when both are gone.
        if (_pendingParticleAnimations == 0 && !_pendingTween) UnsubscribeFromParticles();
    } else if (!usePendingTween && balance) {
        balance->ReleaseCoins(coinsToRelease);
        if (IsBalanceViewReady()) {
            auto* coins = CoinsAnimationController::Instance();
            float duration = coins ? coins->GetTimeUntilLastParticleLands() : NoControllerTweenDuration;
            int target = balance->Total() - balance->Reserved();
            // A running tween gets only a new target and duration; startingBalance is used just
            // when a new tween begins, so the number is not set back in mid-count.
            if (balance->IsTweening())
                balance->RestartTweenWithNewDuration(target, duration, engine::Ease::Linear);
            else
                balance->AnimateDisplayedBalance(target, duration, engine::Ease::Linear, startingBalance);
            OnBalanceTweenStarted.Raise();
        }
    }

    std::vector<RewardSource> notify = groups;
    // Adds the sources that joined through ProcessImmediately, without repeating one already in
    // this batch.
    for (RewardSource source : _activeAnimationSources)
        if (std::find(notify.begin(), notify.end(), source) == notify.end()) notify.push_back(source);
    _activeAnimationSources.clear();
    if (CanRunRoutines()) StartRoutine(NotifyBatchAnimationsCompleted(std::move(notify)));

    bool anyNotBackend = std::any_of(flying.begin(), flying.end(),
                                     [](const RewardQueueEntry& e) { return e.Source != RewardSource::Backend; });
    // A batch made up of Backend rewards alone leaves the stored value as it was; one reward of
    // another source is enough to update it.
    if (anyNotBackend) StoreDisplayedTotal();

    // Listeners called above may have led to a newer run, whose CurrentReward must stay.
    if (run == _processingRun) CurrentReward.reset();
    EndProcessing(run);
    if (!_queue.empty()) TryStartProcessing();
}

engine::Routine PendingRewardsQueue::NotifyBatchAnimationsCompleted(std::vector<RewardSource> sources) {
    double waited = 0;
    // Runs as its own routine so the next batch need not wait for it. The time limit means the
    // listeners are told even if the animation never reports its end.
    while (IsVisuallyAnimating() && waited < MaxAnimationWaitTime) {
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
    for (RewardSource source : sources) OnBatchAnimationsCompleted.Raise(source);
}

// ---- the coin controller's events -------------------------------------------------------------

void PendingRewardsQueue::SubscribeToParticles() {
    // Safe to repeat before each flight, since the flag prevents a second subscription. Without a
    // controller the flag stays false and PlayCounted refuses the flight.
    if (_isSubscribedToParticleCompletion) return;
    auto* coins = CoinsAnimationController::Instance();
    if (!coins) return;
    _firstLanded = coins->OnFirstParticleLanded.SubscribeScoped([this] { OnFirstParticleLanded(); });
    _singleCompleted = coins->OnSingleParticleCompleted.SubscribeScoped([this] { OnSingleParticleCompleted(); });
    _isSubscribedToParticleCompletion = true;
}

void PendingRewardsQueue::UnsubscribeFromParticles() {
    _firstLanded.Reset();
    _singleCompleted.Reset();
    _isSubscribedToParticleCompletion = false;
}

void PendingRewardsQueue::OnFirstParticleLanded() {
    if (!_pendingTween) return;
    auto* coins = CoinsAnimationController::Instance();
    // The counter starts with the first coin that arrives. The duration is worked out before the
    // call, while _pendingTween still holds its fallback value.
    ConsumePendingTween(coins ? coins->GetExpectedTweenDuration() : _pendingTween->Config.TweenDuration);
}

void PendingRewardsQueue::OnSingleParticleCompleted() {
    --_pendingParticleAnimations;
    if (_pendingParticleAnimations > 0) return;
    // Keeps the count from going below zero if more completions arrive than flights were counted.
    _pendingParticleAnimations = 0;
    if (_pendingTween) {
        // The last flight is over but the first-landing event has not consumed the tween. That
        // event is cancelled so it cannot arrive late, and the coins are released here.
        if (auto* coins = CoinsAnimationController::Instance()) coins->CancelFirstParticleEvent();
        ConsumePendingTween(BalanceAnimationConfig::NoParticlesTweenDuration);
    } else if (auto* balance = BalanceService::Instance(); balance && balance->IsTweening()) {
        // The last coin is down, so a counter still running jumps to its target and both end
        // together.
        balance->CompleteTweenImmediately();
    }
    // A reward processed while consuming may have started flights of its own.
    if (_pendingParticleAnimations == 0) UnsubscribeFromParticles();
    if (!_queue.empty()) TryStartProcessing();
}

void PendingRewardsQueue::ConsumePendingTween(float duration) {
    if (!_pendingTween) return;
    // Copied and cleared before anything else runs, because the rewards processed at the end of
    // this method check _pendingTween and would otherwise add their coins to a tween that has
    // already been paid out.
    PendingTween pending = *_pendingTween;
    _pendingTween.reset();
    auto* balance = BalanceService::Instance();
    if (!balance) return;
    {
        auto scope = balance->CreateAnimationBatch();
        if (pending.CoinsToRelease > 0) balance->ReleaseCoins(pending.CoinsToRelease);
    }
    int target = balance->Total() - balance->Reserved();
    // Keeps the counter from running backwards because of coins still reserved: with a total of
    // 500, 100 reserved and a start of 450, the target of 400 becomes 500.
    if (target < pending.StartingBalance) target = balance->Total();
    balance->AnimateDisplayedBalance(target, duration, pending.Config.TweenEase, pending.StartingBalance);
    OnBalanceTweenStarted.Raise();
    // The counter has just started moving, so rewards that queued up in the meantime can join it
    // instead of waiting for the last landing.
    ProcessQueuedRewardsWhileAnimating();
}

void PendingRewardsQueue::ProcessQueuedRewardsWhileAnimating() {
    if (_queue.empty() || !IsAnimatingBalance() || !IsBalanceViewReady()) return;
    std::deque<RewardQueueEntry> taken;
    // The queue is emptied first because ProcessImmediately raises events, and a listener may
    // request further rewards while the entries are being handled.
    taken.swap(_queue);
    std::vector<RewardQueueEntry> now;
    std::vector<RewardQueueEntry> putBack;
    for (auto& entry : taken) {
        IAnimationController* owner = entry.Owner.Get();
        bool needsSource = entry.Source == RewardSource::Goal || entry.Source == RewardSource::Task;
        // Only goal and task rewards depend on their source here. A goal whose bar is inactive
        // goes back until it times out, while a task takes the fallback right away, timed out or
        // not.
        if (needsSource && (!owner || !owner->IsActivated())) {
            if (entry.Source == RewardSource::Goal && !IsOlderThanSourceTimeout(entry)) {
                putBack.push_back(std::move(entry));
                continue;
            }
            if (IsOlderThanSourceTimeout(entry))
                TrelvikLogger::Log(
                    [&] {
                        return "[PendingRewardsQueue] Reward source timed out while animating (" +
                               SourceName(entry.Source) + "), using fallback";
                    },
                    LogSeverity::Warning);
            entry.Owner = AnimationControllerRef(CreateFallbackAnimationController());
        }
        now.push_back(std::move(entry));
    }
    // Put back before the others are processed, so rewards queued by a listener during that work
    // line up behind them.
    for (auto& entry : putBack) _queue.push_back(std::move(entry));
    for (auto& entry : now) ProcessImmediately(std::move(entry));
    if (!putBack.empty()) ScheduleSourceTimeoutRetry();
}

// ---- the animator -------------------------------------------------------------------------------

void PendingRewardsQueue::RegisterCoinsAnimator(PlayCallback play, IsAnimatingPredicate isAnimating) {
    // Until an animator is registered PlayCounted returns false, and rewards are released without
    // a flight.
    _playCoinsAnimation = std::move(play);
    _isCoinsAnimating = std::move(isAnimating);
}

void PendingRewardsQueue::UnregisterCoinsAnimator() {
    // Cleared first, so rewards that ConsumePendingTween processes further down cannot start a
    // flight on the departing animator.
    _playCoinsAnimation = nullptr;
    _isCoinsAnimating = nullptr;
    // Its flights end with it.
    _pendingParticleAnimations = 0;
    UnsubscribeFromParticles();
    // No landing will come any more, so coins waiting for one are released now; otherwise they
    // would stay reserved.
    ConsumePendingTween(BalanceAnimationConfig::NoParticlesTweenDuration);
    if (!_queue.empty()) TryStartProcessing();
}

// ---- clearing -----------------------------------------------------------------------------------

void PendingRewardsQueue::ClearQueue() {
    // Covers only entries still in _queue, not a batch already taken or coins in the air. The
    // coins are released in one sum, and OnRewardCompleted is not raised for them.
    int sum = 0;
    for (const auto& entry : _queue) sum += entry.Amount;
    _queue.clear();
    if (sum > 0)
        if (auto* balance = BalanceService::Instance()) balance->ReleaseCoins(sum);
    CurrentReward.reset();
    _processing = false;
}

int PendingRewardsQueue::CancelBySource(RewardSource source) {
    int removed = 0;
    int sum = 0;
    std::deque<RewardQueueEntry> kept;
    // Splits the queue and keeps the order of the rest. Cancelling Goal in Goal 10, Task 5, Goal
    // 20 leaves the task, releases 30 coins and returns 2.
    for (auto& entry : _queue) {
        if (entry.Source == source) {
            ++removed;
            sum += entry.Amount;
        } else {
            kept.push_back(std::move(entry));
        }
    }
    _queue.swap(kept);
    if (sum > 0)
        if (auto* balance = BalanceService::Instance()) balance->ReleaseCoins(sum);
    return removed;
}

// ---- awaiting ---------------------------------------------------------------------------------------

engine::Routine PendingRewardsQueue::WaitUntilDrained() {
    auto drained = [] {
        // The instance is looked up at each check, not captured, so a queue that has been
        // destroyed counts as drained and the waiter goes on.
        auto* queue = Instance();
        return !queue || !queue->IsBusy();
    };
    co_await engine::WaitUntil(drained);
}

engine::Routine PendingRewardsQueue::WaitWhileProcessing(engine::Ref<PendingRewardsQueue> queue) {
    // The reference is tested before use, so the wait also ends when the queue object is gone.
    auto processing = [queue] { return queue && queue->IsProcessing(); };
    co_await engine::WaitWhile(processing);
}

engine::Routine PendingRewardsQueue::ShowMessage() {
    // Through the one entry that starts processing, so it never runs a second
    // routine beside the first.
    TriggerProcessing();
    // Waits only for processing to end; a caller that needs the whole queue idle uses
    // WaitUntilDrained, which tests IsBusy instead.
    return WaitWhileProcessing(engine::RefTo(this));
}

}  // namespace trelvik
