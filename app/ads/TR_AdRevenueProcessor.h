#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// The user's ad revenue over the app's life ("storedUserLifetimeAdRevenue"),
// summed over all formats: each whole dollar it crosses goes to the
// attribution service as "ad_aggregated_revenue". Created with the ads
// system; called on the main thread.
class TR_AdRevenueProcessor {
public:
    // What the custom ad-impression record says about one impression.
    struct Impression {
        std::string adSource;
        std::string adUnitId;
        std::string adFormat;
        double value = 0;
        std::string networkPlacement;
        std::string creativeName;
        std::string guid;
        std::string placement;
    };

    // Adds the revenue (USD) to the lifetime sum. A revenue that is not a
    // finite number, or is negative, is logged and left out: it would spoil
    // the sum for good.
    void ProcessRevenue(double revenue);

    // A revenue the kit may be trusted with: finite and not negative.
    static bool IsValidRevenue(double revenue);

    // The custom ad-impression record for the collector, its keys in order.
    static nlohmann::ordered_json CustomAdImpressionRecord(const Impression& impression);
};

}  // namespace trelvik
