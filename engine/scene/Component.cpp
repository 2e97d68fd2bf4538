/*
 * Carries a component's own state changes to its world. Enabling and disabling reach the world at
 * once if the object is built, not destroyed and active in its hierarchy. Routines go to the
 * world's scheduler with this component as owner, while destruction sets a flag and waits in a
 * queue.
 */
#include "engine/scene/Component.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() { life_->target = nullptr; }

World& Component::GetWorld() const { return object_->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && object_ && object_->ActiveInHierarchy() && !object_->IsDestroyed();
}

bool Component::IsDestroyed() const { return destroyRequested_ || (object_ && object_->IsDestroyed()); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || !object_->built_ || object_->IsDestroyed() || !object_->ActiveInHierarchy()) return;
    World& world = GetWorld();
    if (enabled) {
        // A component can be enabled without having had Awake. The flag is set before the call, so
        // toggling the enabled state inside Awake does not run Awake again.
        if (!awake_)
            world.Guard("Awake", [&] {
                awake_ = true;
                Awake();
            });
        world.EnableComponent(*this);
    } else {
        world.DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_) throw std::logic_error("a routine cannot start on a component that is not on an object");
    if (IsDestroyed() || !object_->ActiveInHierarchy()) {
        GetWorld().ReportError("StartRoutine",
                               std::make_exception_ptr(std::logic_error(
                                   "a routine cannot start on the inactive object " + object_->Name())));
        return {};
    }
    return GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Kill(handle); }

void Component::StopAllRoutines() { GetWorld().Routines().KillOwnedBy(this); }

void Component::DestroySelf() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    // The queue holds a weak reference, which reads as null if the component is freed first. The
    // flag check above keeps it to one entry per component.
    GetWorld().pendingComponentDestroy_.push_back(RefTo(this));
}

}  // namespace engine
