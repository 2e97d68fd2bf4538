#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/LayoutController.h"

namespace trelvik {

class UIBehaviour;

// A content size fitter whose size stays within limits: along each axis it
// fits, its rectangle takes the layout's minimum or preferred size, clamped to
// _minSize (when _clampMinSize) and _maxSize (when _clampMaxSize); the
// minimum wins when the two cross. The sizes it fits are driven by it until it
// is disabled. It asks for a layout when enabled and whenever its screen
// opens.
class ClampedContentSizeFitter : public engine::LayoutController {
public:
    using FitMode = engine::ContentSizeFitter::FitMode;

    // ---- designer data
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
    bool _clampMinSize = true;
    bool _clampMaxSize = true;
    engine::Vector2 _minSize{0, 0};
    engine::Vector2 _maxSize{0, 0};

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode);
    // The screen behaviour above it, found at its first frame.
    UIBehaviour* GetUIBehaviour() const { return _uiBehaviour.Get(); }

    // Asks for a layout of its rectangle, when it is active and enabled.
    void SetDirty();

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FitAlongAxis(engine::Axis axis);

    engine::DrivenRectTransformTracker _tracker;
    engine::Ref<UIBehaviour> _uiBehaviour;
    engine::ScopedSubscription _onOpen;
};

}  // namespace trelvik
