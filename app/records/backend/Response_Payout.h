#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records/backend/BackendEnums.h"
#include "app/records/backend/PayoutOptionData.h"
#include "app/records/backend/PayoutProviderBase.h"
#include "app/records/backend/RecordJson.h"
#include "app/records/backend/Response_Payout_Reward.h"
#include "app/records/backend/VoucherVendorData.h"

namespace trelvik {

// One payout of the user, as "/user/payouts", "/user/payouts/payout" and
// "/user/payouts/create" answer it and as the payout list is kept in storage.
//
// On the wire the reward travels as "reward" and the option as "payout_option";
// ResponsePayoutConverter splits them into the four members below (and joins
// them again when writing), so a list written and read back is unchanged.
struct Response_Payout {
    std::int32_t id = 0;
    std::int32_t payout_option_id = 0;
    PayoutOptionType payout_option_type = PayoutOptionType::PayoutOption;
    bool is_donation = false;
    float amount = 0.0f;
    std::string currency;
    std::string email;
    std::string status;  // "pending", "success", "failed", ...
    std::string error;
    std::string created_at;  // UTC time stamp

    std::optional<Response_Payout_Reward> payout_reward;
    std::optional<Response_Payout_Voucher_Reward> voucher_reward;
    std::optional<PayoutOptionData> sponsored_payout_option;
    std::optional<VoucherVendorData> non_sponsored_payout_option;

    // "created_at" as a UTC moment, parsed on first use and kept; none when it
    // is empty or not a time stamp.
    std::optional<std::chrono::system_clock::time_point> CreatedAt() const;

    // Finds a sponsored option by id among the options the client knows
    // (the cashout controller's list); null when there is none.
    using PayoutOptionLookup = std::function<const PayoutOptionData*(std::int32_t payoutOptionId)>;

    // The provider of this payout: the sponsored option when held, else the
    // vendor when held, else none when a voucher reward is held, else the option
    // with "payout_option_id" found by the lookup (none without a lookup).
    const PayoutProviderBase* GetPayoutOption(const PayoutOptionLookup& lookup) const;

    // The ordinary members (everything except the reward and the option).
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
        v("payout_option_id", self.payout_option_id);
        v("payout_option_type", self.payout_option_type);
        v("is_donation", self.is_donation);
        v("amount", self.amount);
        v("currency", self.currency);
        v("email", self.email);
        v("status", self.status);
        v("error", self.error);
        v("created_at", self.created_at);
    }

    bool operator==(const Response_Payout&) const = default;

private:
    // The parsed "created_at"; not part of the record's value.
    struct CreatedAtCache {
        mutable bool parsed = false;
        mutable std::optional<std::chrono::system_clock::time_point> value;
        bool operator==(const CreatedAtCache&) const { return true; }
    };
    CreatedAtCache _createdAt;
};

// Both directions go through ResponsePayoutConverter.
void to_json(nlohmann::json& j, const Response_Payout& record);
void from_json(const nlohmann::json& j, Response_Payout& record);

// Parses a UTC time stamp as the backend writes it: "2026-01-02T03:04:05Z",
// optionally with up to seven fraction digits and a "+hh:mm" offset instead of
// "Z"; without a zone the time counts as UTC. None when the text is not one.
std::optional<std::chrono::system_clock::time_point> ParseBackendUtcTimestamp(std::string_view text);

}  // namespace trelvik
