#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ads/AdContainerView.h"
#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/cashout/CashoutController.h"
#include "app/balance/CoinsAnimationController.h"
#include "app/balance/ISlidingBalanceView.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/balance/RewardClaimHandler.h"
#include "app/backend/Server.h"
#include "app/balance/UI_Balance.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/sound/AudioSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/BalanceUtility.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "app/scenes/AppScreenDescriptions.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIState.h"
#include "app/ui/states/UIStateOverlay.h"
#include "app/ui/states/UIStatePopup.h"
#include "engine/audio/AudioSource.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "kits/KitRegistry.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "tests/support/TestScreens.h"

namespace trelvik::ledgertest {

// A place coins fly from that a test moves and switches.
class TestSource : public IAnimationController {
public:
    bool activated = true;
    engine::Vector3 position{500, 400, 0};
    int starts = 0;
    int completes = 0;
    bool throwOnComplete = false;

    bool IsActivated() const override { return activated; }
    engine::Vector3 GetSourcePosition() override { return position; }
    void OnAnimationStart() override { ++starts; }
    void OnAnimationComplete() override {
        ++completes;
        if (throwOnComplete) throw std::runtime_error("source broke");
    }
};

// A counter that slides in, as the tasks screen's does.
class SlidingCounter : public UI_Balance, public ISlidingBalanceView {
public:
    bool sliding = false;
    bool open = false;
    bool IsActivated() const override { return IsActive(); }
    bool IsSliding() const override { return sliding; }
    bool IsOpen() const override { return open; }
};

// The tasks feature as the coin ledger sees it: the coins of the answer's
// finished tasks are reserved before the detector measures the increase.
class FakeTasks : public TasksSystem {
public:
    int pendingTaskCoins = 0;  // reserved by the next answer
    int unclaimed = 0;
    int groupReward = 0;
    bool mainRewardPending = false;

    void ReservePendingTaskCoins(const BalanceData&) override {
        if (auto* balance = BalanceService::Instance(); balance && pendingTaskCoins > 0)
            balance->ReserveCoins(pendingTaskCoins);
        pendingTaskCoins = 0;
    }
    int GetUnclaimedBalance() const override { return unclaimed; }
    int TaskGroupReward() const override { return groupReward; }
    bool IsMainRewardAnimationPending() const override { return mainRewardPending; }
};

// The offer wall as the coin ledger sees it: a completed offer's coins are
// reserved, less what the detector already flew as backend coins.
class FakeOfferwalls : public OfferwallSystem {
public:
    int pendingOfferCoins = 0;  // reserved by the next answer
    int reservedOfferCoins = 0; // what the last answer reserved

    void ReservePendingOfferCoins() override {
        reservedOfferCoins = 0;
        if (pendingOfferCoins <= 0) return;
        int coins = pendingOfferCoins;
        pendingOfferCoins = 0;
        if (auto* detector = BackendCoinsDetector::Instance()) coins -= detector->ConsumePreAnimatedOfferwallCoins(coins);
        if (coins > 0)
            if (auto* balance = BalanceService::Instance()) balance->ReserveCoins(coins);
        reservedOfferCoins = coins;
    }
};

// The coin goal the next balance answers carry.
struct GoalSettings {
    int target = 0;
    int bonus = 0;
    bool enabled = false;
};

// What the ledger raised, in order.
struct LedgerEvents {
    std::vector<std::pair<int, RewardSource>> requested;
    std::vector<std::pair<int, RewardSource>> completed;
    std::vector<RewardSource> batchesStarted;
    std::vector<RewardSource> batchesDone;
    int tweensStarted = 0;
    int analytics = 0;
    std::vector<int> animated;  // every animated value the counter was given
    std::vector<std::pair<int, int>> displayed;

