#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

// Makes the image of its object take the colour another graphic is drawn in,
// fades included, at the end of every frame.
class UISimpleColorConstraint : public ComplexComponent {
public:
    // ---- designer data
    engine::Ref<engine::Graphic> _target;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace trelvik
