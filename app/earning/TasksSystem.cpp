/*
 * Compares the current task group with the viewed copy in storage and turns the difference into
 * two lists, three pending flags and a ledger of reserved coins. Input does nothing until
 * Initialize has loaded the viewed copy; a group received earlier waits in _taskGroup. After that,
 * ReservePendingTaskCoins fills the ledger from an answer, SetData and ProcessData queue the done
 * tasks, and the animation side takes reservations and moves tasks from the unanimated to the
 * animated list. StoreViewedData closes the cycle by making the current group the new baseline, so
 * later answers are measured against it.
 */
#include "app/earning/TasksSystem.h"

#include <algorithm>

#include "app/balance/BalanceAnimationConfig.h"
#include "app/balance/BalanceService.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/LoadOrDefault.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/storage/StoredValueText.h"
#include "app/core/utils/NumberExtensions.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "app/records/backend/BalanceData.h"

namespace trelvik {

namespace {

// Done means claimed; progress that has reached the target does not count by itself.
bool IsDone(const TaskData& task) { return task.IsClaimed(); }

int UnlockedCountOf(const TaskGroup& group) {
    return static_cast<int>(
        std::count_if(group.tasks.begin(), group.tasks.end(), [](const TaskData& t) { return !t.IsLocked(); }));
}

void MarkInteracted() {
    if (auto* storage = StorageSystem::Instance()) storage->storedTasksInteractedLastSession.SetValue(true);
}

}  // namespace

// ---- helpers -------------------------------------------------------------------------

bool TasksSystem::Holds(const std::vector<TaskData>& list, const std::string& taskId) {
    return std::any_of(list.begin(), list.end(), [&](const TaskData& t) { return t.id == taskId; });
}

int TasksSystem::DoneCountOf(const TaskGroup& group) {
    return static_cast<int>(std::count_if(group.tasks.begin(), group.tasks.end(), IsDone));
}

// The pointer refers to an element of the group's own vector, so it holds only while that group
// lives and its tasks are not changed. Null means the id is absent.
const TaskData* TasksSystem::Find(const TaskGroup& group, const std::string& taskId) {
    auto it = std::find_if(group.tasks.begin(), group.tasks.end(), [&](const TaskData& t) { return t.id == taskId; });
    return it == group.tasks.end() ? nullptr : &*it;
}

// Entries already taken match as well. That is what stops a repeated answer from reserving a task
// again after its coins went to the reward queue.
bool TasksSystem::IsInLedger(const std::string& taskId) const {
    return std::any_of(_ledger.begin(), _ledger.end(), [&](const LedgerEntry& e) { return e.taskId == taskId; });
}

// ---- lifecycle and input ---------------------------------------------------------------

void TasksSystem::Initialize() {
    _storedTasksData.SetId(kStoredTasksDataId);
    storage::LoadOrDefault(_storedTasksData, std::optional<TaskGroup>{});
    // The done count of the viewed copy is where the progress animation starts; with no viewed
    // copy it starts from zero.
    _prevCompleteCount = ViewedCopy() ? DoneCountOf(*ViewedCopy()) : 0;
    _storedLastDisplayedTaskGroup.SetId(kStoredLastDisplayedTaskGroupId);
    storage::LoadOrDefault(_storedLastDisplayedTaskGroup, std::string());
    // ProcessData returns early until this is set, so the call below picks up a group that SetData
    // received before the stored values were loaded.
    _itemsCreated = true;
    ProcessData();
}

void TasksSystem::SetData(const BalanceData& answer) {
    if (!answer.task_group) return;
    // The whole group is replaced, while the viewed copy stays as it was. Before Initialize the
    // group is only kept.
    _taskGroup = *answer.task_group;
    ProcessData();
}

void TasksSystem::ProcessData() {
    const TaskGroup& group = _taskGroup;
    if (!_itemsCreated || group.id.empty()) return;
    // An answer handed straight to SetData: what was reserved for another group goes back.
    ReleaseLedgerOfOtherGroup(group.id);

    const std::optional<TaskGroup>& viewed = ViewedCopy();
    // Lists, flags and count still describe the earlier group. They are dropped before the
    // comparison so that its tasks neither animate nor count towards the new group.
    if (viewed && viewed->id != group.id) {
        _unanimatedData.clear();
        _animatedData.clear();
        _prevCompleteCount = 0;
        _isFullProgressAnimationPending = false;
        _isPartialProgressAnimationPending = false;
        _isMainRewardAnimationPending = false;
    }

    int queued = 0;
    // The viewed copy stays old until StoreViewedData, so a done task looks new in each answer
    // until then. The check of both lists keeps it from being queued twice.
    auto queueIfDone = [&](const TaskData& task) {
        if (IsDone(task) && !IsInEitherList(task.id)) {
            _unanimatedData.push_back(task);
            ++queued;
        }
    };
    for (const TaskData& task : group.tasks) {
        const TaskData* seen = viewed ? Find(*viewed, task.id) : nullptr;
        if (seen) {
            // Growth and completion are judged apart. Progress 3 to 5 with a claim queues the
            // task, sets both session flags and makes the partial animation pending; a claim at
            // unchanged progress only queues it. With neither, the task is skipped.
            const bool justDone = IsDone(task) && !IsDone(*seen);
            const bool grew = task.progress > seen->progress;
            if (grew) {
                _hasMadeProgressThisSession = true;
                if (IsDone(task)) {
                    _hasCompletedTaskThisSession = true;
                    MarkInteracted();
                }
            } else if (!justDone) {
                continue;
            }
            queueIfDone(task);
            if (grew) _isPartialProgressAnimationPending = true;
        } else {
            // A task missing from the viewed copy has no old progress to compare with, so any
            // progress above zero counts as new. This is the path of all tasks when there is no
            // viewed copy.
            queueIfDone(task);
            if (task.progress > 0) {
                _isPartialProgressAnimationPending = true;
                if (IsDone(task)) {
                    _hasCompletedTaskThisSession = true;
                    MarkInteracted();
                }
            }
        }
    }

    if (queued > 0) {
        MarkSummaryPending();
    } else if (TasksAnimationsMessage::IsAnimationInProgress() && (!_unanimatedData.empty() || !_animatedData.empty())) {
        // The running animation consumes the flags as they stand.
    } else {
        // With nothing new queued, the flags are worked out afresh and may also be cleared. With 2
        // done before, 3 done now and 3 unlocked, both become true; with 3 done before, both
        // become false.
        _isFullProgressAnimationPending = _prevCompleteCount < DoneCount();
        _isMainRewardAnimationPending = _isFullProgressAnimationPending && DoneCount() == UnlockedCount();
    }

    ActionExtensions::Fire(OnDataChanged);
    _isInitialized = true;
    // Raised last, when the flags are settled. A queued task is enough on its own, even if no flag
    // is set.
    if (!_unanimatedData.empty() || IsAnyAnimationPending()) ActionExtensions::Fire(OnAnimationsPending);
}

// Only raises flags and never clears them. The test for unlocked tasks keeps a group with 0 done
// of 0 unlocked from earning the main reward.
void TasksSystem::MarkSummaryPending() {
    _isFullProgressAnimationPending = true;
    if (DoneCount() == UnlockedCount() && UnlockedCount() > 0) _isMainRewardAnimationPending = true;
}

// ---- the reservation ledger --------------------------------------------------------------

void TasksSystem::ReservePendingTaskCoins(const BalanceData& answer) {
    // Before Initialize the viewed copy is not known, and a group without an
    // id is never processed: nothing reserved for either could be matched to
    // a reward animation later.
    if (!_itemsCreated || !answer.task_group || answer.task_group->id.empty()) return;
    auto* balance = BalanceService::Instance();
    if (!balance) return;
    const TaskGroup& group = *answer.task_group;
    const std::optional<TaskGroup>& viewed = ViewedCopy();
    // From here on the answer's own group is used, not _taskGroup, which may still be the previous
    // one. If the viewed copy is of another group, each done task not yet animated counts as
    // pending.
    const bool changed = viewed && viewed->id != group.id;
    // Coins still held for an earlier group are given back before this one is counted.
    ReleaseLedgerOfOtherGroup(group.id);

    int pendingCount = 0;
    int newCoins = 0;
    std::vector<LedgerEntry> newEntries;
    for (const TaskData& task : group.tasks) {
        if (!IsDone(task) || Holds(_animatedData, task.id)) continue;
        bool pending = !viewed || changed || Holds(_unanimatedData, task.id);
        if (!pending) {
            // The viewed copy is certain to exist here, because a missing one already made the
            // task pending above. A task done there has been shown, so its coins are not held
            // back.
            const TaskData* seen = Find(*viewed, task.id);
            pending = !(seen && IsDone(*seen));
        }
        if (!pending) continue;
        // Counted before the ledger check, so a task reserved by an earlier answer still counts as
        // pending when the bonus is decided below.
        ++pendingCount;
        // Each task is reserved once; a repeated answer adds nothing.
        if (IsInLedger(task.id)) continue;
        newEntries.push_back({task.id, task.coins, false});
        newCoins += std::max(0, task.coins);
    }

    const int done = DoneCountOf(group);
    const int unlocked = UnlockedCountOf(group);
    const int viewedDone = viewed ? DoneCountOf(*viewed) : 0;
    // The bonus is due when all unlocked tasks are done and that is still news to the user. With 3
    // of 3 done and one pending, the second case applies. If the third task is already in
    // _animatedData but the viewed copy shows 2 done, nothing is pending and the first case
    // applies.
    const bool bonusDue = (pendingCount == 0 && !changed && done == unlocked && viewedDone < done) ||
                          (pendingCount > 0 && done == unlocked && done > 0);
    const int bonus = bonusDue && group.coins > 0 && !_goalBonusReserved ? group.coins : 0;

    // Entries are kept even when they add no coins, so such a task is not looked at again on the
    // next answer. The group id is recorded with them, since ReleaseLedgerOfOtherGroup relies on
    // it to tell whose coins these are.
    _ledger.insert(_ledger.end(), newEntries.begin(), newEntries.end());
    if (!newEntries.empty() || bonus > 0) _reservedForTaskGroupId = group.id;
    if (bonus > 0) {
        _goalBonusReserved = true;
        _reservedBonusCoins = bonus;
    }
    const int amount = newCoins + bonus;
    if (amount <= 0) return;
    TrelvikLogger::Log([amount, id = group.id] {
        return "[TasksSystem] Reserved " + std::to_string(amount) + " task coins of group " + id;
    });
    balance->ReserveCoins(amount);
}

// The entry is marked, not removed: ReservedTaskCoins stops counting it, while IsInLedger still
// finds it. A second call for the same task therefore returns 0, as does an unknown id.
int TasksSystem::TakeReservation(const std::string& taskId) {
    for (auto& entry : _ledger) {
        if (entry.taskId != taskId || entry.taken) continue;
        entry.taken = true;
        return std::max(0, entry.coins);
    }
    return 0;
}

// Zeroes the amount but leaves _goalBonusReserved set, so a repeated answer for the same group
// does not reserve the bonus again.
int TasksSystem::TakeBonusReservation() { return std::exchange(_reservedBonusCoins, 0); }

int TasksSystem::ReservedTaskCoins() const {
    int sum = 0;
    for (const auto& entry : _ledger)
        if (!entry.taken) sum += std::max(0, entry.coins);
    return sum;
}

// An empty recorded id means the ledger holds nothing for a group. ReleaseLedger leaves the bonus
// flag and the group id alone, so they are reset here; otherwise the next group could not reserve
// its bonus.
void TasksSystem::ReleaseLedgerOfOtherGroup(const std::string& groupId) {
    if (_reservedForTaskGroupId.empty() || _reservedForTaskGroupId == groupId) return;
    ReleaseLedger();
    _goalBonusReserved = false;
    _reservedForTaskGroupId.clear();
}

void TasksSystem::ReleaseLedger() {
    // The sum has to be taken before the ledger is emptied. Coins already taken are left out,
    // because the reward queue now gives them back.
    const int amount = ReservedTaskCoins() + _reservedBonusCoins;
    _ledger.clear();
    _reservedBonusCoins = 0;
    auto* balance = BalanceService::Instance();
    if (amount <= 0 || !balance) return;
    TrelvikLogger::Log([amount] { return "[TasksSystem] Released " + std::to_string(amount) + " task coins unflown"; });
    auto* queue = PendingRewardsQueue::Instance();
    // Read before the release, so the count-up starts from the number on screen.
    const int shown = queue ? queue->GetCurrentVisualBalance() : balance->Displayed();
    {
        auto batch = balance->CreateAnimationBatch();
        balance->ReleaseCoins(amount);
    }
    // Read after the release, when Reserved() no longer includes these coins. With a total of
    // 1000, if the release takes Reserved() from 150 to 50, the target is 950 and the counter runs
    // there from 850.
    const int target = std::max(0, balance->Total() - balance->Reserved());
    if (target != shown)
        balance->AnimateDisplayedBalance(target, BalanceAnimationConfig::NoParticlesTweenDuration, engine::Ease::Linear,
                                         shown);
}

// ---- queries -------------------------------------------------------------------------------

bool TasksSystem::IsEnabled() const {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config && config->IsInitialized() && !_taskGroup.id.empty();
}

std::vector<TaskData> TasksSystem::UnlockedTasks() const {
    std::vector<TaskData> unlocked;
    std::copy_if(_taskGroup.tasks.begin(), _taskGroup.tasks.end(), std::back_inserter(unlocked),
                 [](const TaskData& t) { return !t.IsLocked(); });
    return unlocked;
}

int TasksSystem::UnlockedCount() const { return UnlockedCountOf(_taskGroup); }

// Compares the animated count, not the current done count, with the unlocked tasks. A group
// without unlocked tasks is not complete.
bool TasksSystem::PreviouslyAllCompleted() const {
    return UnlockedCount() > 0 && _prevCompleteCount == UnlockedCount();
}

bool TasksSystem::IsGroupDisplayed() const { return _storedLastDisplayedTaskGroup.Value() == _taskGroup.id; }

std::string TasksSystem::Reward() const { return NumberExtensions::Abbrev(_taskGroup.coins); }

bool TasksSystem::IsAnyAnimationPending() const {
    return _isFullProgressAnimationPending || _isPartialProgressAnimationPending || _isMainRewardAnimationPending;
}

int TasksSystem::GetUnclaimedBalance() const {
    // Summed in 64 bits and clamped at the end, so large rewards cannot overflow the int result.
    // Queued tasks of 100 and 250 with a pending bonus of 500 give 850.
    std::int64_t sum = 0;
    for (const auto& task : _unanimatedData) sum += task.coins;
    if (_isMainRewardAnimationPending) sum += _taskGroup.coins;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool TasksSystem::TryGetOldTaskData(const std::string& id, std::optional<TaskData>& data) const {
    // Emptied first, so no value from an earlier call survives. True with empty data means that
    // the group was viewed but this task was not in it.
    data.reset();
    const std::optional<TaskGroup>& viewed = ViewedCopy();
    if (!viewed || _taskGroup.id.empty() || viewed->id != _taskGroup.id) return false;
    if (const TaskData* seen = Find(*viewed, id)) data = *seen;
    return true;
}

// ---- animation sources -----------------------------------------------------------------------

void TasksSystem::AddAnimationHandler(IAnimationController* handler) {
    if (!handler) return;
    // Dead references are dropped on each registration. The order of the rest is kept, and it
    // matters: GetAnimationHandler returns the first match.
    std::erase_if(_animationHandlers, [](const AnimationControllerRef& ref) { return !ref; });
    for (const auto& ref : _animationHandlers)
        if (ref.Get() == handler) return;
    _animationHandlers.emplace_back(handler);
}

void TasksSystem::RemoveAnimationHandler(IAnimationController* handler) {
    std::erase_if(_animationHandlers,
                  [handler](const AnimationControllerRef& ref) { return !ref || ref.Get() == handler; });
}

// ---- commands ----------------------------------------------------------------------------------

void TasksSystem::MarkTaskAsAnimatedImmediately(const std::string& taskId) {
    auto it = std::find_if(_unanimatedData.begin(), _unanimatedData.end(),
                           [&](const TaskData& t) { return t.id == taskId; });
    if (it == _unanimatedData.end()) return;
    // Copied before the erase, which invalidates the iterator. An id that is not queued changes
    // nothing here, unlike in MarkDataAsAnimated.
    if (!Holds(_animatedData, taskId)) _animatedData.push_back(*it);
    _unanimatedData.erase(it);
}

void TasksSystem::MarkDataAsAnimated(const TaskData* task) {
    if (!task) return;
    const TaskData copy = *task;  // the task may be an entry of the list changed below
    // The task is recorded even if it was never queued; from then on ProcessData does not queue it
    // and ReservePendingTaskCoins does not reserve it.
    if (!Holds(_animatedData, copy.id)) _animatedData.push_back(copy);
    auto it = std::find_if(_unanimatedData.begin(), _unanimatedData.end(),
                           [&](const TaskData& t) { return t.id == copy.id; });
    if (it != _unanimatedData.end()) _unanimatedData.erase(it);
}

// Called once per finished step. From 1 animated with 3 done, the first call leaves the flag set
// at 2 and the second clears it at 3.
void TasksSystem::FinishSingleProgressAnim() {
    ++_prevCompleteCount;
    _isFullProgressAnimationPending = _prevCompleteCount < DoneCount();
}

void TasksSystem::StoreViewedData() {
    // Rewards the run did not hand to the queue show without flying.
    ReleaseLedger();
    _isFullProgressAnimationPending = false;
    _isPartialProgressAnimationPending = false;
    _isMainRewardAnimationPending = false;
    _prevCompleteCount = DoneCount();
    _storedTasksData.SetValue(_taskGroup.ShallowCopy());
    // Fired once the flags are clear and the new viewed copy is stored, but before the two lists
    // are emptied, so a listener called from here still finds the tasks of this run.
    ActionExtensions::Fire(OnDataChanged);
    _animatedData.clear();
    _unanimatedData.clear();
    // The ledger was emptied above; clearing its group and the bonus flag lets the next answer
    // start a new one.
    _reservedForTaskGroupId.clear();
    _goalBonusReserved = false;
}

void TasksSystem::MarkGroupAsDisplayed() {
    _storedLastDisplayedTaskGroup.SetValue(_taskGroup.id);
    ActionExtensions::Fire(OnDisplayedGroupChanged);
}

void TasksSystem::LogEvent(const std::string& step, const TaskData* task) {
    if (!task) return;
    auto* analytics = TR_AnalyticsSystem::Instance();
    if (!analytics) return;
    // The parameters are a string dictionary, so numbers and the locked state are turned into
    // text. The group id is that of the current group, whatever group the task came from.
    TR_AnalyticsSystem::StringDictionary parameters{
        {"task_group_guid", _taskGroup.id},
        {"task_guid", task->id},
        {"game_id", task->bundle_id},
        {"action_id", task->milestone},
        {"action_number", std::to_string(task->position)},
        {"target", std::to_string(task->target)},
        {"task_mode", task->task_mode},
        {"progress", std::to_string(task->progress)},
        {"reward", std::to_string(task->coins)},
        {"locked", task->IsLocked() ? "true" : "false"},
        {"rev_share", StoredValueText::FormatFloat(task->rev_share)},
    };
    analytics->LogEvent(step, parameters);
}

}  // namespace trelvik
