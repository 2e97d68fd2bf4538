/*
 * Turns a user into JSON and back, through the to_json and from_json hooks that nlohmann::json
 * finds by argument type. Both sides must agree on the member names: a name changed on one side
 * alone makes the value fall back to its default on reading, mostly without an error. Reading is
 * lenient about missing members, except for the user's id and the record inside a payout, and
 * strict about malformed times and unknown scenarios, which throw.
 */
#include "tools/devbackend/DevUser.h"

#include <stdexcept>

#include "app/core/utils/TimeStamp.h"

namespace devbackend {

namespace {

// A time that was never set is written as the clock's epoch, not as null; callers with an optional
// time write the null themselves.
nlohmann::json WriteTime(TimePoint time) { return trelvik::TimeStamp::FormatRoundTrip(time); }

// Missing and null both give the epoch, which suits plain time fields. For an optional field the
// caller has to test for null first, or "none" would come back as a set time in 1970. Text that
// does not parse throws, and so does a value that is not text.
TimePoint ReadTime(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        return TimePoint{};
    }
    auto parsed = trelvik::TimeStamp::TryParseUtc(it->get<std::string>());
    if (!parsed) {
        throw std::invalid_argument(std::string("\"") + key + "\" is not a time stamp");
    }
    return *parsed;
}

// Leaves `out` as it was when the member is missing or null, so the defaults of DevUser apply to
// state written before a member existed. A value of the wrong type still throws from get.
template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) {
        out = it->get<T>();
    }
}

}  // namespace

void to_json(nlohmann::json& j, const DevUser& user) {
    // DevPayout has no JSON conversion of its own, so its four members are written here and read
    // back under the same keys in from_json.
    nlohmann::json payouts = nlohmann::json::array();
    for (const auto& p : user.payouts) {
        payouts.push_back({{"payout", p.payout},
                           {"coins", p.coins},
                           {"cashout_id", p.cashoutId},
                           {"settles_at", WriteTime(p.settlesAt)}});
    }
    // Optional members are written as null when they hold nothing, which keeps "none" apart from a
    // zero: a granted commission of 0 cents is stored as 0 and comes back as a set value, while
    // null comes back as none.
    j = nlohmann::json{
        {"id", user.id},
        {"idfv", user.idfv},
        {"idfa", user.idfa},
        {"scenario", user.scenario ? nlohmann::json(std::string(ScenarioName(*user.scenario))) : nlohmann::json()},
        {"created_at", WriteTime(user.createdAt)},
        {"balance", user.balance},
        {"wallet_balance", user.walletBalance},
        {"active_period", user.activePeriod},
        {"goal_bonus_paid", user.goalBonusPaid},
        {"next_cashout_at", WriteTime(user.nextCashoutAt)},
        {"vpn_ban_ends_at", user.vpnBanEndsAt ? WriteTime(*user.vpnBanEndsAt) : nlohmann::json()},
        {"facetec_checked", user.facetecChecked},
        {"facetec_passed", user.facetecPassed},
        {"paypal_email", user.paypalEmail},
        {"paypal_codes_used", user.paypalCodesUsed},
        {"payouts", std::move(payouts)},
        {"completed_offers", user.completedOffers},
        {"task_group", user.taskGroup},
        {"task_group_bonus_paid", user.taskGroupBonusPaid},
        {"money_safe", user.moneySafe ? nlohmann::json(*user.moneySafe) : nlohmann::json()},
        {"ad_offer",
         {{"used", user.adOffer.used},
          {"next_regeneration_at", WriteTime(user.adOffer.nextRegenerationAt)},
          {"last_credited_at",
           user.adOffer.lastCreditedAt ? WriteTime(*user.adOffer.lastCreditedAt) : nlohmann::json()}}},
        {"last_interstitial_credited_at",
         user.lastInterstitialCreditedAt ? WriteTime(*user.lastInterstitialCreditedAt) : nlohmann::json()},
        {"inviter_id", user.inviterId},
        {"invitees", user.invitees},
        {"granted_commission_cents",
         user.grantedCommissionCents ? nlohmann::json(*user.grantedCommissionCents) : nlohmann::json()},
        {"settings", user.settings},
        {"feature_settings", user.featureSettings},
        {"locale", user.locale},
        {"appsflyer_id", user.appsflyerId},
        {"app_instance_id", user.appInstanceId},
        {"installed_games", user.installedGames},
        {"push_token", user.pushToken},
        {"custom_ad_impressions", user.customAdImpressions},
        {"custom_ad_impression_records", user.customAdImpressionRecords},
    };
}