    int CompletedCoins() const {
        int sum = 0;
        for (auto& [amount, source] : completed) sum += amount;
        return sum;
    }
};

// A world with the home screen and its coin counter, a second screen without
// one, the balance service, the reward queue and the coin fly-in on a
// 1000 × 2000 screen, on the virtual clock. The counter lands coins at the
// top of the home screen (500, 1850).
class LedgerFixture : public ::testing::Test {
public:
    UIState home{"HomeState"};
    UIState other{"OtherState"};
    UIStatePopup popup{"PopupState"};

    std::shared_ptr<kits::SimulatedCrashReportKit> crash = std::make_shared<kits::SimulatedCrashReportKit>();
    std::unique_ptr<engine::World> world;
    TR_UISystem* ui = nullptr;
    StorageSystem* storage = nullptr;
    BalanceService* balance = nullptr;
    PendingRewardsQueue* queue = nullptr;
    BackendCoinsDetector* detector = nullptr;
    Server* server = nullptr;
    CashoutController* cashout = nullptr;
    FakeTasks* tasks = nullptr;
    FakeOfferwalls* offerwalls = nullptr;
    GoalSettings goal;
    int activePeriod = 1;
    CoinsAnimationController* coins = nullptr;
    engine::Canvas* coinsLayer = nullptr;
    engine::AudioSource* speaker = nullptr;  // what the sound system played
    UI_Balance* counter = nullptr;
    engine::Text* counterText = nullptr;
    LedgerEvents events;
    TestSource source;
    std::vector<engine::ScopedSubscription> subscriptions;

    // Builds the counter (a derived one when a test needs it).
    // The home screen carries a coin-goal bar too.
    bool withGoalBar = false;
    UI_BalanceGoalController* goalBar = nullptr;
    // The second screen carries a coin-goal bar of its own.
    bool withOtherGoalBar = false;
    UI_BalanceGoalController* otherGoalBar = nullptr;
    std::function<UI_Balance&(engine::Node&)> makeCounter = [](engine::Node& node) -> UI_Balance& {
        return node.AddComponent<UI_Balance>();
    };

    void SetUp() override { Boot(); }

    void Boot() {
        kits::Registry::CrashReports.Install(crash);
        AdContainerView::ClearPendingAdReward();
        TasksAnimationsMessage::EndAnimation();
        world = std::make_unique<engine::World>();
        engine::Screen::Of(*world).SetSize(1000, 2000);
        world->Build([&] {
            ui = &world->CreateObject("TR_UISystem")->AddComponent<TR_UISystem>();
            ui->_homeState = &home;
            AppUIPrefabs::ScreenFader(*world);
            AppUIPrefabs::PopupFader(*world);
            AppUIPrefabs::EventSystem(*world);
            storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
            engine::Node* audioNode = world->CreateObject("AudioSystem");
            speaker = &audioNode->AddComponent<engine::AudioSource>();
            auto& audio = audioNode->AddComponent<AudioSystem>();
            audio._audioCollection = AppScreenDescriptions::Of(*world).sounds;
            audio._source = engine::RefTo(speaker);
            world->CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
            balance = &world->CreateObject("BalanceService")->AddComponent<BalanceService>();
            queue = &world->CreateObject("PendingRewardsQueue")->AddComponent<PendingRewardsQueue>();
            detector = &world->CreateObject("BackendCoinsDetector")->AddComponent<BackendCoinsDetector>();
            // The backend client only raises its balance updates here; nothing is sent.
            server = &world->CreateObject("Server")->AddComponent<Server>();
            server->SetHttpClient(std::make_shared<engine::ScriptedHttpClient>());
            cashout = &world->CreateObject("CashoutController")->AddComponent<CashoutController>();
            tasks = &world->CreateObject("TasksSystem")->AddComponent<FakeTasks>();
            offerwalls = &world->CreateObject("OfferwallSystem")->AddComponent<FakeOfferwalls>();
            BuildScreen(home, true, withGoalBar ? &goalBar : nullptr);
            BuildScreen(other, false, withOtherGoalBar ? &otherGoalBar : nullptr);
            BuildScreen(popup, false);
            engine::Node* layer = world->CreateObject("CoinsLayer");
            coinsLayer = &layer->AddComponent<engine::Canvas>();
            coinsLayer->sortingOrder = 50;
            coinsLayer->SetEnabled(false);
            coins = &layer->AddComponent<CoinsAnimationController>();
            coins->_particlesCamera = engine::RefTo(coinsLayer);
        });
        Record();
        world->RunFrame();  // Start: the coin controller registers with the queue
        ui->Initialize();
        Settle();
    }

