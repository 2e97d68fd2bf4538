#include "app/records/backend/WebCallsClasses.h"
#include "app/records/remoteconfig/AdSpecialOfferConfig.h"
#include "app/records/remoteconfig/AdSystemConfig.h"
#include "engine/assets/Assets.h"
#include "tests/e2e/devbackend/DevBackendTestSupport.h"

namespace devbackendtest {
namespace {

using devbackend::Scenario;
using trelvik::ParseRecord;

// ---- milestones ----

TEST_F(DevBackendTest, AMilestoneCreditsWhatTheBackendSetsNotWhatTheRecordClaims) {
    auto options = Options();
    options.economy.milestoneMultipliers.ad_special_offer_watched = 1.5f;
    StartBackend(options);
    const std::string userId = NewUser();

    // The ad special offer pays its entry's coins (the served 50) times the multiplier; the claim is only checked.
    const json greedy = Milestone(userId, "ad_special_offer_watched", 999999);
    EXPECT_EQ(greedy["credited"], 75) << greedy.dump();
    EXPECT_EQ(BalanceOf(userId), 75);

    backend->AdvanceClock(std::chrono::seconds(30));
    const json honest = Milestone(userId, "ad_special_offer_watched", 50);
    EXPECT_EQ(honest["credited"], 75);
    EXPECT_EQ(BalanceOf(userId), 150);

    EXPECT_EQ(Milestone(userId, "app_resume_ad_watched", 1)["credited"], 50);
    backend->AdvanceClock(std::chrono::seconds(60));  // the gap between two interstitials
    EXPECT_EQ(Milestone(userId, "interstitial_ad_watched", 0)["credited"], 30);
    const json unknown = Milestone(userId, "free_coins_please", 5000);
    EXPECT_EQ(unknown["credited"], 0);
    EXPECT_EQ(unknown["error"], "unknown_milestone");
    EXPECT_EQ(BalanceOf(userId), 230);

    const Reply impression =
        Collect("custom_ad_impression", json{{"ad_unit", "rewarded"}, {"revenue", 0.01}}, Stamp(userId));
    EXPECT_EQ(impression.status, 200);
    EXPECT_EQ(backend->User(userId)->customAdImpressions, 1);
    EXPECT_EQ(BalanceOf(userId), 230) << "an impression credits nothing";
    EXPECT_EQ(Collect("bogus", json::object(), Stamp(userId)).status, 400);
    EXPECT_EQ(Collect("milestone", json{{"name", "app_resume_ad_watched"}}, Stamp("nobody")).status, 400);
}

TEST_F(DevBackendTest, TheSpecialOfferMultiplierCreditsWhatTheAppShows) {
    struct Row {
        float multiplier;
        int credited;
    };
    for (const Row& row : std::vector<Row>{{1.5f, 75}, {0.0f, 50}, {1.15f, 57}, {2.3f, 115}}) {
        SCOPED_TRACE(row.multiplier);
        auto options = Options();
        options.economy.milestoneMultipliers.ad_special_offer_watched = row.multiplier;
        StartBackend(options);
        const std::string userId = NewUser();
        const json credited = Milestone(userId, "ad_special_offer_watched", 50);
        EXPECT_EQ(credited["credited"], row.credited);
        EXPECT_EQ(credited["credited"], trelvik::AdMilestoneCoinMultipliers::MultipliedCoins(50, row.multiplier))
            << "the app's count";
    }
}

TEST_F(DevBackendTest, TheDefaultSpecialOfferIsTheOneTheAppIsServed) {
    const engine::Assets assets;
    const auto served = json::parse(assets.LoadText("remote_config_served.json").value_or("{}"));
    ASSERT_TRUE(served.contains("ad_special_offer_config"));
    EXPECT_EQ(served.at("ad_special_offer_config").get<trelvik::AdSpecialOfferConfig>(),
              devbackend::DevEconomy::DefaultAdSpecialOffer());
}

TEST_F(DevBackendTest, TheDefaultPlacementsAndTheirGapAreTheOnesTheAppIsServed) {
    const engine::Assets assets;
    const auto served = json::parse(assets.LoadText("remote_config_served.json").value_or("{}"));
    const auto config = served.at("ad_system_config").get<trelvik::AdSystemConfig>();
    const devbackend::DevEconomy economy;
    ASSERT_FALSE(config.interstitial_placements.empty());
    for (const auto& [placement, coins] : config.interstitial_placements) {
        SCOPED_TRACE(placement);
        ASSERT_TRUE(economy.milestoneCoins.contains(placement + "_ad_watched"));
        EXPECT_EQ(economy.milestoneCoins.at(placement + "_ad_watched"), coins);
    }
    EXPECT_EQ(economy.minTimeBetweenAds.count(), config.min_time_between_ads);
    EXPECT_EQ(economy.milestoneCoins.at("app_resume_ad_watched"), config.appopen_coins_reward)
        << "the app-resume ad's coins fly as the ad's own";
}

TEST_F(DevBackendTest, ASecondInterstitialWithinTheGapCreditsNothingAndTheSpecialOfferIsNotHeldBack) {
    const std::string userId = NewUser();
    EXPECT_EQ(Milestone(userId, "app_resume_ad_watched", 50)["credited"], 50);
    backend->AdvanceClock(std::chrono::seconds(59));
    const json tooSoon = Milestone(userId, "install_game_to_home_ad_watched", 1);
    EXPECT_EQ(tooSoon["credited"], 0);
    EXPECT_EQ(tooSoon["error"], "too_soon");
    EXPECT_EQ(Milestone(userId, "ad_special_offer_watched", 50)["credited"], 50) << "a rewarded ad has its own limits";
    const std::string other = NewUser("another-phone");
    EXPECT_EQ(Milestone(other, "interstitial_ad_watched", 30)["credited"], 30) << "the gap is the user's own";
    backend->AdvanceClock(std::chrono::seconds(1));
    EXPECT_EQ(Milestone(userId, "install_game_to_home_ad_watched", 1)["credited"], 1);
    EXPECT_EQ(BalanceOf(userId), 101);
    const json unknown = Milestone(userId, "launch_ad_watched", 5);
    EXPECT_EQ(unknown["error"], "unknown_milestone") << "a placement the app is not served pays nothing";
}

TEST_F(DevBackendTest, ARepeatedMilestoneWithTheSameRequestIdIsCreditedOnce) {
    const std::string userId = NewUser();
    const std::string text = trelvik::ServerEncryption::BuildPayload(
                                 json{{"name", "app_resume_ad_watched"}, {"coins", 50}}, Stamp(userId))
                                 .dump();
    const std::string body =
        json{{"data", trelvik::ServerEncryption::GetPayloadAfterEncryption(text)}, {"type", "milestone"}}.dump();
    const Reply first = PostRaw("/collector", body);
    const Reply again = PostRaw("/collector", body);
    // Sealed anew (fresh nonce) but with the same request id: still the same milestone.
    const std::string resealed =
        json{{"data", trelvik::ServerEncryption::GetPayloadAfterEncryption(text)}, {"type", "milestone"}}.dump();
    ASSERT_NE(resealed, body);
    const Reply resent = PostRaw("/collector", resealed);
    for (const Reply* reply : {&first, &again, &resent}) {
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->Json()["credited"], 50);
    }
    EXPECT_EQ(BalanceOf(userId), 50);

