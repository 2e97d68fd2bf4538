// The ads system: its start on the mediation kit (or not), the kit's answer
// handed to the main thread, pause and resume, and the milestones with their
// outbox, over the scripted transport.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ads/AdBreakController.h"
#include "app/ads/TR_AdsSystem.h"
#include "app/core/logging/LogUtils.h"
#include "kits/admediation/SimulatedAdMediationKit.h"
#include "kits/prebid/PreBidKit.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Adds nothing to AdsTest, whose members (world, kit, remoteConfig, http, storage, adsLines and so
// on) the tests use directly. Tests that loop over rows rebuild them through TearDown and SetUp.
class TR_AdsSystemTest : public AdsTest {};

TEST_F(TR_AdsSystemTest, AdsAreOffForEachReasonAndThenNothingStartsOrReacts) {
    struct Row {
        const char* config;
        const char* units;
        const char* line;
    };
    // A null config or units takes that record away after the build; the third row has both
    // records and is stopped by the ads_disabled flag alone.
    const std::vector<Row> rows = {
        {nullptr, kUnits, "AdsSystem: No ad system config found in remote config. Ads are disabled."},
        {"{}", nullptr, "AdsSystem: No ad unit data found in remote config. Ads are disabled."},
        {R"({"ads_disabled": true})", kUnits, "AdsSystem: Ads are disabled via remote config."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        // The framework has already run SetUp once, so each row first closes the open environment
        // and then opens its own. The last one is left to the framework's TearDown.
        TearDown();
        SetUp();
        if (row.config) remoteConfig["ad_system_config"] = row.config;
        BuildAds();
        // The parsed record is removed after BuildAds, because leaving the key out of the remote
        // config does not by itself stand for a missing record.
        if (!row.config) config->ad_system_config.value.reset();
        if (!row.units) config->ad_units_data.value.reset();
        ads->Initialize();
        // Disabled still counts as initialised, so code that waits for IsInitialized is not held
        // up; AdsDisabled tells the two outcomes apart.
        EXPECT_TRUE(ads->IsInitialized);
        EXPECT_TRUE(ads->AdsDisabled);
        EXPECT_TRUE(Logged(row.line));
        EXPECT_EQ(ads->InterstitialAdsHandler(), nullptr);
        EXPECT_EQ(ads->RewardedAdsHandler(), nullptr);
        EXPECT_EQ(ads->PlacementController(), nullptr);
        EXPECT_EQ(ads->AdBreakInstance(), nullptr);
        EXPECT_EQ(kit->InitializeCalls(), 0);
        EXPECT_EQ(kit->ListenerCount(), 0u);
        // With ads on, a 10 second pause logs an "App resumed after 10 seconds" line. Its absence
        // shows that the disabled system ignores the resume.
        world->SetPaused(true);
        world->RunFor(10);
        world->SetPaused(false);
        for (const auto& line : adsLines) EXPECT_EQ(line.find("App resumed"), std::string::npos) << line;
    }
}

TEST_F(TR_AdsSystemTest, TheStartGivesTheKitItsSettingsAndTheAnswerInitialisesTheUnitsOnce) {
    BuildAds();
    ASSERT_TRUE(ads->HasApplovinKey()) << "the SDK key comes from the settings asset";
    ads->Initialize();
    // IsInitialized is still false at this point, so a guard on that flag alone would start the
    // kit a second time and replace the handlers.
    ads->Initialize();  // before the kit answers
    EXPECT_FALSE(ads->IsInitialized);
    auto* interstitials = ads->InterstitialAdsHandler();
    ASSERT_NE(interstitials, nullptr);
    EXPECT_FALSE(interstitials->IsInitialized());
    EXPECT_EQ(kit->InitializeCalls(), 1);
    EXPECT_EQ(kit->ListenerCount(), 1u) << "one subscription to the initialised notification";
    EXPECT_EQ(kit->UserId(), "") << "no analytics instance id yet, no user id";
    EXPECT_FALSE(kit->VerboseLogging());
    EXPECT_FALSE(kit->CreativeDebuggerEnabled());
    EXPECT_EQ(kit->SdkKey().size(), 86u);
    EXPECT_THAT(adsLines, ElementsAre("Initializing..."));
    for (const auto& line : adsLines) EXPECT_EQ(line.find(kit->SdkKey()), std::string::npos) << "the key is never logged";
    EXPECT_TRUE(prebid->AppId().empty()) << "no pre-bid kit without use_amazon";

    // The units exist from the first Initialize call but become initialised only with the kit's
    // answer, which arrives while the world runs.
    ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized; }, 5));
    EXPECT_EQ(ads->InterstitialAdsHandler(), interstitials) << "no second set of handlers";
    EXPECT_TRUE(interstitials->IsInitialized());
    EXPECT_TRUE(ads->RewardedAdsHandler()->IsInitialized());
    EXPECT_TRUE(ads->PlacementController()->IsInitialized());
    ASSERT_NE(ads->GetAdBreakController(), nullptr);
    EXPECT_FALSE(ads->GetAdBreakController()->IsShown());
    EXPECT_THAT(events, Contains("max_sdk_initialization status=true country_code=US"));
    // Contains accepts repeats, so the count by prefix is what proves a single event. rfind with
    // position 0 matches only at the start of the string.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("max_sdk_initialization", 0) == 0; }),
              1);
    EXPECT_TRUE(Logged("Max SDK initialized. Success: true, Country: US"));
    ads->Initialize();
    EXPECT_EQ(kit->InitializeCalls(), 1);

    // The object goes (a consent reload): the kit keeps no listener of it.
    world->Destroy(&ads->Object());
    // The count is read after a frame has run on the destroyed object. Initialised ads hold kit
    // listeners of their own (the already started kit below has two), so zero covers more than the
    // initialisation subscription.
    world->RunFrame();
    EXPECT_EQ(kit->ListenerCount(), 0u);
}

