/*
 * Turns rises of the backend's total balance into coin flights: it measures the new total against
 * the last one, takes off coins accounted for elsewhere, reserves the rest on BalanceService and
 * asks PendingRewardsQueue to fly it. When PreReserveBackendIncrease has handled an answer, the
 * next OnBalanceUpdate just stores the total; otherwise OnBalanceUpdate measures the rise itself.
 * While a tasks animation runs, the rise is parked for ProcessDeferredBalanceUpdate. A crossed
 * goal adds a bonus, held by a routine until the goal has been visibly reached. Reserved coins
 * must be released once, by the queue after the flight or by this class.
 */
#include "app/balance/BackendCoinsDetector.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/ads/AdContainerView.h"
#include "app/balance/BalanceService.h"
#include "app/cashout/CashoutController.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/backend/Server.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

// Differences and sums are computed in 64 bits and saturate here instead of wrapping:
// 3,000,000,000 becomes 2,147,483,647.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

void Warn(std::string message) {
    TrelvikLogger::Log([message = std::move(message)] { return message; }, LogSeverity::Warning);
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------

void BackendCoinsDetector::Start() {
    // Another instance must not subscribe, or the same increase would be measured and flown twice.
    if (!IsPrimaryInstance()) return;
    if (auto* storage = StorageSystem::Instance()) {
        if (storage->IsInitialized()) {
            LoadStoredBalance();
        } else {
            _storageInitialized = storage->OnInitialized.SubscribeScoped([this] {
                LoadStoredBalance();
                // The stored balance is loaded once, so the subscription drops itself.
                _storageInitialized.Reset();
            });
        }
    }
    if (auto* server = Server::Instance())
        _balanceUpdate = server->OnBalanceUpdate.SubscribeScoped([this] { OnBalanceUpdate(); });
}

void BackendCoinsDetector::OnDestroy() {
    // Both handlers capture this, so they go before the singleton's own teardown.
    _storageInitialized.Reset();
    _balanceUpdate.Reset();
    Singleton<BackendCoinsDetector>::OnDestroy();
}

void BackendCoinsDetector::LoadStoredBalance() {
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    // A negative value was never written: the first answer is not measured.
    const std::int32_t stored = storage->storedLastBalanceDisplayed.Value();
    // Zero passes: it is a real balance, and a rise from it is measured.
    if (stored < 0) return;
    _lastTotalBalance = stored;
    _isInitialized = true;
}

// Callers pass the backend's total, which can be ahead of the counter while coins are still
// reserved.
void BackendCoinsDetector::Store(std::int32_t total) {
    if (auto* storage = StorageSystem::Instance()) storage->storedLastBalanceDisplayed.SetValue(total);
}

// ---- bookkeeping ---------------------------------------------------------------------

std::int32_t BackendCoinsDetector::BalanceBefore() const {
    // Never negative: the storage's unwritten value counts as 0, so a first total of 50 is
    // compared with 0.
    if (_isInitialized) return std::max(0, _lastTotalBalance);
    auto* storage = StorageSystem::Instance();
    return storage ? std::max(0, storage->storedLastBalanceDisplayed.Value()) : 0;
}

bool BackendCoinsDetector::IsGoalCrossing(std::int64_t before, std::int64_t after, std::int32_t target,
                                          std::int32_t reward, bool enabled) const {
    // Only the step over the target counts: with target 100, going from 90 to 100 crosses, while
    // 100 to 120 does not. A target or reward of 0 switches the goal off.
    return enabled && target > 0 && reward > 0 && after >= target && before < target;
}

bool BackendCoinsDetector::IsTasksAnimationInProgress() const {
    return TasksAnimationsMessage::IsAnimationInProgress();
}

int BackendCoinsDetector::GetPendingOfferwallRewards() const {
    std::int64_t fromStatus = 0;
    if (auto* server = Server::Instance())
        if (const auto& status = server->ResponseCheckStatus(); status && status->completed_offers)
            for (const auto& offer : *status->completed_offers) fromStatus += offer.coins;
    std::int64_t fromFeature = 0;
    if (auto* offerwalls = OfferwallSystem::Instance(); offerwalls && offerwalls->IsInitialized())
        if (const auto& offers = offerwalls->GetCompletedOffers())
            for (const auto& offer : *offers) fromFeature += offer.coins;
    // The larger source wins instead of the sum, so an offer listed in both is not counted twice:
    // 30 from the status and 50 from the offer wall give 50.
    return ClampToInt(std::max<std::int64_t>({0, fromStatus, fromFeature}));
}

int BackendCoinsDetector::ConsumePreAnimatedOfferwallCoins(int amount) {
    // Returns how many of the asked coins were already flown from here and forgets them: with 30
    // recorded, a request for 50 returns 30 and the next one returns 0.
    if (amount <= 0 || _preAnimatedOfferwallCoins <= 0) return 0;
    const int taken = std::min(_preAnimatedOfferwallCoins, amount);
    _preAnimatedOfferwallCoins -= taken;
    return taken;
}

// The caller has already reserved the amount and checked that the queue exists; this method
// reserves nothing itself. The log lambda keeps only the metadata pointer, so callers pass string
// literals.
void BackendCoinsDetector::RequestBackendCoins(int amount, int balanceBefore, const char* metadata) {
    auto* queue = PendingRewardsQueue::Instance();
    if (!queue) return;
    // While the offer-wall section is open and no completed offer is known,
    // these coins may be an offer's: the offer wall must not fly them again.
    if (IsOfferwallActivated() && GetPendingOfferwallRewards() == 0) _preAnimatedOfferwallCoins += amount;
    TrelvikLogger::Log([amount, balanceBefore, metadata] {
        return "[BackendCoinsDetector] " + std::string(metadata) + ": " + std::to_string(amount) +
               " coins credited over " + std::to_string(balanceBefore);
    });
    queue->RequestReward(amount, &_defaultAnimationController, RewardSource::Backend, metadata, balanceBefore);
}

void BackendCoinsDetector::ReleaseHeldDeferredCoins() {
    if (_heldDeferredCoins > 0)
        if (auto* balance = BalanceService::Instance()) balance->ReleaseCoins(_heldDeferredCoins);
    // Zeroed after the release, so a second call gives nothing back.
    _heldDeferredCoins = 0;
    _deferralIsHeld = false;
}

// ---- balance answers -----------------------------------------------------------------

void BackendCoinsDetector::PreReserveBackendIncrease(std::int32_t newBalance) {
    // Without a cashout controller the target is 0, which IsGoalCrossing rejects, so only the
    // plain increase is handled.
    auto* cashout = CashoutController::Instance();
    PreReserveBackendIncrease(newBalance, cashout ? cashout->GoalTarget() : 0, cashout ? cashout->GoalReward() : 0,
                              cashout && cashout->GoalEnabled());
}

void BackendCoinsDetector::PreReserveBackendIncrease(std::int32_t newBalance, std::int32_t goalTarget,
                                                     std::int32_t goalReward, bool goalEnabled) {
    auto* balance = BalanceService::Instance();
    auto* queue = PendingRewardsQueue::Instance();
    // Leaves before _skipDeferralOnNextUpdate is set, so OnBalanceUpdate does not take this answer
    // as handled.
    if (!balance || !queue) return;
    if (!_isInitialized)
        if (auto* storage = StorageSystem::Instance(); storage && storage->IsInitialized()) LoadStoredBalance();

    const bool deferring = IsTasksAnimationInProgress();
    // An increase still held back from an animation that has ended flies
    // before this answer is measured.
    if (_deferralIsHeld && !deferring) ProcessDeferredBalanceUpdate();
    // An update parked by OnBalanceUpdate reserved nothing and did not move _lastTotalBalance, so
    // it can be dropped: with 100 stored, 130 parked and 150 arriving now, the full rise of 50 is
    // measured below.
    if (!_deferralIsHeld) {
        _deferredBalanceUpdate.reset();
        _balanceBeforeDeferred.reset();
    }
    // Set even when the balance did not rise, so the OnBalanceUpdate that follows only stores the
    // total.
    _skipDeferralOnNextUpdate = true;
    // A running routine still owns its bonus, so the flag stays set until it has ended. After that
    // _handledGoalTarget still guards the same target.
    if (!IsGoalRoutineRunning()) _coinGoalBonusRequested = false;
    // Below the goal again (a cashout): its next crossing is a new one.
    if (_handledGoalTarget && newBalance < *_handledGoalTarget) _handledGoalTarget.reset();

    const std::int32_t before = BalanceBefore();
    if (newBalance > before) {
        // The bonus has to be reserved before the rest is computed, because Reserved() then takes
        // it out of the plain increase. From 100 to 180 with a bonus of 50 and nothing else
        // pending, 30 coins are left to fly as the increase.
        if (!_coinGoalBonusRequested && !IsGoalHandled(goalTarget) &&
            IsGoalCrossing(before, newBalance, goalTarget, goalReward, goalEnabled))
            ReserveGoalBonus(goalTarget, goalReward, before, "goal_bonus_prereserve");
        // Lets a later OnBalanceUpdate with the same total store it without another flight. A
        // deferred total is not marked, since its coins have not flown yet.
        if (!deferring) _lastProcessedBalance = newBalance;
        // What is reserved now holds this answer's offer and task coins, the
        // goal bonus and whatever still waits to fly.
        // Coins held for an earlier answer of the same tasks animation belong
        // to that answer's increase, which `before` already counts.
        const std::int64_t rest = std::int64_t{newBalance} - before - AdContainerView::GetTotalPendingAdRewards() -
                                  (balance->Reserved() - (_deferralIsHeld ? _heldDeferredCoins : 0));
        // At zero or below, coins reserved or pending elsewhere already cover the whole rise.
        if (rest > 0) {
            const int amount = ClampToInt(rest);
            // Read before ReserveCoins, so the request carries the displayed balance from before
            // this reservation.
            const int shown = balance->Displayed();
            balance->ReserveCoins(amount);
            // Held coins add up over several answers. Going from 100 to 120 holds 20; the next
            // answer, 150, is measured from 120 and the 20 already held is not subtracted, so 30
            // more are held, 50 in all.
            if (deferring)
                _heldDeferredCoins += amount;
            else
                RequestBackendCoins(amount, shown, "balance_increase");
        }
    }
    if (deferring) {
        // Held until the tasks animation hands it back; its coins stay reserved.
        if (!_balanceBeforeDeferred) _balanceBeforeDeferred = before;
        // The base stays that of the first parked answer while the value is the latest: 100 to 120
        // and then to 150 is kept as one rise from 100 to 150.
        _deferredBalanceUpdate = newBalance;
        _deferralIsHeld = true;
    }
}

void BackendCoinsDetector::OnBalanceUpdate() {
    auto* cashout = CashoutController::Instance();
    auto* balance = BalanceService::Instance();
    // Nothing is stored on this way out, so the old balance remains the base for the next update.
    if (!cashout || !TasksSystem::Instance() || !balance) return;
    const std::int32_t total = balance->Total();

    auto storeTotal = [&] {
        _lastTotalBalance = total;
        Store(total);
        _isInitialized = true;
    };

    if (_skipDeferralOnNextUpdate) {
        // The pre-reserve handled this answer's increase.
        _skipDeferralOnNextUpdate = false;
        storeTotal();
        return;
    }
    // This total's increase has already been dealt with; measuring it again would fly the coins
    // twice.
    if (total == _lastProcessedBalance) {
        storeTotal();
        return;
    }
    // Parked without a reservation and without moving _lastTotalBalance; the amount is measured
    // when the update is processed. An update that arrives during that processing is not parked
    // again.
    if (IsTasksAnimationInProgress() && !_isProcessingDeferred) {
        if (!_deferredBalanceUpdate) _balanceBeforeDeferred = _lastTotalBalance;
        _deferredBalanceUpdate = total;
        return;
    }

    UI_BalanceGoalController* bar = UI_BalanceGoalController::Active;
    const bool barAnimating = bar && bar->IsGoalAnimationActive();
    auto* queue = PendingRewardsQueue::Instance();
    const std::int32_t target = cashout->GoalTarget();
    const std::int32_t reward = cashout->GoalReward();
    const bool enabled = cashout->GoalEnabled();

    if (_isInitialized) {
        const bool crossed = IsGoalCrossing(_lastTotalBalance, total, target, reward, enabled);
        if (total > _lastTotalBalance) {
            const int unclaimed = TasksSystem::Instance()->GetUnclaimedBalance();
            // The bonus has its own reservation and flight, so it is taken off on a crossing and
            // also while the bar still has a goal animation to show.
            const int goalPart = (crossed || (bar && bar->ShouldShowGoalAnimation)) ? reward : 0;
            // Example: from 100 to 200 with 20 unclaimed task coins, 10 pending ad coins, a goal
            // part of 50 and no offers, 20 coins remain.
            const std::int64_t rest = std::int64_t{total} - _lastTotalBalance - unclaimed -
                                      AdContainerView::GetTotalPendingAdRewards() - goalPart -
                                      GetPendingOfferwallRewards();
            if (rest > 0 && queue) {
                // The counter may already show these coins: they are held
                // back first, so the queue gives back only what was taken here.
                const int amount = ClampToInt(rest);
                balance->ReserveCoins(amount);
                RequestBackendCoins(amount, _lastTotalBalance, "balance_increase");
            }
            // The flag, the handled target and a bar already animating each block a second bonus
            // for one crossing.
            if (crossed && !_coinGoalBonusRequested && !IsGoalHandled(target) && !barAnimating && queue)
                ReserveGoalBonus(target, reward, _lastTotalBalance, "goal_bonus");
        }
        // Stored after a fall or an unflown rise too, so the next increase is measured from this
        // total alone.
        storeTotal();
        return;
    }

    // The first balance ever seen: its increase is not flown, a goal it crosses is.
    if (IsGoalCrossing(BalanceBefore(), total, target, reward, enabled) && !_coinGoalBonusRequested &&
        !IsGoalHandled(target) && !barAnimating && queue)
        ReserveGoalBonus(target, reward, BalanceBefore(), "goal_bonus_first_launch");
    // Also marks the detector as initialized, so from the next update on plain increases are
    // flown.
    storeTotal();
}

void BackendCoinsDetector::ProcessDeferredBalanceUpdate() {
    // Does nothing when no update is parked, or when called again from within its own processing.
    if (!_deferredBalanceUpdate || _isProcessingDeferred) return;
    const std::int32_t value = *_deferredBalanceUpdate;
    const std::int32_t before = _balanceBeforeDeferred.value_or(_lastTotalBalance);
    // The parked state is copied and cleared before other systems are called, so a nested call or
    // a new answer cannot process the same value twice.
    _deferredBalanceUpdate.reset();
    _balanceBeforeDeferred.reset();
    const bool held = _deferralIsHeld;
    const int heldCoins = _heldDeferredCoins;
    _deferralIsHeld = false;
    _heldDeferredCoins = 0;
    // A held update is never skipped here, because its reserved coins still have to be flown or
    // released.
    if (!held && value == _lastProcessedBalance) return;

    // Clears the flag on every way out of the function; left set, it would block all later
    // deferred updates.
    struct ProcessingMark {
        bool& flag;
        explicit ProcessingMark(bool& f) : flag(f) { flag = true; }
        ~ProcessingMark() { flag = false; }
    } mark(_isProcessingDeferred);

    auto* balance = BalanceService::Instance();
    auto* queue = PendingRewardsQueue::Instance();
    if (!balance || !queue) {
        // Without a queue nothing can fly, so held coins are released instead of staying hidden
        // behind the reservation.
        if (balance && heldCoins > 0) balance->ReleaseCoins(heldCoins);
        return;
    }
    auto* cashout = CashoutController::Instance();
    const std::int32_t target = cashout ? cashout->GoalTarget() : 0;
    const std::int32_t reward = cashout ? cashout->GoalReward() : 0;
    const bool crossed = cashout && IsGoalCrossing(before, value, target, reward, cashout->GoalEnabled());
    UI_BalanceGoalController* bar = UI_BalanceGoalController::Active;
    const bool barAnimating = bar && bar->IsGoalAnimationActive();

    auto finish = [&] {
        // The service may already have this total, in which case it is not set again.
        if (balance->Total() != value) balance->SetTotal(value);
        _lastTotalBalance = value;
        _lastProcessedBalance = value;
        Store(value);
    };

    if (value > before) {
        int amount = 0;
        if (held) {
            // Measured and reserved when the answer came, with that answer's
            // own reservations: flown as it was held, never measured again.
            amount = heldCoins;
        } else {
            auto* tasks = TasksSystem::Instance();
            std::int64_t rest = std::int64_t{value} - before - (crossed ? reward : 0) -
                                AdContainerView::GetTotalPendingAdRewards() - GetPendingOfferwallRewards();
            if (tasks) {
                // Task coins must not fly as backend coins: the unclaimed ones are taken off, and
                // the group's reward too while the main reward animation is pending.
                rest -= tasks->GetUnclaimedBalance();
                if (tasks->IsMainRewardAnimationPending()) rest -= tasks->TaskGroupReward();
            }
            if (rest > 0) {
                amount = ClampToInt(rest);
                balance->ReserveCoins(amount);
            }
        }
        // Comes after the reservation, so the total never rises without these coins being held
        // back, and before the request, so the new base is already stored when the flight is
        // queued.
        finish();
        if (amount > 0) RequestBackendCoins(amount, before, "deferred_balance_increase");
        if (crossed && !_coinGoalBonusRequested && !IsGoalHandled(target) && !barAnimating)
            ReserveGoalBonus(target, reward, before, "goal_bonus_deferred");
        return;
    }
    // No increase after all (a cashout came later): what was held shows at once.
    if (held && heldCoins > 0) balance->ReleaseCoins(heldCoins);
    finish();
}

// Makes the new balance the base without any flight: after a reset to 0, a total of 40 is a rise
// of 40, whatever the balance was before. Clearing the handled target lets the same goal earn its
// bonus again.
void BackendCoinsDetector::ResetForNewPeriod(std::int32_t newBalance) {
    // The queue is cleared with the period: what was held back shows at once.
    ReleaseHeldDeferredCoins();
    _lastTotalBalance = newBalance;
    _isInitialized = true;
    _deferredBalanceUpdate.reset();
    _balanceBeforeDeferred.reset();
    _coinGoalBonusRequested = false;
    _handledGoalTarget.reset();
    _lastProcessedBalance = newBalance;
    _preAnimatedOfferwallCoins = 0;
    Store(newBalance);
}

// ---- the goal bonus ------------------------------------------------------------------

void BackendCoinsDetector::RequestGoalBonusIfNeeded(std::int32_t goalTarget, std::int32_t goalReward) {
    // Repeated calls for one target do nothing: the first one sets both the flag and the handled
    // target.
    if (goalReward <= 0 || _coinGoalBonusRequested || IsGoalHandled(goalTarget)) return;
    auto* balance = BalanceService::Instance();
    ReserveGoalBonus(goalTarget, goalReward, balance ? balance->Displayed() : 0, "goal_bonus_visual_detected");
}

void BackendCoinsDetector::ReserveGoalBonus(std::int32_t target, std::int32_t reward, std::int32_t balanceBefore,
                                            const std::string& metadata) {
    // Both marks are set before any early return, so a bonus that cannot fly still counts as
    // handled and is not asked for again at the next update.
    _coinGoalBonusRequested = true;
    _handledGoalTarget = target;
    auto* balance = BalanceService::Instance();
    if (!balance) return;
    balance->ReserveCoins(reward);
    if (!IsActiveAndEnabled() || IsDestroyed()) {
        // No routine can wait for the goal bar: the bonus shows without flying.
        balance->ReleaseCoins(reward);
        return;
    }
    // Handles of ended routines are dropped first, so the list does not grow with every goal.
    PruneGoalRoutines();
    _goalRoutines.push_back(StartRoutine(WaitAndRequestGoalReward(target, reward, balanceBefore, metadata)));
}

void BackendCoinsDetector::PruneGoalRoutines() {
    auto& routines = GetWorld().Routines();
    std::erase_if(_goalRoutines, [&](const engine::RoutineHandle& handle) { return !routines.IsRunning(handle); });
}

// Stays true until the routine has finished waiting for the queue, not just until the request.
// PreReserveBackendIncrease relies on this before it lets another bonus through.
bool BackendCoinsDetector::IsGoalRoutineRunning() const {
    const auto& routines = GetWorld().Routines();
    return std::any_of(_goalRoutines.begin(), _goalRoutines.end(),
                       [&](const engine::RoutineHandle& handle) { return routines.IsRunning(handle); });
}

void BackendCoinsDetector::TryClearGoalAnimationFlag(const std::string& caller) {
    if (UI_BalanceGoalController* bar = UI_BalanceGoalController::Active) {
        bar->ClearGoalAnimationFlag();
        return;
    }
    Warn("[BackendCoinsDetector] " + caller + ": Active is null, goal flags will reset on next cycle");
}

// Waits in turn for a goal bar, for the count to reach the target and for the bar to be available,
// then hands the bonus to the queue and waits for it to empty. The first three waits share one
// time budget: a bar that appears after half of GoalRewardTimeout leaves half for the others. The
// metadata is taken by value because the routine outlives its caller's string.
engine::Routine BackendCoinsDetector::WaitAndRequestGoalReward(std::int32_t target, std::int32_t bonus,
                                                               std::int32_t balanceBefore, std::string metadata) {
    const std::string amountText = std::to_string(bonus);
    // Until the bonus is given back or handed to the queue it is this
    // routine's: a routine that is stopped (its object switched off) gives it back.
    struct ReservedBonus {
        // Resolved again at release time and tested for null, since the service may be gone before
        // the routine ends.
        engine::Ref<BalanceService> balance;
        int amount;
        bool handedOn = false;
        ~ReservedBonus() {
            if (!handedOn)
                if (auto* service = balance.Get()) service->ReleaseCoins(amount);
        }
    } reserved{engine::RefTo(BalanceService::Instance()), bonus};
    double elapsed = 0;
    auto tick = [&] { elapsed += GetWorld().DeltaTime(); };

    // 1. A goal bar on screen.
    while (!UI_BalanceGoalController::Active && elapsed < GoalRewardTimeout) {
        co_await engine::NextFrame();
        tick();
    }
    if (!UI_BalanceGoalController::Active) {
        Warn("[BackendCoinsDetector] WaitAndRequestGoalReward timed out waiting for goal UI, releasing " +
             amountText + " reserved coins");
        co_return;  // the bonus is given back as the routine ends
    }

    // The bonus shows without flying (given back as the routine ends); the
    // bar takes its reached look.
    auto giveUp = [] {
        if (UI_BalanceGoalController* bar = UI_BalanceGoalController::Active) bar->SetGoalReachedState();
        TryClearGoalAnimationFlag("WaitAndRequestGoalReward");
    };

    // 2.-3. The bar counts past the goal.
    auto reached = std::make_shared<bool>(false);
    // No co_await lies between the check above and this use, so the bar is still the one tested.
    // The callback shares ownership of the flag because the bar may call it after this routine has
    // ended, when a reference to a local would dangle.
    UI_BalanceGoalController::Active->EnsureVisualGoalTracking(target, [reached] { *reached = true; });
    auto visuallyReached = [&] {
        auto* balance = BalanceService::Instance();
        // Either signal is enough: the counter's animated value still ends the wait if the bar
        // that held the callback has been replaced.
        return *reached || (balance && balance->CurrentAnimatedValue() >= target);
    };
    while (!visuallyReached() && elapsed < GoalRewardTimeout) {
        co_await engine::NextFrame();
        tick();
    }
    if (!visuallyReached()) {
        Warn("[BackendCoinsDetector] WaitAndRequestGoalReward timed out waiting for visual goal, releasing " +
             amountText + " reserved coins");
        giveUp();
        co_return;
    }

    // 4. The bar is still there to fly from.
    while (!_goalAnimationController.IsActivated() && elapsed < GoalRewardTimeout) {
        // The bar may have gone during the previous wait, so it is looked for again within what is
        // left of the shared time.
        co_await engine::NextFrame();
        tick();
    }
    if (!_goalAnimationController.IsActivated()) {
        Warn("[BackendCoinsDetector] WaitAndRequestGoalReward timed out waiting for conditions, releasing " +
             amountText + " reserved coins");
        giveUp();
        co_return;
    }

    // 5. Fly.
    auto* balance = BalanceService::Instance();
    // Read afresh, because the balance may have moved during the waits; balanceBefore serves only
    // when there is no service.
    const int displayed = balance ? balance->Displayed() : balanceBefore;
    TrelvikLogger::Log([&] {
        return "[BackendCoinsDetector] WaitAndRequestGoalReward firing: amount=" + amountText +
               " metadata=" + metadata + " currentDisplayed=" + std::to_string(displayed);
    });
    auto* queue = PendingRewardsQueue::Instance();
    if (!queue) {
        giveUp();
        co_return;
    }
    // Set before the request, so that a routine stopped from here on does not release coins the
    // queue will also release.
    reserved.handedOn = true;  // the queue gives it back after the flight
    queue->RequestReward(bonus, &_goalAnimationController, RewardSource::Goal, metadata, displayed);

    // 6. Until the queue has played it.
    double drained = 0;
    // Uses its own clock, since the earlier waits may have used up most of elapsed. IsBusy is
    // asked of the queue as a whole, so other rewards can prolong this wait, up to the timeout.
    while (drained < GoalRewardTimeout) {
        auto* live = PendingRewardsQueue::Instance();
        if (!live || !live->IsBusy()) break;
        co_await engine::NextFrame();
        drained += GetWorld().DeltaTime();
    }
    // Reached after the queue empties, disappears or takes too long, so the bar's goal flag is not
    // left set in any of these cases.
    TryClearGoalAnimationFlag("WaitAndRequestGoalReward");
}

}  // namespace trelvik
