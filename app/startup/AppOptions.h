#pragma once

#include "app/core/lifecycle/ComplexComponent.h"

namespace trelvik {

// Lowers the frame rate while the user is idle.
class AppOptions : public ComplexComponent {
public:
    // Designer data.
    int targetFPS = 60;
    int idleFPS = 30;
    float idleTimeout = 30;  // seconds without input before idle

    bool IsIdle() const { return _idle; }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    double RealTime() const;

    double _lastInteractionTime = 0;
    bool _idle = false;
};

}  // namespace trelvik
