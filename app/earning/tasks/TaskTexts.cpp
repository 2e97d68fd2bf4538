/*
 * Turns task data into label text and redraws it when the data or the language side is ready. The
 * description and the summary info keep what Setup gave them, so that ApplyLocalization can be run
 * again later, while the reward text keeps nothing and reads the group's bonus from TasksSystem at
 * each redraw.
 */
#include "app/earning/tasks/TaskTexts.h"

#include <string>

#include "app/backend/Server.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/NumberExtensions.h"
#include "app/earning/TasksSystem.h"
#include "app/ui/localization/LocalizationActivation.h"

namespace trelvik {

namespace {
constexpr const char* kCoinSprite = "<sprite name=\"coin\">";
}  // namespace

void UI_TaskDescription::Setup(const TaskData& task) {
    _taskData = task;
    ApplyLocalization();
}

std::string UI_TaskDescription::TextFor(const TaskData& task) {
    const std::string key = "milestone_" + task.milestone;
    const std::string text = LocalizationSystem::Localize(key);
    // Localize falls back to the key, which holds the backend's text.
    if (text == key) return key;
    // The target goes in as text, so a target of 5 puts "5" where the translation has {0}.
    return FormatOrTemplate(key, text, {std::to_string(task.target)});
}

void UI_TaskDescription::ApplyLocalization() {
    // Before localization is ready this does nothing, but the task stays stored, so a later call
    // can still draw it.
    if (!_taskData || !LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    SetText(TextFor(*_taskData));
}

void UI_TaskProgressSummaryInfo::Setup(int count) {
    _taskCount = count;
    ApplyLocalization();
}

std::string UI_TaskProgressSummaryInfo::GetText() {
    const std::string text = PlatformDependentLocalizedText::GetText();
    return FormatOrTemplate(AndroidLocalizationKey(), text, {std::to_string(_taskCount)});
}

std::string UIText_TasksReward::TextFor(int coins) {
    return "+" + NumberExtensions::Abbrev(coins) + " " + kCoinSprite;
}

void UIText_TasksReward::Awake() {
    TextElement::Awake();
    if (auto* tasks = TasksSystem::Instance()) {
        _dataChanged = tasks->OnDataChanged.SubscribeScoped([this] { Redraw(); });
        // If the system is not initialized yet, the first draw waits for one of the two events.
        if (tasks->IsInitialized()) Redraw();
    }
    if (auto* server = Server::Instance()) _balanceUpdate = server->OnBalanceUpdate.SubscribeScoped([this] { Redraw(); });
}

void UIText_TasksReward::OnDestroy() {
    _dataChanged.Reset();
    _balanceUpdate.Reset();
    TextElement::OnDestroy();
}

void UIText_TasksReward::Redraw() {
    auto* tasks = TasksSystem::Instance();
    SetText(TextFor(tasks ? tasks->TaskGroupReward() : 0));
}

}  // namespace trelvik
