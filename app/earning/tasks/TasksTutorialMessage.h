#pragma once

#include <memory>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/core/lifecycle/ObjectReference.h"
#include "app/ui/states/IAwaitableMessage.h"

namespace trelvik {

// Points a user who has not touched the tasks lately at the task entry on
// the home screen: the highlight tutorial the first time, then (by the
// remote configuration's "tasks_tutorial_repeats") the tutorial again or a
// shake of the entry, spaced by "tasks_tutorial_cooldown_days". It is
// considered once per run of the app and never in a run in which a task was
// completed, and only in a run after one without task interaction.
//
// It waits for the home screen for a bounded time: a run that does not reach
// home leaves the tutorial to the next message run.
class TasksTutorialMessage : public ComplexComponent, public IAwaitableMessage {
public:
    static constexpr double kMaxHomeWait = 30.0;

    // ---- designer data
    std::shared_ptr<RectTransformReference> _tutorialHighlightElementReference =
        std::make_shared<RectTransformReference>();
    std::shared_ptr<RectTransformReference> _tutorialHandTapPositionReference =
        std::make_shared<RectTransformReference>();

    engine::Routine ShowMessage() override;
    bool WasCheckedThisSession() const { return _wasCheckedThisSession; }

protected:
    void Start() override;

private:
    engine::SceneObject* HighlightElement() const;
    engine::SceneObject* HandTapPosition() const;

    bool _wasCheckedThisSession = false;
};

}  // namespace trelvik