void from_json(const nlohmann::json& j, DevUser& user) {
    if (!j.is_object()) {
        throw std::invalid_argument("a user is not an object");
    }
    // Everything is read into a fresh user and moved to the caller's at the end, so an exception
    // on the way leaves the caller's user unchanged, and nothing of its old content survives a
    // successful read.
    DevUser u;
    u.id = j.at("id").get<std::string>();
    if (u.id.empty()) {
        throw std::invalid_argument("a user has no id");
    }
    ReadIfPresent(j, "idfv", u.idfv);
    ReadIfPresent(j, "idfa", u.idfa);
    if (auto it = j.find("scenario"); it != j.end() && !it->is_null()) {
        u.scenario = ParseScenario(it->get<std::string>());
        // A name that ParseScenario does not know is refused here; otherwise the user would
        // silently follow the backend's global scenario.
        if (!u.scenario) {
            throw std::invalid_argument("unknown scenario of user " + u.id);
        }
    }
    u.createdAt = ReadTime(j, "created_at");
    ReadIfPresent(j, "balance", u.balance);
    ReadIfPresent(j, "wallet_balance", u.walletBalance);
    ReadIfPresent(j, "active_period", u.activePeriod);
    ReadIfPresent(j, "goal_bonus_paid", u.goalBonusPaid);
    u.nextCashoutAt = ReadTime(j, "next_cashout_at");
    // The null test matters: ReadTime would turn null into the epoch, and DevService::ScenarioAt
    // would then see a ban whose end has passed and treat a user in the vpn-ban scenario as
    // normal.
    if (auto it = j.find("vpn_ban_ends_at"); it != j.end() && !it->is_null()) u.vpnBanEndsAt = ReadTime(j, "vpn_ban_ends_at");
    ReadIfPresent(j, "facetec_checked", u.facetecChecked);
    ReadIfPresent(j, "facetec_passed", u.facetecPassed);
    ReadIfPresent(j, "paypal_email", u.paypalEmail);
    ReadIfPresent(j, "paypal_codes_used", u.paypalCodesUsed);
    if (auto it = j.find("payouts"); it != j.end() && it->is_array()) {
        for (const auto& p : *it) {
            DevPayout payout;
            // The payout record is the one required member of an entry; without it the whole user
            // fails to load. Missing coins read as 0 and a missing cashout id as -1.
            payout.payout = p.at("payout").get<trelvik::Response_Payout>();
            ReadIfPresent(p, "coins", payout.coins);
            ReadIfPresent(p, "cashout_id", payout.cashoutId);
            payout.settlesAt = ReadTime(p, "settles_at");
            u.payouts.push_back(std::move(payout));
        }
    }
    ReadIfPresent(j, "completed_offers", u.completedOffers);
    ReadIfPresent(j, "task_group", u.taskGroup);
    ReadIfPresent(j, "task_group_bonus_paid", u.taskGroupBonusPaid);
    // Stored null: the safe is off; a file without the member keeps the new user's.
    if (auto it = j.find("money_safe"); it != j.end()) {
        if (it->is_null())
            u.moneySafe.reset();
        else
            u.moneySafe = it->get<trelvik::MoneySafeData>();
    }
    if (auto it = j.find("ad_offer"); it != j.end() && it->is_object()) {
        ReadIfPresent(*it, "used", u.adOffer.used);
        u.adOffer.nextRegenerationAt = ReadTime(*it, "next_regeneration_at");
        if (auto last = it->find("last_credited_at"); last != it->end() && !last->is_null()) {
            u.adOffer.lastCreditedAt = ReadTime(*it, "last_credited_at");
        }
    }
    if (auto last = j.find("last_interstitial_credited_at"); last != j.end() && !last->is_null()) {
        u.lastInterstitialCreditedAt = ReadTime(j, "last_interstitial_credited_at");
    }
    ReadIfPresent(j, "inviter_id", u.inviterId);
    ReadIfPresent(j, "invitees", u.invitees);
    // Only an integer counts as a granted commission. Null or another type leaves it none, which
    // means the commission is earned from this user's payouts.
    if (auto granted = j.find("granted_commission_cents"); granted != j.end() && granted->is_number_integer()) {
        u.grantedCommissionCents = granted->get<std::int64_t>();
    }
    // Copied without a type check, because the status request's value is kept as sent; a stored
    // null stays null.
    if (auto it = j.find("settings"); it != j.end()) {
        u.settings = *it;
    }
    if (auto it = j.find("feature_settings"); it != j.end()) {
        u.featureSettings = *it;
    }
    ReadIfPresent(j, "locale", u.locale);
    ReadIfPresent(j, "appsflyer_id", u.appsflyerId);
    ReadIfPresent(j, "app_instance_id", u.appInstanceId);
    // Anything but an array is ignored, so the member remains the empty array it starts as.
    if (auto it = j.find("installed_games"); it != j.end() && it->is_array()) {
        u.installedGames = *it;
    }
    ReadIfPresent(j, "push_token", u.pushToken);
    ReadIfPresent(j, "custom_ad_impressions", u.customAdImpressions);
    if (auto it = j.find("custom_ad_impression_records"); it != j.end() && it->is_array()) {
        u.customAdImpressionRecords = *it;
    }
    user = std::move(u);
}

}  // namespace devbackend
