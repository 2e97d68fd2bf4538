#pragma once

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class World;

// Behaviour attached to a scene object. The world calls the lifecycle
// operations below in the engine's order: Awake when the object is created
// (after its whole subtree exists) or first activated, OnEnable/OnDisable as
// it becomes active and enabled or stops being so, Start before its first
// Update, Update and LateUpdate each frame, the application's pause, focus and
// quit, and OnDestroy at the end of the frame in which it was destroyed.
// Routines a component starts belong to it: they end when the component is
// destroyed or its object is deactivated.
class Component {
public:
    Component() { life_->target = this; }
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Destroys this component at the end of the frame.
    void DestroySelf();

    const std::shared_ptr<detail::LifeToken>& Life() const { return life_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* object_ = nullptr;
    std::shared_ptr<detail::LifeToken> life_ = std::make_shared<detail::LifeToken>();
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;  // OnEnable called and not yet matched by OnDisable
    bool started_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
};

// A weak reference to a component.
template <typename T>
Ref<T> RefTo(T* component) {
    return component ? Ref<T>(component, component->Life()) : Ref<T>();
}

}  // namespace engine
