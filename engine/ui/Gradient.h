#pragma once

#include <vector>

#include "engine/ui/Color.h"

namespace engine {

// A designer's colour gradient: colour keys at times 0..1, blended linearly
// between them; before the first key and after the last it holds their colour.
// Without keys it is white.
class Gradient {
public:
    struct Key {
        float time = 0;
        Color color = Color::White();
    };

    Gradient() = default;
    // The keys in any order.
    explicit Gradient(std::vector<Key> keys);

    Color Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
