#pragma once

#include <functional>

#include "app/balance/IAnimationController.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class TasksProgressSummaryView;

// The coins of one done task: they leave from the chosen source (a task
// card, the sliding balance, a summary segment, the default source), and
// once the queue has started them the task counts as animated.
class TaskRewardAnimationController : public IAnimationController {
public:
    TaskRewardAnimationController(IAnimationController* source, std::function<void()> onComplete)
        : _source(source), _onComplete(std::move(onComplete)) {}

    bool IsActivated() const override { return _source && _source->IsActivated(); }
    engine::Vector3 GetSourcePosition() override { return _source ? _source->GetSourcePosition() : engine::Vector3{}; }
    void OnAnimationStart() override {
        if (_source) _source->OnAnimationStart();
    }
    void OnAnimationComplete() override;

private:
    AnimationControllerRef _source;
    std::function<void()> _onComplete;
};

// One segment of the group's summary bar, as the place coins leave from.
class SegmentAnimationController : public IAnimationController {
public:
    SegmentAnimationController(TasksProgressSummaryView* summaryView, int segmentIndex);

    bool IsActivated() const override;
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}

private:
    engine::Ref<TasksProgressSummaryView> _summaryView;
    int _segmentIndex = 0;
};

// The group bonus: it leaves from the summary bar while that is on screen,
// else from the active counter's source.
class GoalRewardAnimationController : public IAnimationController {
public:
    explicit GoalRewardAnimationController(TasksProgressSummaryView* summaryView,
                                           std::function<void()> onComplete = {});

    bool IsActivated() const override;
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {
        if (_onComplete) _onComplete();
    }

private:
    engine::Ref<TasksProgressSummaryView> _summaryView;
    std::function<void()> _onComplete;
};

}  // namespace trelvik
