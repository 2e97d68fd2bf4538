/*
 * Shows one task on a card and takes its clicks. Setup stores the new task beside the copy the
 * user has already viewed, and the gap between the two is what NeedsProgressUpdate reports and
 * RunProgressAnimation closes. Between Activate and Deactivate the card is registered with
 * TasksSystem as an animation handler, which is how the reward run finds it. Views are reused for
 * other tasks, so Setup resets looks and handlers, and steps that resume after a wait check the
 * task again.
 */
#include "app/earning/tasks/TaskView.h"

#include <algorithm>

#include "app/balance/CoinSource.h"
#include "app/balance/UI_Balance.h"
#include "app/backend/Server.h"
#include "app/cashout/CashoutController.h"
#include "app/core/INotificationsPermission.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/sound/AudioSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/NumberExtensions.h"
#include "app/core/utils/TimeUtility.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/games/LocalGamesSystem.h"
#include "app/earning/tasks/TaskTexts.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/widgets/UI_NumberProgress.h"
#include "app/ui/widgets/UI_TimeDisplay.h"
#include "engine/tween/Tween.h"

namespace trelvik {

namespace {

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto* object = node.Get()) object->SetActive(shown);
}

std::string RewardText(int coins) { return NumberExtensions::Abbrev(coins) + " <sprite name=\"coin\">"; }

}  // namespace

void TaskView::Setup(const TaskData& task, const std::string& imageUrl, int siblingIndex) {
    auto* tasks = TasksSystem::Instance();
    std::optional<TaskData> stored;
    if (tasks) tasks->TryGetOldTaskData(task.id, stored);
    // With no viewed copy this is empty, and the bar below starts from 0.
    _storedTaskData = stored;
    Object().SetSiblingIndex(siblingIndex);

    // The reward animation brings a view that already shows the task up to date.
    const bool sameTask = _taskData && _taskData->id == task.id;
    _taskData = task;
    // Leaves the looks and the bar as they were although the new task is already stored. The bar
    // therefore lags behind the data, and the animation has something to count up.
    if (sameTask && tasks && tasks->IsAnyAnimationPending()) return;

    // A reused card may still wear the locked or claimed look, so the normal one is raised ahead
    // of either.
    _normalState.Raise();
    const bool locked = task.IsLocked();
    if (locked) {
        _lockedState.Raise();
        ShowUnlockTime(task);
    }
    if (auto* info = _infoText.Get()) info->Object().SetActive(!locked);
    if (auto* texture = _texture.Get()) texture->Object().SetActive(!locked);
    if (auto* text = _rewardText.Get()) text->text = RewardText(task.coins);
    if (auto* text = _claimedRewardText.Get()) text->text = RewardText(task.coins);
    if (locked) return;

    const bool done = task.IsClaimed();
    // A finished task whose reward has not been animated keeps the normal look for now; the reward
    // run raises the claimed one after the coins.
    if (done && !(tasks && tasks->IsTaskInUnanimatedData(task))) _claimedState.Raise();

    if (auto* bar = _progressBar.Get()) {
        // A task without a target shows no progress.
        bar->Object().SetActive(task.target > 0);
        // Starts from the viewed progress, not the current one: with 2 viewed and 5 of 10 reached,
        // the bar shows 2 of 10 until RunProgressAnimation takes it to 5.
        if (task.target > 0) bar->SetProgress(_storedTaskData ? _storedTaskData->progress : 0, task.target);
    }

    const bool adTask = IsAdTask(task);
    if (auto* texture = _texture.Get(); texture && !adTask) texture->SetTexture(imageUrl);
    if (auto* info = _infoText.Get()) info->Setup(task);
    SetShown(_dynamicImage, !adTask);
    SetShown(_watchAdObject, adTask);

    SetShown(_playText, !done && !adTask);
    SetShown(_watchText, !done && adTask);
    SetShown(_watchAdButton, !done && adTask);
    if (auto* button = _playButton.Get()) {
        // Setup runs on the same card many times; without the clear, one click would call Play
        // once for each earlier Setup.
        button->onClick.Clear();
        if (!done && !adTask) {
            // A reference instead of this, so a click that arrives after the card is gone does
            // nothing.
            auto self = engine::RefTo(this);
            button->onClick.Subscribe([self] {
                if (auto* view = self.Get()) view->Play();
            });
        }
    }
}

void TaskView::ShowUnlockTime(const TaskData& task) {
    auto* display = _unlockTime.Get();
    if (!display) return;
    TimeUtility::TimePoint end;
    if (!TimeUtility::TryParseUtcTimestamp(task.unlocks_at, end)) {
        UILogger::Log([&] { return "Failed to parse task unlock time: " + task.unlocks_at; }, LogSeverity::Warning);
        // A time that cannot be parsed counts as now, which the cashout time below can still push
        // later.
        end = Server::SynchedTimeUtcNow();
    }
    // The later of the two times wins: an unlock at 10:00 with the next cashout at 12:00 counts
    // down to 12:00, and with a cashout at 09:00 it stays at 10:00.
    if (auto* cashout = CashoutController::Instance();
        cashout && cashout->NextCashoutTimestamp() && *cashout->NextCashoutTimestamp() > end)
        end = *cashout->NextCashoutTimestamp();
    display->InitializeCountdown(end, true);
}

