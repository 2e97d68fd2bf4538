#pragma once

// A world with the home screen (coin counter and goal bar), a second screen
// with a goal bar of its own, the ledger (balance service, reward queue, coin
// fly-in), the cashout controller and the goal animation, on a 1000 × 2000
// screen and the virtual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ads/AdContainerView.h"
#include "app/backend/BalanceService.h"
#include "app/backend/CashoutController.h"
#include "app/backend/CoinsAnimationController.h"
#include "app/backend/GoalAnimationController.h"
#include "app/backend/PendingRewardsQueue.h"
#include "app/backend/RewardClaimHandler.h"
#include "app/backend/Server.h"
#include "app/backend/UI_Balance.h"
#include "app/backend/UI_BalanceGoalController.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/storage/StorageSystem.h"
#include "app/earning/tasks/TasksAnimationsMessage.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIState.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "kits/KitRegistry.h"
#include "kits/crash/SimulatedCrashReportKit.h"

namespace trelvik::goaltest {

class GoalAnimationFixture : public ::testing::Test {
public:
    UIState home{"HomeState"};
    UIState other{"OtherState"};

    std::shared_ptr<kits::SimulatedCrashReportKit> crash = std::make_shared<kits::SimulatedCrashReportKit>();
    std::unique_ptr<engine::World> world;
    TR_UISystem* ui = nullptr;
    StorageSystem* storage = nullptr;
    BalanceService* balance = nullptr;
    PendingRewardsQueue* queue = nullptr;
    CashoutController* cashout = nullptr;
    Server* server = nullptr;
    CoinsAnimationController* coins = nullptr;
    GoalAnimationController* goal = nullptr;
    UI_BalanceGoalController* homeBar = nullptr;
    UI_BalanceGoalController* otherBar = nullptr;

    // What the queue was asked for, and where each burst of coins started.
    std::vector<std::pair<int, RewardSource>> requested;
    std::vector<engine::Vector3> burstSources;
    std::vector<engine::ScopedSubscription> subscriptions;
    // The goal routine's lines on the product channel, with their severity.
    std::vector<std::pair<LogSeverity, std::string>> goalLog;

