/*
 * Copies balance and status answers into the controller's fields and mirrors parts of the balance
 * answer to BalanceService and storage where these exist. The two SetData overloads fill separate
 * fields, so either answer can arrive first. Payouts are kept in memory and in storage, and
 * starting a cashout process picks a non-negative id for it.
 */
#include "app/backend/CashoutController.h"

#include <openssl/rand.h>

#include <limits>

#include "app/backend/BalanceService.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/TimeUtility.h"

namespace trelvik {

std::int32_t CashoutController::Balance() const {
    // The service's total wins; the local copy answers only while there is no service.
    if (auto* service = BalanceService::Instance()) return service->Total();
    return _balance;
}

void CashoutController::SetBalance(std::int32_t balance) {
    _balance = balance;
    if (auto* service = BalanceService::Instance()) service->SetTotal(balance);
}

void CashoutController::SetData(const BalanceData& answer) {
    _balanceFetched = true;
    _walletBalance = answer.wallet_balance;
    // The balance goes on first, while the goal is still the previous answer's.
    SetBalance(answer.balance);
    _goalBalance = answer.coin_goal;
    _goalReward = answer.coin_goal_bonus;
    _goalEnabled = answer.coin_goal_enabled;
    _cashout = answer.cashout;
    _cashoutMax = answer.cashout_max;
    _payout_count = answer.payout_count;
    _activePeriod = answer.active_period;
    // An answer without a readable time keeps no next-cashout moment.
    TimeUtility::TimePoint next;
    if (TimeUtility::TryParseUtcTimestamp(answer.next_cashout_timestamp, next))
        _nextCashoutTimestamp = next;
    else
        _nextCashoutTimestamp.reset();
    if (auto* storage = StorageSystem::Instance()) {
        storage->storedFirstOpen.SetValue(answer.first_open_timestamp);
        storage->storedCashout.SetValue(answer.cashout);
    }
}

void CashoutController::SetData(const StatusData& status) {
    _currency = status.currency;
    // Cleared first, so an answer without options leaves none behind; of options sharing an id the
    // last one wins.
    PayoutOptions.clear();
    if (status.payout_options)
        for (const auto& option : *status.payout_options) PayoutOptions[option.id] = option;
    FacetecChecked = status.facetec_checked;
    _cashoutFrequency = status.cashout_frequency;
}

void CashoutController::SetPayouts(std::optional<std::vector<Response_Payout>> payouts) {
    _payouts = std::move(payouts);
    // None empties the list in memory but leaves the stored payouts as they were, while an empty
    // list overwrites them.
    if (_payouts) SavePayouts();
}

void CashoutController::SavePayouts() {
    auto* storage = StorageSystem::Instance();
    if (!storage || !_payouts) return;
    storage->storedPayouts.MutableValue().payouts = *_payouts;
    storage->storedPayouts.Save();
}

void CashoutController::StartCashoutProcess() {
    std::uint32_t random = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&random), sizeof(random)) != 1) {
        TrelvikLogger::Log(
            [] { return std::string("The random generator failed; the cashout id counts up"); },
            LogSeverity::Warning);
        // Added as unsigned: after the highest id the sum is 2147483648, which the mask below
        // turns into 0, with no signed overflow.
        random = static_cast<std::uint32_t>(CurrentCashoutId) + 1;
    }
    // Dropping the top bit keeps the id between 0 and 2147483647: 0x80000005 becomes 5.
    CurrentCashoutId = static_cast<std::int32_t>(
        random & static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()));
}

}  // namespace trelvik
