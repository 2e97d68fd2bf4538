#pragma once

#include <functional>
#include <optional>
#include <string>

namespace trelvik {

// Loads a named configuration preset for testers. Whoever implements it
// decides where presets may be loaded (test builds, test devices) and writes
// the request's network breadcrumb.
class IRemoteConfigPresetLoader {
public:
    virtual ~IRemoteConfigPresetLoader() = default;

    // Requests the preset; `done` is called once on the main thread with the
    // response body (a JSON object from key to value text), or with none when
    // the request failed.
    virtual void LoadPreset(const std::string& name, std::function<void(std::optional<std::string> body)> done) = 0;
};

}  // namespace trelvik
