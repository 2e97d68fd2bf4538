/*
 * Passes the text's preferred size through a clamp each time the layout asks; nothing is cached.
 */
#include "app/ui/layout/UI_TextConstrainPreferredSize.h"

#include <limits>

#include "app/ui/layout/SizeLimits.h"

namespace trelvik {

void UI_TextConstrainPreferredSize::Awake() {
    ComplexComponent::Awake();
    _text = engine::RefTo(Object().GetComponent<engine::Text>());
}

float UI_TextConstrainPreferredSize::Constrain(float size, bool constrainMin, float min, bool constrainMax,
                                               float max) {
    // A width of 320 with a maximum of 200 gives 200, and a minimum of 240 on top of that gives
    // 240.
    return SizeLimits::Clamp(size, constrainMin ? min : 0.f,
                             constrainMax ? max : std::numeric_limits<float>::max());
}

float UI_TextConstrainPreferredSize::PreferredWidth() const {
    const engine::Text* text = _text.Get();
    // Returned before the clamp, which would turn the unset value -1 into 0 or the minimum.
    if (!text) return -1;
    return Constrain(text->PreferredWidth(), _constrainMinWidth, _minWidth, _constrainMaxWidth, _maxWidth);
}

float UI_TextConstrainPreferredSize::PreferredHeight() const {
    const engine::Text* text = _text.Get();
    if (!text) return -1;
    return Constrain(text->PreferredHeight(), _constrainMinHeight, _minHeight, _constrainMaxHeight,
                     _maxHeight);
}

}  // namespace trelvik