void TaskView::Play() {
    AudioSystem::Play("default_button_sound");
    if (!_taskData) return;
    const TaskData task = *_taskData;
    auto* storage = StorageSystem::Instance();
    auto* config = TR_RemoteConfigSystem::Instance();
    const bool playedBefore = storage && !storage->storedPlayedGamesTimestamps.Value().dict.empty();
    const bool newFlow = config && config->notification_popup_new_flow.value;
    auto* notifications = INotificationsPermission::Live();
    // The pre-prompt shows only if no played game is stored, the new flow is switched on and a
    // live notifications object exists; otherwise the game opens directly.
    if (playedBefore || !newFlow || !notifications) {
        OpenOrInstall(task);
        return;
    }
    // The task is kept by value: the view may show another one by the time the pre-prompt closes.
    notifications->ShowNotificationsPrePrompt([task] { OpenOrInstall(task); });
}

std::optional<GameItemData> TaskView::FindGame(const std::string& bundleId) {
    if (bundleId.empty()) return std::nullopt;  // a game without an iOS id is no match
    for (const auto& game : LocalGamesSystem::Catalogue())
        if (game.bundle_id == bundleId || game.bundle_id_ios == bundleId) return game;
    return std::nullopt;
}

void TaskView::OpenOrInstall(const TaskData& task) {
    auto game = FindGame(task.bundle_id);
    auto* games = LocalGamesSystem::Instance();
    // A game that the catalogue lacks opens nothing, and no launch event is logged for it.
    if (!game || !games) return;
    games->OpenStoreOrGame(*game, false, false);
    if (auto* tasks = TasksSystem::Instance()) tasks->LogEvent("task_game_launch", &task);
}

engine::Routine TaskView::RunProgressAnimation() {
    auto* bar = _progressBar.Get();
    // Ends at once when the bar already shows the task's progress or more; the viewed copy is then
    // left alone.
    if (!bar || !_taskData || bar->CurrentProgress() >= _taskData->progress) co_return;
    co_await engine::WaitSeconds(kProgressDelay);
    // The card may have been torn down during the delay, so the task and the bar are looked up
    // anew.
    if (!_taskData || !_progressBar.Get()) co_return;
    engine::Sequence animation = _progressBar->AnimateProgressBar(_taskData->progress, _taskData->target);
    // The bar's tween ends on its own; one that never reports its end is not waited for.
    double waited = 0;
    while (animation.IsPlaying() && waited < kMaxProgressWait) {
        co_await engine::NextFrame();
        waited += GetWorld().DeltaTime();
    }
    // Reached both when the tween ends and when the wait runs out, so a stuck tween does not leave
    // the old copy behind. After a TearDown during the wait there is no task, and nothing is
    // stored.
    if (_taskData) _storedTaskData = _taskData->ShallowCopy();
}

bool TaskView::NeedsProgressUpdate() const {
    auto* bar = _progressBar.Get();
    // A card without a bar counts as showing 0, so for it positive progress always needs an
    // update.
    const int shown = bar ? bar->CurrentProgress() : 0;
    return shown < (_taskData ? _taskData->progress : 0);
}

bool TaskView::IsTargetMet() const {
    // The first comparison matters for a target of 0, where a progress of 0 would otherwise count
    // as met.
    return _taskData && _taskData->progress > 0 && _taskData->progress >= _taskData->target;
}

void TaskView::TearDown() {
    _taskData.reset();
    _storedTaskData.reset();
}

void TaskView::Activate() {
    UIBehaviourComponent::Activate();
    _isActiveInScreen = true;
    // The card can be activated under a parent that is switched off. IsActivated needs both flags,
    // and OnEnable sets this one once the object comes on.
    _isActiveInHierarchy = Object().ActiveInHierarchy();
    if (auto* tasks = TasksSystem::Instance()) tasks->AddAnimationHandler(this);
}

void TaskView::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _isActiveInScreen = false;
    _isActiveInHierarchy = false;
    if (auto* tasks = TasksSystem::Instance()) tasks->RemoveAnimationHandler(this);
}

void TaskView::OnEnable() {
    UIBehaviourComponent::OnEnable();
    _isActiveInHierarchy = true;
}

void TaskView::OnDisable() {
    _isActiveInHierarchy = false;
    UIBehaviourComponent::OnDisable();
}

void TaskView::OnDestroy() {
    // Repeated here so that TasksSystem keeps no pointer to a destroyed card if Deactivate has not
    // run.
    if (auto* tasks = TasksSystem::Instance()) tasks->RemoveAnimationHandler(this);
    ComplexComponent::OnDestroy();
}

engine::Vector3 TaskView::GetSourcePosition() {
    return CoinSource::OwnOrActiveCounter(_coinAnimationSourcePosition.Get());
}

}  // namespace trelvik
