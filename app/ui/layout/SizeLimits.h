#pragma once

#include <algorithm>

namespace trelvik {

// Limits for sizes that designers set on layout components.
struct SizeLimits {
    // The size kept within [lower, upper]. Limits that cross (a minimum above
    // the maximum) give the minimum, as a minimum size always wins over a
    // maximum one.
    static float Clamp(float size, float lower, float upper) {
        return std::max(lower, std::min(size, upper));
    }
};

}  // namespace trelvik