    backend->AdvanceClock(std::chrono::seconds(60));
    Milestone(userId, "app_resume_ad_watched", 50);  // a new request id
    EXPECT_EQ(BalanceOf(userId), 100);
}

TEST_F(DevBackendTest, TheAdSpecialOfferLimitsAreEnforcedOnItsMilestones) {
    auto options = Options();
    options.economy.adSpecialOffer.entries = {{"trelvik", 0, 100, 3, 600, 30}, {"restricted", 0, 20, 1, 1800, 60}};
    StartBackend(options);
    const std::string userId = NewUser();
    const auto credit = [&] { return Milestone(userId, "ad_special_offer_watched", 100); };

    EXPECT_EQ(credit()["credited"], 100);
    const json tooSoon = credit();
    EXPECT_EQ(tooSoon["credited"], 0);
    EXPECT_EQ(tooSoon["error"], "too_soon") << "30 s between ads";
    backend->AdvanceClock(std::chrono::seconds(30));
    EXPECT_EQ(credit()["credited"], 100);
    backend->AdvanceClock(std::chrono::seconds(30));
    EXPECT_EQ(credit()["credited"], 100);
    backend->AdvanceClock(std::chrono::seconds(30));
    const json empty = credit();
    EXPECT_EQ(empty["credited"], 0);
    EXPECT_EQ(empty["error"], "no_videos_left") << "3 videos";
    EXPECT_EQ(BalanceOf(userId), 3 * 100 + 300) << "three videos, and the ad task's 300 coins for three of them";

    // The first video used comes back 600 s after it was watched, the next one a cooldown later.
    backend->AdvanceClock(std::chrono::seconds(600 - 90));
    EXPECT_EQ(credit()["credited"], 100);
    backend->AdvanceClock(std::chrono::seconds(30));
    EXPECT_EQ(credit()["error"], "no_videos_left");
    backend->AdvanceClock(std::chrono::seconds(600));
    EXPECT_EQ(credit()["credited"], 100);

    // The entry follows the user's status: a banned user has none.
    ASSERT_TRUE(backend->SetUserScenario(userId, Scenario::Banned));
    backend->AdvanceClock(std::chrono::seconds(3600));
    const json banned = credit();
    EXPECT_EQ(banned["credited"], 0);
    EXPECT_EQ(banned["error"], "offer_not_available");
    ASSERT_TRUE(backend->SetUserScenario(userId, Scenario::Restricted));
    backend->AdvanceClock(std::chrono::hours(2));  // the videos used come back on the restricted cooldown
    EXPECT_EQ(credit()["credited"], 20);
}

TEST_F(DevBackendTest, AdMilestonesMoveTheAdTaskAndPayItsCoins) {
    const std::string userId = NewUser();
    for (int i = 0; i < 3; ++i) {
        Milestone(userId, "ad_special_offer_watched", 100);
        backend->AdvanceClock(std::chrono::seconds(30));
    }
    const auto balance = ParseRecord<trelvik::BalanceData>(Post("/v1/user/balance", std::nullopt, Stamp(userId)).plain);
    ASSERT_TRUE(balance.task_group);
    const auto& ad = balance.task_group->tasks[0];
    EXPECT_EQ(ad.milestone, "ad_special_offer_watched");
    EXPECT_EQ(ad.progress, 3);
    EXPECT_TRUE(ad.IsClaimed());
    EXPECT_EQ(balance.balance, 3 * 50 + ad.coins) << "the task's coins are credited by the backend";
    ASSERT_TRUE(balance.money_safe && balance.money_safe->task_group);
    EXPECT_EQ(balance.money_safe->task_group->tasks[1].progress, 3) << "the money-safe ad mission counts too";
}

TEST_F(DevBackendTest, CrossingTheGoalPaysItsBonusOncePerPeriod) {
    const std::string userId = NewUser();
    const devbackend::DevEconomy economy;
    ASSERT_EQ(backend->CreditCoins(userId, economy.coinGoal - 1), economy.coinGoal - 1);
    EXPECT_EQ(backend->CreditCoins(userId, 1), economy.coinGoal + economy.coinGoalBonus);
    EXPECT_EQ(backend->CreditCoins(userId, -economy.coinGoal), economy.coinGoalBonus);
    EXPECT_EQ(backend->CreditCoins(userId, economy.coinGoal), economy.coinGoal + economy.coinGoalBonus)
        << "no second bonus in the same period";
    EXPECT_EQ(backend->CreditCoins(userId, -10 * economy.coinGoal), 0) << "never below zero";

    ASSERT_EQ(backend->StartNewPeriod(userId), 2);
    EXPECT_EQ(backend->CreditCoins(userId, economy.coinGoal), economy.coinGoal + economy.coinGoalBonus);
    const auto balance = ParseRecord<trelvik::BalanceData>(Post("/v1/user/balance", std::nullopt, Stamp(userId)).plain);
    EXPECT_EQ(balance.active_period, 2);
    EXPECT_FLOAT_EQ(balance.cashout, static_cast<float>(balance.balance * economy.moneyPerCoin));
}

// ---- payouts ----

// Without the coin goal, so that the coins credited here stay exactly as given.
class DevBackendPayoutTest : public DevBackendTest {
protected:
    void SetUp() override {
        DevBackendTest::SetUp();
        auto options = Options();
        options.economy.coinGoalEnabled = false;
        StartBackend(options);
    }

