#include "app/ui/layout/UISimpleColorConstraint.h"

namespace trelvik {

void UISimpleColorConstraint::Awake() {
    ComplexComponent::Awake();
    _image = engine::RefTo(Object().GetComponent<engine::Image>());
}

void UISimpleColorConstraint::LateUpdate() {
    engine::Graphic* target = _target.Get();
    engine::Image* image = _image.Get();
    // A graphic is drawn in its colour; fades tween that colour.
    if (target && image) image->color = target->color;
}

}  // namespace trelvik
