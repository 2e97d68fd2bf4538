#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Plays back keys gained since the user last saw the safe: on the money-safe
// screen diamonds fly from the claimed mission to the keys bar, then the bar
// fills from the old to the new count. Input is blocked meanwhile. It runs
// as an awaitable message and on every change of the safe's data (while
// enabled). However a run ends (played out, capped, or killed with its
// owner), input is unblocked and the running mark cleared.
class MoneySafeProgressAnimationMessage : public ComplexComponent, public IAwaitableMessage {
public:
    // The longest a run blocks input.
    static constexpr double kMaxAnimationSeconds = 5.0;

    engine::Routine ShowMessage() override;
    bool IsAnimating() const { return _isAnimating; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PlaySequence(int old, int current, int target);

    bool _isAnimating = false;
    engine::ScopedSubscription _dataChanged;
};

}  // namespace trelvik