    // A new user signed in with PayPal, so the PayPal option pays out.
    std::string NewUser(const std::string& idfv = "") {
        const std::string userId = DevBackendTest::NewUser(idfv);
        SignInWithPaypal(userId);
        return userId;
    }

    json Sponsored(json changes = json::object()) {
        json request = {{"cashout_id", 42},
                        {"payout_option_id", 1},
                        {"email", kPaypalEmail},
                        {"full_name", "Jane Doe"},
                        {"full_address", "1 Main Street, Springfield"}};
        request.update(changes);
        return request;
    }
    json Create(const std::string& userId, const json& request) {
        PassFaceCheck(userId);
        const Reply reply = Post("/v1/user/payouts/create", request, Stamp(userId));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.Json();
    }
};

TEST_F(DevBackendPayoutTest, ACreatePayoutIsValidatedInOrder) {
    const std::string userId = NewUser();
    ASSERT_TRUE(backend->CreditCoins(userId, 300000));  // 3.00 USD
    struct Case {
        json changes;
        const char* error;
    };
    const Case cases[] = {
        {{{"cashout_id", -1}}, "invalid_input"},
        {{{"cashout_id", "42"}}, "invalid_input"},
        {{{"payout_option_id", 99}, {"email", ""}}, "invalid_input"},
        {{{"email", ""}, {"full_name", ""}}, "invalid_email"},
        {{{"email", "jane.doe"}}, "invalid_email"},
        {{{"email", "jane@doe"}}, "invalid_email"},
        {{{"email", "jane doe@example.test"}}, "invalid_email"},
        {{{"email", "jane.doe@example.test"}, {"full_name", ""}}, "invalid_email"},  // not the PayPal account
        {{{"full_name", " "}, {"full_address", ""}}, "invalid_full_name"},
        {{{"full_address", ""}}, "invalid_full_address"},
        {{{"payout_option_id", 3}}, "api_error"},  // the gift card needs 5.00 USD
    };
    for (const auto& c : cases) {
        const json answer = Create(userId, Sponsored(c.changes));
        EXPECT_EQ(answer["error"], c.error) << c.changes.dump();
        EXPECT_FALSE(answer.contains("payout")) << c.changes.dump();
    }
    EXPECT_EQ(BalanceOf(userId), 300000) << "no refused payout takes coins";

    ASSERT_TRUE(backend->SetUserScenario(userId, Scenario::Banned));
    EXPECT_EQ(Create(userId, Sponsored({{"cashout_id", -1}}))["error"], "invalid_user_status") << "checked first";
}

TEST_F(DevBackendPayoutTest, ASponsoredPayoutTakesTheCashoutStartsTheCountdownAndSettles) {
    const std::string userId = NewUser();
    ASSERT_TRUE(backend->CreditCoins(userId, 250000));  // 2.50 USD, below the goal
    const json answer = Create(userId, Sponsored());
    ASSERT_EQ(answer["error"], "") << answer.dump();
    const auto payout = ParseRecord<trelvik::Response_Payout>(answer["payout"].dump());
    EXPECT_EQ(payout.status, "pending");
    EXPECT_FLOAT_EQ(payout.amount, 2.5f);
    EXPECT_EQ(payout.currency, "USD");
    EXPECT_EQ(payout.payout_option_type, trelvik::PayoutOptionType::PayoutOption);
    ASSERT_TRUE(payout.sponsored_payout_option);
    EXPECT_EQ(payout.sponsored_payout_option->brand_name, "PayPal");
    ASSERT_TRUE(payout.payout_reward);
    EXPECT_FALSE(payout.payout_reward->credentialList.empty());
    EXPECT_EQ(BalanceOf(userId), 0);

    const auto balance = ParseRecord<trelvik::BalanceData>(Post("/v1/user/balance", std::nullopt, Stamp(userId)).plain);
    EXPECT_EQ(balance.next_cashout_timestamp, "2026-01-03T03:04:05.0000000Z") << "now + 24 h";
    EXPECT_FLOAT_EQ(balance.cashout, 0.0f);

    // The same cashout attempt again: the same payout, nothing taken twice.
    ASSERT_TRUE(backend->CreditCoins(userId, 250000));
    EXPECT_EQ(Create(userId, Sponsored())["payout"]["id"], payout.id);
    EXPECT_EQ(BalanceOf(userId), 250000);
    EXPECT_EQ(Create(userId, Sponsored({{"cashout_id", 43}}))["error"], "api_error") << "before the next cashout time";

    // Pending until the settle time, then "success".
    const auto details = [&] {
        return ParseRecord<trelvik::Response_Payout>(
            Post("/v1/user/payouts/payout", json{{"id", payout.id}}, Stamp(userId)).plain);
    };
    EXPECT_EQ(details().status, "pending");
    backend->AdvanceClock(std::chrono::seconds(60));
    EXPECT_EQ(details().status, "success");
    EXPECT_EQ(Post("/v1/user/payouts/payout", json{{"id", 123456}}, Stamp(userId)).status, 404);

    backend->AdvanceClock(std::chrono::hours(24));
    const json second = Create(userId, Sponsored({{"cashout_id", 43}, {"payout_option_id", 2}}));
    ASSERT_EQ(second["error"], "");
    EXPECT_EQ(second["payout"]["payout_option"]["is_tremendous"], true);
    const json list = Post("/v1/user/payouts", std::nullopt, Stamp(userId)).Json();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["id"], second["payout"]["id"]) << "newest first";
    EXPECT_EQ(list[1]["id"], payout.id);
}