TEST_F(TR_AdsSystemTest, AFailedKitStartOnItsOwnThreadIsReportedOnTheMainThreadAndStillInitialisesTheUnits) {
    // Delivery and answer are both set before Initialize, which is the call that makes the kit
    // answer.
    kit->SetDelivery(kits::KitDelivery::OwnThread);
    kit->AnswerInitialization(false, "DE", 0.01);
    BuildAds();
    // The thread running the test also runs the frames, so it is the main thread of this world.
    const auto main = std::this_thread::get_id();
    // A default thread id belongs to no running thread, so the comparison below also fails if the
    // event is never logged.
    std::thread::id loggedOn;
    // The subscription lasts as long as this variable. It is declared after loggedOn and therefore
    // destroyed before it, so the callback never writes to a dead variable.
    auto watching = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
        [&](const std::string& name, const TR_AnalyticsSystem::Parameters&) {
            if (name == "max_sdk_initialization") loggedOn = std::this_thread::get_id();
        });
    ads->Initialize();
    // The kit answers in wall time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The virtual clock cannot hurry a real thread, so this loop polls in wall time. Each frame
    // lets the main thread pick up a waiting answer, and yield gives the kit's thread room to run.
    // The deadline turns a lost answer into a failed assertion instead of a hang.
    while (!ads->IsInitialized && std::chrono::steady_clock::now() < deadline) {
        world->RunFrame();
        std::this_thread::yield();
    }
    ASSERT_TRUE(ads->IsInitialized);
    EXPECT_EQ(loggedOn, main);
    EXPECT_TRUE(Logged("Max SDK initialized. Success: false, Country: DE"));
    EXPECT_THAT(events, Contains("max_sdk_initialization status=false country_code=DE"));
    // A failed start does not hold the units back: they are initialised just as after a success.
    EXPECT_TRUE(ads->RewardedAdsHandler()->IsInitialized());
}

