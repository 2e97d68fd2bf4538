/*
 * Runs the app's Server against the development backend and checks both ends: what the app holds
 * after an answer, and what the backend was sent or has stored. A test builds an app, usually
 * obtains a user through a status request, then sends its requests and steps frames until the
 * answers are in. The recording client keeps what went out, so bodies, order and counts can be
 * read afterwards. Failures are queued on the backend before the request they are meant for. Tests
 * that build several apps drop the world and take a fresh recorder in between, so that counts
 * start again at zero.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/ads/TR_AdsSystem.h"
#include "app/core/utils/SupportedLanguage.h"
#include "tests/app/backend/BalanceJournal.h"
#include "tests/e2e/backend/ServerE2ETestSupport.h"

namespace trelvik::testing {
namespace {

using devbackend::Scenario;
using nlohmann::json;


// The event is awaited as the sign that the whole chain is over. The list of paths is compared
// exactly, so an extra request or another order fails as well.
TEST_F(ServerE2ETest, TheRefreshChainRunsStatusBalancePayoutsWithOnDataChanged) {
    BuildOnBackend();
    int changed = 0;
    auto counting = server->OnDataChanged.SubscribeScoped([&] { ++changed; });
    ASSERT_TRUE(server->CanUpdateData());
    server->TryUpdateData();
    ASSERT_TRUE(Answered([&] { return changed == 1; }));

    std::vector<std::string> paths;
    for (const auto& request : recorder->requests)
        paths.push_back(request.url.substr(backend->ApiEndpoint().size()));
    EXPECT_EQ(paths, (std::vector<std::string>{"/user/check_status", "/user/balance", "/user/payouts"}));
    EXPECT_FALSE(server->IsLoading());
    EXPECT_STREQ(ToString(server->Status), "Trelvik");
    ASSERT_EQ(backend->UserIds().size(), 1u);
    EXPECT_EQ(ids->TrelvikUserIdText(), backend->UserIds()[0]);
    EXPECT_TRUE(cashout->BalanceFetched());
    // A fetched but empty list differs from one never fetched: the optional must hold a value, and
    // the value must be empty.
    ASSERT_TRUE(cashout->Payouts().has_value());
    EXPECT_TRUE(cashout->Payouts()->empty());
    EXPECT_EQ(messages->onFocusChecks, 1);

    // Coins the backend credits show in the next refresh.
    backend->CreditCoins(ids->TrelvikUserIdText(), 500);
    server->TryUpdateData();
    ASSERT_TRUE(Answered([&] { return changed == 2; }));
    EXPECT_EQ(cashout->Balance(), 500);
}

// Each case spoils one condition of an app that could refresh a moment before, so the refusal can
// only come from that condition.
TEST_F(ServerE2ETest, CanUpdateDataRefusesInEachOfItsCases) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Set again by each build below. The first case captures the variable by reference and so
    // reaches the ads system of the current world.
    TR_AdsSystem* ads = nullptr;
    const std::vector<Case> cases = {
        {"an ad on screen", [&] { ads->DisplayingAd = true; }},
        {"a face verification running", [] { FaceTec::FaceTecStarted = true; }},
        {"no consent", [this] { storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Unkown); }},
        {"the start-up not finished",
         [this] {
             // The finished start-up object is replaced by a new one that has not finished.
             world->DestroyImmediate(&initialization->Object());
             world->Build([&] { Add<TestInitialization>(); });
         }},
        {"a chain running", [this] { server->TryUpdateData(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildOnBackend([&](engine::World& w) { ads = &w.CreateObject("ads")->AddComponent<TR_AdsSystem>(); });
        ASSERT_TRUE(server->CanUpdateData());
        c.make();
        auto statusRequests = [&] { return PayloadsTo("/user/check_status").size(); };
        // Counted after the case was set up, since the case of a running chain sends a status
        // request of its own. What matters is that the number does not grow.
        const std::size_t sent = statusRequests();
        EXPECT_FALSE(server->CanUpdateData());
        server->TryUpdateData();
        ASSERT_TRUE(AllAnswered());
        EXPECT_EQ(statusRequests(), sent) << "no refresh was started";
        // This flag is static and outlives the world, so it would make the next case fail its
        // first check.
        FaceTec::FaceTecStarted = false;
        world.reset();
        // The transport has to be set along with the recorder; otherwise the next app would send
        // through the old one and the new one would stay empty.
        recorder = std::make_shared<RecordingHttpClient>();
        transport = recorder;
    }
}

// The user's status and the screens due, scenario by scenario.
TEST_F(ServerE2ETest, StatusMappingAndScreensDueOverTheBackend) {
    // One row gives the scenario and the ban check switch as input, then the expected status and
    // the three screens.
    struct Case {
        Scenario scenario;
        bool checkBanStatus;
        UserStatus status;
        bool ban;
        bool restricted;
        bool region;
    };
    // The switch affects the screens, not the status: Banned with checks off is still Banned, but
    // no ban screen is due. VpnBan also maps to Banned without that screen, so the screen cannot
    // be derived from the status alone.
    const std::vector<Case> cases = {
        {Scenario::Normal, true, UserStatus::Trelvik, false, false, false},
        {Scenario::Banned, true, UserStatus::Banned, true, false, false},
        {Scenario::Banned, false, UserStatus::Banned, false, false, false},
        {Scenario::BannedRollingLimit, true, UserStatus::Banned, true, false, false},
        {Scenario::VpnBan, true, UserStatus::Banned, false, false, false},
        {Scenario::Restricted, true, UserStatus::Restricted, false, true, false},
        {Scenario::Restricted, false, UserStatus::Restricted, false, false, false},
        {Scenario::AdFallback, true, UserStatus::AdFallback, false, false, false},
        {Scenario::Region, true, UserStatus::Unknown, false, false, true},
        {Scenario::RegionSealed, true, UserStatus::Unknown, false, false, true},
        {Scenario::ServerError, true, UserStatus::Unknown, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(devbackend::ScenarioName(c.scenario)) +
                     (c.checkBanStatus ? "" : ", checks off"));
        backend->SetScenario(c.scenario);
        BuildOnBackend();
        server->SetCheckBanStatus(c.checkBanStatus);
        StatusOverHttp();
        EXPECT_STREQ(ToString(server->Status), ToString(c.status));
        EXPECT_EQ(server->ShouldShowBanPopup(), c.ban);
        EXPECT_EQ(server->ShouldShowRestrictedPopup(), c.restricted);
        EXPECT_EQ(server->ShouldShowRestrictedRegionPopup(), c.region);
        // The region scenarios and the server error do not count as a completed status. They are
        // also the rows whose status stays Unknown.
        EXPECT_EQ(server->GetUserStatusCompleted(), c.scenario != Scenario::Region &&
                                                        c.scenario != Scenario::RegionSealed &&
                                                        c.scenario != Scenario::ServerError);
        world.reset();
        recorder = std::make_shared<RecordingHttpClient>();
        transport = recorder;
    }
}

// The synched time is the device's time plus an offset learnt from an answer. Before the first
// answer the offset is zero and both clocks agree.
TEST_F(ServerE2ETest, SynchedTimeFollowsAServerClock90SecondsAhead) {
    backend->Stop();
    StartBackend(std::chrono::seconds(90));
    BuildOnBackend();
    EXPECT_EQ(Server::SynchedTimeUtcNow(), TimeUtility::DeviceUtcNow()) << "before any answer";
    std::optional<std::chrono::system_clock::time_point> synchedAtAnswer, deviceAtAnswer;
    // Both times are taken inside the callback. Read after the wait, the device's time could
    // already have moved on by some frames.
    server->GetUserStatusRequest([&] {
        synchedAtAnswer = Server::SynchedTimeUtcNow();
        deviceAtAnswer = TimeUtility::DeviceUtcNow();
    });
    ASSERT_TRUE(Answered([&] { return synchedAtAnswer.has_value(); }));
    EXPECT_EQ(*synchedAtAnswer, Start() + std::chrono::seconds(90)) << "the server's time when it answered";
    // The device's own (virtual) time moved on while the answer travelled.
    EXPECT_EQ(server->Offset(), Start() + std::chrono::seconds(90) - *deviceAtAnswer);
    // The offset is smaller than 90 seconds by the virtual time that passed on the way. If the
    // device moved on by 2 seconds before the answer, it is 88.
    EXPECT_LE(server->Offset(), std::chrono::seconds(90));
    // Half a minute later the offset still applies: the synched time runs on with the device's
    // clock and needs no new answer.
    world->RunFor(30);
    EXPECT_EQ(Server::SynchedTimeUtcNow(), TimeUtility::DeviceUtcNow() + server->Offset());
    EXPECT_EQ(TimeUtility::GetServerTime(), Server::SynchedTimeUtcNow());
}

// Three status requests in one session: the first sends all that is known, the second leaves out
// what the backend already has, and the third sends only what changed in between.
TEST_F(ServerE2ETest, TheStatusBodySendsItsOptionalMembersOnlyOnChange) {
    BuildOnBackend();
    analytics->SetInstanceId("instance-1");
    analyticsSystem->Initialize();
    // The instance id arrives some frames after the analytics start. The first body would lack it
    // without this wait.
    ASSERT_TRUE(RunUntil([&] { return analyticsSystem->AnalyticsInstanceId().has_value(); }));
    initialization->AppsFlyerId = "af-1";
    config->server_data.value = R"({"speed":1})";

    StatusOverHttp();  // everything is new
    StatusOverHttp();  // nothing changed
    storage->storedCurrentLanguage.SetValue(SupportedLanguage::French);
    // The language is stored together with its updated mark, and the third body must then carry
    // the locale.
    storage->storedCurrentLanguageUpdated.SetValue(true);
    initialization->AppsFlyerId = "af-2";
    config->server_data.value = R"({"speed":2})";
    StatusOverHttp();  // language, attribution id and settings changed

    const auto sent = PayloadsTo("/user/check_status");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].at("app_instance_id"), "instance-1");
    EXPECT_EQ(sent[0].at("appsflyer_id"), "af-1");
    EXPECT_TRUE(sent[0].contains("locale"));
    EXPECT_EQ(sent[0].at("settings"), R"({"speed":1})");
    for (const char* member : {"app_instance_id", "appsflyer_id", "locale", "settings", "feature_settings"})
        EXPECT_FALSE(sent[1].contains(member)) << member;
    // The instance id did not change, so it stays out although other members are sent.
    EXPECT_FALSE(sent[2].contains("app_instance_id"));
    EXPECT_EQ(sent[2].at("appsflyer_id"), "af-2");
    EXPECT_EQ(sent[2].at("locale"), "fr");
    EXPECT_EQ(sent[2].at("settings"), R"({"speed":2})");

    // The backend must hold the latest values, which shows that the bodies were applied and not
    // merely sent.
    const auto user = backend->User(ids->TrelvikUserIdText());
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->appsflyerId, "af-2");
    EXPECT_EQ(user->locale, "fr");
    EXPECT_EQ(user->settings, R"({"speed":2})");
}

// The order is read from one journal shared by the balance listeners and the event, so a step out
// of place changes the list.
TEST_F(ServerE2ETest, TheBalanceAnswerIsAppliedInOrderAndTheFirstNeverResets) {
    auto journal = std::make_shared<std::vector<std::string>>();
    UI_BalanceGoalController* goal = nullptr;
    BuildOnBackend([&](engine::World& w) { goal = &AddBalanceJournal(w, journal); });
    // Active is a static pointer to an object of this world, so it is cleared again at the end of
    // the test.
    UI_BalanceGoalController::Active = goal;
    auto events = server->OnBalanceUpdate.SubscribeScoped([&] { journal->push_back("event"); });
    StatusOverHttp();
    const std::string userId = ids->TrelvikUserIdText();
    backend->CreditCoins(userId, 250);
    // Fetches the balance once and hands back the journal entries it caused, leaving the journal
    // empty for the next call. The outer optional says that the callback ran, the inner one that
    // it brought a balance.
    auto balance = [&] {
        std::optional<std::optional<BalanceData>> got;
        server->GetUserBalanceRequest([&](std::optional<BalanceData> answer) { got = answer; });
        EXPECT_TRUE(Answered([&] { return got.has_value(); }));
        EXPECT_TRUE(got && got->has_value());
        return std::exchange(*journal, {});
    };
    const auto user = *backend->User(userId);
    ASSERT_GT(user.activePeriod, 0);
    const auto handOut = BalanceHandOut(250, 100000, 10000, true);
    EXPECT_EQ(balance(), handOut) << "the first answer never resets";
    EXPECT_EQ(balance(), handOut);

    goal->ShouldShowGoalAnimation = true;
    // Once a period is known, a different one in the answer causes a reset. The first answer has
    // nothing to compare with and therefore must not reset.
    ASSERT_TRUE(backend->StartNewPeriod(userId).has_value());
    auto expected = NewPeriodReset(250);
    // The reset comes before the usual hand-out, so the listeners see the new values last.
    expected.insert(expected.end(), handOut.begin(), handOut.end());
    EXPECT_EQ(balance(), expected);
    EXPECT_FALSE(goal->ShouldShowGoalAnimation);
    EXPECT_EQ(cashout->ActivePeriod(), user.activePeriod + 1);
    UI_BalanceGoalController::Active = nullptr;
}

// One sign-in succeeds and a second one fails. The failure must leave the account details of the
// first in place.
TEST_F(ServerE2ETest, ThePaypalAnswerStoresTheAccount) {
    BuildOnBackend();
    StatusOverHttp();
    std::optional<PaypalLoginStatus> status;
    int accounts = 0, maximum = 0;
    server->GetPaypalUserData(
        "dev-ok", "openid email",
        [&](PaypalLoginStatus s, std::int32_t count, std::int32_t max, std::optional<std::string>) {
            status = s;
            accounts = count;
            maximum = max;
        });
    ASSERT_TRUE(Answered([&] { return status.has_value(); }));
    EXPECT_EQ(*status, PaypalLoginStatus::Success);
    EXPECT_EQ(accounts, 1);
    EXPECT_EQ(maximum, 3);
    EXPECT_TRUE(storage->storedPaypalLoggedIn.Value());
    // Under the status answer's PayPal option.
    EXPECT_EQ(storage->storedProvidersEmails.Value().dict.at(1), "dev.user@example.test");
    EXPECT_EQ(storage->storedFullName.Value(), "Dev User");
    EXPECT_EQ(storage->storedAddress.Value(), "1 Loopback Lane, Localhost, LH, 12700, US");

    // A sign-in that failed stores nothing more and reports what the backend said.
    storage->storedPaypalLoggedIn.SetValue(false);
    // Emptied so that the wait below ends with the second answer and not with the status left from
    // the first.
    status.reset();
    server->GetPaypalUserData(
        "dev-fail", "openid",
        [&](PaypalLoginStatus s, std::int32_t, std::int32_t, std::optional<std::string>) { status = s; });
    ASSERT_TRUE(Answered([&] { return status.has_value(); }));
    EXPECT_EQ(*status, PaypalLoginStatus::Failed);
    EXPECT_EQ(storage->storedProvidersEmails.Value().dict.at(1), "dev.user@example.test") << "kept";
    EXPECT_EQ(storage->storedFullName.Value(), "Dev User") << "kept";
}

// The callback gets a complete record in each case: a full answer, half of one, valid JSON of the
// wrong kind, a server error and no backend at all. What is missing is left at its default.
TEST_F(ServerE2ETest, AppRatingsAlwaysAnswerTwoRecords) {
    BuildOnBackend();
    auto ratings = [&] {
        std::optional<RatingResponseData> got;
        int calls = 0;
        server->GetAppRatings([&](RatingResponseData data) {
            ++calls;
            got = data;
        });
        EXPECT_TRUE(Answered([&] { return got.has_value(); }));
        // Waits on after the first callback, so that a second one for the same request would be
        // counted.
        EXPECT_TRUE(AllAnswered());
        EXPECT_EQ(calls, 1);
        return got.value_or(RatingResponseData{});
    };
    auto normal = ratings();
    EXPECT_FLOAT_EQ(normal.google_play.rating, 4.6f);
    EXPECT_EQ(normal.trustpilot.number_of_reviews, 2311);

    backend->FailNext("/app_rating",
                      devbackend::DevFailure::Status(200, json{{"trustpilot", {{"rating", 4.0}}}}));
    auto half = ratings();
    EXPECT_EQ(half.google_play, StoreRating{}) << "the missing one is empty";
    EXPECT_FLOAT_EQ(half.trustpilot.rating, 4.0f);

    // A bare string is valid JSON, so parsing succeeds and the wrong type has to be noticed
    // afterwards.
    backend->FailNext("/app_rating", devbackend::DevFailure::Status(200, json("not a record")));
    EXPECT_EQ(ratings(), RatingResponseData{}) << "garbage";

    backend->FailNext("/app_rating", devbackend::DevFailure::Status(500));
    EXPECT_EQ(ratings(), RatingResponseData{}) << "a server error";

    // Comes last, because nothing after this point could be answered.
    backend->Stop();
    EXPECT_EQ(ratings(), RatingResponseData{}) << "offline";
}

// A second request of the same kind is dropped while the first is out: it is neither sent nor
// queued, and its callback is never called.
TEST_F(ServerE2ETest, MoneySafeRequestsGoOneAtATime) {
    BuildOnBackend();
    StatusOverHttp();
    const std::string userId = ids->TrelvikUserIdText();
    int opens = 0, ignoredOpens = 0, claims = 0, ignoredClaims = 0;
    std::optional<MoneySafeOpenResponse> opened;
    server->OpenMoneySafe(userId, [&](std::optional<MoneySafeOpenResponse> answer) {
        ++opens;
        opened = answer;
    });
    server->OpenMoneySafe(userId, [&](std::optional<MoneySafeOpenResponse>) { ++ignoredOpens; });
    // Sent while an open is still out. Opening and claiming each have their own guard, so this
    // first claim goes through and only the second is dropped.
    server->ClaimMoneySafeKey(userId, 1, [&](bool) { ++claims; });
    server->ClaimMoneySafeKey(userId, 2, [&](bool) { ++ignoredClaims; });
    ASSERT_TRUE(AllAnswered());
    // A few more frames give a wrongly kept callback the chance to run before the counts are read.
    world->RunFrames(3);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(ignoredOpens, 0);
    EXPECT_EQ(ignoredClaims, 0);
    EXPECT_EQ(PayloadsTo("/money_safe/open").size(), 1u);
    EXPECT_EQ(PayloadsTo("/money_safe/claim_keys").size(), 1u);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->error, "not_enough_keys") << "a new user has no keys";

    server->OpenMoneySafe(userId, [&](std::optional<MoneySafeOpenResponse>) { ++opens; });
    ASSERT_TRUE(AllAnswered());
    EXPECT_EQ(opens, 2) << "the next open goes out once the first came back";
}

// The breadcrumb of a payout answer of 800 and of 801 characters.
TEST_F(ServerE2ETest, TheBreadcrumbKeeps800CharactersAndCuts801) {
    BuildOnBackend();
    StatusOverHttp();
    for (std::size_t length : {800u, 801u}) {
        SCOPED_TRACE(length);
        json answer = {{"id", 1}, {"status", ""}};
        // The answer is padded to the exact length. With an empty status it takes 20 characters,
        // so 780 or 781 letters are added, each of which takes one character in the JSON.
        const std::size_t bare = answer.dump().size();
        answer["status"] = std::string(length - bare, 's');
        ASSERT_EQ(answer.dump().size(), length);
        backend->FailNext("/user/payouts/payout", devbackend::DevFailure::Status(200, answer));
        // Removes what the status request left behind, so the keys and lines below belong to the
        // payout answer.
        crash->Clear();
        bool done = false;
        server->SendGetPayoutDetailsRequest(1, [&](std::optional<Response_Payout> payout) {
            done = true;
            EXPECT_TRUE(payout.has_value());
        });
        ASSERT_TRUE(Answered([&] { return done; }));
        // At 800 characters the preview equals the whole body; at 801 only the last one is lost.
        EXPECT_EQ(CrashKey("net_body_preview"), answer.dump().substr(0, 800));
        EXPECT_EQ(CrashKey("net_status"), "200");
        EXPECT_EQ(CrashKey("net_expected"), "Response_Payout");
        bool logged = false;
        for (const auto& line : CrashLines())
            logged = logged || line == "net_body[" + std::to_string(length) + " chars]: " + answer.dump();
        EXPECT_TRUE(logged);
    }
}

// The first status request carries an id the backend does not know and gets a new one back. The
// second already sends that new id, so there is no further difference to report.
TEST_F(ServerE2ETest, AUserIdThatChangesIsReportedOnceAndAccepted) {
    BuildOnBackend();
    ids->OnTrelvikUserIdReceived("id-the-backend-does-not-know");
    StatusOverHttp();
    StatusOverHttp();
    ASSERT_EQ(backend->UserIds().size(), 1u);
    const std::string assigned = backend->UserIds()[0];
    EXPECT_EQ(ids->TrelvikUserIdText(), assigned);
    std::vector<kits::NonFatalReport> changes;
    // Other reports may be present, so only those whose message begins with this text are counted.
    for (const auto& report : crash->Exceptions())
        if (report.message.rfind("Different Trelvik user id received from the backend", 0) == 0)
            changes.push_back(report);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_THAT(changes[0].message,
                ::testing::HasSubstr("old id: id-the-backend-does-not-know; new id: " + assigned));
    EXPECT_EQ(PayloadsTo("/user/check_status")[1].at("trelvik_user_id"), assigned) << "the new id is sent";
}

// In the first call both hosts go on after the allowed name; in the second the API host has
// something put before it. A comparison that only looks for the allowed name inside the host would
// accept such names.
TEST_F(ServerE2ETest, ADeepLinkedEnvironmentOnAHostThatOnlyContainsAnAllowedOneIsRefused) {
    BuildOnBackend();
    EXPECT_FALSE(EnvironmentUtils::SetDeepLinkedEnvironmentVariables(
        "https://collector.trelvik.example.attacker.test/collect",
        "https://api.trelvik.example.attacker.test/v1/", "production"));
    EXPECT_FALSE(EnvironmentUtils::SetDeepLinkedEnvironmentVariables(
        "https://collector.trelvik.example/v1/collect", "https://x-api.trelvik.example/v1/", "production"));
    StatusOverHttp();
    EXPECT_TRUE(server->GetUserStatusCompleted());
    // Refusing is not enough by itself: the next request must still go to the old address, and the
    // environment key must be unchanged.
    EXPECT_EQ(recorder->requests.back().url, Url("/user/check_status"))
        << "the traffic stays on the configured backend";
    EXPECT_EQ(EnvironmentUtils::EnvironmentKey(), "development");
}

TEST_F(ServerE2ETest, ThePingIsSentWithItsKeyWhenTheStatusAsksForIt) {
    backend->SetScenario(Scenario::Ping);
    BuildOnBackend();
    StatusOverHttp();
    ASSERT_TRUE(AllAnswered());
    // Pings have their own endpoint, so they are picked out by address from all recorded requests.
    std::vector<engine::HttpRequest> pings;
    for (const auto& request : recorder->requests)
        if (request.url == backend->PingEndpoint()) pings.push_back(request);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].FindHeader("Api-Key").value_or(""), backend->PingKey());
    EXPECT_FALSE(server->IsPinging()) << "answered 204";
}

TEST_F(ServerE2ETest, APingWithAWrongKeyIsRetriedAfterAGrowingPause) {
    backend->SetScenario(Scenario::Ping);
    BuildOnBackend();
    // The wrong key is put in place before the status request that sets the pinging off.
    server->SetPingSettings({backend->PingEndpoint(), std::string(64, 'b')});
    StatusOverHttp();
    auto pings = [&] {
        int count = 0;
        for (const auto& request : recorder->requests)
            count += request.url == backend->PingEndpoint() ? 1 : 0;
        return count;
    };
    // Waits until the ping is both sent and answered, since the pause before the next try follows
    // the refusal.
    ASSERT_TRUE(Answered([&] { return pings() == 1 && recorder->PendingCount() == 0; }));
    // The steps enclose the pauses. Nothing is sent in the first half second, the second ping has
    // gone out after about 1.1 seconds, and a further 1.5 seconds bring no third, so the second
    // pause is longer than the first.
    world->RunFor(0.5);
    EXPECT_EQ(pings(), 1) << "no tight loop";
    world->RunFor(0.6);
    ASSERT_TRUE(Answered([&] { return pings() == 2 && recorder->PendingCount() == 0; }));
    world->RunFor(1.5);
    EXPECT_EQ(pings(), 2) << "the second pause is longer";
    // A refused ping is not given up: the server counts as pinging until one is accepted.
    EXPECT_TRUE(server->IsPinging());
}

}  // namespace
}  // namespace trelvik::testing
