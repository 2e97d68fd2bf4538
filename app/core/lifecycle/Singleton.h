#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace trelvik {

// Base of every system: one live instance per type, found in the loaded
// scenes. A later duplicate (one that a reloaded scene brings, for example)
// destroys its whole object when it is created. Instance is for the main
// thread only; other threads hand work over through the Dispatcher.
template <typename T>
class Singleton : public ComplexComponent {
public:
    // The live instance, or null when no active object of the type is in a
    // loaded scene. Never creates one.
    static T* Instance() {
        auto* world = engine::World::Current();
        if (T* live = instance_.Get(); live && &live->GetWorld() == world) return live;
        T* found = world ? world->FindFirst<T>() : nullptr;
        instance_ = engine::RefTo(found);
        return found;
    }

protected:
    // Derived systems call this first from their own Awake and stop when it
    // returns false (the object is a duplicate and is being destroyed).
    bool IsPrimaryInstance() { return Instance() == static_cast<T*>(this); }

    void Awake() override {
        ComplexComponent::Awake();
        if (Instance() != static_cast<T*>(this)) GetWorld().Destroy(&Object());
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace trelvik