TEST_F(DevBackendPayoutTest, AFailedPayoutGivesItsCoinsBackOnce) {
    const std::string userId = NewUser();
    ASSERT_TRUE(backend->CreditCoins(userId, 200000));
    const auto id = Create(userId, Sponsored())["payout"]["id"].get<std::int32_t>();
    EXPECT_EQ(BalanceOf(userId), 0);
    const auto denied = backend->SettlePayout(id, "failed", "paypal_denied");
    ASSERT_TRUE(denied);
    EXPECT_EQ(denied->error, "paypal_denied");
    EXPECT_EQ(BalanceOf(userId), 200000);
    backend->SettlePayout(id, "failed", "paypal_denied");
    EXPECT_EQ(BalanceOf(userId), 200000);
    EXPECT_FALSE(backend->SettlePayout(987654));
}

TEST_F(DevBackendPayoutTest, AnInviterEarnsAShareOfWhatAnInviteeCashedOutOnceItsPayoutsUnlockIt) {
    const std::string inviter = NewUser("idfv-a");
    const std::string invitee = NewUser("idfv-b");
    ASSERT_EQ(Post("/v1/user/invited", json{{"trelvik_user_id", invitee}, {"inviter_user_id", inviter}},
                   Stamp(invitee))
                  .status,
              200);
    const auto programme = [&] {
        const auto status =
            ParseRecord<trelvik::StatusData>(Post("/v1/user/check_status", json::object(), Stamp(inviter)).plain);
        EXPECT_TRUE(status.referral_program && status.referral_program->status);
        return status.referral_program.value_or(trelvik::ReferralData{});
    };
    // Payouts of 2.50 USD a day apart: the gift's 2.00 USD goes into the first,
    // the failed one's coins come back for the third.
    const auto cashOut = [&](int cashoutId, int coins) {
        if (coins > 0) {
            EXPECT_TRUE(backend->CreditCoins(invitee, coins));
        }
        const json answer = Create(invitee, Sponsored({{"cashout_id", cashoutId}}));
        EXPECT_EQ(answer["error"], "") << answer.dump();
        backend->AdvanceClock(std::chrono::hours(24));
        return answer["payout"]["id"].get<std::int32_t>();
    };
    ASSERT_TRUE(backend->SettlePayout(cashOut(1, 50000), "success"));
    const std::int32_t failed = cashOut(2, 250000);
    ASSERT_TRUE(backend->SettlePayout(failed, "failed", "paypal_denied"));
    ASSERT_TRUE(backend->SettlePayout(cashOut(3, 0), "success"));
    EXPECT_FLOAT_EQ(programme().status->invitees.at(0).commission_currency, 0.0f)
        << "two successful payouts do not unlock the share yet";

    // The third payout counts once its time has come, settled or not.
    EXPECT_TRUE(backend->CreditCoins(invitee, 250000));
    ASSERT_EQ(Create(invitee, Sponsored({{"cashout_id", 4}}))["error"], "");
    EXPECT_FLOAT_EQ(programme().status->invitees.at(0).commission_usd, 0.0f) << "still pending";
    backend->AdvanceClock(std::chrono::seconds(60));
    const auto unlocked = programme();
    const auto& entry = unlocked.status->invitees.at(0);
    EXPECT_FLOAT_EQ(entry.commission_usd, 0.75f) << "10 % of 7.50 USD";
    EXPECT_FLOAT_EQ(entry.commission_currency, 0.75f);
    EXPECT_FLOAT_EQ(unlocked.status->commission_usd, 0.75f);
    EXPECT_FLOAT_EQ(unlocked.status->commission_currency, 0.75f);
}

