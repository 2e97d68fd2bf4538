// The coin ledger against the development backend over real HTTP: a rewarded
// ad's claim, coins the backend credits on its own arriving with the
// refresh the app makes when it regains focus, and a finished task's coins.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/ads/AdContainerView.h"
#include "app/ads/AdRewardHandler.h"
#include "app/ads/TR_AdsSystem.h"
#include "app/ads/TR_RewardedAdsHandler.h"
#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/balance/RewardClaimHandler.h"
#include "app/balance/UI_Balance.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/utils/BalanceUtility.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "app/ui/InGameMessageController.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/Text.h"
#include "tests/e2e/backend/ServerE2ETestSupport.h"
#include "kits/admediation/SimulatedAdMediationKit.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

// Where a watched ad's coins fly from.
class AdSection : public IAnimationController {
public:
    bool IsActivated() const override { return true; }
    // A fixed point stands in for a real ad section, so the home screen built here needs no such
    // view.
    engine::Vector3 GetSourcePosition() override { return {540, 500, 0}; }
    void OnAnimationStart() override {}
    void OnAnimationComplete() override {}
};

// Tests call BuildLedger first, which sets the component pointers and hooks up the two records
// they judge by: `requested` lists the flights the queue asked for, in order, and `refreshes`
// counts the data updates. Expectations on money compare with a total read after that build, not
// with a fixed opening balance.
class LedgerE2ETest : public ServerE2ETest {
protected:
    void SetUp() override {
        ServerE2ETest::SetUp();
        // The pending ad amount is reached through static calls, not through the fixture's world,
        // so it is cleared on both sides of a test to keep one test's claim out of the next.
        AdContainerView::ClearPendingAdReward();
        // Set before the world is built. The first test reads this delay back through the config
        // and measures it.
        remoteConfig["ad_system_config"] = nlohmann::json{{"request_balance_delay", 2.0}}.dump();
    }
    void TearDown() override {
        // Has to come before the base teardown: the task test's analytics handler writes to a
        // local of the test body, which is gone by now, so no event raised during the teardown may
        // reach it.
        subscriptions.clear();
        ServerE2ETest::TearDown();
        AdContainerView::ClearPendingAdReward();
    }

    // The backend client with the ledger, a home screen holding the coin
    // counter and the coin layer; the first refresh done and the home screen up.
    void BuildLedger(const std::function<void(engine::World&)>& extra = {}) {
        // `extra` runs first, so a test's own objects exist before the ledger's. The pointers set
        // in here are used as soon as BuildOnBackend returns.
        BuildOnBackend([this, extra](engine::World& w) {
            if (extra) extra(w);
            balance = &w.CreateObject("BalanceService")->AddComponent<BalanceService>();
            queue = &w.CreateObject("PendingRewardsQueue")->AddComponent<PendingRewardsQueue>();
            w.CreateObject("BackendCoinsDetector")->AddComponent<BackendCoinsDetector>();
            AppUIPrefabs::CoinsAnimation(w);
            BuildHome(w);
        });
        subscriptions.push_back(queue->OnRewardRequested.SubscribeScoped(
            [this](int amount, RewardSource source) { requested.emplace_back(amount, source); }));
        subscriptions.push_back(server->OnDataChanged.SubscribeScoped([this] { ++refreshes; }));
        ui->ChangeState(&homeState, false);
        world->RunFor(1.0);
        Refresh();
        // Flights caused by the opening balance are no part of a test, so the list starts empty
        // here. `refreshes` is not reset, which is why callers compare it with an earlier reading.
        requested.clear();
    }

