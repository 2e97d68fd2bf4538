#pragma once

#include <string>

#include "app/balance/IAnimationController.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

class ISegmentedProgressBar;
class UI_TaskProgressSummaryInfo;

// The group's progress: one segment per open task, filled up to the done
// tasks the user has seen animated, the number of tasks, and a red dot while
// the group is new to the user (its timer shows otherwise). While an
// animation is pending it keeps the group as last drawn; the reward
// animation moves it on. It is a coin source as long as it lives.
class TasksProgressSummaryView : public UIBehaviourComponent, public IAnimationController {
public:
    static constexpr double kProgressDelay = 0.25;

    // ---- designer data
    engine::Ref<engine::Node> _coinAnimationSourcePosition;
    ISegmentedProgressBar* _progressBar = nullptr;  // a component of the view's subtree
    engine::Ref<UI_TaskProgressSummaryInfo> _taskProgressSummaryInfo;
    bool CanShowRedDot = false;
    engine::Ref<engine::Node> _redDot;
    engine::Ref<engine::Node> _timer;
    engine::Event<> AllCompleteState;
    engine::Event<> InProgressState;

    void Activate() override;
    void Deactivate() override;
    void UpdateView();
    void UpdateIsActive() { _isActivated = _activeInHierarchy && _activeScreen; }
    engine::Routine RunProgressAnimation();
    void FillSegment(int index);
    engine::Vector3 GetSegmentSourcePosition(int index);

    // ---- IAnimationController
    bool IsActivated() const override { return _isActivated; }
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string _taskGroupId;
    bool _isActivated = false;
    bool _activeInHierarchy = false;
    bool _activeScreen = false;
    engine::ScopedSubscription _dataChanged;
};

}  // namespace trelvik
