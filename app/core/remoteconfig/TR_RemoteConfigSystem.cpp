#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

void TR_RemoteConfigSystem::Initialize() {
    if (_isInitialized) return;
    _values.clear();
    for (const auto& [key, text] : _defaults) _values[key] = text;
    _isInitialized = true;
}

std::optional<nlohmann::json> TR_RemoteConfigSystem::GetJson(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    auto value = nlohmann::json::parse(it->second, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

bool TR_RemoteConfigSystem::GetBool(std::string_view key) const {
    auto value = GetJson(key);
    return value && value->is_boolean() && value->get<bool>();
}

int TR_RemoteConfigSystem::GetInt(std::string_view key) const {
    auto value = GetJson(key);
    if (!value || !value->is_number_integer()) return 0;
    return value->get<int>();
}

std::string TR_RemoteConfigSystem::GetString(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return {};
    auto value = nlohmann::json::parse(it->second, nullptr, /*allow_exceptions=*/false);
    if (value.is_string()) return value.get<std::string>();
    // A text value may be kept as it stands, without JSON quotes.
    return value.is_discarded() ? it->second : std::string();
}

}  // namespace trelvik
