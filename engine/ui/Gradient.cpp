/*
 * Sorts the colour keys once on construction, so that Evaluate can scan them in time order and
 * blend the pair around the requested time.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    if (keys_.empty()) return Color::White();
    // Written as a negation so that a NaN time also ends here.
    if (!(time > keys_.front().time)) return keys_.front().color;
    if (time >= keys_.back().time) return keys_.back().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        if (time > b.time) continue;
        float span = b.time - a.time;
        // Between keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
        float t = span > 0 ? (time - a.time) / span : 1.f;
        return Lerp(a.color, b.color, t);
    }
    return keys_.back().color;
}

}  // namespace engine
