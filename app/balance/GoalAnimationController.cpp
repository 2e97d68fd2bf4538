/*
 * Plays the goal bonus as a background routine. ShowMessage starts ProcessGoalReward when the
 * active bar has a goal animation pending, and does not wait for it. The routine waits for other
 * animations, brings up the home screen, lets the bar fill, requests the bonus from the reward
 * queue unless another party handles it, and finally clears the bar's animation flag.
 * UI_BalanceGoalController::Active is read anew after waits, because the active bar can change or
 * vanish between frames.
 */
#include "app/balance/GoalAnimationController.h"

#include <string>

#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/cashout/CashoutController.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/balance/RewardSource.h"
#include "app/balance/UI_Balance.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/utils/RectTransformExtensions.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

std::string Bool(bool value) { return value ? "True" : "False"; }

std::string Position(engine::Vector3 position) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")";
}

std::string ActiveBalanceName() {
    UI_Balance* counter = UI_Balance::Active;
    return counter ? counter->Object().Name() : "null";
}

bool IsHomeStateActive() {
    auto* ui = TR_UISystem::Instance();
    // The middle check keeps two null states from comparing as equal.
    return ui && ui->ActiveState() && ui->ActiveState() == ui->HomeState();
}

bool IsQueueVisuallyAnimating() {
    auto* queue = PendingRewardsQueue::Instance();
    return queue && queue->IsVisuallyAnimating();
}

// The goal bar takes its reached look and forgets the animation.
void SetReachedAndClear() {
    if (UI_BalanceGoalController* bar = UI_BalanceGoalController::Active) {
        bar->SetGoalReachedState();
        bar->ClearGoalAnimationFlag();
    }
}

void Warn(std::string message) {
    TrelvikLogger::Log([message = std::move(message)] { return message; }, LogSeverity::Warning);
}

}  // namespace

bool GoalAnimationController::IsGoalUIVisible() {
    UI_BalanceGoalController* bar = UI_BalanceGoalController::Active;
    // The bar has to be active and show its goal element; being on the home screen is required on
    // top of that.
    if (!bar || !bar->Object().ActiveInHierarchy() || !bar->IsGoalElementVisible()) return false;
    return IsHomeStateActive();
}

engine::Vector3 GoalAnimationController::GetSourcePosition() {
    UI_BalanceGoalController* bar = UI_BalanceGoalController::Active;
    // An active bar wins; otherwise the coins start at the active counter's source, or at the zero
    // vector if there is none.
    if (bar && bar->Object().ActiveInHierarchy()) return bar->GetGoalSourcePosition();
    if (UI_Balance* counter = UI_Balance::Active)
        if (engine::Node* source = counter->SourcePosition()) return RectTransformExtensions::WorldPosition(*source);
    return {};
}

bool GoalAnimationController::IsProcessing() const {
    // An id of 0 means no routine was ever started. The handle is not reset at the end, so the
    // scheduler is asked whether it is still running.
    return _processing.id != 0 && GetWorld().Routines().IsRunning(_processing);
}

engine::Routine GoalAnimationController::ShowMessage() {
    UI_BalanceGoalController* bar = UI_BalanceGoalController::Active;
    if (!PendingRewardsQueue::Instance() || !bar || !bar->IsGoalAnimationActive()) co_return;
    // One goal routine at a time: a second would request the same bonus again.
    if (IsProcessing()) {
        TrelvikLogger::Log([] { return std::string("[GoalAnim] ProcessGoalReward already running"); });
        co_return;
    }
    _processing = StartRoutine(ProcessGoalReward());
}

