#pragma once

// The coin ledger's world with a goal bar on the home screen and one on the
// second screen, and the goal animation; no backend coins detector, so the
// goal routine alone decides whether the bonus flies.

#include <string>
#include <utility>
#include <vector>

#include "app/balance/GoalAnimationController.h"
#include "app/core/logging/LogUtils.h"
#include "tests/app/balance/LedgerTestSupport.h"

namespace trelvik::goaltest {

class GoalAnimationFixture : public ledgertest::LedgerFixture {
public:
    GoalAnimationController* goalAnimation = nullptr;

    // Where each burst of coins started.
    std::vector<engine::Vector3> burstSources;
    // The goal routine's lines on the product channel, with their severity.
    std::vector<std::pair<LogSeverity, std::string>> goalLog;

    void SetUp() override {
        withGoalBar = true;
        withOtherGoalBar = true;
        burstSources.clear();
        goalLog.clear();
        LedgerFixture::SetUp();
        // Each bar's coins fly from its right-hand end, which is still off the
        // screen while that screen slides in.
        for (UI_BalanceGoalController* bar : {goalBar, otherGoalBar}) {
            engine::Node* source = bar->_goalCoinsSource.Get();
            source->Rect().anchoredPosition = {200, 0};
            source->Rect().sizeDelta = {60, 60};
        }
        world->DestroyImmediate(&detector->Object());
        detector = nullptr;
        world->Build([&] {
            goalAnimation =
                &world->CreateObject("GoalAnimationController")->AddComponent<GoalAnimationController>();
        });
        // The fly-in as the coin controller plays it, with each burst's start noted.
        queue->RegisterCoinsAnimator(
            [this](engine::Vector3 from, engine::Vector3 to) {
                burstSources.push_back(from);
                return coins->PlayCoinsAnimation(from, to);
            },
            [this] { return coins->IsAnimating(); });
        subscriptions.push_back(LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "Trelvik" && record.GetMessage().rfind("[GoalAnim]", 0) == 0)
                goalLog.emplace_back(record.severity, record.GetMessage());
        }));
    }

    // Whether the goal routine logged a line that starts with the text.
    bool Logged(const std::string& start, LogSeverity severity = LogSeverity::Debug) const {
        for (const auto& [level, line] : goalLog)
            if (level == severity && line.rfind(start, 0) == 0) return true;
        return false;
    }

    // The backend's answer with the goal, and the counter and the goal bars
    // at rest on its total.
    void AnswerAtRest(int total, int goalReward, int goalTarget = 1000) {
        goal = {goalTarget, goalReward, true};
        StartAt(total);
        // The bars measured the answer while the counter still showed the
        // old total; they look again now that it shows the new one.
        server->FireUpdate();
        world->RunFrame();
        events = {};
        burstSources.clear();
    }

    // The awaitable message's turn.
    void ShowGoalMessage() { goalAnimation->StartRoutine(goalAnimation->ShowMessage()); }

    // The goal routine has ended too.
    bool Quiet() const override { return LedgerFixture::Quiet() && !goalAnimation->IsProcessing(); }

    static bool Reached(const UI_BalanceGoalController& bar) {
        return bar._goalReachedContainer->ActiveSelf() && !bar._goalNotReachedContainer->ActiveSelf();
    }
    static bool FlagsClear(const UI_BalanceGoalController& bar) {
        return !bar.ShouldShowGoalAnimation && !bar.IsWaitingForVisualGoalReached() &&
               !bar.IsGoalRewardHandledByCallback() && !bar.HasPendingGoalCallback();
    }
    int GoalRequests() const {
        int count = 0;
        for (const auto& [amount, source] : events.requested)
            if (source == RewardSource::Goal) ++count;
        return count;
    }
};

}  // namespace trelvik::goaltest
