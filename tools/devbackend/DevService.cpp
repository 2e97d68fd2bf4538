/*
 * Answers the app's backend requests, such as status, balance, payouts, face and PayPal checks,
 * money safe and ad milestones, and offers control calls that change a user's state from outside.
 * CheckStatus comes first for a new user: it creates the record that the other endpoints look up,
 * and they answer "unknown_user" until it exists. Coins are added through CreditCoins, which also
 * pays the goal bonus, and CreatePayout takes them away. Milestones run from Collector through
 * CreditMilestone to CountMilestone, which moves tasks and money-safe missions. Nothing here runs
 * on a timer: due payouts, ended bans and regenerated videos are worked out from the time passed
 * in with the next request.
 */
#include "tools/devbackend/DevService.h"

#include <string_view>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/backend/ServerEncryption.h"
#include "app/records/backend/BalanceData.h"
#include "app/records/backend/GameRank.h"
#include "app/records/backend/InstalledAppData.h"
#include "app/records/backend/RecordJson.h"
#include "app/records/backend/StatusData.h"
#include "app/core/utils/TimeStamp.h"
#include "app/records/backend/ReferralData.h"
#include "tools/devbackend/DevCatalogue.h"

namespace devbackend {

namespace {

using nlohmann::json;
using trelvik::TimeStamp;

// The milestone of a watched interstitial: of a placement, an app resume or
// the general one ("<name>_ad_watched").
bool IsInterstitialMilestone(const std::string& name) {
    // The strict size comparison means the bare suffix does not count: "app_resume_ad_watched"
    // matches, "_ad_watched" alone does not. "ad_special_offer_watched" does not match either, and
    // CreditMilestone gives it its own limits.
    constexpr std::string_view suffix = "_ad_watched";
    return name.size() > suffix.size() && name.ends_with(suffix);
}

// A missing member, a null and a value of another type all read as the empty string, so callers
// treat empty as "not given". A payload that is not a JSON object also gives empty, because find
// returns end() for it.
std::string Text(const json& payload, const char* key) {
    auto it = payload.find(key);
    return it != payload.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A whole number member; none when it is missing, not a whole number or out of range.
std::optional<std::int32_t> Int(const json& payload, const char* key) {
    auto it = payload.find(key);
    // Only JSON integers pass: 5.0 is stored as a float and "5" as a string, so both give none.
    if (it == payload.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    // Read as 64 bits so that the range check comes before the narrowing: 3000000000 gives none
    // instead of a wrapped negative number.
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

json Record(const auto& record) { return trelvik::record_json::WriteValue(record); }

DevAnswer UnknownUser() { return DevAnswer::Error(400, "unknown_user"); }

// The VPN ban counts here whatever the time is, so a caller that cares about its end has to pass
// the scenario that applies at that moment.
bool IsBanned(Scenario scenario) {
    return scenario == Scenario::Banned || scenario == Scenario::BannedRollingLimit || scenario == Scenario::VpnBan;
}

// One '@' with text before it, a dot inside the domain, no blanks.
bool IsEmailAddress(const std::string& email) {
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) {
        return false;
    }
    if (email.find_first_of(" \t\r\n") != std::string::npos) {
        return false;
    }
    const std::string domain = email.substr(at + 1);
    const auto dot = domain.find('.');
    return dot != std::string::npos && dot != 0 && domain.back() != '.';
}

// Empty text is blank too, since there is no character to find.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Keeps a coin count between 0 and the 32-bit maximum. Callers add in 64 bits first, so a sum
// beyond 32 bits is capped and does not overflow; 100 coins plus a credit of -150 gives 0.
std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// The reference codes the backend hands out ("DEV-" and eight upper-case hex digits).
std::string DevCode() {
    std::string guid = trelvik::ServerEncryption::NewGuid().substr(0, 8);
    // The lambda takes unsigned char because std::toupper is undefined for negative values.
    std::transform(guid.begin(), guid.end(), guid.begin(), [](unsigned char c) { return std::toupper(c); });
    return "DEV-" + guid;
}

// What the inviter earns from one invitee, in cents: the programme's share of
// everything the invitee has cashed out successfully (a pending payout whose
// time has come counts, as it settles on the invitee's next request), once
// the invitee has the programme's number of successful payouts.
long long ReferralCommissionCents(const DevUser& invitee, const trelvik::ReferralData& programme, TimePoint now) {
    // An amount that is not finite still counts towards the number of successful payouts but adds
    // no cents, since llround has no usable result for it.
    std::int32_t successful = 0;
    long long cashedOutCents = 0;
    for (const auto& p : invitee.payouts) {
        if (p.payout.status == "success" || (p.payout.status == "pending" && now >= p.settlesAt)) {
            ++successful;
            // Each payout is rounded to whole cents before it is added, so float error does not
            // build up: 9.99 held as a float is slightly less than 9.99 and still gives 999.
            if (std::isfinite(p.payout.amount)) cashedOutCents += std::llround(p.payout.amount * 100.0);
        }
    }
    if (successful < programme.cashouts_to_unlock_revenues) {
        return 0;
    }
    // The share is a fraction, not a percentage: 2000 cents with a share of 0.25 gives 500 cents.
    return std::llround(static_cast<double>(cashedOutCents) * static_cast<double>(programme.pct_earnings));
}

}  // namespace

DevService::DevService(DevEconomy economy, Scenario scenario) : _economy(std::move(economy)), _scenario(scenario) {}

// Without a log callback the line is dropped, so callers need not check for one.
void DevService::Log(const std::string& line) const {
    if (_log) {
        _log(line);
    }
}

// The number picks the special-offer entry in CreditMilestone. Scenarios with no number of their
// own, such as Ping and Gdpr, count as 1.
int DevService::UserStatusOf(Scenario scenario) {
    if (scenario == Scenario::Restricted) {
        return 2;
    }
    if (IsBanned(scenario)) {
        return 3;
    }
    if (scenario == Scenario::AdFallback) {
        return 4;
    }
    return 1;
}

// A payload that matches no user gets the scenario of the whole service.
Scenario DevService::ScenarioFor(const json& payload) {
    const DevUser* user = _users.Identify(payload);
    return user != nullptr ? ScenarioOf(*user) : _scenario;
}

bool DevService::SetUserScenario(const std::string& userId, std::optional<Scenario> scenario) {
    DevUser* user = _users.Find(userId);
    if (user == nullptr) {
        return false;
    }
    user->scenario = scenario;
    // Forgetting that the GDPR request was sent arms it again, so setting the Gdpr scenario a
    // second time makes CheckStatus ask once more.
    _gdprRequestSent.erase(userId);
    return true;
}

void DevService::SetUpNewUser(DevUser& user, TimePoint now) {
    user.createdAt = now;
    // Set directly and not through CreditCoins, so a start balance at or above the coin goal pays
    // no bonus. A negative configured value counts as zero.
    user.balance = std::max(0, _economy.startBalance);
    user.nextCashoutAt = now;  // a cashout is allowed from the start
    user.taskGroup = DevCatalogue::NewTaskGroup(std::to_string(user.activePeriod), now);
    user.moneySafe = DevCatalogue::NewMoneySafe(1, _economy.moneySafeKeysToOpen);
}

// The full worth of the coins, without the cashout limit. Balance sends the limit beside it, and
// CreatePayout applies it itself.
float DevService::CashoutOf(const DevUser& user) const {
    return static_cast<float>(static_cast<double>(user.balance) * _economy.moneyPerCoin);
}

// Every credit goes through here, so crossing the goal pays its bonus exactly once a period.
void DevService::CreditCoins(DevUser& user, std::int64_t coins) {
    // The balance before the credit is needed to tell crossing the goal from already being over
    // it. With a goal of 1000 and a bonus of 200, a credit of 100 on 950 gives 1050 and then 1250,
    // while the same credit on 1000 pays no bonus.
    const std::int32_t before = user.balance;
    user.balance = Clamp32(static_cast<std::int64_t>(user.balance) + coins);
    if (_economy.coinGoalEnabled && !user.goalBonusPaid && _economy.coinGoal > 0 && _economy.coinGoalBonus > 0 &&
        before < _economy.coinGoal && user.balance >= _economy.coinGoal) {
        // The flag keeps a user who cashes out and climbs past the goal again from being paid
        // twice; StartNewPeriod clears it. The bonus is added directly, so it does not pass
        // through the goal test itself.
        user.goalBonusPaid = true;
        user.balance = Clamp32(static_cast<std::int64_t>(user.balance) + _economy.coinGoalBonus);
    }
}

// Payouts settle only when a request looks at them, so the endpoints that read payouts call this
// before anything that depends on their status. ReferralCommissionCents repeats the same time
// test, because the invitee may have sent no request since the payout fell due.
void DevService::SettleDuePayouts(DevUser& user, TimePoint now) {
    for (auto& p : user.payouts) {
        if (p.payout.status == "pending" && now >= p.settlesAt) {
            p.payout.status = "success";
        }
    }
}

// A counted milestone moves the tasks and money-safe missions that count it.
void DevService::CountMilestone(DevUser& user, const std::string& milestone) {
    for (auto& task : user.taskGroup.tasks) {
        // Finished tasks stop at their target, so the equality below is met once per task and its
        // coins are paid once. Locked tasks do not move.
        if (task.milestone == milestone && !task.IsLocked() && task.progress < task.target) {
            ++task.progress;
            if (task.progress == task.target) {
                CreditCoins(user, task.coins);
            }
        }
    }
    const auto& tasks = user.taskGroup.tasks;
    // Locked tasks do not hold the group bonus back. The empty test is needed because all_of is
    // true for an empty range, which would pay a bonus for a group without tasks.
    const bool allDone = !tasks.empty() && std::all_of(tasks.begin(), tasks.end(), [](const trelvik::TaskData& t) {
        return t.IsLocked() || t.IsClaimed();
    });
    if (allDone && !user.taskGroupBonusPaid) {
        // Later milestones find the group still complete, so this flag is what limits the bonus to
        // one payment. StartNewPeriod clears it, as does ReplaceTaskGroup when the group's id
        // changes.
        user.taskGroupBonusPaid = true;
        CreditCoins(user, user.taskGroup.coins);
    }
    // Missions only gain progress here. Unlike tasks they pay nothing on completion; their keys
    // are added when the app calls ClaimMoneySafeKeys.
    if (user.moneySafe && user.moneySafe->task_group) {
        for (auto& mission : user.moneySafe->task_group->tasks) {
            if (mission.milestone == milestone && mission.progress < mission.target) {
                ++mission.progress;
            }
        }
    }
}

// ---- status ----

DevAnswer DevService::CheckStatus(const json& payload, TimePoint now) {
    DevUser* user = _users.Identify(payload);
    const Scenario scenario = user != nullptr ? ScenarioOf(*user) : _scenario;
    // Answered before a user is created, so a new device in an unsupported region leaves no
    // record. The two region scenarios differ only in the last field of the answer.
    if (scenario == Scenario::Region || scenario == Scenario::RegionSealed) {
        return DevAnswer{422, {{"error", "not_supported_country"}}, scenario == Scenario::RegionSealed};
    }
    // An unknown device becomes a new user here, while the other endpoints answer "unknown_user".
    // A known one only has its stored identifiers refreshed, and an empty identifier leaves the
    // stored one as it was.
    if (user == nullptr) {
        user = &_users.Create(Text(payload, "idfv"), Text(payload, "idfa"));
        SetUpNewUser(*user, now);
        Log("new user " + user->id);
    } else {
        if (const auto idfv = Text(payload, "idfv"); !idfv.empty()) {
            user->idfv = idfv;
        }
        if (const auto idfa = Text(payload, "idfa"); !idfa.empty()) {
            user->idfa = idfa;
        }
    }

    // What the request tells the backend.
    if (const auto v = Text(payload, "app_instance_id"); !v.empty()) {
        user->appInstanceId = v;
    }
    if (const auto v = Text(payload, "locale"); !v.empty()) {
        user->locale = v;
    }
    if (const auto v = Text(payload, "appsflyer_id"); !v.empty()) {
        user->appsflyerId = v;
    }
    if (auto it = payload.find("installed_games"); it != payload.end() && it->is_array()) {
        user->installedGames = *it;
    }
    // Becomes settings_update_success in the answer. It tells that the member was present,
    // whatever its JSON type, and stays false for a request without settings.
    bool settingsStored = false;
    if (auto it = payload.find("settings"); it != payload.end()) {
        user->settings = *it;
        settingsStored = true;
    }
    if (auto it = payload.find("feature_settings"); it != payload.end()) {
        user->featureSettings = *it;
    }

    trelvik::StatusData status;
    status.trelvik_user_id = user->id;
    status.ban_status = "not_banned";
    // Starts from "not_banned", so only the cases that differ set something. The region scenarios
    // have returned above.
    switch (scenario) {
        case Scenario::Banned:
            status.ban_status = "banned";
            break;
        case Scenario::BannedRollingLimit:
            status.ban_status = "banned";
            status.ban_reason = "rolling_accounts_limit";
            status.face_accounts_rolling_limit = 3;
            break;
        case Scenario::VpnBan:
            // The ban ends an hour after it was first answered, on the backend's clock.
            if (!user->vpnBanEndsAt) user->vpnBanEndsAt = now + std::chrono::hours(1);
            // The end is stored on the first answer and not moved by later ones. A ban first
            // answered at 10:00 ends at 11:00: a request at 10:59 is banned, and one at exactly
            // 11:00 gets the plain status.
            if (now < *user->vpnBanEndsAt) {
                status.ban_status = "banned";
                status.vpn_ban_expires_at = TimeStamp::FormatRoundTrip(*user->vpnBanEndsAt);
                status.show_vpn_reminder = true;
            }
            break;
        case Scenario::Restricted:
            status.ban_status = "restricted";
            break;
        case Scenario::AdFallback:
            status.use_ad_fallback = true;
            break;
        case Scenario::Ping:
            status.ping_required = true;
            break;
        // insert reports true only when the user's id was not yet in the set, which is how the
        // first answer differs from the later ones. SetUserScenario takes the id out again.
        case Scenario::Gdpr:
            // Once per arming: the app asks again and the next answers are plain.
            status.gdpr_request = _gdprRequestSent.insert(user->id).second;
            break;
        default:
            break;
    }
    status.currency = "USD";
    status.facetec_checked = user->facetecChecked;
    status.cashout_frequency = _economy.cashoutFrequencyHours;
    status.server_time = TimeStamp::FormatRoundTrip(now);
    status.played_games = std::vector<std::string>{};
    // Each completed offer is reported in one status answer only.
    status.completed_offers = std::exchange(user->completedOffers, {});
    status.payout_options = DevCatalogue::PayoutOptions(_baseUrl + "/cdn/");
    status.voucher_vendors = DevCatalogue::VoucherVendors(_baseUrl + "/cdn/");

    std::vector<trelvik::InstalledAppData> installed;
    // The list is stored as the app sent it, so the entries are checked here: one that is not an
    // object is skipped, and a version that is missing or not a whole number becomes 0.
    for (const auto& game : user->installedGames) {
        if (game.is_object()) {
            trelvik::InstalledAppData app;
            app.bundle_id = Text(game, "bundle_id");
            app.version = Int(game, "version").value_or(0);
            installed.push_back(std::move(app));
        }
    }
    status.installed_games = std::move(installed);
    status.suppress_if_installed = std::vector<std::string>{};
    status.suppress_if_uninstalled = std::vector<std::string>{};

    // Every game and offer wall the app offers gets a rank, in the order it lists them.
    std::vector<trelvik::GameRank> ranks;
    // One counter runs through both lists, games first: two games and one offer wall get the ranks
    // 1, 2 and 3.
    std::int32_t rank = 1;
    for (const auto& [key, appType, state] :
         {std::tuple{"available_games", trelvik::AppType::Game, trelvik::GameRankState::Fast},
          std::tuple{"available_offerwalls", trelvik::AppType::Offerwall, trelvik::GameRankState::Hyper}}) {
        auto it = payload.find(key);
        if (it == payload.end() || !it->is_array()) {
            continue;
        }
        for (const auto& entry : *it) {
            const std::string id = Text(entry, appType == trelvik::AppType::Game ? "bundle_id" : "provider_id");
            // An entry without an identifier is left out and uses up no rank, so the numbers stay
            // without gaps.
            if (!id.empty()) {
                ranks.push_back({id, rank++, state, appType});
            }
        }
    }
    // Ranks set with SetUserGameRanks replace the computed list as a whole, even when the given
    // list is empty.
    if (auto given = _userGameRanks.find(user->id); given != _userGameRanks.end()) ranks = given->second;
    status.game_ranks = std::move(ranks);
    if (auto given = _userSuppression.find(user->id); given != _userSuppression.end()) {
        status.suppress_if_installed = given->second.first;
        status.suppress_if_uninstalled = given->second.second;
    }
    status.settings_update_success = settingsStored;
    // Only banners set for the user: a list, even an empty one, replaces the
    // app's configured banners.
    if (auto given = _userBanners.find(user->id); given != _userBanners.end()) status.banners = given->second;

    // The programme's default values do double duty: they are sent to the app and they are the
    // terms ReferralCommissionCents works with. The object is therefore moved into the status only
    // after the loop over the invitees.
    trelvik::ReferralData referral;
    referral.enabled = true;
    trelvik::ReferralStatusData referralStatus;
    long long totalCommissionCents = 0;
    // Invitees are held as ids and looked up on each request; an id with no user behind it is
    // skipped.
    for (const auto& inviteeId : user->invitees) {
        if (const DevUser* invitee = _users.Find(inviteeId)) {
            trelvik::ReferralInviteeData entry;
            entry.id = invitee->id;
            entry.payout_count = static_cast<std::int32_t>(invitee->payouts.size());
            entry.joined_at = TimeStamp::FormatRoundTrip(invitee->createdAt);
            // Amounts are in USD, the only currency this backend pays in.
            const long long commissionCents = invitee->grantedCommissionCents
                                                  ? *invitee->grantedCommissionCents
                                                  : ReferralCommissionCents(*invitee, referral, now);
            // An amount given through AddInvitee wins over the computed one. Money stays in whole
            // cents until this division, 250 becoming 2.50, and the total is summed from the cents
            // so that it does not collect float rounding.
            entry.commission_usd = entry.commission_currency = static_cast<float>(commissionCents) / 100.0f;
            totalCommissionCents += commissionCents;
            referralStatus.invitees.push_back(std::move(entry));
        }
    }
    referralStatus.commission_usd = referralStatus.commission_currency =
        static_cast<float>(totalCommissionCents) / 100.0f;
    referral.status = std::move(referralStatus);
    status.referral_program = std::move(referral);
    status.ad_milestone_coin_multipliers = _economy.milestoneMultipliers;

    return DevAnswer{200, Record(status)};
}

// ---- balance and payouts ----

DevAnswer DevService::Balance(const json& payload, TimePoint now) {
    DevUser* user = _users.Identify(payload);
    if (user == nullptr) {
        return UnknownUser();
    }
    // Settling comes first so that the answer already reflects payouts whose time has come.
    SettleDuePayouts(*user, now);
    // A passed unlock time is cleared; one that cannot be read travels as it is.
    if (user->moneySafe && user->moneySafe->unlocks_at) {
        const auto unlocks = TimeStamp::TryParseUtc(*user->moneySafe->unlocks_at);
        if (unlocks && now >= *unlocks) {
            user->moneySafe->unlocks_at.reset();
        }
    }
    trelvik::BalanceData balance;
    balance.balance = user->balance;
    balance.coin_goal = _economy.coinGoal;
    balance.coin_goal_bonus = _economy.coinGoalBonus;
    balance.coin_goal_enabled = _economy.coinGoalEnabled;
    balance.cashout = CashoutOf(*user);
    balance.cashout_max = _economy.cashoutMax;
    balance.next_cashout_timestamp = TimeStamp::FormatRoundTrip(user->nextCashoutAt);
    balance.first_open_timestamp = TimeStamp::FormatRoundTrip(user->createdAt);
    // Vouchers are paid from the coins, so the coins are what the wallet holds.
    balance.wallet_balance = user->balance;
    balance.task_group = user->taskGroup;
    balance.money_safe = user->moneySafe;
    // Pending and successful payouts both count, so the number does not change when one settles. A
    // payout that SettlePayout gave any other status drops out.
    balance.payout_count = static_cast<std::int32_t>(std::count_if(
        user->payouts.begin(), user->payouts.end(),
        [](const DevPayout& p) { return p.payout.status == "success" || p.payout.status == "pending"; }));
    balance.active_period = user->activePeriod;
    return DevAnswer{200, Record(balance)};
}

DevAnswer DevService::Payouts(const json& payload, TimePoint now) {
    DevUser* user = _users.Identify(payload);
    if (user == nullptr) {
        return UnknownUser();
    }
    SettleDuePayouts(*user, now);
    json list = json::array();
    // CreatePayout appends, so walking backwards lists the newest payout first.
    for (auto it = user->payouts.rbegin(); it != user->payouts.rend(); ++it) {
        list.push_back(Record(it->payout));
    }
    return DevAnswer{200, std::move(list)};
}

DevAnswer DevService::PayoutDetails(const json& payload, TimePoint now) {
    DevUser* user = _users.Identify(payload);
    if (user == nullptr) {
        return UnknownUser();
    }
    const auto id = Int(payload, "id");
    if (!id) {
        return DevAnswer::Error(400, "invalid_input");
    }
    SettleDuePayouts(*user, now);
    // Only the caller's own payouts are searched, so the id of another user's payout answers
    // "not_found".
    for (const auto& p : user->payouts) {
        if (p.payout.id == *id) {
            return DevAnswer{200, Record(p.payout)};
        }
    }
    return DevAnswer::Error(404, "not_found");
}

DevAnswer DevService::CreatePayout(const json& payload, TimePoint now) {
    DevUser* user = _users.Identify(payload);
    if (user == nullptr) {
        return UnknownUser();
    }
    SettleDuePayouts(*user, now);
    // Refusals after the user is identified are sent as 200 with the reason in "error"; a
    // successful answer carries an empty "error" beside the payout.
    const auto refuse = [](const char* error) { return DevAnswer{200, {{"error", error}}}; };
    if (IsBanned(ScenarioAt(*user, now))) {
        return refuse("invalid_user_status");
    }
    const auto cashoutId = Int(payload, "cashout_id");
    if (!cashoutId || *cashoutId < 0) {
        return refuse("invalid_input");
    }
    // The same cashout attempt sent again gets the payout it already made.
    for (const auto& p : user->payouts) {
        // This has to come before the face check test below. The first attempt used up the face
        // check, so a repeated request would otherwise be refused although its payout exists.
        if (p.cashoutId == *cashoutId) {
            return DevAnswer{200, {{"payout", Record(p.payout)}, {"error", ""}}};
        }
    }
    // Whatever the client says, no payout without a face check passed here.
    if (!user->facetecPassed) {
        Log("payout refused for " + user->id + ": no face check passed since the last payout");
        return refuse("invalid_user_status");
    }

    // The payout is built in a local and stored at the very end. The refusals in both branches
    // come before a payout number is taken or coins are deducted, so a refused request leaves the
    // balance and the face check untouched.
    DevPayout made;
    made.cashoutId = *cashoutId;
    auto& payout = made.payout;
    payout.currency = "USD";
    payout.created_at = TimeStamp::FormatRoundTrip(now);
    payout.error = "";

    // The presence of the member alone selects the voucher branch. A bad value in it is refused
    // and does not fall back to a money payout.
    if (payload.contains("voucher_payout_option_id")) {
        const auto optionId = Int(payload, "voucher_payout_option_id");
        const auto choice = optionId ? DevCatalogue::FindVoucherOption(*optionId) : std::nullopt;
        if (!choice) {
            return refuse("invalid_input");
        }
        // A voucher costs a fixed number of coins and is bound only by the balance: the cashout
        // limit and the waiting time between cashouts are not looked at, and the waiting time is
        // not restarted.
        if (user->balance < choice->option.coins_fee) {
            return refuse("api_error");
        }
        payout.id = _users.NextPayoutId();
        payout.payout_option_id = choice->option.id;
        payout.payout_option_type = trelvik::PayoutOptionType::VoucherPayoutOption;
        // The recorded amount is the fee's worth in money: 5000 coins at 0.001 each give 5.00.
        payout.amount = static_cast<float>(choice->option.coins_fee * _economy.moneyPerCoin);
        payout.status = "success";
        trelvik::Response_Payout_Voucher_Reward reward;
        reward.redeem_type = choice->option.redeem_type;
        if (reward.redeem_type == trelvik::RedeemType::Url) {
            reward.redeem_url = "https://redeem.example.test/v/" + DevCode();
        } else {
            reward.redeem_code = DevCode();
        }
        payout.voucher_reward = reward;
        payout.non_sponsored_payout_option = choice->vendor;
        // Remembered so that SettlePayout can give the same number of coins back if the payout is
        // later turned down.
        made.coins = choice->option.coins_fee;
        made.settlesAt = now;
        user->balance -= made.coins;
    } else {
        const auto optionId = Int(payload, "payout_option_id");
        const auto* option = optionId ? DevCatalogue::FindPayoutOption(*optionId) : nullptr;
        if (option == nullptr) {
            return refuse("invalid_input");
        }
        // The checks run from email to account, name and address, and the first one that fails
        // names the error. For an option that requires a PayPal login the address must equal,
        // letter for letter, the one PaypalUserData stored.
        const std::string email = Text(payload, "email");
        if (IsBlank(email) || !IsEmailAddress(email)) {
            return refuse("invalid_email");
        }
        // A PayPal payout goes only to the account the user signed in with.
        if (option->require_paypal_login && email != user->paypalEmail) {
            return refuse("invalid_email");
        }
        if (IsBlank(Text(payload, "full_name"))) {
            return refuse("invalid_full_name");
        }
        if (IsBlank(Text(payload, "full_address"))) {
            return refuse("invalid_full_address");
        }
        // The amount is the smallest of the coins' worth, the general limit and the option's own
        // maximum, cut down to whole cents. For example, 12345 coins at 0.001 are worth 12.345,
        // and with no lower limit the payout is 12.34.
        double amount = CashoutOf(*user);
        amount = std::min<double>(amount, _economy.cashoutMax);
        if (option->max_value) {
            amount = std::min<double>(amount, *option->max_value);
        }
        amount = std::floor(amount * 100.0 + 1e-6) / 100.0;  // whole cents
        // A cashout at exactly nextCashoutAt is allowed. The test for zero is separate because an
        // option's minimum could itself be zero.
        if (now < user->nextCashoutAt || amount <= 0.0 || amount + 1e-6 < option->min_value) {
            return refuse("api_error");
        }
        // The coins are worked back from the cut amount, so the fraction that was not paid stays
        // with the user: 12.34 at 0.001 takes 12340 of 12345 coins. The minimum with the balance
        // stops rounding from taking more than there is.
        made.coins = std::min(user->balance, static_cast<std::int32_t>(std::llround(amount / _economy.moneyPerCoin)));
        payout.id = _users.NextPayoutId();
        payout.payout_option_id = option->id;
        payout.payout_option_type = trelvik::PayoutOptionType::PayoutOption;
        payout.is_donation = option->donation;
        payout.amount = static_cast<float>(amount);
        payout.email = email;
        payout.status = "pending";
        payout.payout_reward = DevCatalogue::RewardFor(*option, payout.id);
        payout.sponsored_payout_option = *option;
        // The payout stays pending until this time, and the first request that calls
        // SettleDuePayouts afterwards turns it into a success.
        made.settlesAt = now + _economy.payoutSettleTime;
        user->balance -= made.coins;
        // The frequency may be a fraction of an hour, 0.5 giving 1800 seconds. The explicit cast
        // is required because a floating-point duration does not convert to the clock's integer
        // one by itself.
        user->nextCashoutAt =
            now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                      std::chrono::duration<double, std::ratio<3600>>(_economy.cashoutFrequencyHours));
    }
    // payout refers into made, so the answer and the log line must be finished before made is
    // moved into the user's list.
    json answer = {{"payout", Record(payout)}, {"error", ""}};
    Log("payout " + std::to_string(payout.id) + " created for " + user->id);
    // One face check covers one payout: the user needs a new FacetecCheck before the next.
    user->facetecPassed = false;
    user->payouts.push_back(std::move(made));
    return DevAnswer{200, std::move(answer)};
}

// ---- the smaller endpoints ----

DevAnswer DevService::PushToken(const json& payload, TimePoint) {
    DevUser* user = _users.Identify(payload);
    if (user == nullptr) {
        return UnknownUser();
    }
    const std::string token = Text(payload, "token");
    if (token.empty()) {
        return DevAnswer::Error(400, "invalid_input");
    }
    user->pushToken = token;
    return DevAnswer{};
}

DevAnswer DevService::Invited(const json& payload, TimePoint) {
    DevUser* invitee = _users.Identify(payload);
    if (invitee == nullptr) {
        return UnknownUser();
    }
    const std::string inviterId = Text(payload, "inviter_user_id");
    DevUser* inviter = _users.Find(inviterId);
    // Users cannot invite themselves, and an unknown inviter gets the same error.
    if (inviter == nullptr || inviter == invitee) {
        return DevAnswer::Error(400, "invalid_input");
    }
    // An invitation counts once: the first inviter keeps the invitee.
    if (invitee->inviterId.empty()) {
        // Both sides of the link are written together: inviterId blocks a second invitation, and
        // the inviter's list feeds the referral part of CheckStatus. A repeated call, even one
        // naming another inviter, gets the same answer and changes nothing.
        invitee->inviterId = inviter->id;
        inviter->invitees.push_back(invitee->id);
        // The gift is the default amount of ReferralData, the same one CheckStatus sends to the
        // app. As a normal credit it can also cross the coin goal.
        CreditCoins(*invitee, trelvik::ReferralData{}.coins_gift);
    }
    return DevAnswer{};
}

DevAnswer DevService::FacetecSessionToken(const json& payload, TimePoint) {
    if (_users.Identify(payload) == nullptr) {
        return UnknownUser();
    }
    return DevAnswer{200, {{"session_token", "dev-" + trelvik::ServerEncryption::NewGuid()}}};
}

DevAnswer DevService::FacetecCheck(const json& payload, TimePoint) {
    DevUser* user = _users.Identify(payload);
    if (user == nullptr) {
        return UnknownUser();
    }
    // The scan itself is neither kept nor logged.
    user->facetecChecked = true;
    // Two flags with different lives: facetecChecked stays set and is reported by CheckStatus,
    // while facetecPassed is used up by the next payout.
    user->facetecPassed = true;
    return DevAnswer{200,
                     {{"result", "success"},
                      {"session_id", "dev-facetec-" + trelvik::ServerEncryption::NewGuid()},
                      {"user_accounts_count", _economy.faceAccountsCount},
                      {"max_accounts_count", _economy.faceMaxAccounts}}};
}

DevAnswer DevService::PaypalUserData(const json& body, TimePoint) {
    // This endpoint finds the user by the id in the body, not through Identify as the other
    // endpoints do.
    DevUser* user = _users.Find(Text(body, "trelvik_user_id"));
    if (user == nullptr) {
        return UnknownUser();
    }
    const std::string code = Text(body, "code");
    // A code is PayPal's: it is exchanged once, whatever the outcome.
    if (code.empty() || std::find(user->paypalCodesUsed.begin(), user->paypalCodesUsed.end(), code) !=
                            user->paypalCodesUsed.end()) {
        return DevAnswer::Error(400, "invalid_code");
    }
    // Recorded before the outcome is worked out, so a code that leads to an error status is used
    // up as well, and sending it again answers "invalid_code".
    user->paypalCodesUsed.push_back(code);
    // The outcome is the code's start: "dev-ok", "dev-ok-7" and so on.
    auto startsWith = [&code](const char* prefix) { return code.rfind(prefix, 0) == 0; };
    // Stands for a code that matches none of the prefixes below. "dev-max" succeeds like "dev-ok"
    // but reports the account count as equal to the maximum.
    int status = 1;  // Error
    std::int32_t accounts = _economy.paypalAccountsCount;
    std::int32_t maximum = _economy.paypalMaxAccounts;
    if (startsWith("dev-ok")) {
        status = 0;
    } else if (startsWith("dev-max")) {
        status = 0;
        accounts = maximum;
    } else if (startsWith("dev-dup")) {
        status = 2;
    } else if (startsWith("dev-fail")) {
        status = 3;
    }
    // verified_account is sent as the text "true" or "false", not as a JSON boolean.
    json data = {{"status", status},
                 {"user_accounts_count", accounts},
                 {"max_accounts_count", maximum},
                 {"verified_account", status == 0 ? "true" : "false"}};
    // Only a successful exchange carries personal details. It also stores the email that
    // CreatePayout compares for options requiring a PayPal login, so a failed exchange leaves an
    // earlier sign-in in place.
    if (status == 0) {
        data["name"] = "Dev User";
        data["email"] = "dev.user@example.test";
        user->paypalEmail = data["email"].get<std::string>();
        data["address"] = {{"street_address", "1 Loopback Lane"},
                           {"locality", "Localhost"},
                           {"region", "LH"},
                           {"postal_code", "12700"},
                           {"country", "US"}};
    }
    return DevAnswer::Plain(200, {{"paypal_data", std::move(data)}});
}

// The figures are fixed. Only the update time moves, and it is always 24 hours before the request.
DevAnswer DevService::AppRating(TimePoint now) {
    const std::string updated = TimeStamp::FormatRoundTrip(now - std::chrono::hours(24));
    return DevAnswer::Plain(200, {{"google_play",
                                   {{"rating", 4.6},
                                    {"number_of_reviews", 18234},
                                    {"number_of_ratings", 95321},
                                    {"last_updated_at", updated}}},
                                  {"trustpilot",
                                   {{"rating", 4.2},
                                    {"number_of_reviews", 2311},
                                    {"number_of_ratings", 2311},
                                    {"last_updated_at", updated}}}});
}

DevAnswer DevService::TrustpilotInvitation(const json& payload, TimePoint) {
    if (_users.Identify(payload) == nullptr) {
        return UnknownUser();
    }
    return DevAnswer{200, {{"url", _baseUrl + "/trustpilot/invitation/" + trelvik::ServerEncryption::NewGuid()}}};
}

DevAnswer DevService::ClaimMoneySafeKeys(const json& payload, TimePoint) {
    DevUser* user = _users.Identify(payload);
    if (user == nullptr) {
        return UnknownUser();
    }
    const auto taskId = Int(payload, "task_id");
    if (!taskId) {
        return DevAnswer::Error(400, "invalid_input");
    }
    if (user->moneySafe && user->moneySafe->task_group) {
        for (auto& mission : user->moneySafe->task_group->tasks) {
            if (mission.id == *taskId) {
                // A mission that cannot be claimed is answered with 200 and an error, and its keys
                // are not added.
                if (!mission.IsClaimable()) {
                    return DevAnswer{200, {{"error", "not_claimable"}}};
                }
                // Marked as claimed in the same step that adds the keys, so the two stay in
                // agreement.
                mission.claimed = true;
                user->moneySafe->current_keys += mission.keys;
                return DevAnswer{200, {{"error", ""}, {"current_keys", user->moneySafe->current_keys}}};
            }
        }
    }
    // No money safe, a safe without missions and an unknown mission id all end here with the same
    // answer.
    return DevAnswer{200, {{"error", "not_found"}}};
}

DevAnswer DevService::OpenMoneySafe(const json& payload, TimePoint now) {
    DevUser* user = _users.Identify(payload);
    if (user == nullptr) {
        return UnknownUser();
    }
    if (!user->moneySafe) {
        return DevAnswer{200, {{"error", "not_found"}, {"earnings", 0}}};
    }
    auto& safe = *user->moneySafe;
    // The lock is tested before the keys, so a safe that is both locked and short of keys answers
    // "locked". No unlock time means no lock; Balance removes one that has passed.
    if (safe.unlocks_at) {
        // An unlock time that cannot be read keeps the safe shut.
        const auto unlocks = TimeStamp::TryParseUtc(*safe.unlocks_at);
        if (!unlocks || now < *unlocks) {
            return DevAnswer{200, {{"error", "locked"}, {"earnings", 0}}};
        }
    }
    if (safe.current_keys < safe.keys_to_open) {
        return DevAnswer{200, {{"error", "not_enough_keys"}, {"earnings", 0}}};
    }
    const float earnings = _economy.moneySafeEarnings;
    // The earnings are money and are credited as coins: 0.50 at 0.001 per coin gives 500. Going
    // through CreditCoins means that opening the safe can also pay the goal bonus.
    CreditCoins(*user, std::llround(earnings / _economy.moneyPerCoin));
    // The opened safe is replaced in place by one with the next id, so the reference stays valid.
    // The unlock time has to be set after this assignment, which would otherwise overwrite it.
    safe = DevCatalogue::NewMoneySafe(safe.id + 1, _economy.moneySafeKeysToOpen);
    safe.unlocks_at = TimeStamp::FormatRoundTrip(now + _economy.moneySafeRelock);
    return DevAnswer{200, {{"error", ""}, {"earnings", trelvik::record_json::FloatForJson(earnings)}}};
}

// ---- the collector ----

std::int32_t DevService::CreditMilestone(DevUser& user, const json& payload, TimePoint now, std::string& refusal) {
    const std::string name = Text(payload, "name");
    const std::optional<std::int32_t> claimed = Int(payload, "coins");
    std::int32_t base = 0;
    if (name == "ad_special_offer_watched") {
        // Which offer applies depends on the user's status number and active period; with no
        // matching entry there is nothing to watch.
        const auto entry = _economy.adSpecialOffer.SelectEntry(UserStatusOf(ScenarioAt(user, now)), user.activePeriod);
        if (!entry) {
            refusal = "offer_not_available";
            return 0;
        }
        auto& use = user.adOffer;
        // With a cooldown of 60 seconds, three used videos and the next return at 12:00, a request
        // at 12:01:30 brings back two, for 12:00 and 12:01, and sets the next to 12:02. A negative
        // cooldown counts as zero; the loop still ends, because each pass lowers the used count.
        const auto cooldown = std::chrono::seconds(std::max(0, entry->cooldown));
        // Used videos come back one at a time, each a cooldown after the one before.
        while (use.used > 0 && now >= use.nextRegenerationAt) {
            --use.used;
            use.nextRegenerationAt += cooldown;
        }
        if (use.used >= entry->videos_available) {
            refusal = "no_videos_left";
            return 0;
        }
        if (use.lastCreditedAt && now - *use.lastCreditedAt < std::chrono::seconds(entry->min_time_between_ads)) {
            refusal = "too_soon";
            return 0;
        }
        // The clock starts only when the first video is used, so this must come before the count
        // goes up. Later videos leave the running time alone and do not delay the return of an
        // earlier one.
        if (use.used == 0) {
            use.nextRegenerationAt = now + cooldown;
        }
        ++use.used;
        use.lastCreditedAt = now;
        base = entry->coins_reward;
    } else if (auto it = _economy.milestoneCoins.find(name); it != _economy.milestoneCoins.end()) {
        // The milestones with this ending share one timer: a placement's ad also holds back an
        // app-resume ad that follows too soon. A refused one does not restart the wait.
        if (IsInterstitialMilestone(name)) {
            auto& last = user.lastInterstitialCreditedAt;
            if (last && now - *last < _economy.minTimeBetweenAds) {
                refusal = "too_soon";
                return 0;
            }
            last = now;
        }
        base = it->second;
    } else {
        refusal = "unknown_milestone";
        return 0;
    }
    // The app's own figure is only compared and logged. What is credited comes from the configured
    // coins, so a wrong or missing claim does not change the balance.
    if (!claimed || *claimed != base) {
        Log("milestone " + name + " of " + user.id + " claims " + (claimed ? std::to_string(*claimed) : "no") +
            " coins; the backend credits " + std::to_string(base) + " before its multiplier");
    }
    float multiplier = 0.0f;
    if (name == "ad_special_offer_watched") {
        multiplier = _economy.milestoneMultipliers.ad_special_offer_watched;
    } else if (name == "app_resume_ad_watched") {
        multiplier = _economy.milestoneMultipliers.app_resume_ad_watched;
    }
    // The same count as the app's, so the coins it shows are the coins credited.
    const std::int32_t credited = trelvik::AdMilestoneCoinMultipliers::MultipliedCoins(base, multiplier);
    CreditCoins(user, credited);
    // Runs only for an accepted milestone, since the refusals have returned above. Tasks that this
    // step completes add their coins on top.
    CountMilestone(user, name);
    return credited;
}

DevAnswer DevService::Collector(const json& payload, const std::optional<std::string>& type, TimePoint now) {
    // A missing type differs from both texts and is refused here, which is why type can be
    // dereferenced below.
    if (type != "milestone" && type != "custom_ad_impression") {
        return DevAnswer::Error(400, "invalid_input");
    }
    DevUser* user = _users.Identify(payload);
    if (user == nullptr) {
        return UnknownUser();
    }
    if (*type == "custom_ad_impression") {
        // The counter covers all impressions, while the stored payloads are cut to the newest
        // kKeptAdImpressionRecords by dropping the oldest first.
        ++user->customAdImpressions;
        auto& kept = user->customAdImpressionRecords;
        kept.push_back(payload);
        while (kept.size() > DevUser::kKeptAdImpressionRecords) kept.erase(kept.begin());
        return DevAnswer{200, {{"status", "ok"}}};
    }
    std::string refusal;
    const std::int32_t credited = CreditMilestone(*user, payload, now, refusal);
    // A refused milestone still answers "ok" with 0 credited; the "error" member is what tells a
    // refusal from a milestone worth no coins.
    json answer = {{"status", "ok"}, {"credited", credited}};
    if (!refusal.empty()) {
        answer["error"] = refusal;
    }
    return DevAnswer{200, std::move(answer)};
}

// ---- control ----

std::optional<std::int32_t> DevService::Credit(const std::string& userId, std::int32_t coins) {
    DevUser* user = _users.Find(userId);
    if (user == nullptr) {
        return std::nullopt;
    }
    // A negative number takes coins away, down to zero at the lowest. The returned balance
    // includes a goal bonus if this credit crossed the goal.
    CreditCoins(*user, coins);
    return user->balance;
}

std::optional<std::int32_t> DevService::CompleteOffer(const std::string& userId, trelvik::CompletedOfferData offer,
                                                      TimePoint now) {
    DevUser* user = _users.Find(userId);
    if (user == nullptr) return std::nullopt;
    if (offer.created_at.empty()) offer.created_at = TimeStamp::FormatRoundTrip(now);
    // The coins are credited at once, while the offer itself waits in the list until the next
    // CheckStatus reports it. The credit reads offer.coins and so comes before the move.
    CreditCoins(*user, offer.coins);
    user->completedOffers.push_back(std::move(offer));
    return user->balance;
}

bool DevService::SetUserBanners(const std::string& userId, std::vector<trelvik::BannerItem> banners) {
    if (_users.Find(userId) == nullptr) return false;
    _userBanners[userId] = std::move(banners);
    return true;
}

bool DevService::SetUserGameRanks(const std::string& userId, std::optional<std::vector<trelvik::GameRank>> ranks) {
    if (_users.Find(userId) == nullptr) return false;
    // Giving no list returns the user to the ranks CheckStatus computes; giving an empty list
    // makes it send no ranks.
    if (ranks)
        _userGameRanks[userId] = std::move(*ranks);
    else
        _userGameRanks.erase(userId);
    return true;
}

bool DevService::SetUserSuppression(const std::string& userId, std::vector<std::string> ifInstalled,
                                    std::vector<std::string> ifUninstalled) {
    if (_users.Find(userId) == nullptr) return false;
    // Both lists are replaced together, so a caller that changes one has to pass the other again.
    _userSuppression[userId] = {std::move(ifInstalled), std::move(ifUninstalled)};
    return true;
}

std::optional<trelvik::Response_Payout> DevService::SettlePayout(std::int32_t payoutId, const std::string& status,
                                                                 const std::string& error) {
    DevUser* user = _users.FindPayoutOwner(payoutId);
    if (user == nullptr) {
        return std::nullopt;
    }
    for (auto& p : user->payouts) {
        if (p.payout.id != payoutId) {
            continue;
        }
        // The status is taken as given. "pending" on a payout whose time has passed lasts only
        // until the next SettleDuePayouts, which makes it a success.
        p.payout.status = status;
        p.payout.error = error;
        // Any status besides success and pending returns the coins. Setting the stored count to
        // zero prevents a second return: a payout of 500 coins turned down twice gives back 500,
        // not 1000.
        if (status != "success" && status != "pending" && p.coins > 0) {
            CreditCoins(*user, p.coins);  // the coins come back once
            p.coins = 0;
        }
        return p.payout;
    }
    return std::nullopt;
}

std::optional<std::string> DevService::AddInvitee(const std::string& inviterId, std::int32_t payouts,
                                                  std::int64_t commissionCents, TimePoint now) {
    if (_users.Find(inviterId) == nullptr) return std::nullopt;
    // The invitee gets no start balance, tasks or invitation gift, since neither SetUpNewUser nor
    // Invited is involved; it exists to fill the inviter's referral list.
    DevUser& invitee = _users.Create("dev-invitee", "");
    invitee.createdAt = now;
    invitee.inviterId = inviterId;
    // CheckStatus reports this commission as it is, without working it out from the payouts below,
    // which carry no amount.
    invitee.grantedCommissionCents = commissionCents;
    for (std::int32_t i = 0; i < payouts; ++i) {
        DevPayout payout;
        payout.payout.id = _users.NextPayoutId();
        payout.payout.status = "success";
        payout.payout.currency = "USD";
        payout.payout.created_at = trelvik::TimeStamp::FormatRoundTrip(now);
        payout.settlesAt = now;
        invitee.payouts.push_back(std::move(payout));
    }
    // The inviter is looked up again, so nothing relies on a pointer taken before Create added a
    // user.
    _users.Find(inviterId)->invitees.push_back(invitee.id);
    return invitee.id;
}

std::optional<std::int32_t> DevService::StartNewPeriod(const std::string& userId, TimePoint now) {
    DevUser* user = _users.Find(userId);
    if (user == nullptr) {
        return std::nullopt;
    }
    ++user->activePeriod;
    // Allows the bonus again, but CreditCoins still needs a crossing: a balance already at or
    // above the goal must first fall below it. The balance, payouts and money safe carry over into
    // the new period.
    user->goalBonusPaid = false;
    user->taskGroup = DevCatalogue::NewTaskGroup(std::to_string(user->activePeriod), now);
    user->taskGroupBonusPaid = false;
    user->adOffer = DevAdOfferUse{};
    return user->activePeriod;
}

// ---- tasks ----

bool DevService::CountGameMilestone(const std::string& userId, const std::string& milestone, int count) {
    DevUser* user = _users.Find(userId);
    if (user == nullptr) {
        return false;
    }
    // Counts progress only: the milestone's own coins are not credited and its time limits do not
    // apply, but tasks completed on the way pay theirs. A count of zero or less changes nothing
    // and still returns true.
    for (int i = 0; i < count; ++i) {
        CountMilestone(*user, milestone);
    }
    Log("milestone " + milestone + " of " + user->id + " counted " + std::to_string(count) + " times");
    return true;
}

std::optional<trelvik::TaskGroup> DevService::ReplaceTaskGroup(const std::string& userId,
                                                               std::optional<trelvik::TaskGroup> group,
                                                               TimePoint now) {
    DevUser* user = _users.Find(userId);
    if (user == nullptr) {
        return std::nullopt;
    }
    if (!group) {
        // The random tag gives the new group a name different from the one StartNewPeriod uses for
        // the same period.
        std::string tag = trelvik::ServerEncryption::NewGuid().substr(0, 8);
        group = DevCatalogue::NewTaskGroup(std::to_string(user->activePeriod) + "-" + tag, now);
    }
    // Replacing a group by one with the same id, for instance with edited progress, keeps the
    // record of a paid bonus so it is not paid again. The comparison must come before the
    // assignment, which overwrites the old id.
    if (group->id != user->taskGroup.id) {
        user->taskGroupBonusPaid = false;
    }
    user->taskGroup = std::move(*group);
    Log("task group of " + user->id + " replaced by " + user->taskGroup.id);
    return user->taskGroup;
}

bool DevService::SetMoneySafe(const std::string& userId, std::optional<trelvik::MoneySafeData> safe) {
    DevUser* user = _users.Find(userId);
    if (user == nullptr) {
        return false;
    }
    // No value switches the feature off: Balance then reports no safe, and the claim and open
    // endpoints answer "not_found".
    user->moneySafe = std::move(safe);
    Log("money safe of " + user->id + (user->moneySafe ? " set" : " switched off"));
    return true;
}

json DevService::Snapshot() const {
    json state = _users.ToJson();
    state["scenario"] = std::string(ScenarioName(_scenario));
    // Ranks and suppression lists are kept in maps beside the users, not in the user records, so
    // they are added to the users' JSON here, keyed by user id.
    json ranks = json::object();
    for (const auto& [userId, list] : _userGameRanks) ranks[userId] = trelvik::record_json::WriteValue(list);
    state["game_ranks"] = std::move(ranks);
    json suppression = json::object();
    for (const auto& [userId, lists] : _userSuppression)
        suppression[userId] = {{"if_installed", lists.first}, {"if_uninstalled", lists.second}};
    state["suppression"] = std::move(suppression);
    return state;
}

}  // namespace devbackend
