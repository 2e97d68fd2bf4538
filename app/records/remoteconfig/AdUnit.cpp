#include "app/records/remoteconfig/AdUnit.h"

#include <algorithm>

#include "app/core/logging/ChannelLoggers.h"
#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

int AdUnit::GetRefreshWaitTime(int retryCount) const {
    if (refresh_cycle.empty()) return kFallbackRefreshWaitTime;
    const int last = static_cast<int>(refresh_cycle.size()) - 1;
    return refresh_cycle[static_cast<std::size_t>(std::clamp(retryCount, 0, last))];
}

const std::string& AdUnit::GetAmazonId(bool /*hasIdfa*/) const {
    AdsLogger::Log([this] {
        return std::string("AdUnit - isHigh: ") + (is_high_cpm ? "True" : "False") + ", Applovin: " +
               android_applovin + ", defaultAmazon: " + ios_amazon + ", idfaAmazon: " + ios_idfa_amazon;
    });
    return android_amazon;
}

void from_json(const nlohmann::json& j, AdUnit& record) {
    RecordJson::RequireObject(j, "AdUnit");
    AdUnit r;
    RecordJson::Member(j, "is_high_cpm", r.is_high_cpm);
    RecordJson::Member(j, "android_applovin", r.android_applovin);
    RecordJson::Member(j, "android_amazon", r.android_amazon);
    RecordJson::Member(j, "ios_applovin", r.ios_applovin);
    RecordJson::Member(j, "ios_amazon", r.ios_amazon);
    RecordJson::Member(j, "ios_idfa_amazon", r.ios_idfa_amazon);
    RecordJson::Member(j, "refresh_cycle", r.refresh_cycle);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const AdUnit& r) {
    j = nlohmann::json{
        {"is_high_cpm", r.is_high_cpm},
        {"android_applovin", r.android_applovin},
        {"android_amazon", r.android_amazon},
        {"ios_applovin", r.ios_applovin},
        {"ios_amazon", r.ios_amazon},
        {"ios_idfa_amazon", r.ios_idfa_amazon},
        {"refresh_cycle", r.refresh_cycle},
    };
}

}  // namespace trelvik
