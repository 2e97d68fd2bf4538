#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/remoteconfig/IRemoteConfigPresetLoader.h"

namespace trelvik {

// The configuration presets of the games-manager backend, for test devices
// only: the list of names and one preset by name (plain GETs). Each answer
// leaves a network breadcrumb (masked as the backend client's are).
struct GamesManagerPresets {
    static constexpr const char* kPresetsPath = "gamesmanager/v1/remote_config/com.trelvik.app/presets";
    static constexpr const char* kEnvironmentKey = "trelvik_environment_data";

    // The name as one path segment: every byte but letters, digits and
    // "-._~" is percent-encoded, so "/", "?", "#" or ".." cannot change
    // which path is asked for.
    static std::string EncodePathSegment(std::string_view name);
    static std::string ListUrl(const std::string& hostBase);
    static std::string PresetUrl(const std::string& hostBase, std::string_view name);

    // A preset's texts without an environment whose endpoints are not both
    // on the environment switch's allow-list; none when the body is not a
    // JSON object. `refused` says whether one was taken out.
    static std::optional<std::string> WithAllowedEnvironmentOnly(const std::string& body, bool& refused);

    // The list request: `done` gets the answer's body, address, status and
    // content type, or no body when the request failed.
    struct Answer {
        std::optional<std::string> body;
        std::string url;
        int statusCode = 0;
        std::string contentType;
        std::string error;
    };
    static void RequestList(std::function<void(const Answer&)> done);
};

// Loads a saved preset on a test device (the hook of the remote-configuration
// system); on any other device the saved name is ignored.
class GamesManagerPresetLoader : public IRemoteConfigPresetLoader {
public:
    void LoadPreset(const std::string& name, std::function<void(std::optional<std::string> body)> done) override;

    // Installs a loader as the remote-configuration system's hook.
    static void Install();
};

}  // namespace trelvik