    // Builds the smallest screen the coins can land on: a counter text and a target node inside
    // the content that homeState shows.
    void BuildHome(engine::World& w) {
        engine::Node* canvasNode = w.CreateObject("HomeScreen");
        auto& canvas = canvasNode->AddComponent<engine::Canvas>();
        engine::Node* content = canvasNode->CreateChild("Content");
        // Anchors at opposite corners with no size delta make the content fill its parent canvas.
        content->Rect().anchorMin = {0, 0};
        content->Rect().anchorMax = {1, 1};
        content->Rect().sizeDelta = {0, 0};
        engine::Node* node = content->CreateChild("Balance");
        node->Rect().anchoredPosition = {0, 800};
        node->Rect().sizeDelta = {300, 100};
        counterText = &node->CreateChild("BalanceText")->AddComponent<engine::Text>();
        engine::Node* target = node->CreateChild("CoinsTarget");
        target->Rect().sizeDelta = {80, 80};
        auto& counter = node->AddComponent<UI_Balance>();
        counter._balanceText = engine::RefTo(counterText);
        counter._targetPosition = target->SelfRef();
        // The same node serves as source and target, as this screen has no separate place for
        // coins to start from.
        counter._sourcePosition = target->SelfRef();
        auto& behaviour = canvasNode->AddComponent<UIBehaviour>();
        // Ties the screen to the very state object that BuildLedger switches to; another state
        // would leave the counter hidden.
        behaviour._activeState = &homeState;
        behaviour._uiStateData = UIStateData(content, &canvas);
    }

    // One refresh of the data (status, balance, payouts) over HTTP.
    void Refresh() {
        // The count is read before the request goes out, so only an answer that comes after it
        // ends the wait. A fatal assertion in here leaves this helper only; the calling test runs
        // on with the failure recorded.
        int before = refreshes;
        ASSERT_TRUE(server->CanUpdateData());
        server->TryUpdateData();
        ASSERT_TRUE(Until([&] { return refreshes > before; }));
    }

    // True once nothing can still change the counter by itself: no queued or flying coins, no
    // tween, no claim waiting for growth, and no request whose answer could start a new flight.
    bool Quiet() const {
        return !queue->IsBusy() && queue->PendingParticleAnimations() == 0 && !queue->HasPendingTween() &&
               !balance->IsTweening() && RewardClaimHandler::WaitingClaims() == 0 &&
               recorder->PendingCount() == 0;
    }

    std::string UserId() const { return ids->TrelvikUserIdText(); }

    // These point into the current world and are set anew by each BuildLedger, so they must not be
    // used across a TearDown.
    BalanceService* balance = nullptr;
    PendingRewardsQueue* queue = nullptr;
    engine::Text* counterText = nullptr;
    // Claims are handed its address, so it is a member and outlives the test body.
    AdSection ad;
    int refreshes = 0;
    std::vector<std::pair<int, RewardSource>> requested;
    std::vector<engine::ScopedSubscription> subscriptions;
};

