/*
 * Switches the target frame rate between targetFPS and idleFPS: input, a regained focus and the
 * start restart the idle period, and Update lowers the rate once the period is longer than
 * idleTimeout.
 */
#include "app/startup/AppOptions.h"

#include "engine/scene/World.h"

namespace trelvik {

double AppOptions::RealTime() const {
    return GetWorld().RealtimeSinceStartup();
}

void AppOptions::Start() {
    GetWorld().SetTargetFrameRate(targetFPS);
    _lastInteractionTime = RealTime();
}

void AppOptions::Update() {
    const auto& input = GetWorld().GetInput();
    if (input.TouchCount() > 0 || input.AnyKey()) {
        _lastInteractionTime = RealTime();
        // The rate is set on a change of _idle, not in every frame.
        if (_idle) {
            _idle = false;
            GetWorld().SetTargetFrameRate(targetFPS);
        }
    } else if (!_idle && RealTime() - _lastInteractionTime > idleTimeout) {
        _idle = true;
        GetWorld().SetTargetFrameRate(idleFPS);
    }
}

void AppOptions::OnApplicationFocus(bool focused) {
    if (!focused) return;
    _lastInteractionTime = RealTime();
    _idle = false;
    GetWorld().SetTargetFrameRate(targetFPS);
}

}  // namespace trelvik
