#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ads/TR_AdsSystem.h"
#include "app/scenes/AppScenes.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {
namespace {

using nlohmann::json;

class ServerChainTest : public ServerTest {
protected:
    void BuildWithAds() {
        BuildReady([&](engine::World& w) { ads = &w.CreateObject("ads")->AddComponent<TR_AdsSystem>(); });
        changes = server->OnDataChanged.SubscribeScoped([&] {
            ++dataChanged;
            loadingWhenChanged = server->IsLoading();
        });
        loadings = server->OnLoadingStateChanged.SubscribeScoped(
            [&] { loadingStates.push_back(server->IsLoading()); });
    }

    void RouteAll() {
        RouteStatus(StatusAnswer());
        RouteBalance(BalanceAnswer());
        RoutePayouts(json::array({{{"id", 1}, {"status", "success"}, {"amount", 1.5}}}));
    }

    // The button of a no-connection screen that has closed (its record is
    // kept, so the button would still call it) sends nothing.
    void ExpectTheClosedScreensRetryDoesNothing() {
        http->ClearRequests();
        auto* before = ui->ActiveState();
        auto staleRetry = AppUIStates::Of(*world).genericScreen.Data.clickMainButtonAction;
        ASSERT_TRUE(staleRetry);
        staleRetry();
        world->RunFor(2);
        EXPECT_TRUE(http->Requests().empty());
        EXPECT_EQ(ui->ActiveState(), before);
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : http->Requests())
            paths.push_back(request.url.substr(std::string(kApi).size()));
        return paths;
    }

    TR_AdsSystem* ads = nullptr;
    int dataChanged = 0;
    bool loadingWhenChanged = false;
    std::vector<bool> loadingStates;
    engine::ScopedSubscription changes;
    engine::ScopedSubscription loadings;
};

// A request's own loading mark and a refresh's do not end each other,
// whichever ends first.
TEST_F(ServerChainTest, ALoadingHoldAndARefreshEndApart) {
    BuildWithAds();
    RouteAll();
    for (const bool holdEndsFirst : {false, true}) {
        SCOPED_TRACE(holdEndsFirst ? "the hold ends first" : "the refresh ends first");
        loadingStates.clear();
        const int refreshes = dataChanged;
        server->HoldLoading();
        ASSERT_TRUE(server->CanUpdateData());
        server->TryUpdateData();
        if (holdEndsFirst) {
            server->ReleaseLoading();
            EXPECT_TRUE(server->IsLoading());
            EXPECT_TRUE(server->IsRefreshing()) << "the refresh is still on its way";
        }
        ASSERT_TRUE(RunUntil([&] { return dataChanged > refreshes; }));
        world->RunFrames(3);
        EXPECT_FALSE(server->IsRefreshing()) << "what a reload waits for is over";
        EXPECT_EQ(server->IsLoading(), !holdEndsFirst);
        if (!holdEndsFirst) server->ReleaseLoading();
        EXPECT_FALSE(server->IsLoading());
        EXPECT_FALSE(loadingStates.empty());
        EXPECT_FALSE(loadingStates.back());
    }
    server->ReleaseLoading();
    EXPECT_FALSE(server->IsLoading()) << "a release without a hold changes nothing";
}

TEST_F(ServerChainTest, TheChainRunsStatusBalancePayoutsAndFinishes) {
    BuildWithAds();
    RouteAll();
    ASSERT_TRUE(server->CanUpdateData());
    server->TryUpdateData();
    EXPECT_TRUE(server->IsLoading());
    EXPECT_TRUE(server->IsUpdateDataInProgress());
    ASSERT_TRUE(RunUntil([&] { return dataChanged > 0; }));
    world->RunFrames(3);

    EXPECT_EQ(Paths(), (std::vector<std::string>{"/user/check_status", "/user/balance", "/user/payouts"}));
    EXPECT_EQ(dataChanged, 1);
    EXPECT_TRUE(loadingWhenChanged) << "OnDataChanged comes before loading is cleared";
    EXPECT_EQ(loadingStates, (std::vector<bool>{true, false}));
    EXPECT_FALSE(server->IsUpdateDataInProgress());
    EXPECT_EQ(messages->onFocusChecks, 1);
    ASSERT_TRUE(cashout->Payouts().has_value());
    EXPECT_EQ(cashout->Payouts()->size(), 1u);
    EXPECT_EQ(cashout->Balance(), 100);
    EXPECT_TRUE(server->CanUpdateData()) << "ready for the next refresh";
}

