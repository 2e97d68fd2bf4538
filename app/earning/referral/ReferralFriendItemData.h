#pragma once

#include <cstdint>

#include "app/ui/lists/UI_GenericListItemData.h"

namespace trelvik {

// One invited friend as the referral page lists it.
struct ReferralFriendItemData : UI_GenericListItemData {
    // Position in the backend's answer.
    std::int32_t Index = 0;
    // When the friend joined, in UTC Unix seconds; 0 when the backend's time
    // could not be read (the item then shows no date).
    std::int64_t DateJoinedTimestamp = 0;
    // The commission earned from the friend, in the user's currency.
    float Earnings = 0.0f;
    // The friend's payouts.
    std::int32_t Cashouts = 0;

    bool operator==(const ReferralFriendItemData&) const = default;
};

}  // namespace trelvik
