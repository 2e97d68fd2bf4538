#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// The remote configuration: typed values by key, filled from the build-time
// defaults (key to JSON text, designer data of the scene).
class TR_RemoteConfigSystem : public Singleton<TR_RemoteConfigSystem> {
public:
    // Designer data: the build-time defaults, key to JSON text.
    void SetDefaults(std::map<std::string, std::string> defaults) { _defaults = std::move(defaults); }

    // Takes the configuration into use; the start-up waits for IsInitialized.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // The value of a key, none when the key is absent or its text is not JSON.
    std::optional<nlohmann::json> GetJson(std::string_view key) const;
    // Typed readers: a missing key or a value of another type gives the
    // type's empty value.
    bool GetBool(std::string_view key) const;
    int GetInt(std::string_view key) const;
    std::string GetString(std::string_view key) const;

private:
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string, std::less<>> _values;
    bool _isInitialized = false;
};

}  // namespace trelvik