TEST_F(ServerChainTest, TheFinishGoesBackOnlyFromTheLoadingState) {
    BuildWithAds();
    RouteAll();
    ui->Initialize();
    loadingState.Activate(false);
    ASSERT_EQ(ui->ActiveState(), &loadingState);
    server->TryUpdateData();
    ASSERT_TRUE(RunUntil([&] { return dataChanged == 1; }));
    EXPECT_EQ(ui->ActiveState(), &homeState) << "the loading state was closed";

    otherState.Activate(false);
    server->TryUpdateData();
    ASSERT_TRUE(RunUntil([&] { return dataChanged == 2; }));
    EXPECT_EQ(ui->ActiveState(), &otherState) << "another state stays open";
}

// Each refusal leaves the chain unstarted: nothing is sent.
TEST_F(ServerChainTest, CanUpdateDataRefusesInEachOfItsCases) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"an ad on screen", [this] { ads->DisplayingAd = true; }},
        {"a face verification running", [] { FaceTec::FaceTecStarted = true; }},
        {"no consent", [this] { storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Unkown); }},
        {"consent refused",
         [this] { storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Declined); }},
        {"the start-up not finished",
         [this] {
             world->DestroyImmediate(&initialization->Object());
             world->Build([&] { Add<TestInitialization>(); });
         }},
        {"a chain running",
         [this] {
             RouteAll();
             http->On(engine::HttpMethod::Post, Api("/user/check_status"))
                 .ReplyWith(SealedReply(StatusAnswer()))
                 .AfterSeconds(5);
             server->TryUpdateData();
             http->ClearRequests();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BuildWithAds();
        ASSERT_TRUE(server->CanUpdateData());
        c.make();
        EXPECT_FALSE(server->CanUpdateData());
        server->TryUpdateData();
        world->RunFrames(2);
        EXPECT_TRUE(http->Requests().empty());
        world.reset();
        http = std::make_shared<engine::ScriptedHttpClient>();
        FaceTec::FaceTecStarted = false;
        dataChanged = 0;
        loadingStates.clear();
    }
}

// A failed step opens the loading state and the no-connection screen over
// it; its retry goes back once, to the loading state, and sends the status
// request again a second later; the chain's end leaves the loading state.
TEST_F(ServerChainTest, AFailureAtEachStepOpensNoConnectionWithARetry) {
    for (const char* failing : {"/user/check_status", "/user/balance", "/user/payouts"}) {
        SCOPED_TRACE(failing);
        BuildWithAds();
        ui->Initialize();
        RouteAll();
        http->On(engine::HttpMethod::Post, Api(failing)).Fail(engine::HttpError::CannotConnect);
        server->TryUpdateData();
        ASSERT_TRUE(RunUntil([&] { return ShownScreen() == "no_internet"; }));
        EXPECT_EQ(ui->History().back().state, &loadingState) << "the screen lies over the loading state";
        EXPECT_EQ(dataChanged, 0);
        EXPECT_TRUE(server->IsLoading()) << "the chain stopped at the screen";
        EXPECT_FALSE(server->IsRefreshing()) << "but holds no reload";

        RouteAll();
        http->ClearRequests();
        ASSERT_TRUE(TapRetry());
        EXPECT_EQ(ui->ActiveState(), &loadingState) << "went back once";
        world->RunFor(0.9);
        EXPECT_TRUE(http->Requests().empty()) << "not before a second";
        world->RunFor(0.2);
        ASSERT_FALSE(Paths().empty()) << "sent a second after the tap";
        EXPECT_EQ(Paths()[0], "/user/check_status") << "the chain starts over";
        ASSERT_TRUE(RunUntil([&] { return dataChanged == 1; }));
        EXPECT_EQ(ui->ActiveState(), &homeState);
        EXPECT_FALSE(server->IsLoading());
        world.reset();
        http = std::make_shared<engine::ScriptedHttpClient>();
        dataChanged = 0;
    }
}

TEST_F(ServerChainTest, AnUnreadableStatusAnswerStopsTheChainAtNoConnection) {
    BuildWithAds();
    RouteAll();
    http->On(engine::HttpMethod::Post, Api("/user/check_status")).Reply(200, "garbage");
    server->TryUpdateData();
    ASSERT_TRUE(RunUntil([&] { return ShownScreen() == "no_internet"; }));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/user/check_status"}))
        << "no balance after a garbage answer";
}

TEST_F(ServerChainTest, WithoutTheInternetPopupMissingAnswersContinueTheChain) {
    BuildWithAds();
    server->SetShowInternetPopup(false);
    http->SetFallback(
        [](const engine::HttpRequest&) { return engine::HttpResponse::Failure(engine::HttpError::Timeout); });
    cashout->SetPayouts(std::vector<Response_Payout>{});
    server->TryUpdateData();
    ASSERT_TRUE(RunUntil([&] { return dataChanged == 1; }));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/user/check_status", "/user/balance", "/user/payouts"}));
    EXPECT_FALSE(cashout->Payouts().has_value()) << "handed over as none";
    EXPECT_EQ(ShownScreen(), "");
    EXPECT_FALSE(server->IsLoading());
}