TEST_F(TR_AdsSystemTest, AKitAlreadyStartedByAnEarlierSceneInitialisesTheUnitsAtOnce) {
    kit->MarkInitialized();
    BuildAds();
    ads->Initialize();
    // Checked with no frame run since Initialize: with the kit already started there is no answer
    // to wait for.
    EXPECT_TRUE(ads->IsInitialized);
    EXPECT_EQ(kit->InitializeCalls(), 0);
    EXPECT_EQ(kit->ListenerCount(), 2u) << "no initialised listener, only the two ads' own";
    EXPECT_TRUE(ads->InterstitialAdsHandler()->IsInitialized());
}

TEST_F(TR_AdsSystemTest, TheNetworksOfTheUserStatusAreLeftOutAndThePreBidKitStartsWhenConfigured) {
    struct Row {
        UserStatus status;
        std::optional<std::string> expected;
    };
    for (const Row& row : {Row{UserStatus::Trelvik, "A, B"}, Row{UserStatus::Banned, std::nullopt}}) {
        SCOPED_TRACE(TR_AdsSystem::UserStatusName(row.status));
        TearDown();
        SetUp();
        remoteConfig["ad_system_networks_to_disable"] = R"({"not_banned": ["A", "B"], "restricted": ["C"]})";
        remoteConfig["ad_system_config"] = R"({"use_amazon": true, "amazon_android_app_id": "prebid-app"})";
        BuildAds();
        // Set before Initialize, because the kit settings made there depend on the status.
        server->Status = row.status;
        ads->Initialize();
        // One local copy, so that the iterator found and the end() it is compared with belong to
        // the same container.
        const auto extras = kit->ExtraParameters();
        auto it = extras.find("i1G8v");
        // For the first status the two entries of the not_banned list are joined to "A, B". For
        // the banned one the parameter is absent altogether, not set to an empty text.
        if (row.expected) {
            ASSERT_NE(it, extras.end());
            EXPECT_EQ(it->second, *row.expected);
            EXPECT_TRUE(Logged("For user status: not_banned will disable the fallowing networks: A, B."));
        } else {
            EXPECT_EQ(it, extras.end());
        }
        // The pre-bid settings come from the configuration and are the same for both statuses.
        EXPECT_EQ(prebid->AppId(), "prebid-app");
        EXPECT_EQ(prebid->MraidPolicy(), "custom");
        EXPECT_THAT(prebid->MraidVersions(), ElementsAre("1.0", "2.0", "3.0"));
        EXPECT_TRUE(prebid->UsesGeoLocation());
    }
}