// The claim gets min(expected, credited) and the remainder flies as the backend's. The total grows
// by the full credit either way.
TEST_F(LedgerE2ETest, ARewardedAdsClaimTakesTheSmallerOfItsAmountAndTheRealGrowthOnce) {
    struct Row {
        const char* milestone;
        int expected;   // what the app thinks the ad pays
        int credited;   // what the backend credits for it
        int claimed;    // what the claim flies
        int backend;    // the rest, flown as the backend's own
    };
    // Row one expects 100 but only 50 arrive, so the claim flies 50 and nothing is left. Row two
    // expects 20 of 50, so 20 fly for the ad and 30 for the backend. Row three matches exactly.
    const std::vector<Row> rows = {
        {"app_resume_ad_watched", 100, 50, 50, 0},
        {"app_resume_ad_watched", 20, 50, 20, 30},
        {"interstitial_ad_watched", 30, 30, 30, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.milestone) + " expecting " + std::to_string(row.expected));
        // Each row gets a new backend, world and recorder, so the single collector request counted
        // below belongs to this row alone. The framework's own SetUp and TearDown cover the start
        // of the first row and the end of the last.
        TearDown();
        SetUp();
        BuildLedger();
        const int before = balance->Total();

        // The claim is registered before the milestone is sent, so it is already waiting when the
        // balance grows.
        RewardClaimHandler::ClaimReward(row.expected, &ad, RewardSource::Ads, "app_resume", true);
        EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), row.expected);
        // What the ad system does once the ad has paid: the milestone to the
        // collector, and the balance again after the configured delay.
        std::optional<double> milestoneAnswered, balanceAsked;
        bool balanceAnswered = false;
        server->FireMilestone(row.milestone, row.expected, [&](const Server::MilestoneResult&) {
            milestoneAnswered = world->Time();
            const double delay = config->ad_system_config.value->request_balance_delay;
            world->Routines().Delay(delay, [&] {
                balanceAsked = world->Time();
                server->GetUserBalanceRequest([&](std::optional<BalanceData>) { balanceAnswered = true; });
            });
        });
        ASSERT_TRUE(Until([&] { return balanceAnswered; }));
        ASSERT_TRUE(milestoneAnswered && balanceAsked);
        // Both stamps are virtual time, and Until holds that clock still while a request is out,
        // so network time does not enter the gap. The tolerance leaves room for the delay ending
        // on a frame.
        EXPECT_NEAR(*balanceAsked - *milestoneAnswered, 2.0, 0.05) << "the balance waits request_balance_delay";

        std::vector<nlohmann::json> milestones;
        for (const auto& request : recorder->requests)
            if (request.url == backend->CollectorEndpoint()) milestones.push_back(request.BodyText());
        ASSERT_EQ(milestones.size(), 1u) << "one milestone record to the collector";

        // The total has the whole credit at once; the displayed figure catches up only after the
        // coins have landed, which is checked further down.
        EXPECT_EQ(balance->Total(), before + row.credited);
        std::vector<std::pair<int, RewardSource>> expected{{row.claimed, RewardSource::Ads}};
        // The backend's part is requested ahead of the ad's: for the second row the list is 30 as
        // Backend, then 20 as Ads.
        if (row.backend > 0) expected.insert(expected.begin(), {row.backend, RewardSource::Backend});
        EXPECT_EQ(requested, expected);
        EXPECT_EQ(RewardClaimHandler::WaitingClaims(), 0);
        EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 0);

        ASSERT_TRUE(Until([&] { return Quiet(); }, 30));
        world->RunFor(1.0);
        EXPECT_EQ(balance->Reserved(), 0);
        EXPECT_EQ(balance->Displayed(), balance->Total());
        EXPECT_EQ(counterText->text, BalanceUtility::FormatBalance(balance->Total()));

        // The backend has credited nothing since, so this refresh brings no growth and the list
        // must stay as it was.
        Refresh();
        EXPECT_EQ(requested, expected) << "a later answer takes nothing again";
    }
}

TEST_F(LedgerE2ETest, CoinsCreditedThroughTheDevelopmentRouteFlyInWhenTheAppRegainsFocus) {
    BuildLedger();
    const int before = balance->Total();
    // A separate client that bypasses the recorder. The call blocks without running a frame, so
    // the app knows nothing of the credit until it refreshes by itself.
    httplib::Client control("127.0.0.1", backend->Port());
    auto credited = control.Post("/__dev/credit", nlohmann::json{{"user", UserId()}, {"coins", 250}}.dump(),
                                 "application/json");
    // An empty result means no response came at all, so this has to hold before the status is
    // read.
    ASSERT_TRUE(credited);
    ASSERT_EQ(credited->status, 200);

    int refreshesBefore = refreshes;
    // Focus is lost first so that the next call is a regain.
    world->SetFocus(false);
    world->SetFocus(true);
    ASSERT_TRUE(Until([&] { return refreshes > refreshesBefore; })) << "regaining focus refreshes the data";
    EXPECT_EQ(balance->Total(), before + 250);
    EXPECT_EQ(requested, (std::vector<std::pair<int, RewardSource>>{{250, RewardSource::Backend}}));

    // The screen while the coins fly in: the counter only counts up, and it
    // moves while coins are in the air.
    std::vector<int> shown;
    bool countedWhileFlying = false;
    // Sixty steps of 0.1 s sample six virtual seconds. The whole flight must fit in them, as the
    // last sample has to show the full 250.
    for (int step = 0; step < 60; ++step) {
        world->RunFor(0.1);
        std::string screen = engine::ScreenText::Render(*world);
        int value = CounterOnScreen(screen);
        ASSERT_GE(value, before) << screen;
        ASSERT_LE(value, before + 250) << screen;
        if (!shown.empty()) {
            EXPECT_GE(value, shown.back());
        }
        shown.push_back(value);
        // Both bounds are strict: a counter still at the old value, or already at the new one,
        // does not prove that it counts while coins are in the air.
        if (screen.find("Particles \"coin\"") != std::string::npos && value > before && value < before + 250)
            countedWhileFlying = true;
    }
    EXPECT_TRUE(countedWhileFlying);
    EXPECT_EQ(shown.back(), before + 250);
    EXPECT_EQ(balance->Reserved(), 0);
}

