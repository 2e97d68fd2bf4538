#pragma once

#include <string_view>

#include "engine/assets/Assets.h"

namespace engine {

// The materials that ship with the app, by name: the members of the assets'
// "materials.json", a list of names. A missing or malformed file holds none.
class MaterialLibrary {
public:
    static constexpr const char* kFile = "materials.json";

    static bool Exists(const Assets& assets, std::string_view name);
};

}  // namespace engine