TEST_F(TR_AdsSystemTest, TargetingFollowsTheStoredGenderAndAge) {
    struct Row {
        const char* gender;
        const char* age;
        kits::AdTargetingSegments segments;
    };
    // Key 3 follows the gender: male 1, female 2, another non-empty text 3. A numeric age gives
    // key 1 the year minus the age (2026 - 25 = 2001) and key 2 the age itself. An empty value or
    // an age such as "abc" adds no key, while the other field still counts.
    const std::vector<Row> rows = {
        {"female", "abc", {{3, {2}}}},
        {"", "30", {{1, {1996}}, {2, {30}}}},
        {"male", "25", {{3, {1}}, {1, {2001}}, {2, {25}}}},
        {"x", "", {{3, {3}}}},
        {"", "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.gender) + "/" + row.age);
        // The year is an argument, so the table does not depend on any clock.
        EXPECT_EQ(TR_AdsSystem::TargetingSegments(row.gender, row.age, 2026), row.segments);
    }
    // On the kit: the year of the server clock; nothing set when nothing applies.
    BuildAds();
    storage->storedGender.SetValue("");
    storage->storedAge.SetValue("30");
    ads->Initialize();
    // ElementsAre with one element also requires a single targeting call. The year 1996 for age 30
    // means that the server clock stands in 2026.
    EXPECT_THAT(kit->TargetingCalls(), ElementsAre(kits::AdTargetingSegments{{1, {1996}}, {2, {30}}}));
    EXPECT_TRUE(Logged("AdsSystem: Set Max targeting data."));

    TearDown();
    SetUp();
    BuildAds();
    storage->storedAge.SetValue("");
    ads->Initialize();
    // With no segment to give, the kit is not called at all, which differs from a call with an
    // empty set.
    EXPECT_TRUE(kit->TargetingCalls().empty());
    EXPECT_FALSE(Logged("AdsSystem: Set Max targeting data."));
}

TEST_F(TR_AdsSystemTest, AResumeClearsAStaleFlagOrRefreshesOnceAfterTheAdAndReloadsOnlyAfterHalfAnHour) {
    BuildAds();
    ads->Initialize();
    ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized; }, 5));
    auto* controller = ads->PlacementController();
    // One trip to the background: the virtual clock runs on while paused, so the time away is
    // exactly the seconds given.
    const auto background = [&](double seconds) {
        world->SetPaused(true);
        world->RunFor(seconds);
        world->SetPaused(false);
    };

    // A resume before any pause reloads nothing.
    ads->OnApplicationPause(false);
    EXPECT_EQ(ads->InterstitialAdsHandler()->StillLoadedChecks(), 0);
    EXPECT_FALSE(Logged("App resumed after 0 seconds in background. Not reloading ads."));

    // The flag with no ad on screen is stale.
    ads->DisplayingAd = true;
    background(10);
    EXPECT_FALSE(ads->DisplayingAd);
    EXPECT_TRUE(Logged("Reset stale DisplayingAd flag on resume."));
    EXPECT_TRUE(Logged("App resumed after 10 seconds in background. Not reloading ads."));
    EXPECT_GE(controller->PauseHandOffs(), 2) << "the placement controller has every pause and resume first";

    // An app-resume ad about to show: one refresh once the flag clears, however many resumes.
    ads->DisplayingAd = true;
    ads->WaitingForAppResumeAd = true;
    // Two resumes arrive while the flag is set. The first leaves a refresh pending and the second
    // must not add another, hence exactly one status request after the flags clear.
    background(10);
    EXPECT_TRUE(ads->RefreshAfterAdPending());
    background(10);
    EXPECT_TRUE(ads->DisplayingAd);
    world->RunFrames(3);
    // No request has been cleared since the start, so the zero also shows that resetting the stale
    // flag asked for no refresh.
    EXPECT_EQ(http->CountRequests(engine::HttpMethod::Post, Api("/user/check_status")), 0u);
    ads->DisplayingAd = false;
    ads->WaitingForAppResumeAd = false;
    Settle();
    EXPECT_FALSE(ads->RefreshAfterAdPending());
    EXPECT_EQ(http->CountRequests(engine::HttpMethod::Post, Api("/user/check_status")), 1u);

    // The limit is 1800 seconds and includes its end: 1799 reloads nothing, 1800 makes each
    // handler check its ad once.
    background(1799);
    EXPECT_TRUE(Logged("App resumed after 1799 seconds in background. Not reloading ads."));
    EXPECT_EQ(ads->InterstitialAdsHandler()->StillLoadedChecks(), 0);
    background(1800);
    EXPECT_EQ(ads->InterstitialAdsHandler()->StillLoadedChecks(), 1);
    EXPECT_EQ(ads->RewardedAdsHandler()->StillLoadedChecks(), 1);
}

