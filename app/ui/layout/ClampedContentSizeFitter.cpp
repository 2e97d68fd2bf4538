/*
 * Resizes a rectangle to its own content in two layout passes, the horizontal one first. The
 * setters, enabling and the screen's open event only mark the layout for a rebuild; the size
 * itself changes when the layout calls the two SetLayout methods, which share FitAlongAxis.
 */
#include "app/ui/layout/ClampedContentSizeFitter.h"

#include <limits>

#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/layout/SizeLimits.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"

namespace trelvik {

using engine::Axis;
using engine::DrivenTransformProperties;

void ClampedContentSizeFitter::SetHorizontalFit(FitMode mode) {
    _horizontalFit = mode;
    SetDirty();
}

void ClampedContentSizeFitter::SetVerticalFit(FitMode mode) {
    _verticalFit = mode;
    SetDirty();
}

void ClampedContentSizeFitter::SetDirty() {
    if (IsActiveAndEnabled()) engine::LayoutRebuilder::MarkLayoutForRebuild(Object());
}

void ClampedContentSizeFitter::OnEnable() {
    engine::LayoutController::OnEnable();
    SetDirty();
}

void ClampedContentSizeFitter::OnDisable() {
    _tracker.Clear();
    // Marked directly, as SetDirty does nothing for a component that does not count as active and
    // enabled.
    engine::LayoutRebuilder::MarkLayoutForRebuild(Object());
    engine::LayoutController::OnDisable();
}

void ClampedContentSizeFitter::Start() {
    UIBehaviour* behaviour = Object().GetComponentInParent<UIBehaviour>();
    _uiBehaviour = engine::RefTo(behaviour);
    if (!behaviour) return;
    _onOpen = behaviour->OnOpen.SubscribeScoped([this] { SetDirty(); });
    // A screen that is already open may have raised its event before the subscription above, so
    // the layout is asked for here.
    if (behaviour->IsOpen()) SetDirty();
}

void ClampedContentSizeFitter::OnDestroy() {
    _onOpen.Reset();
}

void ClampedContentSizeFitter::SetLayoutHorizontal() {
    // Drops the driven properties of both axes. The vertical pass only adds to the tracker, as
    // clearing there would lose the horizontal entry.
    _tracker.Clear();
    FitAlongAxis(Axis::Horizontal);
}

void ClampedContentSizeFitter::SetLayoutVertical() {
    FitAlongAxis(Axis::Vertical);
}

void ClampedContentSizeFitter::FitAlongAxis(Axis axis) {
    bool horizontal = axis == Axis::Horizontal;
    FitMode fit = horizontal ? _horizontalFit : _verticalFit;
    if (fit == FitMode::Unconstrained) return;
    engine::Node& self = Object();
    _tracker.Add(*this, self,
                 horizontal ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    float size = fit == FitMode::MinSize ? engine::LayoutUtility::GetMinSize(self, axis)
                                         : engine::LayoutUtility::GetPreferredSize(self, axis);
    // A limit that is switched off becomes the float extreme and has no effect. A preferred width
    // of 250 with limits 100 and 200 gives 200. With the default limits, both on and both 0, a
    // fitted axis gets size 0.
    float lower = _clampMinSize ? engine::Along(_minSize, axis) : std::numeric_limits<float>::lowest();
    float upper = _clampMaxSize ? engine::Along(_maxSize, axis) : std::numeric_limits<float>::max();
    engine::RectUtility::SetSizeWithCurrentAnchors(self, axis, SizeLimits::Clamp(size, lower, upper));
}

}  // namespace trelvik
