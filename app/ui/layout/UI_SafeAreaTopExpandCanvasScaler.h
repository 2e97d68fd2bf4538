#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Geometry.h"

namespace trelvik {

// Makes a canvas's reference resolution taller by the screen's top inset, so
// a layout made for a screen without a notch keeps its proportions below it.
// The resolution the designer set is noted when the component is created;
// the inset is added at its first frame.
class UI_SafeAreaTopExpandCanvasScaler : public ComplexComponent {
public:
    engine::CanvasScaler* Scaler() const { return _canvasScaler.Get(); }
    engine::Vector2 StartReferenceResolution() const { return _startReferenceResolution; }

protected:
    void Awake() override;
    void Start() override;
    virtual void ApplySafeArea();

private:
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Vector2 _startReferenceResolution;
};

}  // namespace trelvik
