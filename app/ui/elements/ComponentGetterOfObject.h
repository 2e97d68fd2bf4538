#pragma once

#include "app/ui/elements/ComponentGetter.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

// The component getter whose component is the owner's own object (a UI node
// is its rectangle too), for components that act on the object itself.
template <>
class ComponentGetter<engine::SceneObject, SimpleComponentGetter> : public ComplexComponent {
public:
    engine::SceneObject* Component() { return &Object(); }
};

}  // namespace trelvik
