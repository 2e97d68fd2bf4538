#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records/backend/MoneySafeData.h"
#include "app/records/backend/RecordJson.h"
#include "app/records/backend/TaskGroup.h"

namespace trelvik {

// The answer of "/user/balance".
struct BalanceData {
    std::int32_t balance = 0;  // coins on the user's balance
    std::int32_t coin_goal = 0;
    std::int32_t coin_goal_bonus = 0;
    bool coin_goal_enabled = false;
    float cashout = 0.0f;      // money value of the balance
    float cashout_max = 0.0f;  // largest cashout value
    std::string next_cashout_timestamp;  // UTC time stamp
    std::string first_open_timestamp;    // UTC time stamp; empty when unknown
    std::int32_t wallet_balance = 0;
    std::optional<TaskGroup> task_group;     // none: the answer carries no task group
    std::optional<MoneySafeData> money_safe;  // none: the feature is off
    std::int32_t payout_count = 0;
    std::int32_t active_period = 0;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("balance", self.balance);
        v("coin_goal", self.coin_goal);
        v("coin_goal_bonus", self.coin_goal_bonus);
        v("coin_goal_enabled", self.coin_goal_enabled);
        v("cashout", self.cashout);
        v("cashout_max", self.cashout_max);
        v("next_cashout_timestamp", self.next_cashout_timestamp);
        v("first_open_timestamp", self.first_open_timestamp);
        v("wallet_balance", self.wallet_balance);
        v("task_group", self.task_group);
        v("money_safe", self.money_safe);
        v("payout_count", self.payout_count);
        v("active_period", self.active_period);
    }

    bool operator==(const BalanceData&) const = default;
};

void to_json(nlohmann::json& j, const BalanceData& record);
void from_json(const nlohmann::json& j, BalanceData& record);

}  // namespace trelvik
