#include "app/records/remoteconfig/ConfigOverrideCondition.h"

#include "app/records/remoteconfig/RecordJson.h"
#include "app/core/utils/UnicodeCase.h"

namespace trelvik {

bool ConfigOverrideCondition::IsValid(const std::string& installNetwork, const std::string& installCampaign,
                                      const std::string& installSiteId) const {
    return Check(network, installNetwork) && Check(campaign, installCampaign) && Check(site_id, installSiteId);
}

bool ConfigOverrideCondition::Check(const std::string& pattern, const std::string& installValue) {
    if (pattern.empty() || pattern == "*") return true;
    if (installValue.empty()) return false;
    const std::string value = UnicodeCase::ToLower(installValue);
    const std::string lowered = UnicodeCase::ToLower(pattern);
    if (lowered.find('|') != std::string::npos) {
        std::size_t start = 0;
        while (true) {
            const auto bar = lowered.find('|', start);
            const auto piece = lowered.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            if (value.find(piece) != std::string::npos) return true;
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    }
    return value.find(lowered) != std::string::npos;
}

void from_json(const nlohmann::json& j, ConfigOverrideCondition& record) {
    RecordJson::RequireObject(j, "ConfigOverrideCondition");
    ConfigOverrideCondition r;
    RecordJson::Member(j, "name", r.name);
    RecordJson::Member(j, "network", r.network);
    RecordJson::Member(j, "campaign", r.campaign);
    RecordJson::Member(j, "site_id", r.site_id);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const ConfigOverrideCondition& r) {
    j = nlohmann::json{
        {"name", r.name},
        {"network", r.network},
        {"campaign", r.campaign},
        {"site_id", r.site_id},
    };
}

}  // namespace trelvik