TEST_F(DevBackendPayoutTest, AVoucherCostsItsCoinsAndComesWithItsCode) {
    const std::string userId = NewUser();
    ASSERT_TRUE(backend->CreditCoins(userId, 130000));
    EXPECT_EQ(Create(userId, json{{"cashout_id", 1}, {"voucher_payout_option_id", 502}})["error"], "api_error")
        << "250000 coins needed";
    EXPECT_EQ(Create(userId, json{{"cashout_id", 1}, {"voucher_payout_option_id", 777}})["error"], "invalid_input");
    const json answer = Create(userId, json{{"cashout_id", 1}, {"voucher_payout_option_id", 501}});
    ASSERT_EQ(answer["error"], "");
    EXPECT_EQ(BalanceOf(userId), 10000);
    const auto payout = ParseRecord<trelvik::Response_Payout>(answer["payout"].dump());
    EXPECT_EQ(payout.payout_option_type, trelvik::PayoutOptionType::VoucherPayoutOption);
    ASSERT_TRUE(payout.voucher_reward);
    EXPECT_EQ(payout.voucher_reward->redeem_code.rfind("DEV-", 0), 0u) << payout.voucher_reward->redeem_code;
    ASSERT_TRUE(payout.non_sponsored_payout_option);
    EXPECT_EQ(payout.non_sponsored_payout_option->vendor_name, "Coffee House");
    ASSERT_TRUE(payout.non_sponsored_payout_option->voucher_payout_option);
    EXPECT_EQ(payout.non_sponsored_payout_option->voucher_payout_option->id, 501);
}

