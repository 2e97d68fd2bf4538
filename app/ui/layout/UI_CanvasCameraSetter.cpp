/*
 * Looks up the main camera once, at creation; an object without a canvas is left alone.
 */
#include "app/ui/layout/UI_CanvasCameraSetter.h"

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

namespace trelvik {

void UI_CanvasCameraSetter::Awake() {
    ComplexComponent::Awake();
    if (auto* canvas = Object().GetComponent<engine::Canvas>())
        canvas->SetWorldCamera(engine::Camera::Main(GetWorld()));
}

}  // namespace trelvik