    void SetUp() override {
        kits::Registry::CrashReports.Install(crash);
        AdContainerView::ClearPendingAdReward();
        world = std::make_unique<engine::World>();
        engine::Screen::Of(*world).SetSize(1000, 2000);
        world->Build([&] {
            ui = &world->CreateObject("TR_UISystem")->AddComponent<TR_UISystem>();
            ui->_homeState = &home;
            AppUIPrefabs::ScreenFader(*world);
            AppUIPrefabs::PopupFader(*world);
            AppUIPrefabs::EventSystem(*world);
            storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
            world->CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
            balance = &world->CreateObject("BalanceService")->AddComponent<BalanceService>();
            queue = &world->CreateObject("PendingRewardsQueue")->AddComponent<PendingRewardsQueue>();
            cashout = &world->CreateObject("CashoutController")->AddComponent<CashoutController>();
            server = &world->CreateObject("Server")->AddComponent<Server>();
            server->SetHttpClient(std::make_shared<engine::ScriptedHttpClient>());
            goal = &world->CreateObject("GoalAnimationController")->AddComponent<GoalAnimationController>();
            homeBar = &BuildScreen(home, true);
            otherBar = &BuildScreen(other, false);
            engine::Node* layer = world->CreateObject("CoinsLayer");
            auto& coinsLayer = layer->AddComponent<engine::Canvas>();
            coinsLayer.sortingOrder = 50;
            coinsLayer.SetEnabled(false);
            coins = &layer->AddComponent<CoinsAnimationController>();
            coins->_particlesCamera = engine::RefTo(&coinsLayer);
        });
        world->RunFrame();
        // The fly-in as the coin controller plays it, with each burst's start noted.
        queue->RegisterCoinsAnimator(
            [this](engine::Vector3 source, engine::Vector3 target) {
                burstSources.push_back(source);
                return coins->PlayCoinsAnimation(source, target);
            },
            [this] { return coins->IsAnimating(); });
        subscriptions.push_back(queue->OnRewardRequested.SubscribeScoped(
            [this](int amount, RewardSource source) { requested.emplace_back(amount, source); }));
        subscriptions.push_back(LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "Trelvik" && record.GetMessage().rfind("[GoalAnim]", 0) == 0)
                goalLog.emplace_back(record.severity, record.GetMessage());
        }));
        ui->Initialize();
        Settle();
    }

    // Whether the goal routine logged a line that starts with the text.
    bool Logged(const std::string& start, LogSeverity severity = LogSeverity::Debug) const {
        for (const auto& [level, line] : goalLog)
            if (level == severity && line.rfind(start, 0) == 0) return true;
        return false;
    }

    void TearDown() override {
        TasksAnimationsMessage::EndAnimation();
        subscriptions.clear();
        world.reset();
        kits::Registry::Reset();
        AdContainerView::ClearPendingAdReward();
    }

    // A screen with a goal bar, and on the home screen the coin counter.
    UI_BalanceGoalController& BuildScreen(UIStateBase& state, bool withCounter) {
        engine::Node* canvasNode = world->CreateObject(state.Name());
        auto& canvas = canvasNode->AddComponent<engine::Canvas>();
        canvas.sortingOrder = 10;
        canvasNode->AddComponent<engine::GraphicRaycaster>();
        engine::Node* content = canvasNode->CreateChild("Content");
        content->Rect().anchorMin = {0, 0};
        content->Rect().anchorMax = {1, 1};
        content->Rect().sizeDelta = {0, 0};
        content->AddComponent<engine::Image>();
        if (withCounter) {
            engine::Node* node = content->CreateChild("Balance");
            node->Rect().anchoredPosition = {0, 850};
            node->Rect().sizeDelta = {300, 100};
            auto* text = &node->CreateChild("BalanceText")->AddComponent<engine::Text>();
            engine::Node* target = node->CreateChild("CoinsTarget");
            target->Rect().sizeDelta = {80, 80};
            auto& counter = node->AddComponent<UI_Balance>();
            counter._balanceText = engine::RefTo(text);
            counter._targetPosition = target->SelfRef();
            counter._sourcePosition = target->SelfRef();
        }
        engine::Node* barNode = content->CreateChild("GoalBar");
        barNode->Rect().anchoredPosition = {0, withCounter ? 500.0f : -300.0f};
        barNode->Rect().sizeDelta = {600, 100};
        auto& bar = barNode->AddComponent<UI_BalanceGoalController>();
        engine::Node* container = barNode->CreateChild("Goal");
        bar._goalContainer = container->SelfRef();
        bar._goalReachedContainer = container->CreateChild("Reached")->SelfRef();
        bar._goalNotReachedContainer = container->CreateChild("NotReached")->SelfRef();
        bar._goalProgress = engine::RefTo(&container->CreateChild("Fill")->AddComponent<engine::Image>());
        bar._goalProgressText = engine::RefTo(&container->CreateChild("Percent")->AddComponent<engine::Text>());
        engine::Node* source = container->CreateChild("GoalCoinsSource");
        source->Rect().anchoredPosition = {200, 0};
        source->Rect().sizeDelta = {60, 60};
        bar._goalCoinsSource = source->SelfRef();
        auto& behaviour = canvasNode->AddComponent<UIBehaviour>();
        behaviour._activeState = &state;
        behaviour._uiStateData = UIStateData(content, &canvas);
        return bar;
    }

    // Long enough for a screen transition to end.
    void Settle() { world->RunFor(1.0); }

    void Open(UIStateBase& state) {
        ui->ChangeState(&state, false);
        Settle();
    }

    // The backend's answer with the goal, taken by the cashout controller,
    // and the counter at rest on its total.
    void AnswerAtRest(int total, int goalReward, int goalTarget = 1000) {
        BalanceData answer;
        answer.balance = total;
        answer.coin_goal = goalTarget;
        answer.coin_goal_bonus = goalReward;
        answer.coin_goal_enabled = true;
        answer.next_cashout_timestamp = "2026-03-01T13:00:00Z";
        cashout->SetData(answer);
        balance->AnimateDisplayedBalance(total, 0.0f, engine::Ease::Linear);
        balance->CompleteTweenImmediately();
        storage->storedLastBalanceDisplayed.SetValue(total);
        // The goal bars refresh on the balance update.
        server->FireUpdate();
        world->RunFrame();
        requested.clear();
        burstSources.clear();
    }

    // The awaitable message's turn.
    void ShowGoalMessage() { goal->StartRoutine(goal->ShowMessage()); }

    bool Quiet() const {
        return !queue->IsBusy() && queue->PendingParticleAnimations() == 0 && !queue->HasPendingTween() &&
               !balance->IsTweening() && !coins->IsAnimating() && RewardClaimHandler::WaitingClaims() == 0;
    }
    bool RunToQuiet(double limit = 120) {
        if (!world->RunUntil([this] { return Quiet() && !goal->IsProcessing(); }, limit)) return false;
        world->RunFor(0.5);
        return Quiet();
    }

    static bool Reached(const UI_BalanceGoalController& bar) {
        return bar._goalReachedContainer->ActiveSelf() && !bar._goalNotReachedContainer->ActiveSelf();
    }
    static bool FlagsClear(const UI_BalanceGoalController& bar) {
        return !bar.ShouldShowGoalAnimation && !bar.IsWaitingForVisualGoalReached() &&
               !bar.IsGoalRewardHandledByCallback() && !bar.HasPendingGoalCallback();
    }
    int GoalRequests() const {
        int count = 0;
        for (const auto& [amount, source] : requested)
            if (source == RewardSource::Goal) ++count;
        return count;
    }
};

}  // namespace trelvik::goaltest
