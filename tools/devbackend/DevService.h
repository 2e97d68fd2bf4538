#pragma once

#include <map>
#include <vector>

#include "app/records/backend/GameRank.h"
#include "app/records/remoteconfig/BannerItem.h"

// What the development backend answers, endpoint by endpoint, apart from HTTP:
// each operation takes the opened payload and the backend's time and gives the
// answer to send. It keeps the users and decides every amount. Not
// thread-safe: DevBackend holds its lock around every call.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/devbackend/DevBackendOptions.h"
#include "tools/devbackend/DevUserStore.h"
#include "tools/devbackend/Scenario.h"

namespace devbackend {

struct DevAnswer {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    // Sealed under the request's session key when the request brought one;
    // false: plain JSON (error answers, the PayPal and app-rating answers).
    bool seal = true;

    static DevAnswer Plain(int status, nlohmann::json body) { return DevAnswer{status, std::move(body), false}; }
    static DevAnswer Error(int status, std::string error) { return Plain(status, {{"error", std::move(error)}}); }
};

class DevService {
public:
    DevService(DevEconomy economy, Scenario scenario);

    // ---- endpoints ----
    DevAnswer CheckStatus(const nlohmann::json& payload, TimePoint now);
    DevAnswer Balance(const nlohmann::json& payload, TimePoint now);
    DevAnswer Payouts(const nlohmann::json& payload, TimePoint now);
    DevAnswer PayoutDetails(const nlohmann::json& payload, TimePoint now);
    DevAnswer CreatePayout(const nlohmann::json& payload, TimePoint now);
    DevAnswer PushToken(const nlohmann::json& payload, TimePoint now);
    DevAnswer Invited(const nlohmann::json& payload, TimePoint now);
    DevAnswer FacetecSessionToken(const nlohmann::json& payload, TimePoint now);
    DevAnswer FacetecCheck(const nlohmann::json& payload, TimePoint now);
    DevAnswer PaypalUserData(const nlohmann::json& body, TimePoint now);
    DevAnswer AppRating(TimePoint now);
    DevAnswer TrustpilotInvitation(const nlohmann::json& payload, TimePoint now);
    DevAnswer ClaimMoneySafeKeys(const nlohmann::json& payload, TimePoint now);
    DevAnswer OpenMoneySafe(const nlohmann::json& payload, TimePoint now);
    // A collector record: "milestone" credits the coins the backend sets for it,
    // "custom_ad_impression" is counted and the last few are kept as they came.
    DevAnswer Collector(const nlohmann::json& payload, const std::optional<std::string>& type, TimePoint now);

    // ---- scenarios ----
    Scenario GlobalScenario() const { return _scenario; }
    // Setting a scenario arms it anew: the gdpr scenario sends its request
    // once per arming to each user.
    void SetGlobalScenario(Scenario scenario) {
        _scenario = scenario;
        _gdprRequestSent.clear();
    }
    // The scenario a request of this payload gets: its user's own, else the global one.
    Scenario ScenarioFor(const nlohmann::json& payload);
    // False when the user is unknown.
    bool SetUserScenario(const std::string& userId, std::optional<Scenario> scenario);