// Coins requested from the queue and coins merely added to the total are checked separately,
// because the bonus shows up only in the latter.
TEST_F(LedgerE2ETest, AFinishedTaskFliesOnceAsTaskAndTheBonusOnceTheLastUnlockedTaskIsDone) {
    BuildLedger();
    auto* tasks = TasksSystem::Instance();
    ASSERT_NE(tasks, nullptr);
    tasks->Initialize();
    TasksAnimationsMessage* message = nullptr;
    world->Build([&] {
        message = &world->CreateObject("TasksAnimationsMessage")->AddComponent<TasksAnimationsMessage>();
    });
    // Run after every refresh, as the main scene registers it.
    InGameMessageController::Instance()->_awaitableMessagesOnFocus = {message, queue};
    std::vector<std::string> flown;  // the `Task` rewards' metadata
    subscriptions.push_back(TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
        [&](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
            if (name != PendingRewardsQueue::kAnalyticsEventName) return;
            std::string source, metadata;
            for (const auto& p : parameters) {
                // The parameters are searched by name, so their order in the event does not
                // matter.
                if (p.parameterName() == "source") source = p.ValueText();
                if (p.parameterName() == "metadata") metadata = p.ValueText();
            }
            if (source == "Task") flown.push_back(metadata);
        }));
    // Quiet does not cover the tasks message, so its animation is waited for as well. Only then do
    // the total, the displayed figure and the text have to agree.
    auto refreshAndSettle = [&] {
        Refresh();
        ASSERT_TRUE(Until([&] { return Quiet() && !TasksAnimationsMessage::IsAnimationInProgress(); }, 60));
        world->RunFor(1.0);
        EXPECT_EQ(balance->Reserved(), 0);
        EXPECT_EQ(balance->Displayed(), balance->Total());
        EXPECT_EQ(counterText->text, BalanceUtility::FormatBalance(balance->Total()));
    };
    refreshAndSettle();
    const int before = balance->Total();
    // The second task of the group is the one that the five level completions below finish; its id
    // is the metadata expected with the flight.
    const std::string game = tasks->CurrentGroup().tasks.at(1).id;
    ASSERT_EQ(tasks->CurrentGroup().tasks.size(), 3u);
    EXPECT_TRUE(requested.empty()) << "nothing done yet";

    // Counted directly in the backend object, with no request from the app, so the coins reach the
    // app only with the next refresh.
    ASSERT_TRUE(backend->CountMilestone(UserId(), "level_complete", 5));
    refreshAndSettle();
    EXPECT_EQ(balance->Total(), before + 500);
    EXPECT_EQ(requested, (std::vector<std::pair<int, RewardSource>>{{500, RewardSource::Task}}));
    EXPECT_EQ(flown, std::vector<std::string>{game});
    // `requested` is deliberately not cleared before this second refresh, so a repeated flight
    // would make it two.
    refreshAndSettle();
    EXPECT_EQ(requested.size(), 1u) << "flown once";

    // The last unlocked task: its coins fly; the bonus, with no summary bar on
    // this screen, counts up into the counter; the locked task holds nothing back.
    requested.clear();
    ASSERT_TRUE(backend->CountMilestone(UserId(), "ad_special_offer_watched", 3));
    refreshAndSettle();
    // 500 from the first task, 300 from this one and a bonus of 1000 make 1800. Only the 300 goes
    // through the queue.
    EXPECT_EQ(balance->Total(), before + 1800);
    EXPECT_EQ(requested, (std::vector<std::pair<int, RewardSource>>{{300, RewardSource::Task}}));
    // Unlike `requested`, this list was not cleared, so it holds one entry for each of the two
    // tasks.
    EXPECT_EQ(flown.size(), 2u);
    refreshAndSettle();
    EXPECT_EQ(requested.size(), 1u) << "nothing flies twice";
}

