#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// One friend the user invited.
struct ReferralInviteeData {
    std::string id;
    float commission_usd = 0.0f;
    float commission_currency = 0.0f;  // in the user's currency
    std::int32_t payout_count = 0;
    std::string joined_at;  // date and time

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
        v("commission_usd", self.commission_usd);
        v("commission_currency", self.commission_currency);
        v("payout_count", self.payout_count);
        v("joined_at", self.joined_at);
    }

    bool operator==(const ReferralInviteeData&) const = default;
};

// The user's invitees and the commission earned from them.
struct ReferralStatusData {
    float commission_usd = 0.0f;
    float commission_currency = 0.0f;
    std::vector<ReferralInviteeData> invitees;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("commission_usd", self.commission_usd);
        v("commission_currency", self.commission_currency);
        v("invitees", self.invitees);
    }

    bool operator==(const ReferralStatusData&) const = default;
};

// The invite programme (status answer, "referral_program"). A new record is the
// empty one: programme off, no invitees, and the limits the client uses when the
// backend gives none.
struct ReferralData {
    bool enabled = false;
    std::int32_t invite_frequency = 5;
    std::int32_t max_friends = 5;
    std::int32_t cashouts_to_unlock_invites = 1;
    std::int32_t cashouts_to_unlock_revenues = 3;
    std::int32_t coins_gift = 200000;
    float pct_earnings = 0.1f;
    std::optional<ReferralStatusData> status;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("enabled", self.enabled);
        v("invite_frequency", self.invite_frequency);
        v("max_friends", self.max_friends);
        v("cashouts_to_unlock_invites", self.cashouts_to_unlock_invites);
        v("cashouts_to_unlock_revenues", self.cashouts_to_unlock_revenues);
        v("coins_gift", self.coins_gift);
        v("pct_earnings", self.pct_earnings);
        v("status", self.status);
    }

    bool operator==(const ReferralData&) const = default;
};

void to_json(nlohmann::json& j, const ReferralInviteeData& record);
void from_json(const nlohmann::json& j, ReferralInviteeData& record);
void to_json(nlohmann::json& j, const ReferralStatusData& record);
void from_json(const nlohmann::json& j, ReferralStatusData& record);
void to_json(nlohmann::json& j, const ReferralData& record);
void from_json(const nlohmann::json& j, ReferralData& record);

}  // namespace trelvik