TEST_F(ServerChainTest, BanAndRestrictedStopTheChainAtTheirScreens) {
    for (const char* standing : {"banned", "restricted"}) {
        SCOPED_TRACE(standing);
        BuildWithAds();
        RouteAll();
        auto status = StatusAnswer();
        status["ban_status"] = standing;
        RouteStatus(status);
        server->TryUpdateData();
        ASSERT_TRUE(RunUntil([&] { return !ShownScreen().empty(); }));
        world->RunFrames(3);
        EXPECT_EQ(ShownScreen(), standing);
        EXPECT_EQ(Paths(), (std::vector<std::string>{"/user/check_status"}));
        EXPECT_TRUE(server->IsLoading());
        EXPECT_TRUE(server->IsUpdateDataInProgress());
        EXPECT_FALSE(server->CanUpdateData()) << "the user stays at the screen";
        world.reset();
        http = std::make_shared<engine::ScriptedHttpClient>();
    }
}

TEST_F(ServerChainTest, AReloadWaitsForARunningRefreshButNotForOneStoppedAtAScreen) {
    // A reload of the scenes takes the Server with it.
    auto reloading = [this] {
        world->RegisterScene(kLoadingScene, [](engine::World&) {});
        world->RegisterScene(kMainScene, [](engine::World&) {});
        reinit->Initialize();
    };

    BuildWithAds();
    reloading();
    RouteAll();
    http->On(engine::HttpMethod::Post, Api("/user/check_status"))
        .ReplyWith(SealedReply(StatusAnswer()))
        .AfterSeconds(2);
    server->TryUpdateData();
    EXPECT_TRUE(server->IsRefreshing());
    consent->OnConsentChanged.Raise();
    world->RunFor(1);
    EXPECT_NE(Server::Instance(), nullptr) << "the reload waits while the refresh runs";
    ASSERT_TRUE(RunUntil([] { return Server::Instance() == nullptr; }, 5));
    EXPECT_EQ(dataChanged, 1) << "it finished first";

    world.reset();
    http = std::make_shared<engine::ScriptedHttpClient>();
    BuildWithAds();
    reloading();
    auto banned = StatusAnswer();
    banned["ban_status"] = "banned";
    RouteStatus(banned);
    server->TryUpdateData();
    ASSERT_TRUE(RunUntil([&] { return ShownScreen() == "banned"; }));
    EXPECT_TRUE(server->IsLoading());
    EXPECT_FALSE(server->IsRefreshing());
    consent->OnConsentChanged.Raise();
    EXPECT_TRUE(RunUntil([] { return Server::Instance() == nullptr; }, 1))
        << "a stopped refresh holds no reload";
}

TEST_F(ServerChainTest, ALaterRefreshIsPossibleAfterLeavingTheNoConnectionScreen) {
    BuildWithAds();
    http->On(engine::HttpMethod::Post, Api("/user/check_status")).Fail(engine::HttpError::CannotConnect);
    server->TryUpdateData();
    ASSERT_TRUE(RunUntil([&] { return ShownScreen() == "no_internet"; }));
    ui->OnBack();  // the user leaves without the retry
    RouteAll();
    EXPECT_TRUE(server->CanUpdateData());
    server->TryUpdateData();
    ASSERT_TRUE(RunUntil([&] { return dataChanged == 1; }));
    EXPECT_FALSE(server->IsLoading());
    ExpectTheClosedScreensRetryDoesNothing();
}

// What a user meets: the no-connection screen is up when the app regains
// focus, and the refresh that starts then decides what the screen does.
class NoConnectionScreenTest : public ServerChainTest {
protected:
    // The chain stops at the screen over the loading state, from the home
    // screen; every step answers from then on.
    void StopAtTheScreen() {
        BuildWithAds();
        ui->Initialize();
        RouteAll();
        http->On(engine::HttpMethod::Post, Api("/user/balance")).Reply(500, "{}");
        server->TryUpdateData();
        ASSERT_TRUE(RunUntil([&] { return ShownScreen() == "no_internet"; }));
        world->RunFor(0.5);
        RouteAll();
        http->ClearRequests();
    }

    void RegainFocus() {
        world->SetFocus(false);
        world->SetFocus(true);
    }
};

