#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/IAnimationController.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/earning/tasks/StoredTasksData.h"
#include "app/records/backend/TaskGroup.h"
#include "engine/events/Event.h"

namespace trelvik {

struct BalanceData;
class UIStateBase;

// The tasks feature: the current task group, compared with the copy the user
// last saw animated (the viewed copy). It works out which progress and reward
// animations are pending, keeps the coins the backend already credited for
// done tasks out of the counter until they fly, logs the task analytics and
// tells the task views when the data changed. Fed by every balance answer;
// the tasks reward animation drives its pending animations to their end and
// stores the current group as the new viewed copy.
//
// The reservation ledger: the coins of each done task are reserved once, by
// task id, and the group bonus once per group. An entry leaves the ledger when
// its reward is handed to the reward queue (TakeReservation,
// TakeBonusReservation), and whatever the ledger still holds is given back
// when the viewed copy is stored or another group replaces this one, so no
// task coin stays reserved once the animations have ended.
class TasksSystem : public Singleton<TasksSystem> {
public:
    static constexpr const char* kStoredTasksDataId = "storedTasksData";
    static constexpr const char* kStoredLastDisplayedTaskGroupId = "storedLastDisplayedTaskGroup";
    static constexpr const char* kGroupBonusMetadata = "task_group_bonus";

    // ---- designer data
    // The UI state of the task screen.
    UIStateBase* State = nullptr;

    // ---- lifecycle and input
    // Loads the viewed copy and the last displayed group (an unreadable value
    // takes its default and is reported); called once by the start-up, before
    // the remote configuration is ready.
    void Initialize();
    // Reserves the coins of the answer's newly done tasks (and the group bonus
    // once, when due). Called for every balance answer before the backend
    // coins detector measures it.
    virtual void ReservePendingTaskCoins(const BalanceData& answer);
    // An answer with a "task_group" makes it the current group and compares it
    // with the viewed copy; without one nothing changes.
    virtual void SetData(const BalanceData& answer);

    // ---- queries
    // A received group has been processed at least once.
    bool IsInitialized() const { return _isInitialized; }
    bool IsEnabled() const;
    std::vector<TaskData> Tasks() const { return _taskGroup.tasks; }
    int TotalCount() const { return static_cast<int>(_taskGroup.tasks.size()); }
    // The tasks without an unlock time, in order.
    std::vector<TaskData> UnlockedTasks() const;
    int UnlockedCount() const;
    int DoneCount() const { return DoneCountOf(_taskGroup); }
    bool PreviouslyAllCompleted() const;
    bool IsGroupDisplayed() const;
    const std::string& CurrentTaskGroup() const { return _taskGroup.id; }
    const TaskGroup& CurrentGroup() const { return _taskGroup; }
    virtual int TaskGroupReward() const { return _taskGroup.coins; }
    // The group bonus in the abbreviated number form ("1K").
    std::string Reward() const;
    bool IsAnyAnimationPending() const;
    std::vector<TaskData> GetUnanimatedData() const { return _unanimatedData; }
    const std::vector<TaskData>& AnimatedData() const { return _animatedData; }
    bool IsTaskInUnanimatedData(const TaskData& task) const { return Holds(_unanimatedData, task.id); }
    // The coins of done tasks not yet animated, plus the bonus while its
    // animation is pending.
    virtual int GetUnclaimedBalance() const;
    // The viewed copy's task of that id (none when it has none) when the
    // viewed copy is of the current group; false when there is no viewed
    // copy, no current group or the two differ.
    bool TryGetOldTaskData(const std::string& id, std::optional<TaskData>& data) const;
    const std::optional<TaskGroup>& ViewedCopy() const { return _storedTasksData.Value(); }
    int PrevCompleteCount() const { return _prevCompleteCount; }
    bool HasCompletedTaskThisSession() const { return _hasCompletedTaskThisSession; }
    bool HasMadeProgressThisSession() const { return _hasMadeProgressThisSession; }

    // ---- pending animations
    bool IsFullProgressAnimationPending() const { return _isFullProgressAnimationPending; }
    bool IsPartialProgressAnimationPending() const { return _isPartialProgressAnimationPending; }
    virtual bool IsMainRewardAnimationPending() const { return _isMainRewardAnimationPending; }
    void ClearMainRewardAnimationPending() { _isMainRewardAnimationPending = false; }

