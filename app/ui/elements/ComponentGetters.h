#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

// Where a cached component is looked for, given the component that owns the
// cache. Each strategy has no state; GetComponent returns null when nothing
// of the type is found.
//
// The component on the owner's own object.
struct SimpleComponentGetter {
    template <typename T>
    static T* GetComponent(const engine::Component& owner) {
        return owner.Object().GetComponent<T>();
    }
};

// The first one on the owner's object or its parents.
struct ComponentGetterInParent {
    template <typename T>
    static T* GetComponent(const engine::Component& owner) {
        return owner.Object().GetComponentInParent<T>();
    }
};

// The first one on the owner's object or its active children, depth first.
struct ComponentGetterInChildren {
    template <typename T>
    static T* GetComponent(const engine::Component& owner) {
        return owner.Object().GetComponentInChildren<T>();
    }
};

// A component fetched through a strategy on first use and kept. A missing
// (or since destroyed) component is looked for again on the next use.
template <typename T, typename Where = SimpleComponentGetter>
class Cached {
public:
    T* Get(const engine::Component& owner) {
        if (!ref_) ref_ = engine::RefTo(Where::template GetComponent<T>(owner));
        return ref_.Get();
    }
    // The cached component without looking again; null when none is held.
    T* Peek() const { return ref_.Get(); }

private:
    engine::Ref<T> ref_;
};

}  // namespace trelvik
