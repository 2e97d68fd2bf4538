#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devbackend {

// The configuration presets the games-manager routes serve: name to a JSON
// object from remote-configuration key to value text. Two are built in:
// "no_goal" hides the home screen's goal, "no_banners" switches the event
// banners off.
class DevPresets {
public:
    DevPresets();

    std::vector<std::string> Names() const;
    // The preset, or null when there is none of that name.
    const nlohmann::json* Find(const std::string& name) const;
    // Adds or replaces a preset: a non-empty name of printable characters and
    // an object whose values are texts. False with the reason otherwise.
    bool Put(const std::string& name, const nlohmann::json& values, std::string& error);

private:
    std::map<std::string, nlohmann::json> _presets;
};

}  // namespace devbackend