    // ---- the reservation ledger
    // The coins still reserved for the task (0 when none); they are the
    // caller's from now on: the reward queue gives them back as they land.
    int TakeReservation(const std::string& taskId);
    // The group bonus still reserved (0 when none), taken the same way.
    int TakeBonusReservation();
    // The coins the ledger still holds for tasks, and for the bonus.
    int ReservedTaskCoins() const;
    int ReservedBonusCoins() const { return _reservedBonusCoins; }
    // The bonus was reserved for the ledger's group (it may have been taken since).
    bool IsGoalBonusReserved() const { return _goalBonusReserved; }
    const std::string& ReservedForTaskGroupId() const { return _reservedForTaskGroupId; }

    // ---- animation sources (task and summary views register while shown)
    void AddAnimationHandler(IAnimationController* handler);
    void RemoveAnimationHandler(IAnimationController* handler);
    // The first registered, activated handler of the type (for which the
    // condition holds); null when there is none.
    template <typename T>
    T* GetAnimationHandler(const std::function<bool(T&)>& condition = {}) const {
        for (const auto& ref : _animationHandlers) {
            auto* handler = dynamic_cast<T*>(ref.Get());
            if (handler && handler->IsActivated() && (!condition || condition(*handler))) return handler;
        }
        return nullptr;
    }

    // ---- commands
    void MarkTaskAsAnimatedImmediately(const std::string& taskId);
    void MarkDataAsAnimated(const TaskData* task);
    void FinishSingleProgressAnim();
    void FinishPartialProgressAnimations() { _isPartialProgressAnimationPending = false; }
    // The end of every reward animation run: gives back what the ledger still
    // holds, clears the pending state and stores the current group as the
    // viewed copy.
    void StoreViewedData();
    void MarkGroupAsDisplayed();
    void LogDisplayEvent(const TaskData* task) { LogEvent("task_display", task); }
    // The task analytics event named by the step; nothing for a null task.
    void LogEvent(const std::string& step, const TaskData* task);

    engine::Event<> OnDataChanged;
    engine::Event<> OnDisplayedGroupChanged;
    engine::Event<> OnAnimationsPending;

private:
    struct LedgerEntry {
        std::string taskId;
        int coins = 0;
        bool taken = false;
    };

    void ProcessData();
    // Gives back what the ledger holds when it belongs to another group than
    // `groupId`, and starts it afresh.
    void ReleaseLedgerOfOtherGroup(const std::string& groupId);
    // Gives back every coin the ledger still holds (shown with a short
    // count-up) and empties it.
    void ReleaseLedger();
    void MarkSummaryPending();
    bool IsInLedger(const std::string& taskId) const;
    bool IsInEitherList(const std::string& taskId) const {
        return Holds(_unanimatedData, taskId) || Holds(_animatedData, taskId);
    }
    static bool Holds(const std::vector<TaskData>& list, const std::string& taskId);
    static int DoneCountOf(const TaskGroup& group);
    static const TaskData* Find(const TaskGroup& group, const std::string& taskId);

    TaskGroup _taskGroup;
    StoredTasksData _storedTasksData;
    StoredLastDisplayedTaskGroup _storedLastDisplayedTaskGroup;
    bool _itemsCreated = false;
    int _prevCompleteCount = 0;
    bool _isInitialized = false;
    bool _hasCompletedTaskThisSession = false;
    bool _hasMadeProgressThisSession = false;
    bool _isFullProgressAnimationPending = false;
    bool _isPartialProgressAnimationPending = false;
    bool _isMainRewardAnimationPending = false;
    std::vector<AnimationControllerRef> _animationHandlers;
    std::vector<TaskData> _unanimatedData;
    std::vector<TaskData> _animatedData;

    // The ledger, of the group `_reservedForTaskGroupId`.
    std::vector<LedgerEntry> _ledger;
    int _reservedBonusCoins = 0;
    bool _goalBonusReserved = false;
    std::string _reservedForTaskGroupId;
};

}  // namespace trelvik
