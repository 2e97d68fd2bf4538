/*
 * Drives the goal bar and tells when the coins shown on screen, not just the credited ones, have
 * reached the goal. UpdateView redraws from the balance, the cashout goal and the last stored
 * balance, and asks for the goal bonus when the goal is newly crossed. EnsureVisualGoalTracking
 * starts a wait during which the animated value moves the bar; OnVisualGoalReached ends it by
 * switching the panels and running the registered callback. The wait survives Deactivate, so
 * Activate checks whether it was fulfilled meanwhile. The wallet variant adds the displayed
 * balance to a timer text.
 */
#include "app/balance/UI_BalanceGoalController.h"

#include <algorithm>
#include <string>

#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/cashout/CashoutController.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/backend/Server.h"
#include "app/balance/UI_Balance.h"
#include "app/cashout/UIText_NextCashoutTimer.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

std::int32_t AnimatedValue() {
    auto* balance = BalanceService::Instance();
    return balance ? balance->CurrentAnimatedValue() : 0;
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto* target = node.Get()) target->SetActive(shown);
}

}  // namespace

// Rounds down, so 100 appears only once the goal is met: 999 of 1000 gives 99. A missing goal or
// an empty balance gives 0, which also keeps the division away from zero.
int UI_BalanceGoalController::GoalPercentage(std::int64_t total, std::int64_t goal) {
    if (goal <= 0 || total <= 0) return 0;
    if (total >= goal) return 100;
    return static_cast<int>(total * 100 / goal);
}

void UI_BalanceGoalController::Activate() {
    if (IsActive()) return;
    UIBehaviourComponent::Activate();
    if (Active && Active != this) Active->Deactivate();
    Active = this;
    if (auto* server = Server::Instance())
        _balanceUpdate = server->OnBalanceUpdate.SubscribeScoped([this] { UpdateView(); });
    if (auto* storage = StorageSystem::Instance())
        _languageChanged = storage->storedCurrentLanguage.OnValueChanged.SubscribeScoped([this] { UpdateView(); });
    if (auto* balance = BalanceService::Instance())
        _animatedChanged =
            balance->OnAnimatedValueChanged.SubscribeScoped([this](std::int32_t value) { OnAnimatedValueChanged(value); });
    // The listener for animated values is detached while the bar is inactive, so a count-up may
    // have passed the target unnoticed. Without this check the callback would keep waiting for
    // another step.
    if (_isWaitingForVisualGoalReached && _pendingGoalTarget > 0 && AnimatedValue() >= _pendingGoalTarget) {
        _isWaitingForVisualGoalReached = false;
        OnVisualGoalReached();
    }
    UpdateView();
    if (auto* queue = PendingRewardsQueue::Instance(); queue && queue->QueueSize() > 0)
        GetWorld().Routines().Start(TriggerQueueSoon(engine::RefTo(this)), this);
}

// Rewards queued while no goal bar was on screen start moving.
engine::Routine UI_BalanceGoalController::TriggerQueueSoon(engine::Ref<UI_BalanceGoalController> self) {
    co_await engine::WaitSeconds(0.1);
    // The bar may have been destroyed during the wait, hence the reference instead of a plain
    // pointer.
    if (!self.Get()) co_return;
    if (auto* queue = PendingRewardsQueue::Instance(); queue && !queue->IsProcessing()) queue->TriggerProcessing();
}

void UI_BalanceGoalController::Deactivate() {
    if (!IsActive()) return;
    UIBehaviourComponent::Deactivate();
    _balanceUpdate.Reset();
    _languageChanged.Reset();
    _animatedChanged.Reset();
    if (Active == this) Active = nullptr;
}

void UI_BalanceGoalController::OnDestroy() {
    Deactivate();
    if (Active == this) Active = nullptr;
    UIBehaviourComponent::OnDestroy();
}