TEST_F(LedgerE2ETest, ARewardedAdWatchedToItsRewardIsCreditedByTheBackendAndFliesInOnce) {
    auto kit = std::make_shared<kits::SimulatedAdMediationKit>();
    // The kit and the ad unit config are in place before the ad system is created and initialized.
    kits::Registry::AdMediation.Install(kit);
    kit->SetDefaultShow(kits::ShowScript::Watched());
    remoteConfig["ad_units_data"] =
        R"({"interstitial_units": [], "rewarded_units": [{"android_applovin": "rew-1", "refresh_cycle": [5]}]})";
    BuildLedger([](engine::World& w) { w.CreateObject("TR_AdsSystem")->AddComponent<TR_AdsSystem>(); });
    auto* ads = TR_AdsSystem::Instance();
    ads->Initialize();
    ASSERT_TRUE(Until([&] { return ads->IsInitialized && ads->RewardedAdsHandler()->IsReady(); }));
    const int before = balance->Total();
    const int refreshesBefore = refreshes;

    // What the ad section does with the reward: the claim and its milestone.
    int rewards = 0, others = 0;
    constexpr int kAmount = 50;
    // Exactly one of the three callbacks may run. The last two share a counter, which must still
    // be zero at the end.
    ads->RewardedAdsHandler()->AttemptShow(
        "ad_special_offer",
        [&] {
            ++rewards;
            AdRewardHandler::ClaimAdReward(kAmount, &ad, "ad_special_offer");
        },
        [&] { ++others; }, [&] { ++others; });
    // Checked before another frame runs, so the flag has to be set within AttemptShow itself.
    EXPECT_TRUE(ads->DisplayingAd);
    ASSERT_TRUE(Until([&] { return rewards == 1; }));
    ASSERT_TRUE(Until([&] { return refreshes > refreshesBefore && Quiet(); }, 30));
    // Two more virtual seconds let delayed work come due, including the load of the next ad that
    // IsReady relies on below; the second wait then lets whatever that work started settle.
    world->RunFor(2.0);
    ASSERT_TRUE(Until([&] { return Quiet(); }, 30));

    EXPECT_EQ(others, 0);
    EXPECT_FALSE(ads->DisplayingAd);
    // Compared first with the backend's own record, so the app's total is shown to be the credited
    // one and not just a local sum.
    EXPECT_EQ(balance->Total(), backend->User(UserId())->balance);
    EXPECT_EQ(balance->Total(), before + kAmount) << "the backend's special offer pays what the app is served";
    EXPECT_EQ(requested, (std::vector<std::pair<int, RewardSource>>{{kAmount, RewardSource::Ads}})) << "flown once";
    EXPECT_EQ(AdContainerView::GetTotalPendingAdRewards(), 0);
    EXPECT_EQ(balance->Displayed(), balance->Total());

    // The collector took one milestone and one impression record, which the
    // backend keeps with the app's bundle id and version added.
    const auto user = backend->User(UserId());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->customAdImpressions, 1);
    ASSERT_EQ(user->customAdImpressionRecords.size(), 1u);
    const auto& record = user->customAdImpressionRecords[0];
    EXPECT_EQ(record.at("ad_unit_id"), "rew-1");
    EXPECT_EQ(record.at("ad_unit_name"), "rew-1");
    EXPECT_EQ(record.at("placement"), "ad_special_offer");
    EXPECT_TRUE(record.at("value").is_number());
    // A missing key reads as an empty string here, so this fails both for an absent and for a
    // blank value.
    EXPECT_FALSE(record.value("bundle_id", "").empty());
    EXPECT_FALSE(record.value("trelvik_version", "").empty());

    // The next ad of the unit is loaded a second after the close.
    EXPECT_TRUE(ads->RewardedAdsHandler()->IsReady());
    Refresh();
    EXPECT_EQ(requested.size(), 1u) << "a later answer flies nothing again";
}

}  // namespace
}  // namespace trelvik::testing