    void TearDown() override {
        subscriptions.clear();
        world.reset();
        kits::Registry::Reset();
        AdContainerView::ClearPendingAdReward();
        TasksAnimationsMessage::EndAnimation();
    }

    // A screen, on the home screen with the coin counter; with a goal bar
    // when asked for one.
    void BuildScreen(UIStateBase& state, bool withCounter, UI_BalanceGoalController** withBar = nullptr) {
        auto [canvasNode, canvasPtr, content] = trelvik::testing::BuildStateScreen(*world, state, 10);
        auto& canvas = *canvasPtr;
        if (withCounter) {
            engine::Node* node = content->CreateChild("Balance");
            node->Rect().anchoredPosition = {0, 850};
            node->Rect().sizeDelta = {300, 100};
            engine::Node* text = node->CreateChild("BalanceText");
            counterText = &text->AddComponent<engine::Text>();
            engine::Node* target = node->CreateChild("CoinsTarget");
            target->Rect().sizeDelta = {80, 80};
            engine::Node* from = node->CreateChild("CoinsSource");
            from->Rect().sizeDelta = {80, 80};
            counter = &makeCounter(*node);
            counter->_balanceText = engine::RefTo(counterText);
            counter->_targetPosition = target->SelfRef();
            counter->_sourcePosition = from->SelfRef();
        }
        if (withBar) *withBar = &BuildGoalBar(*content, withCounter ? 600.0f : -300.0f);
        auto& behaviour = canvasNode->AddComponent<UIBehaviour>();
        behaviour._activeState = &state;
        behaviour._uiStateData = UIStateData(content, &canvas);
    }

    // A goal bar across the screen at the given height, its coins flying
    // from its middle.
    UI_BalanceGoalController& BuildGoalBar(engine::Node& content, float height) {
        engine::Node* node = content.CreateChild("GoalBar");
        node->Rect().anchoredPosition = {0, height};
        node->Rect().sizeDelta = {600, 100};
        auto& bar = node->AddComponent<UI_BalanceGoalController>();
        bar._goalContainer = node->SelfRef();
        bar._goalReachedContainer = node->CreateChild("Reached")->SelfRef();
        bar._goalNotReachedContainer = node->CreateChild("NotReached")->SelfRef();
        bar._goalProgress = engine::RefTo(&node->CreateChild("Fill")->AddComponent<engine::Image>());
        bar._goalProgressText = engine::RefTo(&node->CreateChild("Percent")->AddComponent<engine::Text>());
        engine::Node* goalSource = node->CreateChild("GoalCoinsSource");
        goalSource->Rect().sizeDelta = {80, 80};
        bar._goalCoinsSource = goalSource->SelfRef();
        return bar;
    }

