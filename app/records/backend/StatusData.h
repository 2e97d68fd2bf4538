#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/backend/AdMilestoneCoinMultipliers.h"
#include "app/records/remoteconfig/BannerItem.h"
#include "app/records/backend/CompletedOfferData.h"
#include "app/records/backend/GameRank.h"
#include "app/records/backend/InstalledAppData.h"
#include "app/records/backend/PayoutOptionData.h"
#include "app/records/backend/RecordJson.h"
#include "app/records/backend/ReferralData.h"
#include "app/records/backend/VoucherVendorData.h"

namespace trelvik {

// The answer of "/user/check_status".
//
// Every list and nested record is optional: none when the answer leaves the
// member out or sends null, so readers can tell "not carried" from "empty"
// (a carried "banners" list replaces the configured banners, for example).
struct StatusData {
    std::string trelvik_user_id;
    std::string ban_status;  // "banned", "restricted", "not_banned"
    std::string ban_reason;  // e.g. "rolling_accounts_limit"
    std::int32_t face_accounts_rolling_limit = 0;
    std::string vpn_ban_expires_at;  // UTC time stamp; empty when none
    bool show_vpn_reminder = false;
    std::string currency;
    bool facetec_checked = false;
    bool use_ad_fallback = false;
    float cashout_frequency = 0.0f;
    std::string server_time;  // UTC time stamp
    bool ping_required = false;
    std::optional<std::vector<std::string>> played_games;
    std::optional<std::vector<CompletedOfferData>> completed_offers;
    std::optional<std::vector<PayoutOptionData>> payout_options;
    std::optional<std::vector<VoucherVendorData>> voucher_vendors;
    std::optional<std::vector<InstalledAppData>> installed_games;
    std::optional<std::vector<std::string>> suppress_if_installed;
    std::optional<std::vector<std::string>> suppress_if_uninstalled;
    std::optional<std::vector<GameRank>> game_ranks;
    bool settings_update_success = false;
    // A GDPR request is pending. Read tolerantly: true, "true" or any non-empty
    // text is a request; absent, null, false or "" is none. Written only when true,
    // so an answer without a request never carries the member.
    bool gdpr_request = false;
    std::optional<std::vector<BannerItem>> banners;
    std::optional<ReferralData> referral_program;
    std::optional<AdMilestoneCoinMultipliers> ad_milestone_coin_multipliers;

    // All members except "gdpr_request", which has its own reading rule.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("trelvik_user_id", self.trelvik_user_id);
        v("ban_status", self.ban_status);
        v("ban_reason", self.ban_reason);
        v("face_accounts_rolling_limit", self.face_accounts_rolling_limit);
        v("vpn_ban_expires_at", self.vpn_ban_expires_at);
        v("show_vpn_reminder", self.show_vpn_reminder);
        v("currency", self.currency);
        v("facetec_checked", self.facetec_checked);
        v("use_ad_fallback", self.use_ad_fallback);
        v("cashout_frequency", self.cashout_frequency);
        v("server_time", self.server_time);
        v("ping_required", self.ping_required);
        v("played_games", self.played_games);
        v("completed_offers", self.completed_offers);
        v("payout_options", self.payout_options);
        v("voucher_vendors", self.voucher_vendors);
        v("installed_games", self.installed_games);
        v("suppress_if_installed", self.suppress_if_installed);
        v("suppress_if_uninstalled", self.suppress_if_uninstalled);
        v("game_ranks", self.game_ranks);
        v("settings_update_success", self.settings_update_success);
        v("banners", self.banners);
        v("referral_program", self.referral_program);
        v("ad_milestone_coin_multipliers", self.ad_milestone_coin_multipliers);
    }

    bool operator==(const StatusData&) const = default;
};

// The reading rule of "gdpr_request" for one member value (null included).
// Throws RecordParseError for a number, an array or an object.
bool ReadGdprRequest(const nlohmann::json& value);

void to_json(nlohmann::json& j, const StatusData& record);
void from_json(const nlohmann::json& j, StatusData& record);

}  // namespace trelvik