TEST_F(TR_AdsSystemTest, AMilestoneFromAWorkerThreadClearsTheFlagsWaitsTheDelayHidesTheOverlayAndRefreshes) {
    BuildAds();
    ads->Initialize();
    ASSERT_TRUE(RunUntil([&] { return ads->IsInitialized; }, 5));
    // Zero coins is a case of its own: the milestone must still be sent, with 0 in the payload.
    for (int coins : {0, 40}) {
        SCOPED_TRACE(coins);
        // The waits below look for the first collector and status requests, so those of the
        // previous pass must be gone.
        http->ClearRequests();
        ads->DisplayingAd = true;
        ads->WaitingForAppResumeAd = true;
        const int hidesBefore = ads->GetAdBreakController()->HideCalls();
        std::thread worker([&] { ads->FireAdMilestone("ad_special_offer_watched", coins); });
        // After join, everything FireAdMilestone does on the worker is finished. The collector is
        // still untouched and no frame has run, so the sending must wait for the main thread.
        worker.join();
        EXPECT_TRUE(RequestsTo(kCollector).empty()) << "nothing is sent off the main thread";
        ASSERT_TRUE(RunUntil([&] { return !RequestsTo(kCollector).empty(); }, 5));
        EXPECT_TRUE(ads->RecentlyWatchedAd);
        EXPECT_EQ(Payload(RequestsTo(kCollector)[0]).at("coins"), coins);
        ASSERT_TRUE(RunUntil([&] { return !ads->DisplayingAd; }, 5));
        // Taken as soon as the flags clear, since the delay counts from there. The tolerance of
        // 0.1 leaves room for the clock moving in whole frames.
        const double cleared = world->Time();
        EXPECT_FALSE(ads->WaitingForAppResumeAd);
        ASSERT_TRUE(RunUntil([&] { return http->CountRequests(engine::HttpMethod::Post, Api("/user/check_status")) > 0; }, 5));
        EXPECT_NEAR(world->Time() - cleared, 2.0, 0.1) << "request_balance_delay";
        EXPECT_EQ(ads->GetAdBreakController()->HideCalls(), hidesBefore + 1);
        // Lets the rest of the refresh finish, so that none of its requests falls into the next
        // pass.
        Settle();
        EXPECT_TRUE(Logged("Fire ad_special_offer_watched milestone for " + std::to_string(coins) + " coins."));
    }
}

TEST_F(TR_AdsSystemTest, WhileARefreshRunsTheMilestoneAsksForTheStatusAndThenTheBalance) {
    BuildAds();
    ads->Initialize();
    // No wait for IsInitialized: a milestone is sent without the kit's answer.
    ads->FireAdMilestone("app_resume_ad_watched", 50);
    world->RunFrames(2);
    // The timing matters. Set earlier, the flag would be wiped by the milestone's own clearing;
    // set after the delay, a full refresh would already have begun. Inside the delay, it leaves
    // the milestone to ask only for the status and the balance.
    ads->DisplayingAd = true;  // a new ad is on screen: no refresh may start
    ASSERT_TRUE(RunUntil([&] { return http->CountRequests(engine::HttpMethod::Post, Api("/user/balance")) > 0; }, 10));
    // The milestone cleared the flag before its delay; the next ad set it again.
    EXPECT_EQ(http->CountRequests(engine::HttpMethod::Post, Api("/user/check_status")), 1u);
    EXPECT_EQ(http->CountRequests(engine::HttpMethod::Post, Api("/user/payouts")), 0u) << "not a full refresh";
}

