#pragma once

// What the development backend offers every user: the payout options (PayPal,
// a Tremendous gift-card choice, a plain gift card), one voucher vendor with two
// vouchers, and the task group and money safe a new period starts with.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/records/backend/MoneySafeData.h"
#include "app/records/backend/PayoutOptionData.h"
#include "app/records/backend/Response_Payout_Reward.h"
#include "app/records/backend/TaskGroup.h"
#include "app/records/backend/VoucherVendorData.h"

namespace devbackend {

struct DevCatalogue {
    static constexpr std::int32_t kPayPalOptionId = 1;
    static constexpr std::int32_t kTremendousOptionId = 2;
    static constexpr std::int32_t kGiftCardOptionId = 3;

    // The options and vendors with their images as paths under the backend's
    // "/cdn/" ("payout/paypal_l.svg"), and the same with the images at
    // `cdnBase` ("http://127.0.0.1:N/cdn/"), as the status answer gives them.
    static const std::vector<trelvik::PayoutOptionData>& PayoutOptions();
    static const std::vector<trelvik::VoucherVendorData>& VoucherVendors();
    static std::vector<trelvik::PayoutOptionData> PayoutOptions(const std::string& cdnBase);
    static std::vector<trelvik::VoucherVendorData> VoucherVendors(const std::string& cdnBase);

    static const trelvik::PayoutOptionData* FindPayoutOption(std::int32_t id);
    // The vendor of a voucher option, with that option as its "voucher_payout_option".
    struct VoucherChoice {
        trelvik::VoucherVendorData vendor;
        trelvik::VoucherPayoutOptionData option;
    };
    static std::optional<VoucherChoice> FindVoucherOption(std::int32_t id);

    // The reward a settled sponsored payout shows.
    static trelvik::Response_Payout_Reward RewardFor(const trelvik::PayoutOptionData& option, std::int32_t payoutId);

    // A task group with a bonus of 1,000: an ad task of the ad special offer
    // (3 "ad_special_offer_watched" for 300), a game task (5 "level_complete"
    // for 500) and a game task locked until a day after `now`; the games are
    // of the served remote configuration's "gaming_apps_data". Its id and its
    // tasks' ids end in `suffix` (the period: "dev-group-1", "dev-task-ad-1").
    static trelvik::TaskGroup NewTaskGroup(const std::string& suffix, std::chrono::system_clock::time_point now);
    // A money safe with three missions, one of them done already.
    static trelvik::MoneySafeData NewMoneySafe(std::int32_t id, std::int32_t keysToOpen);
};

}  // namespace devbackend