TEST_F(NoConnectionScreenTest, ARefreshThatSucceedsWhileTheScreenIsUpClosesItAndReturnsTheUser) {
    StopAtTheScreen();
    RegainFocus();
    ASSERT_TRUE(RunUntil([&] { return dataChanged == 1; }));
    world->RunFrames(2);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/user/check_status", "/user/balance", "/user/payouts"}));
    EXPECT_EQ(ui->ActiveState(), &homeState) << "the screen and the loading state under it closed";
    EXPECT_TRUE(ui->History().empty());
    EXPECT_FALSE(server->IsLoading());
    EXPECT_TRUE(server->CanUpdateData());
    ExpectTheClosedScreensRetryDoesNothing();
}

TEST_F(NoConnectionScreenTest, TryAgainWhileATakenOverRefreshRunsLeavesTheLoadingStateToIt) {
    StopAtTheScreen();
    http->On(engine::HttpMethod::Post, Api("/user/check_status")).ReplyWith(SealedReply(StatusAnswer())).AfterSeconds(3);
    RegainFocus();
    world->RunFor(0.5);
    ASSERT_EQ(ShownScreen(), "no_internet");
    ASSERT_TRUE(TapRetry());
    EXPECT_EQ(ui->ActiveState(), &loadingState) << "the screen closed";
    ASSERT_TRUE(RunUntil([&] { return dataChanged == 1; }));
    world->RunFrames(2);
    EXPECT_EQ(ui->ActiveState(), &homeState);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/user/check_status", "/user/balance", "/user/payouts"}))
        << "the tap sent nothing of its own";
}

TEST_F(NoConnectionScreenTest, ARefreshThatFailsAgainKeepsTheOneScreenAndItsRetryGoesOn) {
    StopAtTheScreen();
    http->On(engine::HttpMethod::Post, Api("/user/payouts")).Fail(engine::HttpError::CannotConnect);
    RegainFocus();
    ASSERT_TRUE(RunUntil([&] { return http->PendingCount() == 0 && Paths().size() == 3; }));
    world->RunFor(0.5);
    EXPECT_EQ(ShownScreen(), "no_internet");
    ASSERT_EQ(ui->History().size(), 2u) << "home and one loading state under the one screen";
    EXPECT_EQ(ui->History().back().state, &loadingState);

    RouteAll();
    http->ClearRequests();
    ASSERT_TRUE(TapRetry());
    EXPECT_EQ(ui->ActiveState(), &loadingState);
    ASSERT_TRUE(RunUntil([&] { return dataChanged == 1; }));
    world->RunFrames(2);
    EXPECT_EQ(Paths()[0], "/user/check_status");
    EXPECT_EQ(ui->ActiveState(), &homeState);
}

TEST_F(ServerChainTest, RegainingFocusRefreshesUnlessConsentWasRefused) {
    BuildWithAds();
    RouteAll();
    world->SetFocus(false);
    world->SetFocus(true);
    ASSERT_TRUE(RunUntil([&] { return dataChanged == 1; }));

    storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Declined);
    http->ClearRequests();
    world->SetFocus(false);
    world->SetFocus(true);
    world->RunFrames(3);
    EXPECT_TRUE(http->Requests().empty());
}

TEST_F(ServerChainTest, NoCompletionRunsAfterTheServerIsDestroyed) {
    BuildWithAds();
    RouteAll();
    http->On(engine::HttpMethod::Post, Api("/user/balance"))
        .ReplyWith(SealedReply(BalanceAnswer()))
        .AfterSeconds(1);
    bool called = false;
    server->GetUserBalanceRequest([&](std::optional<BalanceData>) { called = true; });
    server->TryUpdateData();
    EXPECT_EQ(http->PendingCount(), 2u);
    world->Destroy(&server->Object());
    world->RunFrame();
    EXPECT_EQ(http->PendingCount(), 0u) << "its requests were aborted";
    world->RunFor(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(dataChanged, 0);
    EXPECT_EQ(Server::Instance(), nullptr);
    EXPECT_EQ(Server::SynchedTimeUtcNow(), TimeUtility::DeviceUtcNow());
}

TEST_F(ServerChainTest, ACallbackThatThrowsIsReportedAndNotCalledAgain) {
    BuildWithAds();
    RoutePayouts(json::array());
    int calls = 0;
    server->SendGetPayoutsListRequest([&](std::optional<std::vector<Response_Payout>> payouts) {
        ++calls;
        EXPECT_TRUE(payouts.has_value());
        throw std::runtime_error("the caller failed");
    });
    Settle();
    EXPECT_EQ(calls, 1);
    ASSERT_FALSE(crash->Exceptions().empty());
    EXPECT_THAT(crash->Exceptions().back().message, ::testing::HasSubstr("the caller failed"));
}

}  // namespace
}  // namespace trelvik::testing
