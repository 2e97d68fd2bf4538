/*
 * Runs the app's start-up on the AppFixture and checks the logged steps, profiler checkpoints and
 * service calls. The consent answer picks the path: refusal ends on the offline home screen,
 * acceptance goes on through analytics, attribution and installations to the server phase, whose
 * status request stays open here. Tests configure the kits first, boot with an answer, run frames
 * until a given event is logged, and then inspect the results. Further tests cover the wait for
 * attribution, time the profiler leaves out, a reload after changed consent, and a step that
 * throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/logging/CaughtException.h"
#include "app/core/logging/LogUtils.h"
#include "app/startup/InitProfiler.h"
#include "app/startup/Initialization.h"
#include "app/startup/ReinitSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/UI_Loading.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAreArray;

// Both paths begin with these steps, so the online expectation is this list followed by
// kOnlineSteps. The order is part of the check.
const std::vector<std::string> kMainRoutineSteps = {
    "initialization_started",    "localization_system_initialized", "remote_config_system_init_called",
    "remote_config_initialized", "layout_system_init_called",       "layout_system_initialized",
};

const std::vector<std::string> kOnlineSteps = {
    "user_identification_system_initialized",
    "analytics_system_init_called",
    // Logged by the analytics system when the instance id arrives, while the
    // online start-up waits for it.
    "set_google_ad_id_completed",
    "remote_config_and_analytics_initialized",
    "appsflyer_system_initialized",
    "get_apps_flyer_id",
    "notifications_system_init_called",
    "games_loader_system_initialized",
    "native_sharing_system_initialized",
    "firebase_installations_system_initialized",
    // The server phase's entry; its status request waits here.
    "initialize_server_get_user_status",
};

const std::vector<std::string> kMainRoutineCheckpoints = {
    "initialize_systems", "localization_system_start", "localization_system_end", "remote_config_start",
    "remote_config_end",  "layout_system_start",       "layout_system_end",       "consent_start",
    "consent_end",
};

// check_status_start has no matching end, because the online run stops at the open status request.
const std::vector<std::string> kOnlineCheckpoints = {
    "user_identification_start", "user_identification_end", "analytics_start", "analytics_end",
    "trust_initialize_start",    "trust_initialize_end",    "check_status_start",
};

// Takes the first list by value and extends that copy, so the shared constants stay unchanged.
std::vector<std::string> Concat(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// One row per consent answer. The name becomes the test's suffix, so it may hold only letters,
// digits and underscores.
struct StartupCase {
    const char* name;
    bool acceptConsent;
    // The last event of what this start-up runs here: the home screen offline,
    // the entry of the server phase online.
    const char* lastEvent;
    const char* lastStep;
    std::vector<std::string> steps;
    std::vector<std::string> checkpoints;
};

class StartupOrder : public AppFixture, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupOrder, LogsItsInitStepsAndCheckpointsInOrder) {
    const auto& expected = GetParam();
    BootAnswering(expected.acceptConsent);
    ASSERT_TRUE(RunUntilLogged(expected.lastEvent, expected.lastStep));
    // The extra second gives an unexpected later step time to appear; the exact comparison below
    // then fails on it.
    world->RunFor(1);

    EXPECT_THAT(InitSteps(), ElementsAreArray(expected.steps));
    std::vector<std::string> checkpoints;
    for (const auto& [name, seconds] : InitProfiler::Instance()->GetCheckpoints())
        checkpoints.push_back(name);
    EXPECT_THAT(checkpoints, ElementsAreArray(expected.checkpoints));
}

// The lists are defined earlier in the same source file, so they are initialised before these rows
// copy them.
INSTANTIATE_TEST_SUITE_P(OnlineAndOffline, StartupOrder,
                         ::testing::Values(StartupCase{"offline", false, "tutorial_complete", "",
                                                       kMainRoutineSteps, kMainRoutineCheckpoints},
                                           StartupCase{"online", true, "init_step",
                                                       "initialize_server_get_user_status",
                                                       Concat(kMainRoutineSteps, kOnlineSteps),
                                                       Concat(kMainRoutineCheckpoints, kOnlineCheckpoints)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppFixture, TheOfflineStartUpAsksNoOutsideServiceAndEndsOnTheOfflineHome) {
    BootAnswering(false);
    int appInitialized = 0;
    // Declared after the counter that its callback changes, so it is destroyed first.
    engine::ScopedSubscription counting;
    // One frame is run so that Initialization exists; the subscription is then in place before
    // OnAppInitialized is raised.
    world->RunFrame();
    counting = Initialization::Instance()->OnAppInitialized.SubscribeScoped([&] { ++appInitialized; });
    ASSERT_TRUE(world->RunUntil(
        [] { return ReinitSystem::Instance() && ReinitSystem::Instance()->IsInitialized(); }, 60));
    // Five more seconds would expose a second raise of the event or a late call to a service.
    world->RunFor(5);

    EXPECT_TRUE(Initialization::Instance()->IsInitialized());
    EXPECT_EQ(appInitialized, 1);
    EXPECT_EQ(analytics->AnalyticsStorageConsent(), kits::AnalyticsConsent::Denied);
    // Exactly one switch, to off: collection was not turned on even briefly.
    EXPECT_EQ(analytics->CollectionSwitches(), std::vector<bool>{false});
    EXPECT_TRUE(analytics->Events().empty()) << "nothing leaves the device once tracking is refused";
    EXPECT_EQ(analytics->InstanceIdRequests(), 0);
    EXPECT_EQ(analytics->InstallationIdRequests(), 0);
    EXPECT_FALSE(attribution->IsInitialized());
    EXPECT_FALSE(attribution->IsStarted());
    EXPECT_FALSE(UI_Loading::Instance()->IsActive());
    EXPECT_EQ(Count("init_step", "initialize_server_get_user_status"), 0);

    EXPECT_EQ(Count("funnel_event", "offline_home_screen_displayed"), 1);
    EXPECT_EQ(Count("funnel_event", "online_home_screen_displayed"), 0);
    EXPECT_EQ(Count("tutorial_complete"), 1);
    // The tutorial is also recorded as shown in storage, not only logged.
    EXPECT_TRUE(StorageSystem::Instance()->storedMainTutorialShown.Value());
    const auto* funnel = Find("funnel_event", "offline_home_screen_displayed");
    const auto* tutorial = Find("tutorial_complete");
    ASSERT_TRUE(funnel && tutorial);
    // Both pointers lead into the events array, so subtracting its start gives positions in the
    // log: the home screen comes before the tutorial's completion. No frame may run between Find
    // and this line, since a growing array could move.
    EXPECT_LT(funnel - events.data(), tutorial - events.data());
}

TEST_F(AppFixture, TheOnlineStartUpSwitchesAnalyticsOnAndDeliversTheHeldEventsInOrder) {
    BootAnswering(true);
    ASSERT_TRUE(RunUntilLogged("init_step", "firebase_installations_system_initialized"));
    // Held events leave one per frame, so the queue needs some time to empty after the last step
    // is logged.
    world->RunFor(2);

    EXPECT_EQ(analytics->AnalyticsStorageConsent(), kits::AnalyticsConsent::Granted);
    EXPECT_TRUE(analytics->IsCollectionEnabled());
    EXPECT_TRUE(UI_Loading::Instance()->IsActive());
    EXPECT_TRUE(attribution->IsStarted());
    EXPECT_EQ(Initialization::Instance()->AppsFlyerId, attribution->GetAttributionId());
    EXPECT_EQ(analytics->UserProperties().at("fir_installation_id"), "installation-0001");

    // The steps logged before consent was decided waited and went out, one a
    // frame and in their order; the later ones went out at once.
    std::vector<std::string> delivered;
    for (const auto& event : analytics->Events())
        if (event.name == "init_step")
            delivered.push_back(std::get<std::string>(event.parameters.at(0).value));
    // Compared without order, because steps held back earlier can arrive in between steps sent at
    // once. This proves that none was lost or sent twice.
    EXPECT_THAT(delivered, ::testing::UnorderedElementsAreArray(InitSteps()));
    std::vector<std::string> held;
    for (const auto& step : delivered)
        if (std::find(kMainRoutineSteps.begin(), kMainRoutineSteps.end(), step) != kMainRoutineSteps.end())
            held.push_back(step);
    // The order is checked only for the steps held back before consent, after filtering out the
    // others.
    EXPECT_THAT(held, ElementsAreArray(kMainRoutineSteps));
    EXPECT_FALSE(Initialization::Instance()->IsInitialized())
        << "the server phase finishes the online start-up";
}

class AttributionWait : public AppFixture {
protected:
    // The flag and the withheld answer must be set before booting, since start-up uses both. On
    // return the start-up stands right at the point where it may wait for attribution.
    void BootWaitingForAttribution(bool wait) {
        remoteConfig->SetServedValue("wait_for_attribution_callback", wait ? "true" : "false");
        attribution->WithholdConversion();
        BootAnswering(true);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunUntilLogged("init_step", "remote_config_and_analytics_initialized"));
    }
};

TEST_F(AttributionWait, WithoutTheFlagTheStartUpGoesOnInTheSameFrame) {
    BootWaitingForAttribution(false);
    const auto* ready = Find("init_step", "remote_config_and_analytics_initialized");
    const auto* attributed = Find("init_step", "appsflyer_system_initialized");
    ASSERT_NE(attributed, nullptr) << "no conversion answer came, and none was waited for";
    // Equal frames mean that not even one frame was spent waiting for the answer.
    EXPECT_EQ(attributed->frame, ready->frame);
    EXPECT_FALSE(TR_AppsFlyerSystem::Instance()->IsInitialized());
}

TEST_F(AttributionWait, WithTheFlagTheStartUpHoldsUntilTheConversionAnswer) {
    BootWaitingForAttribution(true);
    // These 5 seconds must stay below CONVERSION_DATA_TIMEOUT_SECONDS, or the time-out itself
    // would let the start-up go on.
    world->RunFor(5);
    EXPECT_EQ(Find("init_step", "appsflyer_system_initialized"), nullptr);

    attribution->DeliverConversion(R"({"media_source":"Ads","campaign":"Spring","is_first_launch":true})");
    ASSERT_TRUE(RunUntilLogged("init_step", "appsflyer_system_initialized", 1));
    const auto* conversion = Find("appsflyer_attribution");
    ASSERT_NE(conversion, nullptr);
    // The answer said "Ads"; the event carries the source in lower case.
    EXPECT_EQ(conversion->Parameter("af_media_source"), "ads");
    EXPECT_EQ(conversion->Parameter("success"), "true");
    EXPECT_TRUE(StorageSystem::Instance()->storedAppsflyerConversionData.Value());
}

TEST_F(AttributionWait, WithTheFlagAWithheldAnswerHoldsTheStartUpUntilTheTimeOut) {
    BootWaitingForAttribution(true);
    // Taken in the moment the wait begins, as the helper has just returned. The 20-second limit
    // below must exceed the time-out, and the 0.1 allows for whole frames.
    const double waitStarted = world->Time();
    ASSERT_TRUE(RunUntilLogged("init_step", "appsflyer_system_initialized", 20));
    EXPECT_NEAR(world->Time() - waitStarted, TR_AppsFlyerSystem::CONVERSION_DATA_TIMEOUT_SECONDS, 0.1);
    EXPECT_FALSE(TR_AppsFlyerSystem::Instance()->IsAppsFlyerCallbackReceived());
}

// Turns a checkpoint's text back into a number. A missing name is recorded as a failure without
// stopping the test, since ASSERT cannot be used in a function that returns a value; -1 is only a
// filler.
double Seconds(const std::string& checkpoint) {
    for (const auto& [name, seconds] : InitProfiler::Instance()->GetCheckpoints())
        if (name == checkpoint) return std::stod(seconds);
    ADD_FAILURE() << "no checkpoint " << checkpoint;
    return -1;
}

TEST_F(AppFixture, TheProfilerLeavesOutTheConsentDialogsAndThePausedApp) {
    consent->SetAnswerDelay(20);
    BootAnswering(true);
    // One frame lets the start-up begin, so the pause falls inside the measured time.
    world->RunFrame();
    world->SetPaused(true);
    world->RunFor(7);
    world->SetPaused(false);
    ASSERT_TRUE(RunUntilLogged("init_step", "firebase_installations_system_initialized"));

    // 20 seconds in the dialog plus 7 paused make 27. This shows that the real clock did run on,
    // so the small figures below come from time left out and not from time that never passed.
    EXPECT_GT(world->RealtimeSinceStartup(), 27);
    EXPECT_LT(Seconds("consent_end") - Seconds("consent_start"), 0.2) << "the user's 20 s in the dialog";
    EXPECT_LT(Seconds("initialize_systems"), 0.1);
    EXPECT_LT(Seconds("trust_initialize_end"), 1.0) << "neither the pause nor the dialog counts";
}

TEST_F(AppFixture, AConsentChangeAfterTheStartUpReloadsTheScenesAndRunsItAgain) {
    BootAnswering(false);
    ASSERT_TRUE(world->RunUntil(
        [] { return ReinitSystem::Instance() && ReinitSystem::Instance()->IsInitialized(); }, 60));
    // Kept only to compare addresses after the reload; it must not be dereferenced then.
    auto* firstRun = Initialization::Instance();
    auto* reinit = ReinitSystem::Instance();
    // Drops the first run's events, so the step list and counts below describe the second run
    // alone.
    events.clear();

    // The user accepts later (from the profile screen); the consent kit,
    // asked again in the new run, keeps asking and the user accepts again.
    consent->SetAnswer(kits::ConsentAnswer::Accept);
    consent->SetShouldCollectConsent(true);
    ConsentManagementSystem::Instance()->SetConsentAccepted();
    ASSERT_TRUE(RunUntilLogged("init_step", "firebase_installations_system_initialized"));
    // Half a minute is room for a second reload, whose repeated steps would break the exact list
    // below.
    world->RunFor(30);

    EXPECT_NE(Initialization::Instance(), firstRun);
    EXPECT_EQ(ReinitSystem::Instance(), reinit) << "kept across the reload";
    EXPECT_THAT(InitSteps(), ElementsAreArray(Concat(kMainRoutineSteps, kOnlineSteps)))
        << "one more run, online now; the consent decided inside it does not reload again";
    // The consent layer appeared once in each run.
    EXPECT_EQ(consent->FirstLayerShown(), 2);
    // One change is the user's late acceptance, the other the acceptance inside the new run; the
    // refusal was cleared with the earlier events.
    EXPECT_EQ(Count("changed_consent"), 2);
}

TEST_F(AppFixture, AStepThatThrowsIsReportedAndTheStartUpGoesOn) {
    std::vector<std::string> errors;
    // Subscribed before booting so that errors from the first steps are caught. Filtering by
    // channel and severity keeps other log lines out of the count.
    auto listening = LogUtils::OnLog().SubscribeScoped([&](const LogData& record) {
        if (record.channel == "Trelvik" && record.severity >= LogSeverity::Error)
            errors.push_back(record.GetMessage());
    });
    consent->SetThrowOnInitialize(true);
    BootAnswering(false);
    ASSERT_TRUE(world->RunUntil(
        [] { return ReinitSystem::Instance() && ReinitSystem::Instance()->IsInitialized(); }, 60));

    // Exactly one error: the failing step is reported once and does not cause errors in the steps
    // after it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("ConsentManagementSystem::Initialize"));
    EXPECT_EQ(Count("funnel_event", "terms_and_conditions_displayed"), 1)
        << "the app's terms screen stands in for the kit";
    // Reaching the tutorial's end shows that the offline path ran through despite the failed step.
    EXPECT_EQ(Count("tutorial_complete"), 1);
}

}  // namespace
}  // namespace trelvik::testing
