#pragma once

// The backend client's world with the coin ledger, for the cashout
// controller, its countdowns and the balance displays.

#include <string>

#include "app/balance/BalanceService.h"
#include "app/core/localization/LocalizationSystem.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {

inline Response_Payout Payout(float amount, std::string status) {
    Response_Payout payout;
    payout.amount = amount;
    payout.status = std::move(status);
    return payout;
}

class CashoutTest : public ServerTest {
protected:
    void BuildCashout(bool ready = true, const std::function<void(engine::World&)>& extra = {}) {
        auto addLedger = [extra](engine::World& w) {
            if (extra) extra(w);
            w.CreateObject("BalanceService")->AddComponent<BalanceService>();
        };
        if (ready)
            BuildReady(addLedger);
        else
            Build(addLedger);
        balance = BalanceService::Instance();
    }

    // A balance answer as the backend sends it.
    static BalanceData Answer(int coins, float cash, std::string next = "2026-03-01T13:00:00Z") {
        BalanceData answer;
        answer.balance = coins;
        answer.coin_goal = 1000;
        answer.coin_goal_bonus = 50;
        answer.coin_goal_enabled = true;
        answer.cashout = cash;
        answer.next_cashout_timestamp = std::move(next);
        answer.first_open_timestamp = "2026-02-01T08:00:00Z";
        return answer;
    }

    // The string table loaded, in English.
    void LoadStrings() {
        LocalizationSystem* strings = nullptr;
        world->Build([&] { strings = &Add<LocalizationSystem>(); });
        storage->storedCurrentLanguage.SetValue(SupportedLanguage::English);
        storage->storedCurrentLanguageUpdated.SetValue(true);
        world->Routines().Start(Initialize(strings));
        ASSERT_TRUE(RunUntil([&] { return strings->IsInitialized(); }, 5));
    }
    static engine::Routine Initialize(LocalizationSystem* strings) { co_await strings->Initialize(); }

    // The home screen open as the start-up leaves it.
    void OpenHome() {
        ui->_homeState = &homeState;
        ui->Initialize();
    }

    // Events of the name, with a parameter of the given text when one is named.
    int EventsNamed(const std::string& name, const std::string& parameter = {}, const std::string& value = {}) const {
        int count = 0;
        for (const auto& [eventName, parameters] : logged) {
            if (eventName != name) continue;
            bool matches = parameter.empty();
            for (const auto& p : parameters)
                if (p.parameterName() == parameter && p.ValueText() == value) matches = true;
            if (matches) ++count;
        }
        return count;
    }

    std::vector<std::pair<std::string, TR_AnalyticsSystem::Parameters>> logged;
    engine::ScopedSubscription recording = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
        [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
            logged.emplace_back(name, parameters);
        });
    BalanceService* balance = nullptr;
};

}  // namespace trelvik::testing