// ---- the other endpoints ----

TEST_F(DevBackendTest, MoneySafeKeysAreClaimedOnceAndOpenTheSafe) {
    const std::string userId = NewUser();
    const auto safe = [&] { return *backend->User(userId)->moneySafe->task_group; };
    const auto claim = [&](std::int32_t task) {
        const Reply reply = Post("/v1/money_safe/claim_keys", json{{"trelvik_user_id", userId}, {"task_id", task}},
                                 Stamp(userId));
        EXPECT_EQ(reply.status, 200);
        return reply.Json();
    };
    const auto open = [&] {
        return Post("/v1/money_safe/open", json{{"trelvik_user_id", userId}}, Stamp(userId)).Json();
    };
    EXPECT_EQ(open(), json({{"error", "not_enough_keys"}, {"earnings", 0}}));
    EXPECT_EQ(claim(safe().tasks[0].id)["error"], "");
    EXPECT_EQ(claim(safe().tasks[0].id)["error"], "not_claimable") << "once";
    EXPECT_EQ(claim(safe().tasks[1].id)["error"], "not_claimable") << "not done yet";
    for (int i = 0; i < 3; ++i) {
        Milestone(userId, "ad_special_offer_watched", 100);
        backend->AdvanceClock(std::chrono::seconds(30));
    }
    EXPECT_EQ(claim(safe().tasks[1].id)["current_keys"], 3);
    const std::int32_t before = BalanceOf(userId);
    const json opened = open();
    EXPECT_EQ(opened["error"], "");
    EXPECT_DOUBLE_EQ(opened["earnings"].get<double>(), 0.5);
    EXPECT_EQ(BalanceOf(userId), before + 50000);
    EXPECT_EQ(backend->User(userId)->moneySafe->current_keys, 0);
    EXPECT_EQ(open()["error"], "locked") << "the new safe opens a day later";
}

