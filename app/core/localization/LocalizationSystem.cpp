#include "app/core/localization/LocalizationSystem.h"

#include "app/core/logging/CaughtException.h"
#include "app/core/logging/LogUtils.h"

namespace trelvik {

namespace {
constexpr const char* kTableAsset = "localization.json";
}

engine::Routine LocalizationSystem::Initialize() {
    const auto& assets = GetWorld().GetAssets();
    if (assets.Exists(kTableAsset)) {
        auto table = assets.LoadJson(kTableAsset);
        if (table && table->is_object() && table->contains("English") && (*table)["English"].is_object()) {
            for (const auto& [key, text] : (*table)["English"].items())
                if (text.is_string()) _english[key] = text.get<std::string>();
        } else {
            AbstractLogger::Log(
                std::string("Localization"),
                [message = std::string("the string table could not be read; texts show their keys")] {
                    return message;
                },
                LogSeverity::Error);
        }
    }
    _isInitialized = true;
    co_await engine::NextFrame();
}

std::string LocalizationSystem::Localize(std::string_view key) const {
    if (auto it = _english.find(key); it != _english.end()) return it->second;
    return std::string(key);
}

}  // namespace trelvik