    // ---- control ----
    // Adds (or, negative, takes) coins; the new balance, none for an unknown user.
    std::optional<std::int32_t> Credit(const std::string& userId, std::int32_t coins);
    // Credits an offer's coins and lists it in the user's next status answer.
    std::optional<std::int32_t> CompleteOffer(const std::string& userId, trelvik::CompletedOfferData offer,
                                              TimePoint now);
    // Gives a payout its final status ("success", "failed", ...) and error text; a
    // payout that did not succeed gives its coins back. None for an unknown payout.
    std::optional<trelvik::Response_Payout> SettlePayout(std::int32_t payoutId, const std::string& status,
                                                         const std::string& error);
    // Starts the user's next active period; the new period, none for an unknown user.
    std::optional<std::int32_t> StartNewPeriod(const std::string& userId, TimePoint now);
    // Makes a user invited by `inviterId`, joined now, with `payouts`
    // successful payouts and a commission for the inviter of `commissionCents`
    // (in the inviter's currency); the new user's id, none for an unknown inviter.
    std::optional<std::string> AddInvitee(const std::string& inviterId, std::int32_t payouts,
                                          std::int64_t commissionCents, TimePoint now);
    // Counts a milestone `count` times as the maker's game reports it: the
    // tasks and money-safe missions that count it move (a finished task's
    // coins and the group bonus are credited once), the milestone itself
    // earns nothing. False for an unknown user.
    bool CountGameMilestone(const std::string& userId, const std::string& milestone, int count);
    // Replaces the user's task group within the period (the catalogue's group
    // under a new id when none is given); a new id makes its bonus payable
    // again. The user's group now, none for an unknown user.
    std::optional<trelvik::TaskGroup> ReplaceTaskGroup(const std::string& userId,
                                                       std::optional<trelvik::TaskGroup> group, TimePoint now);
    // Sets the user's money safe as given (none: the feature is off for the
    // user). False for an unknown user.
    bool SetMoneySafe(const std::string& userId, std::optional<trelvik::MoneySafeData> safe);

    // Gives the user their own banner list, which the status answer then
    // carries (without one it carries none); false for an unknown user.
    bool SetUserBanners(const std::string& userId, std::vector<trelvik::BannerItem> banners);

    // The user's game ranks from now on; none goes back to the computed ones
    // (every game and offer wall of the request, in order). False for an
    // unknown user.
    bool SetUserGameRanks(const std::string& userId, std::optional<std::vector<trelvik::GameRank>> ranks);
    // The user's suppression lists ("suppress_if_installed",
    // "suppress_if_uninstalled"); false for an unknown user.
    bool SetUserSuppression(const std::string& userId, std::vector<std::string> ifInstalled,
                            std::vector<std::string> ifUninstalled);

    DevUserStore& Users() { return _users; }
    const DevUserStore& Users() const { return _users; }
    const DevEconomy& Economy() const { return _economy; }
    nlohmann::json Snapshot() const;

    // Where links to this backend point ("http://127.0.0.1:N").
    void SetBaseUrl(std::string baseUrl) { _baseUrl = std::move(baseUrl); }
    void SetLog(std::function<void(const std::string&)> log) { _log = std::move(log); }

    // The user status number of a scenario, as the app names it: 1 "trelvik",
    // 2 "restricted", 3 "banned", 4 "ad_fallback".
    static int UserStatusOf(Scenario scenario);

private:
    // The banners given to users through /__dev/banners, by user id.
    std::map<std::string, std::vector<trelvik::BannerItem>> _userBanners;
    // The ranks and suppression lists given through /__dev/game_ranks and
    // /__dev/suppression, by user id (in memory only).
    std::map<std::string, std::vector<trelvik::GameRank>> _userGameRanks;
    std::map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> _userSuppression;

    Scenario ScenarioOf(const DevUser& user) const { return user.scenario.value_or(_scenario); }
    // The user's scenario at the moment: a VPN ban that has ended is normal.
    Scenario ScenarioAt(const DevUser& user, TimePoint now) const {
        const Scenario scenario = ScenarioOf(user);
        const bool vpnBanOver = scenario == Scenario::VpnBan && user.vpnBanEndsAt && now >= *user.vpnBanEndsAt;
        return vpnBanOver ? Scenario::Normal : scenario;
    }
    void SetUpNewUser(DevUser& user, TimePoint now);
    void CreditCoins(DevUser& user, std::int64_t coins);
    void SettleDuePayouts(DevUser& user, TimePoint now);
    void CountMilestone(DevUser& user, const std::string& milestone);
    std::int32_t CreditMilestone(DevUser& user, const nlohmann::json& payload, TimePoint now, std::string& refusal);
    float CashoutOf(const DevUser& user) const;
    void Log(const std::string& line) const;

    DevEconomy _economy;
    Scenario _scenario;
    DevUserStore _users;
    std::string _baseUrl = "http://127.0.0.1";
    std::function<void(const std::string&)> _log;
    // The users whose status answer carried the armed GDPR request.
    std::set<std::string> _gdprRequestSent;
};

}  // namespace devbackend