TEST_F(DevBackendTest, AnInvitationCreditsTheInviteeOnce) {
    auto options = Options();
    options.economy.coinGoalEnabled = false;
    StartBackend(options);
    const std::string inviter = NewUser("idfv-a");
    const std::string invitee = NewUser("idfv-b");
    const auto invite = [&](const std::string& who) {
        return Post("/v1/user/invited", json{{"trelvik_user_id", invitee}, {"inviter_user_id", who}}, Stamp(invitee));
    };
    EXPECT_EQ(invite("nobody").status, 400);
    EXPECT_EQ(invite(invitee).status, 400) << "not oneself";
    EXPECT_EQ(invite(inviter).status, 200);
    EXPECT_EQ(invite(inviter).status, 200);
    EXPECT_EQ(BalanceOf(invitee), trelvik::ReferralData{}.coins_gift);
    const auto status =
        ParseRecord<trelvik::StatusData>(Post("/v1/user/check_status", json::object(), Stamp(inviter)).plain);
    ASSERT_TRUE(status.referral_program && status.referral_program->status);
    ASSERT_EQ(status.referral_program->status->invitees.size(), 1u);
    EXPECT_EQ(status.referral_program->status->invitees[0].id, invitee);
}

TEST_F(DevBackendTest, TheSmallerEndpointsAnswerAsTheAppExpects) {
    const std::string userId = NewUser();

    EXPECT_EQ(Post("/v1/user/push_token", json{{"token", "fcm-123"}}, Stamp(userId)).status, 200);
    EXPECT_EQ(backend->User(userId)->pushToken, "fcm-123");
    EXPECT_EQ(Post("/v1/user/push_token", json::object(), Stamp(userId)).status, 400);

    const json token = Post("/v1/user/facetec/session_token", std::nullopt, Stamp(userId)).Json();
    EXPECT_EQ(token["session_token"].get<std::string>().rfind("dev-", 0), 0u);
    EXPECT_EQ(Post("/v1/user/facetec/check", json{{"face_scan", "AAEC"}}, Stamp(userId)).Json()["result"], "success");
    EXPECT_TRUE(Post("/v1/user/check_status", json::object(), Stamp(userId)).Json()["facetec_checked"].get<bool>());

    const json link = Post("/v1/trustpilot_review_invitation?app=trelvik",
                           json{{"email", "a@b.test"}, {"name", "A"}, {"locale", "en-US"}, {"reference_id", userId}},
                           Stamp(userId))
                          .Json();
    EXPECT_EQ(link["url"].get<std::string>().rfind(backend->BaseUrl() + "/trustpilot/", 0), 0u) << link.dump();
    EXPECT_EQ(Post("/v1/trustpilot_review_invitation?app=other", json::object(), Stamp(userId)).status, 400);

    // The two plain ones: the app-rating GET and the PayPal sign-in.
    const Reply rating = Get("/v1/app_rating?app=trelvik");
    EXPECT_EQ(rating.status, 200);
    EXPECT_FALSE(rating.sealed);
    EXPECT_DOUBLE_EQ(rating.Json()["google_play"]["rating"].get<double>(), 4.6);
    EXPECT_TRUE(rating.Json()["trustpilot"].contains("last_updated_at"));

    const auto paypal = [&](const std::string& code) {
        const Reply reply = PostRaw("/v1/paypal/user_data",
                                    json{{"trelvik_user_id", userId}, {"code", code}, {"scope", "openid"}}.dump());
        EXPECT_FALSE(reply.sealed);
        return reply;
    };
    const json ok = paypal("dev-ok").Json()["paypal_data"];
    EXPECT_EQ(ok["status"], 0);
    EXPECT_EQ(ok["email"], "dev.user@example.test");
    EXPECT_EQ(ok["address"]["country"], "US");
    EXPECT_EQ(ok["user_accounts_count"], 1);
    EXPECT_EQ(ok["max_accounts_count"], 3);
    // The outcome is read from the code's start, so every sign-in can bring
    // a code of its own.
    struct Case {
        const char* code;
        int status;
        int accounts;
        bool email;
    };
    for (const Case& c : {Case{"dev-ok-7", 0, 1, true}, Case{"dev-max-1", 0, 3, true}, Case{"dev-dup-1", 2, 1, false},
                          Case{"dev-fail-1", 3, 1, false}, Case{"anything", 1, 1, false}}) {
        SCOPED_TRACE(c.code);
        const json data = paypal(c.code).Json()["paypal_data"];
        EXPECT_EQ(data["status"], c.status);
        EXPECT_EQ(data["user_accounts_count"], c.accounts);
        EXPECT_EQ(data["max_accounts_count"], 3);
        EXPECT_EQ(data.contains("email"), c.email);
    }
    // A code works once, whatever it answered the first time.
    for (const char* used : {"dev-ok", "dev-fail-1", "anything"}) {
        const Reply again = paypal(used);
        EXPECT_EQ(again.status, 400) << used;
        EXPECT_FALSE(again.Json().contains("paypal_data")) << used;
    }

    // The ping host wants its key.
    EXPECT_EQ(Get("/ping", {{"Api-Key", backend->PingKey()}}).status, 204);
    EXPECT_EQ(Get("/ping", {{"Api-Key", "wrong"}}).status, 401);
    EXPECT_EQ(Get("/ping", {}).status, 401);
}

