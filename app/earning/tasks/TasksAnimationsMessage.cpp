/*
 * Plays what happened to the tasks since the user last looked: bars advance, the coins of each
 * finished task fly, then the group bonus follows and the sliding balance closes. ShowMessage
 * drives the phases in that order, and RunGuard marks the run as in progress for its whole length,
 * which holds back the task list's refreshes. The waits for the screen, the balance, the queue and
 * the closing are bounded, so a phase that gets stuck is given up and the next one starts. Since
 * systems and views can vanish during a wait, they are looked up or checked again after it.
 */
#include "app/earning/tasks/TasksAnimationsMessage.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/backend/Server.h"
#include "app/balance/BackendAnimationSources.h"
#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/balance/UI_Balance.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/SlidingBalanceView.h"
#include "app/earning/tasks/TaskView.h"
#include "app/earning/tasks/TasksAnimationControllers.h"
#include "app/earning/tasks/TasksProgressAnimations.h"
#include "app/earning/tasks/TasksProgressSummaryView.h"
#include "app/trust/feedback/FeedbackSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/layout/ClickInterceptor.h"
#include "app/ui/states/UIStateBase.h"

namespace trelvik {

namespace {

void Warn(std::string text) {
    TrelvikLogger::Log([text = std::move(text)] { return text; }, LogSeverity::Warning);
}

// Armed when a run sets the running mark; its closing steps run when the
// run's frame ends, however it ends.
class RunGuard {
public:
    RunGuard() { TasksAnimationsMessage::BeginAnimation(); }
    // The order counts: the running mark falls last, so whatever waits for the end of the run
    // finds the viewed copy already stored. Each step is guarded by itself, so that a failure in
    // one is logged, the next still runs, and the exception does not leave the destructor, which
    // would end the program.
    ~RunGuard() {
        Guarded("while switching the click interceptor off", [this] { DisableInterceptor(); });
        if (_storeViewedData)
            Guarded("while storing the viewed tasks", [] {
                if (auto* tasks = TasksSystem::Instance()) tasks->StoreViewedData();
            });
        Guarded("while ending the tasks animation", [] { TasksAnimationsMessage::EndAnimation(); });
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    // From here on the run ends with the viewed copy stored.
    void StoreViewedDataOnEnd() { _storeViewedData = true; }
    void EnableInterceptor() {
        auto* interceptor = ClickInterceptor::Instance();
        if (!interceptor) return;
        interceptor->Enable();
        // Set only after a successful Enable, so that a run switches off just what it switched on.
        _interceptorOn = true;
    }
    void DisableInterceptor() {
        // Makes a second call harmless: ShowMessage switches the interceptor off between its
        // phases, and the destructor calls this again at the end.
        if (!_interceptorOn) return;
        _interceptorOn = false;
        if (auto* interceptor = ClickInterceptor::Instance()) interceptor->Disable();
    }

private:
    template <typename Step>
    static void Guarded(const char* what, Step step) {
        try {
            step();
        } catch (const std::exception& e) {
            TrelvikLogger::Exception(e, LogSeverity::Error, what);
        }
    }

    bool _storeViewedData = false;
    bool _interceptorOn = false;
};

// The task cards of a reward pass still to be shown as claimed: whatever
// ends the pass, the ones still on screen are.
class PendingClaims {
public:
    PendingClaims() = default;
    PendingClaims(const PendingClaims&) = delete;
    PendingClaims& operator=(const PendingClaims&) = delete;
    // Runs at the normal end of a pass, at an early co_return and when the routine's frame is
    // destroyed. Cards that were claimed in time are no longer in the list.
    ~PendingClaims() {
        for (const auto& ref : _views)
            if (TaskView* view = ref.Get(); view && view->IsActivated()) view->_claimedState.Raise();
    }
    void Add(TaskView& view) { _views.push_back(engine::RefTo(&view)); }
    // Shows the card claimed and drops it from the list.
    void Claim(TaskView& view) {
        // Also drops references to cards that are gone. The card leaves the list before its state
        // is raised, so the destructor does not raise it a second time.
        std::erase_if(_views, [&](const engine::Ref<TaskView>& ref) { return !ref || ref.Get() == &view; });
        view._claimedState.Raise();
    }

private:
    std::vector<engine::Ref<TaskView>> _views;
};

// Null both without an active counter and when the active one is of another kind.
SlidingBalanceView* ActiveSlidingBalance() { return dynamic_cast<SlidingBalanceView*>(UI_Balance::Active); }

bool IsOnTaskScreen() {
    auto* ui = TR_UISystem::Instance();
    auto* tasks = TasksSystem::Instance();
    return ui && tasks && tasks->State && ui->ActiveState() == tasks->State;
}

TasksProgressSummaryView* ActivatedSummary() {
    auto* tasks = TasksSystem::Instance();
    return tasks ? tasks->GetAnimationHandler<TasksProgressSummaryView>() : nullptr;
}

bool HasUnanimatedTasks() {
    auto* tasks = TasksSystem::Instance();
    return tasks && !tasks->GetUnanimatedData().empty();
}

engine::Routine WaitUntilHolds(std::function<bool()> condition) { co_await engine::WaitUntil(std::move(condition)); }

}  // namespace

void TasksAnimationsMessage::EndAnimation() {
    // The mark is taken down first, so code reached through the deferred balance update already
    // sees the animation as over.
    _isAnimationInProgress = false;
    if (auto* detector = BackendCoinsDetector::Instance()) detector->ProcessDeferredBalanceUpdate();
}

IAnimationController* TasksAnimationsMessage::Retain(std::unique_ptr<IAnimationController> controller) {
    // The list owns the controller, and the queue receives a plain pointer. Growth of the vector
    // moves the owning pointers but not the objects, so earlier pointers stay valid until the list
    // is cleared.
    _retained.push_back(std::move(controller));
    return _retained.back().get();
}

void TasksAnimationsMessage::ReleaseRetainedWhenQueueQuiet() {
    auto* queue = PendingRewardsQueue::Instance();
    // While the queue is busy it may still use a retained controller, so the list is left for a
    // later run to clear.
    if (!queue || !queue->IsBusy()) _retained.clear();
}

bool TasksAnimationsMessage::IsValidScreenWithNoPopup() {
    auto* ui = TR_UISystem::Instance();
    UIStateBase* state = ui ? ui->ActiveState() : nullptr;
    if (!state) return false;
    auto* tasks = TasksSystem::Instance();
    const bool taskScreen = tasks && tasks->State && state == tasks->State;
    // Only the task screen and the home screen qualify.
    if (!taskScreen && state != ui->HomeState()) return false;
    if (FeedbackSystem::IsForcedFeedbackActive()) return false;
    const std::string& name = state->Name();
    // The name test applies to those two screens as well. It is case-sensitive and matches
    // anywhere, so a state named "RewardPopup" would be refused.
    for (const char* part : {"Feedback", "Forced", "Popup"})
        if (name.find(part) != std::string::npos) return false;
    return true;
}

engine::Routine TasksAnimationsMessage::WaitForValidScreen(bool warnOnTimeout) {
    double waited = 0;
    // The screen is tested before the first frame is waited for, so a valid one costs no delay.
    // Running out of time ends the routine normally, and the caller goes on.
    while (!IsValidScreenWithNoPopup()) {
        if (waited >= maxScreenWaitTime) {
            if (warnOnTimeout)
                Warn("[TasksAnimations] Timed out waiting for valid screen (" +
                     std::to_string(static_cast<int>(maxScreenWaitTime)) + "s), proceeding anyway");
            co_return;
        }
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
}

engine::Routine TasksAnimationsMessage::WaitForQueue(double seconds, bool* drained) {
    double waited = 0;
    *drained = true;
    while (true) {
        auto* queue = PendingRewardsQueue::Instance();
        // Being idle is not enough, as coins may still be moving on screen; both must be over. A
        // missing queue counts as drained.
        if (!queue || (!queue->IsBusy() && !queue->IsVisuallyAnimating())) co_return;
        if (waited >= seconds) {
            *drained = false;
            co_return;
        }
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
}

engine::Routine TasksAnimationsMessage::ShowMessage() {
    // Has to come before the guard is built: a second call that owned a guard would take down the
    // first run's mark when it returned.
    if (_isAnimationInProgress) co_return;
    // Stands before the checks below, so even a run with nothing to show ends through EndAnimation
    // and lets the deferred balance update through.
    RunGuard guard;
    auto* tasks = TasksSystem::Instance();
    if (!tasks) co_return;
    const bool tasksWaiting = !tasks->GetUnanimatedData().empty();
    if (!tasks->IsAnyAnimationPending() && !tasksWaiting) co_return;
    ReleaseRetainedWhenQueueQuiet();

    // These live in this routine's frame because RunProgressPhase takes pointers to them and keeps
    // using them across its waits.
    SummaryProgressAnimation summaryStep;
    TaskViewProgressAnimation doneStep(true);
    TaskViewProgressAnimation openStep(false);
    co_await WaitForValidScreen(true);
    // A run that is dropped during the screen wait has shown nothing, so it must not store the
    // viewed copy; the progress then stays new for the next run.
    guard.StoreViewedDataOnEnd();

    // Without newly done tasks the bars advance here; with them, the reward
    // pass advances each card just before its coins fly.
    if (!tasksWaiting) {
        guard.EnableInterceptor();
        co_await RunProgressPhase(&summaryStep, &doneStep, &openStep);
        if (auto* live = TasksSystem::Instance()) live->FinishPartialProgressAnimations();
        // Clicks are let through again for the balance and screen waits, which can take a while.
        guard.DisableInterceptor();
    }

    if (co_await engine::Timeout(EnsureBalanceUpdated(), kMaxBalanceUpdateWait) == engine::TaskStatus::TimedOut)
        Warn("[TasksAnimations] Balance update timed out (" + std::to_string(static_cast<int>(kMaxBalanceUpdateWait)) +
             "s), proceeding anyway");
    // The screen may have changed during the balance wait, so it is checked again, this time
    // without a warning.
    co_await WaitForValidScreen(false);

    guard.EnableInterceptor();
    // Tasks that became done while coins flew (an answer mid-run) get a pass of their own.
    for (int pass = 0; pass < kMaxRewardPasses && HasUnanimatedTasks(); ++pass)
        co_await ProcessTaskRewardsSequentially();
    bool drained = true;
    // A wait for a single task can have timed out with coins still in the air; they get a last
    // chance to land before the bonus starts. The result is not needed, as the run goes on either
    // way.
    co_await WaitForQueue(kMaxLandingWait, &drained);
    if (tasks = TasksSystem::Instance(); tasks && tasks->IsMainRewardAnimationPending()) co_await PlayGroupBonus();
    guard.DisableInterceptor();
    // Stored before the closing wait, so the viewed copy does not depend on how the sliding view
    // behaves. The guard stores it once more at the end.
    if (tasks = TasksSystem::Instance(); tasks) tasks->StoreViewedData();
    co_await CloseSlidingBalance();
}

engine::Routine TasksAnimationsMessage::RunProgressPhase(SummaryProgressAnimation* summary,
                                                         TaskViewProgressAnimation* doneStep,
                                                         TaskViewProgressAnimation* openStep) {
    auto* tasks = TasksSystem::Instance();
    if (!tasks) co_return;
    // Each step advances one bar or one segment, so this many rounds are enough.
    const int maxRounds = tasks->TotalCount() + tasks->UnlockedCount() + 1;
    // The bound also stops a step whose CanRun never turns false. With 5 tasks, 3 of them
    // unlocked, it allows 9 rounds.
    for (int round = 0; round < maxRounds && (summary->CanRun() || doneStep->CanRun()); ++round) {
        // The summary segment and the card start together, and the round lasts as long as the
        // slower of them.
        const engine::RoutineHandle bar = StartRoutine(summary->Run());
        const engine::RoutineHandle card = StartRoutine(doneStep->Run());
        co_await engine::WaitFor(bar);
        co_await engine::WaitFor(card);
    }
    // Unfinished tasks follow once the finished ones are through, one bar at a time.
    for (int round = 0; round < maxRounds && openStep->CanRun(); ++round) co_await openStep->Run();
}

engine::Routine TasksAnimationsMessage::EnsureBalanceUpdated() {
    auto* server = Server::Instance();
    if (!server) co_return;
    const auto notLoading = [] {
        auto* live = Server::Instance();
        // A server that has gone counts as not loading, so the wait can end.
        return !live || !live->IsLoading();
    };
    // A request already under way is joined instead of starting another.
    if (server->IsLoading()) {
        co_await WaitUntilHolds(notLoading);
        co_return;
    }
    // When no update is allowed at the moment, the run goes on with the balance it has.
    if (!server->CanUpdateData()) co_return;
    server->TryUpdateData();
    co_await WaitUntilHolds(notLoading);
}

engine::Routine TasksAnimationsMessage::ProcessTaskRewardsSequentially() {
    auto* tasks = TasksSystem::Instance();
    if (!tasks) co_return;
    // A copy, because tasks are marked as animated inside the loop. Tasks finished meanwhile are
    // not in it; ShowMessage picks them up in its next pass.
    const std::vector<TaskData> waiting = tasks->GetUnanimatedData();
    if (waiting.empty()) co_return;
    const bool onTaskScreen = IsOnTaskScreen();
    const engine::Ref<TasksProgressSummaryView> summary = engine::RefTo(ActivatedSummary());
    PendingClaims claims;
    // The segments of this run follow the ones already filled; a continued
    // group never flies its coins from a segment filled before.
    const int firstSegment = tasks->PrevCompleteCount();
    // The highest usable index, held at 0 when no task is unlocked.
    const int lastSegment = std::max(0, tasks->UnlockedCount() - 1);
    int rewarded = 0;

    for (const TaskData& task : waiting) {
        // With 5 unlocked tasks and 2 segments filled before, three waiting tasks get segments 2,
        // 3 and 4; any further one would stay at 4.
        const int segment = std::min(firstSegment + rewarded, lastSegment);
        tasks = TasksSystem::Instance();
        if (!tasks) co_return;
        TaskView* claimView = nullptr;
        IAnimationController* source = nullptr;
        // The source is the first that fits: the task's own card, the open sliding balance, the
        // summary segment, then the default. Off the task screen no card is looked up, so none is
        // shown as claimed by this pass.
        if (onTaskScreen) {
            const std::function<bool(TaskView&)> showsTask = [&task](TaskView& view) {
                return view.Data() && view.Data()->id == task.id;
            };
            claimView = tasks->GetAnimationHandler<TaskView>(showsTask);
            source = claimView;
        }
        if (!source)
            if (auto* sliding = ActiveSlidingBalance(); sliding && sliding->IsActivated()) source = sliding;
        if (!source && summary && summary->IsActivated())
            source = Retain(std::make_unique<SegmentAnimationController>(summary.Get(), segment));
        if (!source) source = DefaultBackendAnimationController::Instance();

        // The waits below can outlast the card, so it is held by reference and tested before each
        // use.
        const engine::Ref<TaskView> claim = engine::RefTo(claimView);
        if (claim && claim->IsActivated()) {
            // Registered ahead of the first wait, so the card still turns claimed if the pass ends
            // during it.
            claims.Add(*claim.Get());
            co_await claim->RunProgressAnimation();
        }
        // The segment fills whichever source the coins leave from.
        if (auto* bar = summary.Get(); bar && bar->IsActivated()) bar->FillSegment(segment);

        tasks = TasksSystem::Instance();
        if (!tasks) co_return;
        // Done before the coins are requested, so a task with no reserved coins or with a flight
        // that times out does not depend on the callback below.
        tasks->MarkTaskAsAnimatedImmediately(task.id);
        if (auto* queue = PendingRewardsQueue::Instance()) {
            // Only what the ledger still holds flies: coins not reserved
            // already show, and flying them would release other coins.
            const int coins = tasks->TakeReservation(task.id);
            // The callback is kept by a retained controller and may run after a timed-out wait,
            // when the loop's task no longer exists, so it carries its own copy.
            const TaskData done = task;
            auto onComplete = [done] {
                auto* live = TasksSystem::Instance();
                // Acts only if the task is still listed as not animated, which avoids marking it
                // twice.
                if (live && live->IsTaskInUnanimatedData(done)) live->MarkDataAsAnimated(&done);
            };
            if (coins > 0)
                queue->RequestReward(coins, Retain(std::make_unique<TaskRewardAnimationController>(source, onComplete)),
                                     RewardSource::Task, task.id);
            bool drained = true;
            // Holds the next task back until these coins have landed, so that rewards do not
            // overlap; after the time limit the pass continues with a warning.
            co_await WaitForQueue(maxTaskDrainWait, &drained);
            if (!drained)
                Warn("[TasksAnimations] Per-task drain timed out (" +
                     std::to_string(static_cast<int>(maxTaskDrainWait)) + "s) for task " + task.id);
        }
        // The claimed look comes after the coins, not with their start.
        if (claim && claim->IsActivated()) claims.Claim(*claim.Get());
        ++rewarded;
        co_await engine::WaitSeconds(kTaskRewardPause);
    }
}

engine::Routine TasksAnimationsMessage::PlayGroupBonus() {
    auto* tasks = TasksSystem::Instance();
    if (!tasks) co_return;
    engine::Ref<TasksProgressSummaryView> summary = engine::RefTo(ActivatedSummary());
    double searched = 0;
    // The summary may only just be appearing, so it is looked for over several frames; after the
    // limit the bonus goes on without it.
    while (!summary && searched < kSummarySearchTime) {
        co_await engine::NextFrame();
        searched += GetWorld().DeltaTime();
        summary = engine::RefTo(ActivatedSummary());
    }
    tasks = TasksSystem::Instance();
    if (!tasks) co_return;
    // The group's bonus as the ledger holds it: nothing reserved, nothing to fly.
    const int coins = tasks->TaskGroupReward() > 0 ? tasks->TakeBonusReservation() : 0;
    if (coins > 0) {
        IAnimationController* owner = nullptr;
        if (summary && summary->IsActivated())
            owner = Retain(std::make_unique<GoalRewardAnimationController>(summary.Get()));
        else if (auto* sliding = ActiveSlidingBalance(); sliding && sliding->IsActivated())
            owner = sliding;
        auto* queue = PendingRewardsQueue::Instance();
        // Coins fly only with both a visible place to leave from and a queue. Otherwise the
        // balance counts up without a flight.
        if (owner && queue) {
            queue->RequestReward(coins, owner, RewardSource::Task, TasksSystem::kGroupBonusMetadata);
            bool drained = true;
            co_await WaitForQueue(kMaxLandingWait, &drained);
        } else if (auto* balance = BalanceService::Instance()) {
            // Read before the release, so the count-up starts from the figure the user saw.
            const int shown = balance->Displayed();
            {
                auto batch = balance->CreateAnimationBatch();
                balance->ReleaseCoins(coins);
            }
            // Coins still reserved for other rewards stay out of the target: with a total of 150
            // and 20 still reserved after the release, it counts up to 130.
            const int target = balance->Total() - balance->Reserved();
            if (target != shown)
                balance->AnimateDisplayedBalance(target, kBonusCountUpDuration, engine::Ease::Linear, shown);
        }
    }
    tasks = TasksSystem::Instance();
    if (!tasks) co_return;
    // Cleared even when no coins were left to fly; otherwise the next run would find the bonus
    // still pending.
    tasks->ClearMainRewardAnimationPending();
    tasks->MarkGroupAsDisplayed();
    if (auto* bar = summary.Get()) bar->AllCompleteState.Raise();
}

engine::Routine TasksAnimationsMessage::CloseSlidingBalance() {
    const engine::Ref<SlidingBalanceView> sliding = engine::RefTo(ActiveSlidingBalance());
    // A counter that is missing, of another kind or already closed needs no wait.
    if (!sliding || !sliding->IsOpen()) co_return;
    // Asked to close now: its own closing waits for the end of the run.
    sliding->Close();
    double waited = 0;
    // Waits for the slide as well as the open flag, and stops early if the view is destroyed.
    while (sliding && (sliding->IsOpen() || sliding->IsSliding()) && waited < kMaxBalanceCloseWait) {
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
}

}  // namespace trelvik
