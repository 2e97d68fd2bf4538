#pragma once

#include <vector>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/events/Event.h"

namespace trelvik {

class UIStateBase;

// Keeps the canvas of its object (the top bar, say) one order above whichever
// of _states is open: while one of them is the active state, the canvas
// overrides the sorting with that state's canvas order + 1; otherwise it
// draws with its parent canvas. It follows the UI system's late state change
// while its own screen is open.
class UI_CanvasStateSortingOffset : public UIBehaviourComponent {
public:
    // ---- designer data
    std::vector<UIStateBase*> _states;

    void Activate() override;
    void Deactivate() override;
    void Refresh();

private:
    engine::ScopedSubscription _onLateStateChange;
};

}  // namespace trelvik
