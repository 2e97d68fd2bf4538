#pragma once

#include <string>

#include "engine/ui/Node.h"

namespace trelvik {

// One screen layout as a template: its name (the name of the object it builds,
// and of every instance) and its builder. Empty when the layout has no such variant.
struct UILayoutTemplate {
    std::string name;
    engine::Template build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// The old and the new variant of one screen layout; either may be missing.
struct UILayout {
    UILayoutTemplate oldLayout;
    UILayoutTemplate newLayout;
};

}  // namespace trelvik
