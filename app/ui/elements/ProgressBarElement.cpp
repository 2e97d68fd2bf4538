#include "app/ui/elements/ProgressBarElement.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace trelvik {

void ProgressBarElement::SetFillAmount(float value) {
    // A NaN would otherwise pass the clamp and poison the fill's position.
    if (std::isnan(value)) value = 0;
    _fillAmount = std::clamp(value, 0.f, 1.f);
    auto* fill = _fillBar.Get();
    if (!fill) return;
    const float width = Object().Rect().sizeDelta.x;
    fill->Object().Rect().anchoredPosition = {-width * (1 - _fillAmount), 0};
}

}  // namespace trelvik