void UI_BalanceGoalController::UpdateView() {
    // While the flag is up the bar stays frozen at its state before the animation. A callback
    // given to EnsureVisualGoalTracking, or ClearGoalAnimationFlag, lowers it.
    if (ShouldShowGoalAnimation) return;
    auto* balance = BalanceService::Instance();
    auto* cashout = CashoutController::Instance();
    if (!balance || !cashout) return;
    auto* storage = StorageSystem::Instance();
    const std::int32_t stored = storage ? storage->storedLastBalanceDisplayed.Value() : 0;
    // Skips the redraw when the stored value is the one used last time. A stored -1 or 0, or a
    // total of 0, does not count as known and redraws.
    if (stored != -1 && stored != 0 && stored == _lastDisplayedBalance && balance->Total() != 0) return;

    const std::int32_t previous = _lastDisplayedBalance;
    // A stored value that is negative or above the total cannot be a starting point: with 500
    // stored and a total of 300, the displayed balance is used instead.
    _lastDisplayedBalance = stored < 0 || stored > balance->Total() ? balance->Displayed() : stored;

    const std::int32_t goal = cashout->GoalTarget();
    if (goal <= 0) {
        SetShown(_goalContainer, false);
        return;
    }
    SetShown(_goalContainer, true);
    const bool reached = cashout->IsGoalBalanceReached();
    // Written after _lastDisplayedBalance has taken the older value, which the bar needs as its
    // starting point before the animation.
    if (storage) storage->storedLastBalanceDisplayed.SetValue(balance->Total());
    UpdateGoalProgress(reached);

    // Asks for a crossing, not just a reached goal. With a goal of 1000, a previous value of 900
    // counts; 1000 does not, because the goal had been met before, and neither does 0, which
    // stands for no earlier value.
    const bool newlyReached = reached && cashout->GoalEnabled() && previous > 0 && previous < goal;
    if (!newlyReached) return;
    if (!HasPendingGoalCallback() && cashout->GoalReward() >= 1) {
        if (auto* detector = BackendCoinsDetector::Instance())
            detector->RequestGoalBonusIfNeeded(goal, cashout->GoalReward());
    }
    if (_isWaitingForVisualGoalReached) {
        // With a callback registered, the reward is handled there, so the flag stays down and
        // later refreshes are not blocked.
        if (!_goalRewardHandledByCallback) ShouldShowGoalAnimation = true;
        UpdateGoalProgressBeforeAnimation();
    }
}

void UI_BalanceGoalController::ShowProgress(std::int64_t value, std::int64_t goal) {
    // The text uses whole percent while the fill keeps the fraction: 505 of 1000 shows 50% with a
    // fill of 0.505. The fill is clamped, so a balance beyond the goal leaves the bar full.
    const int percentage = GoalPercentage(value, goal);
    if (auto* text = _goalProgressText.Get()) text->SetText(std::to_string(percentage) + "%");
    if (auto* image = _goalProgress.Get()) {
        const double progress = goal > 0 ? std::clamp(static_cast<double>(value) / static_cast<double>(goal), 0.0, 1.0) : 0.0;
        image->fillAmount = static_cast<float>(progress);
    }
}

void UI_BalanceGoalController::UpdateGoalProgress(bool reached) {
    // During the wait the animated value moves the bar; drawing the total here would make it jump
    // to the end.
    if (_isWaitingForVisualGoalReached) return;
    auto* balance = BalanceService::Instance();
    auto* cashout = CashoutController::Instance();
    const std::int64_t goal = cashout ? cashout->GoalTarget() : 0;
    const std::int64_t total = balance ? balance->Total() : 0;
    ShowProgress(total, goal);
    // With a goal of 1000, a total of 1000 and an animated value of 900, the bar already reads
    // 100% but the reached panel stays hidden.
    if (goal > 0 && AnimatedValue() < goal && reached) {
        // The coins have not visually arrived yet.
        ShowReached(false);
        return;
    }
    ShowReached(reached);
}

void UI_BalanceGoalController::UpdateGoalProgressBeforeAnimation() {
    auto* cashout = CashoutController::Instance();
    const std::int64_t goal = cashout ? cashout->GoalTarget() : 0;
    // Draws the balance from before the increase, so the following count-up has a distance to
    // cover.
    ShowProgress(_lastDisplayedBalance, goal);
    ShowReached(false);
}

void UI_BalanceGoalController::UpdateGoalProgressAnimated(std::int32_t animatedValue) {
    // Measures against the target noted when the wait began, so a goal changed meanwhile does not
    // shift the bar in the middle of a count-up.
    ShowProgress(animatedValue, _pendingGoalTarget);
}

void UI_BalanceGoalController::ShowReached(bool reached) {
    SetShown(_goalReachedContainer, reached);
    SetShown(_goalNotReachedContainer, !reached);
}

