#pragma once

#include "app/balance/IAnimationController.h"
#include "engine/ui/Geometry.h"

namespace trelvik {

// The places on screen that coins the backend credited fly from.

// The balance counter itself: the active counter's source rectangle, else
// the screen centre. Always on.
class DefaultBackendAnimationController : public IAnimationController {
public:
    // One shared source for everyone who has no place of their own (the
    // reward queue's fallback, the ad features).
    static DefaultBackendAnimationController* Instance();
    // The centre of the screen in world space; the zero vector without a world.
    static engine::Vector3 GetScreenCenterWorldPosition();

    bool IsActivated() const override { return true; }
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}
};

// The goal bar: on while a goal bar is switched on.
class GoalAnimationSourceController : public IAnimationController {
public:
    bool IsActivated() const override;
    // The bar's goal source when the bar is shown in the scene; else the zero vector.
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}
};

// The home screen's offer-wall section: on while the section is shown.
class OfferwallAnimationSourceController : public IAnimationController {
public:
    bool IsActivated() const override;
    engine::Vector3 GetSourcePosition() override;
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}
};

}  // namespace trelvik
