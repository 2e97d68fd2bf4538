#pragma once

#include <optional>

#include "app/records/backend/TaskGroup.h"
#include "app/ui/elements/TextElement.h"
#include "app/ui/localization/LocalizedTextBase.h"
#include "app/ui/localization/PlatformDependentLocalizedText.h"
#include "engine/events/Event.h"

namespace trelvik {

// What a task asks for: the translation of "milestone_" + its milestone,
// with its target as {0}. A milestone the string table does not know shows
// its key as it stands: the backend's text is never used as a format.
class UI_TaskDescription : public LocalizedTextBase {
public:
    void Setup(const TaskData& task);
    void ApplyLocalization() override;
    // The text for the task in the current language.
    static std::string TextFor(const TaskData& task);

private:
    std::optional<TaskData> _taskData;
};

// The key of the component with the number of tasks as {0}.
class UI_TaskProgressSummaryInfo : public PlatformDependentLocalizedText {
public:
    void Setup(int count);
    std::string GetText() override;

private:
    int _taskCount = 0;
};

// The group bonus: "+", the abbreviated coins (0 without a group) and the
// coin sprite, redrawn on every task data change and balance answer.
class UIText_TasksReward : public TextElement {
public:
    void Redraw();
    static std::string TextFor(int coins);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ScopedSubscription _dataChanged;
    engine::ScopedSubscription _balanceUpdate;
};

}  // namespace trelvik
