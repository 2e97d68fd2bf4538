#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

// Base of the components that take part in the layout pass: registered with
// the world's LayoutRebuilder while enabled. Subclasses that override OnEnable
// or OnDisable call these.
class LayoutController : public Component, public ILayoutController {
public:
    // Whether it places its node's children (a layout group) rather than
    // sizing its own node (a fitter); fitters of a node run first.
    virtual bool PlacesChildren() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
