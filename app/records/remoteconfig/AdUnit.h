#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// One ad unit of the mediation network, with its pre-bid slot.
struct AdUnit {
    // The wait used when "refresh_cycle" is empty: a bad configuration must not make
    // the ad system retry loads without pause. The caller logs that case.
    static constexpr int kFallbackRefreshWaitTime = 30;

    bool is_high_cpm = false;
    std::string android_applovin;
    std::string android_amazon;
    std::string ios_applovin;
    std::string ios_amazon;
    std::string ios_idfa_amazon;
    // Seconds to wait before each load retry; the last one repeats.
    std::vector<int> refresh_cycle;

    // The unit id on Android.
    const std::string& Id() const { return android_applovin; }

    // The wait before load retry `retryCount`: its entry of "refresh_cycle", the count
    // clamped to the list (negative counts take the first, later ones the last);
    // kFallbackRefreshWaitTime when the list is empty.
    int GetRefreshWaitTime(int retryCount) const;

    // The pre-bid slot id on Android, whatever `hasIdfa` is; logs the unit's
    // ids on the ads channel.
    const std::string& GetAmazonId(bool hasIdfa) const;

    bool operator==(const AdUnit&) const = default;
};

void from_json(const nlohmann::json& j, AdUnit& record);
void to_json(nlohmann::json& j, const AdUnit& record);

}  // namespace trelvik
