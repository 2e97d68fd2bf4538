#include "engine/assets/MaterialLibrary.h"

#include <string>

namespace engine {

bool MaterialLibrary::Exists(const Assets& assets, std::string_view name) {
    auto materials = assets.LoadJson(kFile);
    if (!materials || !materials->is_array()) return false;
    for (const auto& material : *materials)
        if (material.is_string() && material.get_ref<const std::string&>() == name) return true;
    return false;
}

}  // namespace engine
