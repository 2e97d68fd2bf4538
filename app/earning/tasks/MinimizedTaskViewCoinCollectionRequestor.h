#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/records/backend/TaskGroup.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"

namespace trelvik {

class UIStateBase;
class UI_FilledSegment;

// The answers of a minimised task segment to a coin-collection requester:
// whether its coins still have to fly, from where, after which delay, on
// which screen, and how early among the other sources.
class MinimizedTaskViewCoinCollectionRequestor : public ComplexComponent {
public:
    static constexpr float BalanceUpdateDelaySeconds = 0.15f;

    // ---- designer data
    engine::Ref<UI_FilledSegment> _uiFilledSegment;
    engine::Ref<engine::Node> _sourcePosition;
    TaskData _randomTaskData;

    // The segment is among the newly completed ones, is filled, and a task waits for its coins.
    bool IsCoinAnimationDirty() const;
    engine::Node* GetSourcePosition() const { return _sourcePosition.Get(); }
    float GetBalanceUpdateDelay() const { return BalanceUpdateDelaySeconds; }
    void OnCompleteCallback();
    // The home screen.
    UIStateBase* GetStateNeeded() const;
    int SortPriority() const;
};

}  // namespace trelvik