engine::Routine GoalAnimationController::ProcessGoalReward() {
    // One time budget shared by the waits up to the bar's fill, not a fresh limit for each. Time
    // spent waiting for tasks shortens what is left for the queue and the bar.
    double elapsed = 0;
    auto tick = [&] { elapsed += GetWorld().DeltaTime(); };

    // 1.-3. The screen is free and a goal bar is switched on.
    while (TasksAnimationsMessage::IsAnimationInProgress() && elapsed < GoalWaitLimit) {
        co_await engine::NextFrame();
        tick();
    }
    while (IsQueueVisuallyAnimating() && elapsed < GoalWaitLimit) {
        co_await engine::NextFrame();
        tick();
    }
    while (!UI_BalanceGoalController::Active && elapsed < GoalWaitLimit) {
        co_await engine::NextFrame();
        tick();
    }

    // 4.
    if (elapsed >= GoalWaitLimit) {
        Warn("[GoalAnim] ProcessGoalReward timed out (" + std::to_string(static_cast<int>(GoalWaitLimit)) +
             "s), setting goal reached state directly");
        // The timeout path ends here without requesting the bonus; the bar just takes its final
        // look.
        SetReachedAndClear();
        co_return;
    }

    // 5. The bonus flies on the home screen.
    const bool isHomeScreen = IsHomeStateActive();
    TrelvikLogger::Log([isHomeScreen] {
        return "[GoalAnim] ProcessGoalReward: isHomeScreen=" + Bool(isHomeScreen) +
               " screen=" + PendingRewardsQueue::ActiveStateName() + " activeBalance=" + ActiveBalanceName();
    });
    if (!isHomeScreen) {
        // Refreshes the bar that is active now, before the change of state may replace it.
        if (UI_BalanceGoalController* bar = UI_BalanceGoalController::Active) bar->UpdateView();
        if (auto* ui = TR_UISystem::Instance(); ui && ui->HomeState()) ui->HomeState()->Activate(false);
        // Gives the state change a frame to take effect before the bar and counter are looked up
        // again.
        co_await engine::NextFrame();
        tick();
        TrelvikLogger::Log([] {
            UI_Balance* counter = UI_Balance::Active;
            engine::Node* target = counter ? counter->TargetPosition() : nullptr;
            return "[GoalAnim] After HomeState.Activate: screen=" + PendingRewardsQueue::ActiveStateName() +
                   " activeBalance=" + ActiveBalanceName() +
                   " balanceDest=" + Position(counter ? counter->GetDestinationPosition() : engine::Vector3{}) +
                   " onScreen=" + Bool(target && RectTransformExtensions::IsVisibleInsideScreen(*target));
        });
    }

    // 6.
    auto* cashout = CashoutController::Instance();
    // Zero, also used when there is no cashout controller, skips the fill and the request and goes
    // straight to clearing the flag.
    const std::int32_t amount = cashout ? cashout->GoalReward() : 0;
    TrelvikLogger::Log([amount] { return "[GoalAnim] GoalReward amount=" + std::to_string(amount); });

    if (amount > 0) {
        // 7. The bar fills up to the goal with the counter.
        UI_BalanceGoalController* bar = UI_BalanceGoalController::Active;
        const bool isWaiting = bar && bar->IsWaitingForVisualGoalReached();
        TrelvikLogger::Log([isWaiting] { return "[GoalAnim] isWaiting=" + Bool(isWaiting); });
        if (isWaiting) {
            auto stillWaiting = [] {
                // A missing bar counts as still waiting: it may be in the middle of a screen
                // change, and nothing shows yet that the goal was reached.
                UI_BalanceGoalController* active = UI_BalanceGoalController::Active;
                return !active || active->IsWaitingForVisualGoalReached();
            };
            while (elapsed < GoalWaitLimit && stillWaiting()) {
                co_await engine::NextFrame();
                tick();
            }
            // Asked again because the loop ends for two reasons; a bar that arrived just as the
            // time ran out still gets its bonus.
            if (stillWaiting()) {
                Warn("[GoalAnim] Timed out waiting for visual goal (" +
                     std::to_string(static_cast<int>(GoalWaitLimit)) + "s), setting goal reached state directly");
                SetReachedAndClear();
                co_return;
            }
        }

        // 8. The bonus flies, unless someone else flies it.
        bar = UI_BalanceGoalController::Active;
        const bool handledByCallback = bar && bar->IsGoalRewardHandledByCallback();
        auto* detector = BackendCoinsDetector::Instance();
        const bool alreadyRequested = detector && detector->IsGoalRewardRequested();
        TrelvikLogger::Log([handledByCallback, alreadyRequested] {
            return "[GoalAnim] rewardHandledByCallback=" + Bool(handledByCallback) +
                   " alreadyRequestedByDetector=" + Bool(alreadyRequested);
        });
        auto* queue = PendingRewardsQueue::Instance();
        if (!handledByCallback && !alreadyRequested) {
            auto* balance = BalanceService::Instance();
            // Taken before the reservation and the request, so it is the counter's value from
            // before this bonus.
            const std::int32_t displayedBefore = balance ? balance->Displayed() : 0;
            const engine::Vector3 source = GetSourcePosition();
            const bool sourceOnScreen = RectTransformExtensions::IsOnScreen(GetWorld(), source);
            TrelvikLogger::Log([amount, source, sourceOnScreen] {
                return "[GoalAnim] Requesting reward: amount=" + std::to_string(amount) +
                       " source dest will be=" + Position(source) + " onScreen=" + Bool(sourceOnScreen);
            });
            if (queue) {
                // The queue takes goal coins as reserved by their requester and
                // gives them back when they land: reserve them here, so that
                // release does not take other features' reservations.
                if (balance) balance->ReserveCoins(amount);
                queue->RequestReward(amount, this, RewardSource::Goal, kGoalBonusMetadata, displayedBefore);
                // A separate budget: time used up by the earlier waits does not shorten the wait
                // for the queue to finish.
                double drained = 0;
                while (drained < DrainWaitLimit) {
                    // Fetched every frame, as the queue can go away during the wait; its absence
                    // ends the wait like an idle queue does.
                    auto* live = PendingRewardsQueue::Instance();
                    if (!live || !live->IsBusy()) break;
                    co_await engine::NextFrame();
                    drained += GetWorld().DeltaTime();
                }
            }
        }
    }

    // 9.
    if (UI_BalanceGoalController* bar = UI_BalanceGoalController::Active) {
        // Reached with or without a bonus, and also when the drain wait runs out, so the flag does
        // not keep ShowMessage starting the same animation again.
        bar->ClearGoalAnimationFlag();
    } else {
        Warn("[GoalAnim] Active is null during ClearGoalAnimationFlag — will be cleared on next Activate");
    }
}

}  // namespace trelvik
