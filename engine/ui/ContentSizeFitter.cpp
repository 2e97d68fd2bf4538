/*
 * Asks LayoutUtility for the node's minimum or preferred size along one axis and applies it
 * through RectUtility, leaving an unconstrained axis untouched.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectUtility.h"

namespace engine {

void ContentSizeFitter::Fit(Axis axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(Object(), axis)
                                          : LayoutUtility::GetPreferredSize(Object(), axis);
    RectUtility::SetSizeWithCurrentAnchors(Object(), axis, size);
}

}  // namespace engine
