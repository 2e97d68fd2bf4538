#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/records/backend/BalanceData.h"
#include "app/records/backend/PayoutOptionData.h"
#include "app/records/backend/Response_Payout.h"
#include "app/records/backend/StatusData.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UIStateBase;

// Holds what the backend says about the user's money: the coin and wallet
// balances, the coin goal, the cash value and its maximum, the next permitted
// cashout, the currency, the payout options and the user's payouts. It takes
// them from the balance and status answers of the backend client, hands the
// coin balance on to the balance service and keeps the payouts and the cash
// value in storage, and opens the cashout screens when the user asks to cash
// out or when the app starts with a changed cash value.
class CashoutController : public Singleton<CashoutController> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // A balance answer; called by the backend client for each one.
    virtual void SetData(const BalanceData& answer);
    // A status answer; called by the backend client for each one.
    virtual void SetData(const StatusData& status);

    // The payout list answer; a present list is saved.
    void SetPayouts(std::optional<std::vector<Response_Payout>> payouts);
    const std::optional<std::vector<Response_Payout>>& Payouts() const { return _payouts; }
    // Stores the payout list as "storedPayouts".
    void SavePayouts();

    // The balance service's total when it exists, else the last answer's balance.
    std::int32_t Balance() const;
    void SetBalance(std::int32_t balance);
    std::int32_t WalletBalance() const { return _walletBalance; }
    std::int32_t GoalTarget() const { return _goalBalance; }
    std::int32_t GoalReward() const { return _goalReward; }
    bool GoalEnabled() const { return _goalEnabled; }
    float Cashout() const { return _cashout; }
    float CashoutMax() const { return _cashoutMax; }
    std::int32_t PayoutCount() const { return _payout_count; }
    std::int32_t ActivePeriod() const { return _activePeriod; }
    const std::optional<TimePoint>& NextCashoutTimestamp() const { return _nextCashoutTimestamp; }
    const std::string& Currency() const { return _currency; }
    std::string CurrencySymbol() const;
    float CashoutFrequency() const { return _cashoutFrequency; }
    // A balance answer has been taken.
    bool BalanceFetched() const { return _balanceFetched; }

    // Option id to option, from the last status answer.
    std::map<std::int32_t, PayoutOptionData> PayoutOptions;
    bool FacetecChecked = false;
    // Identifies the cashout attempt in progress; the cashout events read it
    // as their "client_cashout_id".
    std::int32_t CurrentCashoutId = 0;

    // ---- designer data: the cashout feature's states. Without them the
    // commander opens its named cashout screens.
    UIStateBase* _cashoutScreen = nullptr;
    UIStateBase* _cashoutTypePopup = nullptr;
    UIStateBase* _cashoutPopup = nullptr;

    // Payouts "success" or "pending" plus the cash value, in the user's
    // currency; the stored list and cash value when no list has arrived.
    float GetTotalEarnings() const;
    // The same in whole cents, for comparisons.
    long long TotalEarningsInCents() const;
    // Payouts "success" or "pending"; the stored list when no list has arrived.
    float GetTotalCashedOut() const;
    bool IsGoalBalanceReached() const { return Balance() >= GoalTarget(); }
    // The cash value in whole cents, rounded to the nearest (0.0025 is 0).
    long long CashoutInCents() const;
    // At least one cent to cash out.
    bool CashoutAvailable() const;
    // Whole cents, rounded to the nearest (0 for a value that is not finite):
    // money is compared in cents, never in floating point.
    static long long ToCents(double amount);
    // "24 hours", "90 minutes", "1 hour" in the current language.
    std::string GetLocalizedCashoutFrequency() const;

    // The open-cashout button and action: straight on with vouchers, else the
    // cashout popup.
    virtual void StartCashoutUIFlow();
    // The cashout button of the cashout feature.
    virtual void ContinueCashoutUIFlow();
    // A new cashout attempt: a new random CurrentCashoutId.
    void StartCashoutProcess();
    // The cashout id a random number gives: 0 to 2,147,483,646.
    static std::int32_t CashoutIdFrom(std::uint32_t random);

    // Opens the cashout screen when the cashout value changed by a cent or
    // more since it was last shown; called once at the end of the start-up,
    // only while the first screen is the one on show.
    void ShowCashoutScreenIfPossible();

    // Would credit the goal bonus locally: a balance the backend never
    // reported. Deliberately not called from anywhere.
    void SetGoalReached();

protected:
    // Hands the analytics events the current cashout id.
    void Awake() override;

private:
    void OpenState(UIStateBase* state, const char* commanderScreen);
    static engine::Routine OpenOnNextFrame(engine::Ref<CashoutController> self, UIStateBase* state,
                                           const char* commanderScreen);

    std::int32_t _walletBalance = 0;
    std::int32_t _balance = 0;
    std::int32_t _goalBalance = 0;
    std::int32_t _goalReward = 0;
    bool _goalEnabled = false;
    float _cashout = 0.0f;
    float _cashoutMax = 0.0f;
    std::int32_t _payout_count = 0;
    std::int32_t _activePeriod = 0;
    std::optional<TimePoint> _nextCashoutTimestamp;
    float _cashoutFrequency = 0.0f;
    std::optional<std::vector<Response_Payout>> _payouts;
    std::string _currency = "USD";
    bool _balanceFetched = false;
};

// On the cashout screen: records the cash value the user has seen, when the
// screen opens.
class LastCashoutDisplayed : public UIBehaviourComponent {
public:
    void Activate() override;
};

}  // namespace trelvik
