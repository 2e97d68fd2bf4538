/*
 * Adds a valid ad revenue to the lifetime sum in storage and, when the sum passes one or more
 * whole dollars, sends one attribution event with their number. The sum lives only in
 * StorageSystem, so these methods share no state of their own, and without storage nothing is
 * summed or sent. Building the impression record is a separate step that neither reads nor changes
 * the sum.
 */
#include "app/ads/TR_AdRevenueProcessor.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"

namespace trelvik {

namespace {

// A sum in its shortest round-trip form, whatever the device's locale.
std::string Shortest(double value) {
    // 64 characters are more than the shortest form of a double can take, so the result's error
    // code needs no check.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool TR_AdRevenueProcessor::IsValidRevenue(double revenue) { return std::isfinite(revenue) && revenue >= 0; }

void TR_AdRevenueProcessor::ProcessRevenue(double revenue) {
    if (!IsValidRevenue(revenue)) {
        AdsLogger::Log([revenue] { return "Process revenue: ignoring an invalid revenue " + std::to_string(revenue); },
                       LogSeverity::Warning);
        return;
    }
    auto* storage = StorageSystem::Instance();
    if (!storage) return;
    const double old = storage->storedUserLifetimeAdRevenue.Value();
    const double now = old + revenue;
    storage->storedUserLifetimeAdRevenue.SetValue(now);
    AdsLogger::Log([revenue, old] { return "Process revenue:" + Shortest(revenue) + ", lifetime: " + Shortest(old); },
                   LogSeverity::Info);
    // The floors are compared as whole numbers, each taken in double first.
    const auto crossed = static_cast<std::int64_t>(std::floor(now)) - static_cast<std::int64_t>(std::floor(old));
    // The event carries the dollars crossed, not the sum: from 1.7 to 4.2 the floors are 1 and 4,
    // so it says 3. From 1.2 to 1.9 nothing is sent.
    if (crossed <= 0) return;
    if (auto* attribution = TR_AppsFlyerSystem::Instance())
        attribution->SendEvent("ad_aggregated_revenue", {{"af_revenue", std::to_string(crossed)}});
}

nlohmann::ordered_json TR_AdRevenueProcessor::CustomAdImpressionRecord(const Impression& impression) {
    nlohmann::ordered_json record;
    record["ad_platform"] = "applovin";
    record["ad_source"] = impression.adSource;
    record["ad_unit_id"] = impression.adUnitId;
    record["ad_unit_name"] = impression.adUnitId;
    record["ad_format"] = impression.adFormat;
    record["currency"] = "USD";
    record["value"] = impression.value;
    record["ad_info_network_placement"] = impression.networkPlacement;
    record["creative_name"] = impression.creativeName;
    record["guid"] = impression.guid;
    record["placement"] = impression.placement;
    return record;
}

}  // namespace trelvik
