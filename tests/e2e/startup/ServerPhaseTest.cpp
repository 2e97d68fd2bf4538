/*
 * Boots the whole app against an in-process development backend and checks the server part of its
 * start-up: which screen it ends on, which steps it records and what it starts only once. A test
 * picks a scenario or plans a failure, boots the app, waits with RunUntilWall for a state that
 * depends on an answer, and then reads the recorded events and the app's singletons. RunFor
 * instead moves the app by a set time, to sample texts or to show that nothing more happens. The
 * backend has to be created before the boot, which takes its addresses from it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/ads/TR_AdsSystem.h"
#include "app/ads/coinreward/CoinRewardPopupSystem.h"
#include "app/cashout/CashoutController.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/trust/LocalNotificationsSystem.h"
#include "app/ui/banners/BannersSystem.h"
#include "tests/e2e/startup/ServerPhaseTestSupport.h"

namespace trelvik::testing {
namespace {

using devbackend::Scenario;

// The counter adds its step to this text, as in " (1/4)", so an exact match with the bare text
// also proves that no counter shows.
constexpr const char* kConnecting = "Connecting to server";

TEST_F(ServerPhaseTest, ANormalBootReachesTheHomeScreenWithTheAppInitialisedFirst) {
    StartBackend();
    BootAgainstBackend();
    // What the completion has done when the app announces it is initialised.
    bool raised = false, initializedWhenRaised = false, completedBeforeRaised = true;
    // Declared after the flags that the handler captures by reference, so it is destroyed before
    // them.
    engine::ScopedSubscription onInitialized;
    ASSERT_TRUE(RunUntilWall([&] { return Initialization::Instance() != nullptr; }));
    onInitialized = Initialization::Instance()->OnAppInitialized.SubscribeScoped([&] {
        // The flags start with the values that fail the checks below, so a handler that is never
        // called cannot pass.
        raised = true;
        initializedWhenRaised = Initialization::Instance()->IsInitialized();
        completedBeforeRaised =
            Find("startup_time") != nullptr || OfferwallSystem::Instance()->IsInitialized();
    });

    ASSERT_TRUE(RunUntilWall([&] { return HomeShown(); }))
        << "active: " << (Active() ? Active()->Name() : "none");
    EXPECT_TRUE(raised);
    EXPECT_TRUE(initializedWhenRaised);
    EXPECT_FALSE(completedBeforeRaised) << "the completion runs after OnAppInitialized";
    EXPECT_TRUE(Find("startup_time")) << "the profiler finished";
    EXPECT_TRUE(OfferwallSystem::Instance()->IsInitialized());
    EXPECT_TRUE(BannersSystem::Instance()->IsInitialized());
    ASSERT_TRUE(CashoutController::Instance()->Payouts().has_value());
    EXPECT_EQ(TR_AdsSystem::Instance()->InitializeCalls(), 1);
    EXPECT_EQ(CoinRewardPopupSystem::Instance()->InitializeCalls(), 1);

    // The phase's steps, in order.
    std::vector<std::string> phase;
    // Once the first step is seen the flag stays on, which leaves out what came before.
    // "server_initialized" lacks the "initialize_server" prefix and so needs its own test.
    bool in = false;
    for (const auto& step : InitSteps()) {
        in = in || step == "initialize_server_get_user_status";
        if (in && step.rfind("initialize_server", 0) == 0) phase.push_back(step);
        if (in && step == "server_initialized") phase.push_back(step);
    }
    EXPECT_EQ(phase, (std::vector<std::string>{
                         "initialize_server_get_user_status", "initialize_server_get_user_status_completed",
                         "initialize_server_get_user_balance", "initialize_server_get_user_balance_completed",
                         "initialize_server_get_payouts", "initialize_server_get_payouts_completed",
                         "server_initialized"}));
    EXPECT_TRUE(Find("funnel_event", "loading_screen"));
}

TEST_F(ServerPhaseTest, ABannedUserGetsTheBanScreenAndLosesTheLocalNotifications) {
    StartBackend(Scenario::Banned);
    BootAgainstBackend();
    ASSERT_TRUE(RunUntilWall([&] { return LocalNotificationsSystem::Instance() != nullptr; }));
    // Something must be scheduled before the ban screen opens, or the check for an empty list
    // would hold without any clearing.
    kits::Registry::Notifications()->ScheduleNotification(1, "Your coins are waiting", "Come back", 4);

    ASSERT_TRUE(RunUntilWall([&] { return ScreenOpen(UICommander::kBanScreen); }));
    EXPECT_TRUE(Find("init_step", "initialize_server_show_ban"));
    EXPECT_TRUE(kits::Registry::Notifications()->Scheduled().empty());
    // Five more seconds give the phase the chance to go on wrongly; the absence checks below would
    // mean little without them.
    world->RunFor(5);
    EXPECT_FALSE(Initialization::Instance()->IsInitialized()) << "the phase ends at the ban screen";
    EXPECT_EQ(Count("init_step", "initialize_server_get_user_balance"), 0);
    EXPECT_EQ(TR_AdsSystem::Instance()->InitializeCalls(), 0);
}

TEST_F(ServerPhaseTest, ARestrictedUserGetsTheRestrictedScreen) {
    StartBackend(Scenario::Restricted);
    BootAgainstBackend();
    ASSERT_TRUE(RunUntilWall([&] { return ScreenOpen(UICommander::kRestrictedScreen); }));
    EXPECT_TRUE(Find("init_step", "initialize_server_show_restricted"));
    world->RunFor(5);
    EXPECT_FALSE(Initialization::Instance()->IsInitialized());
    EXPECT_EQ(Count("init_step", "initialize_server_get_user_balance"), 0);
}

// The 422 answer is a failed request too; the region wins over it.
TEST_F(ServerPhaseTest, TheRestrictedRegionAnswerWinsOverItsTransportError) {
    StartBackend(Scenario::Region);
    BootAgainstBackend();
    ASSERT_TRUE(RunUntilWall([&] { return ScreenOpen(UICommander::kRestrictedRegionScreen); }));
    // The request counts as failed, with an error text and no completed status, and still neither
    // the error step nor the no-internet step is taken.
    EXPECT_FALSE(Server::Instance()->GetUserStatusCompleted());
    EXPECT_FALSE(Server::Instance()->GetUserStatusError().empty());
    EXPECT_TRUE(Find("init_step", "initialize_server_show_restricted_region"));
    EXPECT_FALSE(Find("init_step", "initialize_server_error"));
    EXPECT_FALSE(Find("init_step", "initialize_server_show_no_internet"));
    world->RunFor(5);
    EXPECT_FALSE(Initialization::Instance()->IsInitialized());
}

TEST_F(ServerPhaseTest, NoConnectionThenTheBackendComesBackAndTheRetrySucceeds) {
    StartBackend();
    // Starting first and then stopping gives the app the backend's address and key, so the retry
    // can reach it later without a new configuration.
    backend->Stop();
    BootAgainstBackend();
    ASSERT_TRUE(RunUntilWall([&] { return ScreenOpen(UICommander::kNoInternetScreen); }));
    EXPECT_TRUE(Find("init_step", "initialize_server_show_no_internet"));
    EXPECT_FALSE(Find("init_step", "initialize_server_error"));

    backend->Start();
    ASSERT_TRUE(TapRetry());
    EXPECT_FALSE(TapRetry()) << "a second tap starts nothing";
    EXPECT_EQ(Active(), &States().loading) << "the retry goes back to the loading screen";
    ASSERT_TRUE(RunUntilWall([&] { return HomeShown(); }));
    EXPECT_EQ(Count("init_step", "initialize_server_get_user_status"), 2);
    EXPECT_TRUE(Initialization::Instance()->IsInitialized());
    // The retry repeats the first checkpoint, so the start-up time is not recorded.
    EXPECT_FALSE(Find("startup_time"));
}

TEST_F(ServerPhaseTest, AServerErrorOffersARetryThatShowsTheTextAloneAfterASecond) {
    StartBackend(Scenario::ServerError);
    BootAgainstBackend();
    ASSERT_TRUE(RunUntilWall([&] { return ScreenOpen(UICommander::kServerErrorScreen); }));
    const auto* error = Find("init_step", "initialize_server_error");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Parameter("error").rfind("HTTP/1.1 500", 0), 0u) << error->Parameter("error");

    // The backend recovers; its next status answer is held past a step of the
    // counter (the app's time follows the wall while the request is out), so
    // the retry's loading text can be read.
    backend->SetScenario(Scenario::Normal);
    // Planned before the tap, so that the retry's status request is the one held.
    backend->FailNext("/user/check_status", devbackend::DevFailure::Delayed(std::chrono::milliseconds(8000)));
    ASSERT_TRUE(TapRetry());
    EXPECT_EQ(Active(), &States().loading);
    // The status step is due one second after the tap: 0.9 seconds is too early, and 0.9 + 0.2 =
    // 1.1 is past it.
    world->RunFor(0.9);
    EXPECT_EQ(Count("init_step", "initialize_server_get_user_status"), 1) << "not before a second";
    world->RunFor(0.2);
    EXPECT_EQ(Count("init_step", "initialize_server_get_user_status"), 2);
    EXPECT_EQ(LoadingText(), kConnecting) << "a retry shows the text without a counter";
    // That makes 6.6 seconds since the tap and about 5.6 since the request: past the 5-second step
    // of a counter, and short of the 8 seconds the answer is held.
    world->RunFor(5.5);
    EXPECT_EQ(LoadingText(), kConnecting) << "and no counter steps it";
    ASSERT_TRUE(RunUntilWall([&] { return HomeShown(); }));
    EXPECT_EQ(TR_AdsSystem::Instance()->InitializeCalls(), 1);
}

TEST_F(ServerPhaseTest, TheLoadingCounterStepsEveryFiveSeconds) {
    // While the status request is out the app's time follows the wall, so the
    // answer is held (on the wall) past the fourth step, short of the
    // request's time-out.
    StartBackend();
    backend->FailNext("/user/check_status", devbackend::DevFailure::Delayed(std::chrono::milliseconds(19000)));
    BootAgainstBackend();
    ASSERT_TRUE(RunUntilWall([&] { return LoadingText() == std::string(kConnecting) + " (1/4)"; }));
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        // The samples fall 2.5, 7.5, 12.5 and 17.5 seconds after the first text, the middle of
        // each 5-second step, so a small drift does not matter. The last is still short of the 19
        // seconds the answer is held.
        world->RunFor(i == 0 ? 2.5 : 5);
        texts.push_back(LoadingText());
    }
    ASSERT_FALSE(Find("init_step", "initialize_server_get_user_status_completed"))
        << "the status answer came before the counter could be read";
    EXPECT_EQ(texts, (std::vector<std::string>{"Connecting to server (1/4)", "Connecting to server (2/4)",
                                               "Connecting to server (3/4)", "Connecting to server (4/4)"}));

    ASSERT_TRUE(
        RunUntilWall([&] { return Find("init_step", "initialize_server_get_user_status_completed"); }));
    world->RunFrame();
    EXPECT_EQ(LoadingText(), "") << "the balance step restores the default text";
    // Six seconds is longer than one counter step, so a counter still running would have written
    // its text again.
    world->RunFor(6);
    EXPECT_EQ(LoadingText(), "") << "the counter has stopped";
}

// A balance or payout-list failure comes after the ad features started; its
// retry runs the status step again, but the ad features start only once.
class ServerPhaseLateFailure : public ServerPhaseTest {
protected:
    // An ASSERT in here returns from this helper only, so the calling test still runs its last
    // check after a failure. The planned failure is used once: the retry's request to the same
    // path gets the usual answer.
    void FailOnceAndRetry(const std::string& path, devbackend::DevFailure failure) {
        StartBackend();
        backend->FailNext(path, failure);
        BootAgainstBackend();
        // Even a 500 answer leads to the no-internet screen at this stage, unlike the status step,
        // where it gives the server-error screen.
        ASSERT_TRUE(RunUntilWall([&] { return ScreenOpen(UICommander::kNoInternetScreen); }));
        EXPECT_EQ(Count("init_step", "initialize_server_show_no_internet"), 1);
        EXPECT_FALSE(Initialization::Instance()->IsInitialized());
        // The count is already 1 at the failure, since the status answer was good. The same count
        // after the retry proves that passing the status step again does not start the ads twice.
        EXPECT_EQ(TR_AdsSystem::Instance()->InitializeCalls(), 1);

        ASSERT_TRUE(TapRetry());
        ASSERT_TRUE(RunUntilWall([&] { return HomeShown(); }));
        EXPECT_EQ(Count("init_step", "initialize_server_get_user_status"), 2);
        EXPECT_EQ(TR_AdsSystem::Instance()->InitializeCalls(), 1);
        EXPECT_EQ(CoinRewardPopupSystem::Instance()->InitializeCalls(), 1);
    }
};

TEST_F(ServerPhaseLateFailure, AFailedBalanceOffersARetryAndTheAdFeaturesStartOnce) {
    FailOnceAndRetry("/user/balance", devbackend::DevFailure::Status(500));
    EXPECT_TRUE(Find("init_step", "initialize_server_get_user_balance_completed"));
}

TEST_F(ServerPhaseLateFailure, ALostPayoutListOffersARetryAndTheAdFeaturesStartOnce) {
    FailOnceAndRetry("/user/payouts", devbackend::DevFailure::Dropped());
    EXPECT_TRUE(Find("init_step", "initialize_server_get_payouts_completed"));
}

// An answer that arrives but cannot be read is a server error with the retry,
// never a user let in unchecked.
TEST_F(ServerPhaseTest, AnUnreadableStatusAnswerIsAServerErrorWithTheRetry) {
    StartBackend();
    // The answer is a 200 whose body is a JSON string, so the transport succeeds and only the
    // reading of the status can fail.
    backend->FailNext("/user/check_status",
                      devbackend::DevFailure::Status(200, nlohmann::json("not a status")));
    BootAgainstBackend();
    ASSERT_TRUE(RunUntilWall([&] { return ScreenOpen(UICommander::kServerErrorScreen); }));
    EXPECT_EQ(Count("init_step", "initialize_server_get_user_balance"), 0);
    EXPECT_EQ(TR_AdsSystem::Instance()->InitializeCalls(), 0);
    ASSERT_TRUE(TapRetry());
    ASSERT_TRUE(RunUntilWall([&] { return HomeShown(); }));
}

// Without the internet popup the failures open no screen: the phase goes on
// and finishes without a payout list.
TEST_F(ServerPhaseTest, WithoutTheInternetPopupFailuresDoNotStopThePhase) {
    StartBackend(Scenario::ServerError);
    BootAgainstBackend();
    ASSERT_TRUE(RunUntilWall([&] { return Server::Instance() != nullptr; }));
    // The switch must be off before the first failed answer is handled, so the wait above ends as
    // soon as the server object exists, not at a later screen.
    Server::Instance()->SetShowInternetPopup(false);
    ASSERT_TRUE(RunUntilWall([&] { return HomeShown(); }));
    EXPECT_TRUE(Initialization::Instance()->IsInitialized());
    EXPECT_FALSE(CashoutController::Instance()->Payouts().has_value());
    EXPECT_EQ(UICommander::Instance()->LastScreen(), "");
    EXPECT_EQ(TR_AdsSystem::Instance()->InitializeCalls(), 0) << "no status answer was read";
}

// A retry's request carries no practical time-out; the transport must not
// turn it into a short one.
TEST(ServerPhaseTimeout, TheRetryTimeOutMeansNoTimeOutToTheTransport) {
    engine::HttpRequest request;
    // A value in seconds goes in, and the request must then report that it has no time-out at all,
    // not a clamped one.
    request.SetTimeout(static_cast<double>(Initialization::kRetryTimeoutSeconds));
    EXPECT_FALSE(request.HasTimeout());
}

}  // namespace
}  // namespace trelvik::testing