// Starts a wait, or joins the one already running, whose target then stays as it was. A joining
// callback is chained behind the earlier one; a joining call without a callback changes nothing.
// If the animated value is already at the target, the goal is reported before this method returns.
void UI_BalanceGoalController::EnsureVisualGoalTracking(std::int32_t goalTarget, GoalCallback onVisualGoalReached) {
    if (onVisualGoalReached) {
        _goalRewardHandledByCallback = true;
        ShouldShowGoalAnimation = false;
        if (_isWaitingForVisualGoalReached) {
            if (_onVisualGoalReachedCallback) {
                // The captures move both callbacks into the new function before the assignment
                // replaces the old one, so the first is kept and runs first.
                _onVisualGoalReachedCallback = [first = std::move(_onVisualGoalReachedCallback),
                                                second = std::move(onVisualGoalReached)] {
                    first();
                    second();
                };
            } else {
                _onVisualGoalReachedCallback = std::move(onVisualGoalReached);
            }
            return;
        }
    } else if (_isWaitingForVisualGoalReached) {
        return;
    }
    _onVisualGoalReachedCallback = std::move(onVisualGoalReached);
    if (AnimatedValue() >= goalTarget) {
        // The state is cleared before the report, because the callback may call this method again
        // and must find no wait running.
        _isWaitingForVisualGoalReached = false;
        _pendingGoalTarget = 0;
        OnVisualGoalReached();
        return;
    }
    _isWaitingForVisualGoalReached = true;
    _pendingGoalTarget = goalTarget;
}

void UI_BalanceGoalController::OnAnimatedValueChanged(std::int32_t animatedValue) {
    if (!_isWaitingForVisualGoalReached || _pendingGoalTarget <= 0) return;
    UpdateGoalProgressAnimated(animatedValue);
    if (animatedValue >= _pendingGoalTarget) {
        // Lowered first, so further steps of the same count-up do not report the goal again and a
        // wait started by the callback is not wiped out.
        _isWaitingForVisualGoalReached = false;
        OnVisualGoalReached();
    }
}

void UI_BalanceGoalController::OnVisualGoalReached() {
    ShowReached(true);
    // Cleared before the call, so the callback may register a new one.
    auto callback = std::exchange(_onVisualGoalReachedCallback, nullptr);
    if (callback) callback();
}

void UI_BalanceGoalController::SetGoalReachedState() { ShowReached(true); }

void UI_BalanceGoalController::ClearGoalAnimationFlag() {
    // Drops the callback without running it; a caller that still needs its effect has to register
    // again.
    _onVisualGoalReachedCallback = nullptr;
    ShouldShowGoalAnimation = false;
    _isWaitingForVisualGoalReached = false;
    _pendingGoalTarget = 0;
    _goalRewardHandledByCallback = false;
}

// Prefers the bar's own coin source while it is on screen. The fallback from the active counter is
// used without a visibility check, and the zero vector means that no source exists.
engine::Vector3 UI_BalanceGoalController::GetGoalSourcePosition() const {
    if (auto* source = _goalCoinsSource.Get(); source && RectTransformExtensions::IsVisibleInsideScreen(*source))
        return RectTransformExtensions::WorldPosition(*source);
    if (auto* counter = UI_Balance::Active; counter && counter->SourcePosition())
        return RectTransformExtensions::WorldPosition(*counter->SourcePosition());
    return {};
}

bool UI_BalanceGoalController::IsGoalElementVisible() const {
    auto* container = _goalContainer.Get();
    if (!container || !container->ActiveInHierarchy()) return false;
    if (auto* source = _goalCoinsSource.Get()) return RectTransformExtensions::IsVisibleInsideScreen(*source);
    // Without a source node, an active container is enough.
    return true;
}

void UI_WalletBalanceUpdater::Activate() {
    // The base class has the same guard, but its early return would not stop the lines below from
    // subscribing again.
    if (IsActive()) return;
    UI_BalanceGoalController::Activate();
    if (auto* balance = BalanceService::Instance()) {
        _displayedChanged =
            balance->OnDisplayedBalanceChanged.SubscribeScoped([this](std::int32_t value) { UpdateWalletBalance(value); });
        // The event reports only later changes, so the current value is written once by hand.
        UpdateWalletBalance(balance->Displayed());
    }
}

void UI_WalletBalanceUpdater::Deactivate() {
    // OnDestroy of the base class calls Deactivate virtually, so this subscription is released on
    // destruction too.
    _displayedChanged.Reset();
    UI_BalanceGoalController::Deactivate();
}

void UI_WalletBalanceUpdater::UpdateWalletBalance(std::int32_t balance) {
    if (auto* timer = _coinsWalletUpdateTimer.Get()) timer->SetBalance(balance);
}

}  // namespace trelvik
