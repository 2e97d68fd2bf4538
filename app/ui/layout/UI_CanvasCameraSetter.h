#pragma once

#include "app/core/lifecycle/ComplexComponent.h"

namespace trelvik {

// Gives the canvas of its object the scene's main camera when created.
class UI_CanvasCameraSetter : public ComplexComponent {
protected:
    void Awake() override;
};

}  // namespace trelvik