TEST_F(DevBackendTest, TheStatusRequestsMembersAreKeptAndAnswered) {
    const json request = {
        {"locale", "de"},
        {"appsflyer_id", "af-1"},
        {"available_games",
         json::array({{{"bundle_id", "com.halvoric.blockblast"}, {"app_name", "Block"}},
                      {{"bundle_id", "com.halvoric.solitaire"}, {"app_name", "Solitaire"}}})},
        {"available_offerwalls", json::array({{{"provider_id", "tapjoy"}, {"app_name", "Tapjoy"}}})},
        {"installed_games", json::array({{{"bundle_id", "com.halvoric.blockblast"}, {"version", 412}}})},
        {"settings", R"({"a":1})"},
        {"feature_settings", {{"server_data_x", "1"}}},
    };
    const Reply reply = Post("/v1/user/check_status", request, Stamp("", "idfv-1"));
    const auto status = ParseRecord<trelvik::StatusData>(reply.plain);
    EXPECT_TRUE(status.settings_update_success);
    ASSERT_TRUE(status.game_ranks);
    ASSERT_EQ(status.game_ranks->size(), 3u);
    EXPECT_EQ((*status.game_ranks)[2].bundle_id, "tapjoy");
    EXPECT_EQ((*status.game_ranks)[2].app_type, trelvik::AppType::Offerwall);
    ASSERT_TRUE(status.installed_games);
    EXPECT_EQ(status.installed_games->at(0).version, 412);
    const auto user = backend->User(status.trelvik_user_id);
    EXPECT_EQ(user->locale, "de");
    EXPECT_EQ(user->settings, R"({"a":1})");
    EXPECT_EQ(user->featureSettings["server_data_x"], "1");

    const Reply quiet = Post("/v1/user/check_status", json::object(), Stamp(status.trelvik_user_id));
    EXPECT_FALSE(ParseRecord<trelvik::StatusData>(quiet.plain).settings_update_success)
        << "only a request that sends settings gets its confirmation";
}

}  // namespace
}  // namespace devbackendtest
