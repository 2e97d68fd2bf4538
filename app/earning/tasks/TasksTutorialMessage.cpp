/*
 * Draws the user's attention to the tasks element on the home screen, either with the full
 * highlight or with a shake. ShowMessage first passes the session, feature, interaction and
 * cooldown checks, then waits for home, and stores the showing last. The stored count and time
 * feed the cooldown check of later runs.
 */
#include "app/earning/tasks/TasksTutorialMessage.h"

#include <span>
#include <string>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/CooldownUtility.h"
#include "app/earning/TasksSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/tutorial/HighlightTutorialSystem.h"

namespace trelvik {

namespace {

void LogAnalytics(const char* name) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent(name);
}

bool OnHome() {
    auto* ui = TR_UISystem::Instance();
    return ui && ui->HomeState() && ui->ActiveState() == ui->HomeState();
}

bool IsShowing() {
    auto* highlight = HighlightTutorialSystem::Instance();
    return highlight && highlight->IsShowing();
}

}  // namespace

// Null both when no reference is assigned and when the reference resolves to nothing, so callers
// need a single check.
engine::SceneObject* TasksTutorialMessage::HighlightElement() const {
    return _tutorialHighlightElementReference ? _tutorialHighlightElementReference->Get() : nullptr;
}

engine::SceneObject* TasksTutorialMessage::HandTapPosition() const {
    return _tutorialHandTapPositionReference ? _tutorialHandTapPositionReference->Get() : nullptr;
}

void TasksTutorialMessage::Start() {
    ComplexComponent::Start();
    if (!HighlightElement())
        UILogger::Log([] { return std::string("[TasksTutorialMessage] Tutorial highlight element reference is null"); },
                      LogSeverity::Error);
    if (!HandTapPosition())
        UILogger::Log([] { return std::string("[TasksTutorialMessage] Tutorial tap position reference is null"); },
                      LogSeverity::Error);
}

engine::Routine TasksTutorialMessage::ShowMessage() {
    auto* tasks = TasksSystem::Instance();
    if (_wasCheckedThisSession || !tasks || tasks->HasCompletedTaskThisSession()) co_return;
    // Set before the first wait, so a second run started meanwhile leaves at once. After this
    // point only the time-out on the way to home gives the check back; every other exit uses it
    // up.
    _wasCheckedThisSession = true;
    if (!tasks->IsEnabled()) co_return;

    auto* storage = StorageSystem::Instance();
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!storage || !config) co_return;
    const bool interacted = storage->storedTasksInteractedLastSession.Value();
    // Cleared as soon as it is read, so one interaction holds the tutorial back for a single
    // check: a stored true ends this run, and the next check reads false unless the flag was set
    // again.
    storage->storedTasksInteractedLastSession.SetValue(false);
    if (interacted) co_return;

    const std::vector<int> cooldownDays = config->tasks_tutorial_cooldown_days.value;
    const int showCount = storage->storedTasksTutorialShowCount.Value();
    if (!CooldownUtility::ShouldShow(storage->storedTasksTutorialLastShown.Value(), showCount,
                                     std::span<const int>(cooldownDays)))
        co_return;

    double waited = 0;
    while (!OnHome()) {
        if (waited >= kMaxHomeWait) {
            // Not on home for long: a later message run tries again.
            _wasCheckedThisSession = false;
            co_return;
        }
        co_await engine::NextFrame();
        // Adds up frame times, and the limit is tested before each wait, so a run that starts on
        // home goes on without losing a frame.
        waited += GetWorld().DeltaTime();
    }

    engine::SceneObject* element = HighlightElement();
    auto* highlight = HighlightTutorialSystem::Instance();
    if (!element || !element->ActiveInHierarchy() || !highlight) co_return;
    // Looked up again because the earlier pointers were taken before the wait.
    storage = StorageSystem::Instance();
    config = TR_RemoteConfigSystem::Instance();
    if (!storage || !config) co_return;

    // With a count of 0 the full tutorial follows whatever the setting says; with a count of 2 and
    // repeats off, the element is only shaken.
    if (showCount > 0 && !config->tasks_tutorial_repeats.value) {
        LogAnalytics("tasks_reminder_shake");
        highlight->ShakeElement(element);
        // A shake counts as a showing too, so it moves the cooldown on.
        CooldownUtility::MarkShown(storage->storedTasksTutorialLastShown, storage->storedTasksTutorialShowCount);
        co_return;
    }

    highlight->ShowHighlightTutorial(element, HandTapPosition());
    // A highlight that did not come up is neither logged nor counted, which leaves the cooldown as
    // it was.
    if (!IsShowing()) co_return;
    LogAnalytics("tasks_tutorial_display");
    co_await engine::WaitWhile(IsShowing);
    // Stored only once the highlight has closed, so a run stopped while it still shows leaves the
    // count and time unchanged.
    if (auto* live = StorageSystem::Instance())
        CooldownUtility::MarkShown(live->storedTasksTutorialLastShown, live->storedTasksTutorialShowCount);
}

}  // namespace trelvik
