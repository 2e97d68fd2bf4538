#pragma once

// One user of the development backend, as it keeps them in memory and, when
// asked, in its state file.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/backend/CompletedOfferData.h"
#include "app/records/backend/MoneySafeData.h"
#include "app/records/backend/Response_Payout.h"
#include "app/records/backend/TaskGroup.h"
#include "tools/devbackend/Scenario.h"

namespace devbackend {

using TimePoint = std::chrono::system_clock::time_point;

// A payout with what the backend needs to settle or refund it.
struct DevPayout {
    trelvik::Response_Payout payout;
    std::int32_t coins = 0;       // coins taken from the balance
    std::int32_t cashoutId = -1;  // the client's cashout attempt
    TimePoint settlesAt{};        // a pending payout becomes "success" then

    bool operator==(const DevPayout&) const = default;
};

// The user's use of the ad special offer: videos used since the offer was last
// full, when the next one regenerates, and when the last one was credited.
struct DevAdOfferUse {
    std::int32_t used = 0;
    TimePoint nextRegenerationAt{};
    std::optional<TimePoint> lastCreditedAt;

    bool operator==(const DevAdOfferUse&) const = default;
};

struct DevUser {
    std::string id;
    std::string idfv;
    std::string idfa;
    std::optional<Scenario> scenario;  // none: the backend's scenario
    TimePoint createdAt{};

    std::int32_t balance = 0;
    std::int32_t walletBalance = 0;
    std::int32_t activePeriod = 1;
    bool goalBonusPaid = false;
    TimePoint nextCashoutAt{};
    // When the VPN ban of the vpn-ban scenario ends (an hour after it first
    // answered); none before.
    std::optional<TimePoint> vpnBanEndsAt;
    bool facetecChecked = false;
    // A face check passed since the user's last payout; a payout needs one.
    bool facetecPassed = false;
    // The e-mail the last PayPal sign-in gave ("/paypal/user_data"); payouts to
    // an option that requires PayPal must go to it.
    std::string paypalEmail;
    // The PayPal codes this user's sign-ins exchanged: each works once.
    std::vector<std::string> paypalCodesUsed;
    std::vector<DevPayout> payouts;  // oldest first
    std::vector<trelvik::CompletedOfferData> completedOffers;
    trelvik::TaskGroup taskGroup;
    bool taskGroupBonusPaid = false;
    // None: the money safe is off for this user.
    std::optional<trelvik::MoneySafeData> moneySafe;
    DevAdOfferUse adOffer;
    // When the last interstitial milestone ("..._ad_watched") was credited.
    std::optional<TimePoint> lastInterstitialCreditedAt;

    std::string inviterId;
    std::vector<std::string> invitees;
    // The inviter's commission from this user as the /__dev/invitee control
    // set it, in cents; none: earned from this user's payouts.
    std::optional<std::int64_t> grantedCommissionCents;

    // What the status requests told the backend.
    nlohmann::json settings;          // "settings" as sent (a text), null before
    nlohmann::json featureSettings;   // "feature_settings" as sent, null before
    std::string locale;
    std::string appsflyerId;
    std::string appInstanceId;
    nlohmann::json installedGames = nlohmann::json::array();
    std::string pushToken;

    std::int32_t customAdImpressions = 0;
    // The last custom ad-impression records as they came (oldest first).
    nlohmann::json customAdImpressionRecords = nlohmann::json::array();
    static constexpr std::size_t kKeptAdImpressionRecords = 5;

    bool operator==(const DevUser&) const = default;
};

void to_json(nlohmann::json& j, const DevUser& user);
void from_json(const nlohmann::json& j, DevUser& user);

}  // namespace devbackend
