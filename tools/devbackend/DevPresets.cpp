/*
 * Keeps named sets of configuration values in a map, seeded with two at construction. Put checks
 * the whole input before storing it, so a refusal changes nothing, and it can also replace the
 * built-in sets.
 */
#include "tools/devbackend/DevPresets.h"

namespace devbackend {

DevPresets::DevPresets() {
    _presets["no_goal"] = nlohmann::json{{"hide_goal_home_screen", "true"}};
    // Values must be texts, so a structured setting is given as JSON inside a string.
    _presets["no_banners"] = nlohmann::json{{"banner_settings", R"({"enabled":false,"banners":[]})"}};
}

std::vector<std::string> DevPresets::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, values] : _presets) names.push_back(name);
    return names;
}

const nlohmann::json* DevPresets::Find(const std::string& name) const {
    auto it = _presets.find(name);
    // The pointer refers into the map. Adding other presets leaves it valid, while a Put under the
    // same name changes what it shows.
    return it == _presets.end() ? nullptr : &it->second;
}

bool DevPresets::Put(const std::string& name, const nlohmann::json& values, std::string& error) {
    if (name.empty() || name.size() > 200) {
        error = "give a \"name\" of 1 to 200 characters";
        return false;
    }
    for (unsigned char c : name) {
        // Bytes from 0x80 up pass, so UTF-8 names are accepted; the 200 limit above counts bytes.
        if (c < 0x20 || c == 0x7F) {
            error = "the name holds a control character";
            return false;
        }
    }
    if (!values.is_object()) {
        error = "give \"values\": an object from key to value text";
        return false;
    }
    for (const auto& [key, value] : values.items()) {
        if (!value.is_string()) {
            error = "the value of " + key + " is not a text";
            return false;
        }
    }
    _presets[name] = values;
    return true;
}

}  // namespace devbackend
