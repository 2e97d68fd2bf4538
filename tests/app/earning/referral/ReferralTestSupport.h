#pragma once

// The referral system of one launch over the backend client and a scripted
// transport: the status answer with the programme (or none), the balance with
// the user's payouts and the payout list, then the end of the start-up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/earning/referral/ReferralSystem.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {

using nlohmann::json;

inline constexpr const char* kOwnId = "user-1";
inline constexpr const char* kInviter = "inviter-7f3a";

// A programme that is on, with the invitees' commissions in the user's currency.
inline json Programme(std::vector<double> commissions = {}, int maxFriends = 5) {
    json invitees = json::array();
    for (std::size_t i = 0; i < commissions.size(); ++i)
        invitees.push_back({{"id", "friend-" + std::to_string(i)},
                            {"commission_usd", commissions[i]},
                            {"commission_currency", commissions[i]},
                            {"payout_count", static_cast<int>(i)},
                            {"joined_at", "2026-02-0" + std::to_string(i + 1) + "T10:00:00.0000000Z"}});
    return {{"enabled", true},
            {"invite_frequency", 5},
            {"max_friends", maxFriends},
            {"cashouts_to_unlock_invites", 1},
            {"status", {{"commission_usd", 0}, {"commission_currency", 0}, {"invitees", invitees}}}};
}

// Conversion data of a first launch through the inviter's link.
inline json Invited(const std::string& inviter = kInviter, const std::string& firstLaunch = "true") {
    return {{"af_status", "Non-organic"}, {"is_first_launch", firstLaunch}, {"deep_link_sub5", inviter}};
}

class ReferralSystemTest : public ServerTest {
protected:
    // One launch up to the end of the start-up: the status answer (with the
    // programme, or none), the balance with the user's payouts and the
    // payout list; then ReferralSystem::Initialize and the conversion data.
    void Launch(const std::optional<json>& programme, int payouts = 1,
                const std::optional<json>& conversion = json{{"af_status", "Organic"}, {"is_first_launch", "false"}}) {
        if (world) {
            world->Prefs().Save();
            world.reset();
        }
        BuildReady([this](engine::World& w) {
            w.CreateObject("TR_AppsFlyerSystem")->AddComponent<TR_AppsFlyerSystem>();
            auto& added = w.CreateObject("ReferralSystem")->AddComponent<ReferralSystem>();
            added._androidBundleId = "com.trelvik.app";
            added._oneLinkId = "invite";
            AddSystems(w);
        });
        referral = ReferralSystem::Instance();
        attribution = TR_AppsFlyerSystem::Instance();
        referral->_statesToUpdateData = {&otherState};
        banners.clear();
        bannerChanges = referral->OnBannerChanged.SubscribeScoped(
            [this](ReferralBannerType type) { banners.push_back(type); });
        RouteAnswers(programme, payouts);
        server->RequestUserData();
        Settle();
        ASSERT_TRUE(cashout->BalanceFetched());
        http->ClearRequests();
        referral->Initialize();
        if (conversion) attribution->onConversionDataSuccess(conversion->dump());
        Settle();
    }

    // The status answer (with the programme, or none), the balance with the
    // user's payouts and an empty payout list.
    void RouteAnswers(const std::optional<json>& programme, int payouts) {
        json status = StatusAnswer(kOwnId);
        if (programme) status["referral_program"] = *programme;
        status.update(statusExtra);
        RouteStatus(status);
        json balance = BalanceAnswer();
        balance["payout_count"] = payouts;
        balance.update(balanceExtra);
        RouteBalance(balance);
        RoutePayouts();
    }

    void RouteInvited(int status) { http->On(engine::HttpMethod::Post, Api("/user/invited")).Reply(status, ""); }

    std::vector<engine::HttpRequest> Invitations() const { return RequestsTo(Api("/user/invited")); }
    std::size_t StatusRequests() const { return RequestsTo(Api("/user/check_status")).size(); }
    int StoredSessions() const { return storage->storedSessionsToShowInviteBanner.Value(); }

    // More systems of the launch, made before the backend client's.
    virtual void AddSystems(engine::World&) {}
    // Fields the status and balance answers carry besides the usual ones.
    json statusExtra = json::object();
    json balanceExtra = json::object();

    ReferralSystem* referral = nullptr;
    TR_AppsFlyerSystem* attribution = nullptr;
    std::vector<ReferralBannerType> banners;
    engine::ScopedSubscription bannerChanges;
};

}  // namespace trelvik::testing
