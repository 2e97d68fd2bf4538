/*
 * Saves the designer's resolution before changing it and derives the taller one from that saved
 * value, so ApplySafeArea can run again without adding the inset twice.
 */
#include "app/ui/layout/UI_SafeAreaTopExpandCanvasScaler.h"

#include "app/ui/layout/SimpleSafeArea.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"

namespace trelvik {

void UI_SafeAreaTopExpandCanvasScaler::Awake() {
    ComplexComponent::Awake();
    auto* scaler = Object().GetComponent<engine::CanvasScaler>();
    _canvasScaler = engine::RefTo(scaler);
    if (scaler) _startReferenceResolution = scaler->referenceResolution;
}

void UI_SafeAreaTopExpandCanvasScaler::Start() {
    ApplySafeArea();
}

void UI_SafeAreaTopExpandCanvasScaler::ApplySafeArea() {
    auto* scaler = _canvasScaler.Get();
    if (!scaler) return;
    float top = SimpleSafeArea::TopInset(engine::Screen::Of(GetWorld()));
    // A resolution of 1080 by 1920 and an inset of 100 give 1080 by 2020.
    scaler->referenceResolution = _startReferenceResolution + engine::Vector2{0, top};
}

}  // namespace trelvik
