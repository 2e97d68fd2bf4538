#pragma once

#include <functional>

#include "app/core/lifecycle/ActionExtensions.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace trelvik {

// A data asset holding one reference to a scene object or component, with a
// change callback raised (old, new) before the new reference is stored.
template <typename T>
class ObjectReference {
public:
    std::function<void(T* oldValue, T* newValue)> onReferenceChanged;

    T* Get() const { return objectReference_.Get(); }

    void SetReference(T* newValue) {
        ActionExtensions::Fire(onReferenceChanged, objectReference_.Get(), newValue);
        objectReference_ = MakeRef(newValue);
    }

private:
    static engine::Ref<T> MakeRef(T* value) {
        if (!value) return {};
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return value->SelfRef();
        else
            return engine::RefTo(value);
    }
    engine::Ref<T> objectReference_;
};

// A rectangle transform: in this engine the scene object carries its rectangle.
class RectTransformReference : public ObjectReference<engine::SceneObject> {};

// A text label.
class TextLabelReference : public ObjectReference<engine::Text> {};

}  // namespace trelvik
