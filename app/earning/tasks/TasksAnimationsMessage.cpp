#include "app/earning/tasks/TasksAnimationsMessage.h"

#include <exception>
#include <string>

#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/earning/TasksSystem.h"

namespace trelvik {

namespace {

// The closing steps of a run, taken when the run's frame ends, however it ends.
struct RunClosing {
    RunClosing() { TasksAnimationsMessage::BeginAnimation(); }
    ~RunClosing() {
        try {
            if (auto* tasks = TasksSystem::Instance()) tasks->StoreViewedData();
        } catch (const std::exception& e) {
            TrelvikLogger::Exception(e, LogSeverity::Error, "while storing the viewed tasks");
        }
        try {
            TasksAnimationsMessage::EndAnimation();
        } catch (const std::exception& e) {
            TrelvikLogger::Exception(e, LogSeverity::Error, "while ending the tasks animation");
        }
    }
    RunClosing(const RunClosing&) = delete;
    RunClosing& operator=(const RunClosing&) = delete;
};

bool HasSomethingToAnimate() {
    auto* tasks = TasksSystem::Instance();
    return tasks && (tasks->IsAnyAnimationPending() || !tasks->GetUnanimatedData().empty());
}

bool HoldsGroupBonus() {
    auto* tasks = TasksSystem::Instance();
    return tasks && tasks->ReservedBonusCoins() > 0;
}

bool HasUnanimatedTasks() {
    auto* tasks = TasksSystem::Instance();
    return tasks && !tasks->GetUnanimatedData().empty();
}

}  // namespace

void TasksAnimationsMessage::EndAnimation() {
    _isAnimationInProgress = false;
    if (auto* detector = BackendCoinsDetector::Instance()) detector->ProcessDeferredBalanceUpdate();
}

bool TasksAnimationsMessage::RequestTaskRewards() {
    auto* tasks = TasksSystem::Instance();
    auto* queue = PendingRewardsQueue::Instance();
    // Without a queue nothing is taken: storing the viewed copy gives it all back.
    if (!tasks || !queue) return false;
    const auto waiting = tasks->GetUnanimatedData();
    for (const TaskData& task : waiting) {
        tasks->MarkTaskAsAnimatedImmediately(task.id);
        const int coins = tasks->TakeReservation(task.id);
        queue->RequestReward(coins, queue->CreateFallbackAnimationController(), RewardSource::Task, task.id);
    }
    return !waiting.empty();
}

bool TasksAnimationsMessage::RequestGroupBonus() {
    auto* tasks = TasksSystem::Instance();
    auto* queue = PendingRewardsQueue::Instance();
    // Without a queue the bonus is given back when the viewed copy is stored.
    if (!HoldsGroupBonus() || !queue) return false;
    const int coins = tasks->TakeBonusReservation();
    queue->RequestReward(coins, queue->CreateFallbackAnimationController(), RewardSource::Task,
                         TasksSystem::kGroupBonusMetadata);
    tasks->ClearMainRewardAnimationPending();
    return true;
}

engine::Routine TasksAnimationsMessage::WaitForCoinsToLand() {
    co_await PendingRewardsQueue::WaitUntilDrained();
    double waited = 0;
    while (waited < kMaxLandingWait) {
        auto* queue = PendingRewardsQueue::Instance();
        if (!queue || !queue->IsVisuallyAnimating()) co_return;
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
    TrelvikLogger::Log([] { return std::string("[TasksAnimations] Coins still animating, going on"); },
                       LogSeverity::Warning);
}

engine::Routine TasksAnimationsMessage::ShowMessage() {
    if (_isAnimationInProgress || !HasSomethingToAnimate()) co_return;
    const RunClosing closing;
    // Tasks that became done while coins flew (an answer mid-run) get a pass of their own.
    for (int pass = 0; pass < kMaxRewardPasses && HasUnanimatedTasks(); ++pass) {
        if (!RequestTaskRewards()) break;
        co_await WaitForCoinsToLand();
    }
    // The bonus follows once the tasks' coins have landed.
    if (RequestGroupBonus()) co_await WaitForCoinsToLand();
}

}  // namespace trelvik
