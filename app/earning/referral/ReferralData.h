#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace trelvik {

// One invited friend in the referral block of the status answer.
struct ReferralInviteeData {
    std::string id;
    float commission_usd = 0.0f;
    float commission_currency = 0.0f;
    int payout_count = 0;
    std::string joined_at;  // a date and time, as the backend sends it

    bool operator==(const ReferralInviteeData&) const = default;
};

// The user's invitees and the commission earned from them.
struct ReferralStatusData {
    float commission_usd = 0.0f;
    float commission_currency = 0.0f;
    std::vector<ReferralInviteeData> invitees;

    bool operator==(const ReferralStatusData&) const = default;
};

// The referral programme of the status answer ("referral_program"); also kept
// as the last received programme in the preference store. A new record is an
// empty one: programme off, no invitees. The defaults shown to the user when no
// record was received belong to the referral system, not to this record.
struct ReferralData {
    bool enabled = false;
    int invite_frequency = 0;
    int max_friends = 0;
    int cashouts_to_unlock_invites = 0;
    int cashouts_to_unlock_revenues = 0;
    int coins_gift = 0;
    float pct_earnings = 0.0f;
    std::optional<ReferralStatusData> status;

    bool operator==(const ReferralData&) const = default;
};

// Missing or null members keep their defaults; unknown members are ignored; a
// null "invitees" reads as an empty list and a null document as a new record.
// Members of the wrong type raise nlohmann::json::exception.
void to_json(nlohmann::json& j, const ReferralInviteeData& value);
void from_json(const nlohmann::json& j, ReferralInviteeData& value);
void to_json(nlohmann::json& j, const ReferralStatusData& value);
void from_json(const nlohmann::json& j, ReferralStatusData& value);
void to_json(nlohmann::json& j, const ReferralData& value);
void from_json(const nlohmann::json& j, ReferralData& value);

}  // namespace trelvik
