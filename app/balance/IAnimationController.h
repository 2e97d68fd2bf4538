#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

namespace trelvik {

// A place on screen that coins fly from: a task card, the goal bar, the ad
// section, the balance counter itself.
class IAnimationController {
public:
    virtual ~IAnimationController() = default;
    // The source is on screen and can show its coins leave.
    virtual bool IsActivated() const = 0;
    // Where the coins start, in world space.
    virtual engine::Vector3 GetSourcePosition() = 0;
    // The queue takes the position; the coins fly next.
    virtual void OnAnimationStart() = 0;
    // The queue has started the reward's animation (the coins have not landed yet).
    virtual void OnAnimationComplete() = 0;
};

// Holds an animation source that may be a scene component: once the
// component is destroyed the reference reads as null, so a reward that
// outlives its source never calls into a dead object. Sources that are not
// components are taken to live as long as the app.
class AnimationControllerRef {
public:
    AnimationControllerRef() = default;
    AnimationControllerRef(IAnimationController* controller) : controller_(controller) {  // NOLINT: implicit on purpose
        if (auto* component = dynamic_cast<engine::Component*>(controller)) life_ = component->Life();
    }

    IAnimationController* Get() const {
        if (life_ && !life_->target) return nullptr;
        return controller_;
    }
    IAnimationController* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    IAnimationController* controller_ = nullptr;
    std::shared_ptr<engine::detail::LifeToken> life_;
};

}  // namespace trelvik
