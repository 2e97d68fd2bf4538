#include "app/records/remoteconfig/AdSpecialOfferConfig.h"

#include "app/core/logging/ChannelLoggers.h"
#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

std::string AdSpecialOfferConfig::UserTypeForStatus(int userStatus) {
    switch (userStatus) {
        case 1: return "trelvik";
        case 2: return "restricted";
        case 3: return "banned";
        case 4: return "ad_fallback";
        default: return "unknown";
    }
}

std::optional<AdSpecialOfferConfigEntry> AdSpecialOfferConfig::GetEntry(int userStatus, int activePeriod) const {
    if (!enabled || entries.empty()) return std::nullopt;
    AdsLogger::Log([userStatus, activePeriod] {
        return "Getting special offer config entry for status " + UserTypeForStatus(userStatus) +
               " and active period " + std::to_string(activePeriod);
    });
    return SelectEntry(userStatus, activePeriod);
}

std::optional<AdSpecialOfferConfigEntry> AdSpecialOfferConfig::SelectEntry(int userStatus, int activePeriod) const {
    if (!enabled || entries.empty()) return std::nullopt;
    const std::string userType = UserTypeForStatus(userStatus);
    const AdSpecialOfferConfigEntry* best = nullptr;
    for (const auto& entry : entries) {
        if (entry.user_type != userType || entry.required_active_period > activePeriod) continue;
        // Strictly larger only, so the first listed wins among equals.
        if (best == nullptr || entry.required_active_period > best->required_active_period) best = &entry;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

void from_json(const nlohmann::json& j, AdSpecialOfferConfigEntry& record) {
    RecordJson::RequireObject(j, "AdSpecialOfferConfigEntry");
    AdSpecialOfferConfigEntry r;
    RecordJson::Member(j, "user_type", r.user_type);
    RecordJson::Member(j, "required_active_period", r.required_active_period);
    RecordJson::Member(j, "coins_reward", r.coins_reward);
    RecordJson::Member(j, "videos_available", r.videos_available);
    RecordJson::Member(j, "cooldown", r.cooldown);
    RecordJson::Member(j, "min_time_between_ads", r.min_time_between_ads);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const AdSpecialOfferConfigEntry& r) {
    j = nlohmann::json{
        {"user_type", r.user_type},
        {"required_active_period", r.required_active_period},
        {"coins_reward", r.coins_reward},
        {"videos_available", r.videos_available},
        {"cooldown", r.cooldown},
        {"min_time_between_ads", r.min_time_between_ads},
    };
}

void from_json(const nlohmann::json& j, AdSpecialOfferConfig& record) {
    RecordJson::RequireObject(j, "AdSpecialOfferConfig");
    AdSpecialOfferConfig r;
    RecordJson::Member(j, "enabled", r.enabled);
    RecordJson::Member(j, "entries", r.entries);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const AdSpecialOfferConfig& r) {
    j = nlohmann::json{
        {"enabled", r.enabled},
        {"entries", r.entries},
    };
}

}  // namespace trelvik
