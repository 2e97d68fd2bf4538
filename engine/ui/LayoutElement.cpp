/*
 * Works out the sizes a node asks for by scanning its components for layout elements and letting
 * priority settle conflicts. The three size queries share one picker and differ in the getter they
 * hand it. Nothing is cached, so a changed element shows up in the next query.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

namespace engine {

namespace {

template <typename Read>
float Pick(const Node& node, Read read) {
    float best = -1;
    int bestPriority = -1000000;
    for (const auto& owned : node.Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(owned.get());
        if (!element || !owned->IsActiveAndEnabled()) continue;
        if (auto* layout = dynamic_cast<const LayoutElement*>(owned.get()); layout && layout->ignoreLayout) continue;
        float value = read(*element);
        // Unset values drop out before priorities are compared, so an element of priority 5
        // holding -1 does not hide one of priority 1 holding 40.
        if (value < 0) continue;
        int priority = element->LayoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    // best is still -1 when no element set a value; callers get 0 and can add sizes up without a
    // check.
    return best < 0 ? 0 : best;
}

}  // namespace

float LayoutUtility::GetMinSize(const Node& node, Axis axis) {
    return axis == Axis::Horizontal ? Pick(node, [](const ILayoutElement& e) { return e.MinWidth(); })
                                    : Pick(node, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const Node& node, Axis axis) {
    float preferred = axis == Axis::Horizontal
                          ? Pick(node, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                          : Pick(node, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // An element may set a minimum of 80 and a preferred size of 50; the answer is then 80.
    return std::max(GetMinSize(node, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const Node& node, Axis axis) {
    return axis == Axis::Horizontal ? Pick(node, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                                    : Pick(node, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const Node& node) {
    for (auto* element : node.GetComponents<LayoutElement>())
        if (element->Enabled() && element->ignoreLayout) return true;
    return false;
}

}  // namespace engine