    void Record() {
        subscriptions.push_back(queue->OnRewardRequested.SubscribeScoped(
            [this](int amount, RewardSource s) { events.requested.emplace_back(amount, s); }));
        subscriptions.push_back(queue->OnRewardCompleted.SubscribeScoped(
            [this](int amount, RewardSource s) { events.completed.emplace_back(amount, s); }));
        subscriptions.push_back(
            queue->OnBatchProcessingStarted.SubscribeScoped([this](RewardSource s) { events.batchesStarted.push_back(s); }));
        subscriptions.push_back(
            queue->OnBatchAnimationsCompleted.SubscribeScoped([this](RewardSource s) { events.batchesDone.push_back(s); }));
        subscriptions.push_back(queue->OnBalanceTweenStarted.SubscribeScoped([this] { ++events.tweensStarted; }));
        subscriptions.push_back(balance->OnAnimatedValueChanged.SubscribeScoped(
            [this](std::int32_t value) { events.animated.push_back(value); }));
        subscriptions.push_back(balance->OnDisplayedBalanceChanging.SubscribeScoped(
            [this](std::int32_t from, std::int32_t to) { events.displayed.emplace_back(from, to); }));
        subscriptions.push_back(TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters&) {
                if (name == PendingRewardsQueue::kAnalyticsEventName) ++events.analytics;
            }));
    }

    // Long enough for a screen transition to end.
    void Settle() { world->RunFor(1.0); }

    void Open(UIStateBase& state) {
        ui->ChangeState(&state, false);
        Settle();
    }

    // The balance the backend reported, shown at rest.
    void StartAt(int total) {
        if (detector) detector->ResetForNewPeriod(total);
        server->ApplyBalanceAnswer(AnswerFor(total));
        balance->AnimateDisplayedBalance(total, 0.0f, engine::Ease::Linear);
        balance->CompleteTweenImmediately();
        world->RunFrame();
        events = {};
    }

    BalanceData AnswerFor(int total) const {
        BalanceData answer;
        answer.balance = total;
        answer.coin_goal = goal.target;
        answer.coin_goal_bonus = goal.bonus;
        answer.coin_goal_enabled = goal.enabled;
        answer.active_period = activePeriod;
        answer.next_cashout_timestamp = "2030-01-01T00:00:00Z";
        return answer;
    }

    // A balance answer as the backend client applies it: on a new period the
    // coin state is reset; the offer-wall and task features reserve the coins
    // they fly themselves; the detector reserves and requests the rest of the
    // increase; then the new total, and the balance update.
    void Answer(int newTotal, int offerCoins = 0, int taskCoins = 0, bool newPeriod = false) {
        if (newPeriod) ++activePeriod;
        offerwalls->pendingOfferCoins = offerCoins;
        tasks->pendingTaskCoins = taskCoins;
        server->ApplyBalanceAnswer(AnswerFor(newTotal));
    }

    // Nothing moves any more: no claim, reward or goal bonus waits, no coin
    // flies, no count-up runs.
    virtual bool Quiet() const {
        return !queue->IsBusy() && !(detector && detector->IsGoalRoutineRunning()) && queue->PendingParticleAnimations() == 0 && !queue->HasPendingTween() &&
               !balance->IsTweening() && (!coins || !coins->IsAnimating()) && RewardClaimHandler::WaitingClaims() == 0;
    }

    // Runs the virtual clock until nothing moves (and a little more, to see
    // that it stays so).
    bool RunToQuiet(double limit = 300) {
        if (!world->RunUntil([this] { return Quiet(); }, limit)) return false;
        world->RunFor(0.5);
        return Quiet();
    }

    // How often the sound system played the sound.
    int TimesPlayed(const std::string& sound) const {
        int times = 0;
        for (const auto& played : speaker->PlayedClips()) times += played.clip == sound ? 1 : 0;
        return times;
    }

    std::string CounterText() const { return counterText ? counterText->text : std::string(); }
    static std::string Coins(int amount) { return BalanceUtility::FormatBalance(amount); }

    // Once everything has ended: nothing is held back and the counter shows the total.
    void ExpectLedgerSettled(const std::string& where) {
        EXPECT_EQ(balance->Reserved(), 0) << where;
        EXPECT_EQ(balance->Displayed(), balance->Total()) << where;
        EXPECT_EQ(queue->QueueSize(), 0) << where;
        EXPECT_EQ(queue->PendingParticleAnimations(), 0) << where;
        EXPECT_FALSE(queue->HasPendingTween()) << where;
    }
};

}  // namespace trelvik::ledgertest
