#pragma once

#include "app/ui/behaviours/UIBehaviourComponent.h"

namespace trelvik {

// Keeps the canvas of its object a fixed number of orders above (or below)
// its screen's canvas: set each time the screen opens.
class UI_CanvasSortingOrderOffset : public UIBehaviourComponent {
public:
    // ---- designer data
    int _offset = 0;

    void Activate() override;
};

}  // namespace trelvik
