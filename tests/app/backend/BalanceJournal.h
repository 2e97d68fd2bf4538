#pragma once

// Spies that write what a balance answer asks of each system into one
// journal, in the order it asks.

#include <memory>
#include <string>
#include <vector>

#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/cashout/CashoutController.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "engine/scene/World.h"

namespace trelvik::testing {

using Journal = std::shared_ptr<std::vector<std::string>>;

class JournalQueue : public PendingRewardsQueue {
public:
    void ClearQueue() override { journal->push_back("queue.clear"); }
    Journal journal;
};
class JournalBalanceService : public BalanceService {
public:
    void CompleteTweenImmediately() override { journal->push_back("balance.complete_tween"); }
    void SetTotal(std::int32_t total) override {
        journal->push_back("balance.set_total:" + std::to_string(total));
        BalanceService::SetTotal(total);
    }
    Journal journal;
};
class JournalDetector : public BackendCoinsDetector {
public:
    void PreReserveBackendIncrease(std::int32_t balance, std::int32_t goal, std::int32_t bonus,
                                   bool enabled) override {
        journal->push_back("detector.pre_reserve:" + std::to_string(balance) + "," + std::to_string(goal) +
                           "," + std::to_string(bonus) + "," + (enabled ? "true" : "false"));
    }
    void ResetForNewPeriod(std::int32_t balance) override {
        journal->push_back("detector.reset:" + std::to_string(balance));
    }
    Journal journal;
};
class JournalOfferwalls : public OfferwallSystem {
public:
    void ReservePendingOfferCoins() override { journal->push_back("offerwalls.reserve"); }
    Journal journal;
};
class JournalTasks : public TasksSystem {
public:
    void ReservePendingTaskCoins(const BalanceData&) override { journal->push_back("tasks.reserve"); }
    void SetData(const BalanceData&) override { journal->push_back("tasks.set_data"); }
    Journal journal;
};
class JournalMoneySafe : public MoneySafeSystem {
public:
    void SetData(const BalanceData&) override { journal->push_back("money_safe.set_data"); }
    Journal journal;
};
class JournalCashout : public CashoutController {
public:
    void SetData(const BalanceData& answer) override {
        journal->push_back("cashout.set_data");
        CashoutController::SetData(answer);
    }
    using CashoutController::SetData;
    Journal journal;
};

// Adds every spy (and a goal bar) to the world; the spies stand in for the
// systems they derive from.
inline UI_BalanceGoalController& AddBalanceJournal(engine::World& w, const Journal& journal) {
    auto add = [&](auto& component) { component.journal = journal; };
    add(w.CreateObject("queue")->AddComponent<JournalQueue>());
    add(w.CreateObject("balance")->AddComponent<JournalBalanceService>());
    add(w.CreateObject("detector")->AddComponent<JournalDetector>());
    add(w.CreateObject("offerwalls")->AddComponent<JournalOfferwalls>());
    add(w.CreateObject("tasks")->AddComponent<JournalTasks>());
    add(w.CreateObject("safe")->AddComponent<JournalMoneySafe>());
    add(w.CreateObject("cashout")->AddComponent<JournalCashout>());
    return w.CreateObject("goal")->AddComponent<UI_BalanceGoalController>();
}

// What every balance answer hands out, after the reset of a new period.
inline std::vector<std::string> BalanceHandOut(int balance, int goal, int bonus, bool enabled) {
    return {"offerwalls.reserve",
            "tasks.reserve",
            "detector.pre_reserve:" + std::to_string(balance) + "," + std::to_string(goal) + "," +
                std::to_string(bonus) + "," + (enabled ? "true" : "false"),
            "cashout.set_data",
            "balance.set_total:" + std::to_string(balance),
            "tasks.set_data",
            "money_safe.set_data",
            "event"};
}

// The reset of a new active period.
inline std::vector<std::string> NewPeriodReset(int balance) {
    return {"queue.clear", "balance.complete_tween", "detector.reset:" + std::to_string(balance)};
}

}  // namespace trelvik::testing