TEST_F(TR_AdsSystemTest, AMilestoneThatFailsIsSentAgainUnchangedUntilTheCollectorTakesIt) {
    BuildAds();
    ads->Initialize();
    // One answer per attempt: 500 and 0 are both worth retrying, 200 ends the series, so exactly
    // three requests are expected.
    collectorAnswers = {500, 0, 200};
    ads->DisplayingAd = true;
    ads->FireAdMilestone("app_resume_ad_watched", 50);
    // A pending count of zero waits for the answer and not just the sending; the extra frame then
    // lets the system act on it before the flags and the outbox are read.
    ASSERT_TRUE(RunUntil([&] { return RequestsTo(kCollector).size() == 1 && http->PendingCount() == 0; }, 5));
    world->RunFrame();
    EXPECT_FALSE(ads->DisplayingAd) << "the flags clear after the first attempt, whatever its outcome";
    EXPECT_EQ(ads->Outbox().Size(), 1u);
    // The first two retry delays are 5 and 10 seconds, so the third attempt falls well within this
    // limit.
    ASSERT_TRUE(RunUntil([&] { return RequestsTo(kCollector).size() == 3 && http->PendingCount() == 0; }, 120));
    world->RunFrame();
    const auto ids = CollectorRequestIds();
    ASSERT_EQ(ids.size(), 3u);
    // The id belongs to the milestone and not to the attempt, so a repeat can be told from a
    // second milestone. The timestamp is likewise kept from the first attempt.
    EXPECT_EQ(ids[1], ids[0]);
    EXPECT_EQ(ids[2], ids[0]);
    EXPECT_EQ(Payload(RequestsTo(kCollector)[2]).at("request_timestamp"),
              Payload(RequestsTo(kCollector)[0]).at("request_timestamp"))
        << "the identical payload";
    EXPECT_EQ(ads->Outbox().Size(), 0u);
    Settle();
    // No retry delay is longer than this, so a retry still scheduled would show up as a fourth
    // request.
    world->RunFor(MilestoneOutbox::kMaxRetrySeconds);
    EXPECT_EQ(RequestsTo(kCollector).size(), 3u) << "nothing more once taken";

    // A definitive refusal ends it with a report.
    collectorAnswers = {400};
    ads->FireAdMilestone("app_resume_ad_watched", 50);
    Settle();
    world->RunFor(MilestoneOutbox::kMaxRetrySeconds);
    // The three earlier requests plus a single one: 400 is not retried, and the entry leaves the
    // outbox although it was never accepted.
    EXPECT_EQ(RequestsTo(kCollector).size(), 4u);
    EXPECT_EQ(ads->Outbox().Size(), 0u);
    bool reported = false;
    for (const auto& report : crash->Exceptions())
        reported = reported || report.message.find("refused the app_resume_ad_watched milestone") != std::string::npos;
    EXPECT_TRUE(reported) << "a non-fatal report";
}

TEST_F(TR_AdsSystemTest, TheRetryDelayGrowsToItsCapAndOnlyTransientAnswersAreRetried) {
    EXPECT_EQ(MilestoneOutbox::RetryDelay(1), 5);
    EXPECT_EQ(MilestoneOutbox::RetryDelay(2), 10);
    EXPECT_EQ(MilestoneOutbox::RetryDelay(4), 40);
    // The delay doubles from 5 (5, 10, 20, 40). Doubling it 99 times would overflow a 64-bit
    // integer, so the cap has to hold for large attempt numbers too.
    EXPECT_EQ(MilestoneOutbox::RetryDelay(100), MilestoneOutbox::kMaxRetrySeconds);
    // Retried are status 0, timeouts (408), rate limits (429) and server errors. Other 4xx answers
    // would be the same for an identical payload.
    for (int status : {0, 408, 429, 500, 503}) EXPECT_TRUE(MilestoneOutbox::IsWorthRetrying(status)) << status;
    for (int status : {400, 401, 403, 404, 422}) EXPECT_FALSE(MilestoneOutbox::IsWorthRetrying(status)) << status;
}

TEST_F(TR_AdsSystemTest, AnAdsSystemDestroyedWithAMilestoneOnItsWayIsLeftAlone) {
    BuildAds();
    ads->Initialize();
    http->On(engine::HttpMethod::Post, kCollector).Reply(200, "{}").AfterSeconds(1);
    ads->FireAdMilestone("app_resume_ad_watched", 50);
    world->RunFrames(2);
    // Makes sure that the request is out and unanswered when the object goes; otherwise the test
    // would prove nothing.
    ASSERT_EQ(RequestsTo(kCollector).size(), 1u);
    world->Destroy(&ads->Object());
    // Long enough for a late reaction to show: the answer comes after 1 second and the balance
    // delay adds 2, so a status request from the dead object would be out by second 3.
    world->RunFor(5);
    EXPECT_EQ(TR_AdsSystem::Instance(), nullptr);
    EXPECT_EQ(http->CountRequests(engine::HttpMethod::Post, Api("/user/check_status")), 0u);
}

}  // namespace
}  // namespace trelvik::testing
