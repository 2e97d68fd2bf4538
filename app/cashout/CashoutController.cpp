/*
 * Takes over balance, status and payout answers, works out money totals from them and steers the
 * user through the cashout screens. Amounts arrive as floating point and are turned into whole
 * cents before they are added or compared. The cash value and payouts are also written to storage,
 * so totals can be given before a payout list arrives. Opening a screen prefers the designer's
 * state and falls back to the commander; an in-game message may come in between.
 */
#include "app/cashout/CashoutController.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/balance/BalanceExtensions.h"
#include "app/balance/BalanceService.h"
#include "app/backend/Server.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "app/ui/InGameMessageController.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace trelvik {

std::int32_t CashoutController::Balance() const {
    if (auto* service = BalanceService::Instance()) return service->Total();
    return _balance;
}

// The local copy is written even when the service exists, but Balance() reads it only when there
// is no service.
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
    // An empty, missing or unreadable time gives no next-cashout moment; the
    // rest of the answer still applies.
    TimeUtility::TimePoint next;
    if (TimeUtility::TryParseUtcTimestamp(answer.next_cashout_timestamp, next))
        _nextCashoutTimestamp = next;
    else
        _nextCashoutTimestamp.reset();
    if (auto* storage = StorageSystem::Instance()) {
        // The stored cash value is what TotalEarningsInCents() uses until a payout list arrives.
        storage->storedFirstOpen.SetValue(answer.first_open_timestamp);
        storage->storedCashout.SetValue(answer.cashout);
    }
}

void CashoutController::SetData(const StatusData& status) {
    _currency = status.currency;
    // A repeated id does not stop the answer: the last one wins.
    PayoutOptions.clear();
    // The map was cleared above, so a status without options leaves it empty instead of keeping
    // the earlier ones.
    if (status.payout_options)
        for (const auto& option : *status.payout_options) PayoutOptions.insert_or_assign(option.id, option);
    FacetecChecked = status.facetec_checked;
    _cashoutFrequency = status.cashout_frequency;
}

void CashoutController::SetPayouts(std::optional<std::vector<Response_Payout>> payouts) {
    // An absent list also replaces the one in memory, which sends the totals back to the stored
    // list; the stored list itself stays untouched.
    _payouts = std::move(payouts);
    if (_payouts) SavePayouts();
}

void CashoutController::SavePayouts() {
    auto* storage = StorageSystem::Instance();
    if (!storage || !_payouts) return;
    storage->storedPayouts.MutableValue().payouts = *_payouts;
    storage->storedPayouts.Save();
}

std::string CashoutController::CurrencySymbol() const {
    return BalanceExtensions::GetCurrencySymbol(_currency);
}

namespace {

bool CountsAsCashedOut(const Response_Payout& payout) {
    return payout.status == "success" || payout.status == "pending";
}

// Summed in cents, so the totals carry no float drift.
long long CashedOutCents(const std::vector<Response_Payout>& payouts) {
    // Each amount is rounded before it is added: three payouts of 0.004 give 0 cents, while
    // rounding their sum of 0.012 would give 1.
    long long cents = 0;
    for (const auto& payout : payouts)
        if (CountsAsCashedOut(payout)) cents += CashoutController::ToCents(payout.amount);
    return cents;
}

// The pointer leads into the storage system's own record, so callers use it at once and do not
// keep it.
const std::vector<Response_Payout>* StoredPayoutList() {
    auto* storage = StorageSystem::Instance();
    return storage ? &storage->storedPayouts.Value().payouts : nullptr;
}

float StoredCashout() {
    auto* storage = StorageSystem::Instance();
    return storage ? storage->storedCashout.Value() : 0.0f;
}

}  // namespace

long long CashoutController::ToCents(double amount) {
    // NaN and infinity have no integer value for llround to return, so they count as nothing.
    if (!std::isfinite(amount)) return 0;
    // Rounding matters because 19.99 held as a float is slightly less: times 100 it is about
    // 1998.99998, which truncation would make 1998 instead of 1999.
    return std::llround(amount * 100.0);
}

void CashoutController::Awake() {
    Singleton<CashoutController>::Awake();
    // Only the primary instance registers the id source. The lambda captures nothing and looks the
    // controller up on each call, so it cannot hold on to a destroyed one.
    if (!IsPrimaryInstance()) return;
    TR_AnalyticsSystem::Sources().currentCashoutId = [] {
        auto* controller = CashoutController::Instance();
        return controller ? std::to_string(controller->CurrentCashoutId) : std::string();
    };
}

// A stored record that was never written (or held null) reads as an empty
// list, so "no record" and "an empty stored list" give the same totals.
float CashoutController::GetTotalEarnings() const {
    return static_cast<float>(TotalEarningsInCents()) / 100.0f;
}

long long CashoutController::TotalEarningsInCents() const {
    // The list and the cash value come from the same side, both live or both stored. With payouts
    // of 5.00 "success", 2.50 "pending" and 1.00 in another status plus 0.30 cash, the sum is 500
    // + 250 + 30 = 780 cents.
    if (_payouts) return CashedOutCents(*_payouts) + ToCents(_cashout);
    const auto* stored = StoredPayoutList();
    return (stored ? CashedOutCents(*stored) : 0) + ToCents(StoredCashout());
}

float CashoutController::GetTotalCashedOut() const {
    if (_payouts) return static_cast<float>(CashedOutCents(*_payouts)) / 100.0f;
    const auto* stored = StoredPayoutList();
    return stored ? static_cast<float>(CashedOutCents(*stored)) / 100.0f : 0.0f;
}

long long CashoutController::CashoutInCents() const {
    return ToCents(_cashout);
}

bool CashoutController::CashoutAvailable() const {
    // A value of 0.004 rounds to 0 cents and is not available; 0.006 rounds to 1 and is.
    return CashoutInCents() >= 1;
}

std::string CashoutController::GetLocalizedCashoutFrequency() const {
    const double hours = std::isfinite(_cashoutFrequency) ? _cashoutFrequency : 0.0;
    // Clamping comes before the cast because converting a double outside the integer's range is
    // undefined. The cast drops fractions: 0.99 hours is 59.4 minutes and reads as 59, while 1.5
    // hours gives 90, which is no multiple of 60 and stays in minutes. Zero reads as "0 hours".
    const double clampedMinutes = std::clamp(hours * 60.0, -2.0e9, 2.0e9);
    const long long minutes = static_cast<long long>(clampedMinutes);
    if (minutes % 60 == 0) {
        if (minutes == 60) return "1 " + LocalizationSystem::Localize("hour");
        return std::to_string(minutes / 60) + " " + LocalizationSystem::Localize("hours");
    }
    return std::to_string(minutes) + " " + LocalizationSystem::Localize("minutes");
}

void CashoutController::OpenState(UIStateBase* state, const char* commanderScreen) {
    if (state) {
        state->Activate(false);
        return;
    }
    auto* commander = UICommander::Instance();
    if (!commander) return;
    // Copied into a string so that == compares the text; between two plain character pointers it
    // would compare addresses.
    const std::string screen = commanderScreen;
    if (screen == UICommander::kCashoutTypePopup)
        commander->ShowCashoutTypePopup();
    else
        commander->ShowCashoutScreen(screen == UICommander::kCashoutPopup);
}

// Static and given a Ref instead of using this, because the controller may be destroyed during the
// wait; Get() is asked afterwards and nothing opens if it is gone.
engine::Routine CashoutController::OpenOnNextFrame(engine::Ref<CashoutController> self, UIStateBase* state,
                                                   const char* commanderScreen) {
    co_await engine::NextFrame();
    if (auto* live = self.Get()) live->OpenState(state, commanderScreen);
}

void CashoutController::StartCashoutUIFlow() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (config && config->voucher_payout.value && config->voucher_payout.value->enabled) {
        ContinueCashoutUIFlow();
        return;
    }
    OpenState(_cashoutPopup, UICommander::kCashoutPopup);
}

void CashoutController::ContinueCashoutUIFlow() {
    auto* config = TR_RemoteConfigSystem::Instance();
    UIStateBase* proceedTo = nullptr;
    const char* proceedToScreen = nullptr;
    if (config && config->voucher_payout.value && config->voucher_payout.value->enabled) {
        proceedTo = _cashoutScreen;
        proceedToScreen = UICommander::kCashoutScreen;
        OpenState(proceedTo, proceedToScreen);
        // With vouchers the screen is already open here, and no new cashout id is drawn or attempt
        // logged. Only this flag lets the flow go on to the message.
        if (!config->show_coming_soon_paypal.value) return;
    } else {
        proceedTo = _cashoutTypePopup;
        proceedToScreen = UICommander::kCashoutTypePopup;
        // The new id is drawn before the "attempt" event is logged, so that the event belongs to
        // this attempt and not the previous one.
        StartCashoutProcess();
        if (auto* analytics = TR_AnalyticsSystem::Instance())
            analytics->LogCashoutProcessEvent("attempt", "", std::nullopt);
    }
    const bool showMessage = config && config->ingame_message.value && config->ingame_message.value->active &&
                             config->ingame_message.value->show_on_cashout_screen;
    auto* messages = InGameMessageController::Instance();
    // A missing message controller must not block the cashout, so the target opens directly.
    if (!showMessage || !messages) {
        OpenState(proceedTo, proceedToScreen);
        return;
    }
    auto self = engine::RefTo(this);
    // The callback may run after the controller is gone, so it holds a Ref and checks it before
    // starting the routine.
    messages->ShowInGameMessage([self, proceedTo, proceedToScreen] {
        auto* live = self.Get();
        if (!live) return;
        live->GetWorld().Routines().Start(OpenOnNextFrame(self, proceedTo, proceedToScreen), live);
    });
}

void CashoutController::ShowCashoutScreenIfPossible() {
    auto* ui = TR_UISystem::Instance();
    // Once the user has moved on from the first screen, nothing is opened over their choice.
    if (!ui || ui->ActiveState() != ui->InitialState()) return;
    if (CashoutAvailable()) FunnelEvents::TryLogFunnelEvent("trelvik_open_cashout_ready");
    auto* storage = StorageSystem::Instance();
    const float lastSeen = storage ? storage->storedLastCashoutScreenDisplayed.Value() : 0.0f;
    const long long change = ToCents(_cashout) - ToCents(lastSeen);
    // A rise or a fall counts: from 4.00 to 4.50 is 50 cents and opens the screen, 4.004 is still
    // 400 cents and does not. The last seen value is not updated here; LastCashoutDisplayed does
    // that.
    if (change >= 1 || change <= -1) {
        if (auto* commander = UICommander::Instance()) commander->ShowCashoutScreen(true);
    }
}

void CashoutController::SetGoalReached() {
    SetBalance(GoalTarget() + GoalReward());
    if (auto* server = Server::Instance()) server->FireUpdate();
}

void LastCashoutDisplayed::Activate() {
    UIBehaviourComponent::Activate();
    auto* controller = CashoutController::Instance();
    auto* storage = StorageSystem::Instance();
    if (controller && storage) storage->storedLastCashoutScreenDisplayed.SetValue(controller->Cashout());
}

void CashoutController::StartCashoutProcess() {
    std::uint32_t random = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&random), sizeof(random)) != 1) {
        TrelvikLogger::Log(
            [] { return std::string("The random generator failed; the cashout id counts up"); },
            LogSeverity::Warning);
        // Adding one still gives an id different from the last: 41 becomes 42, and the highest id,
        // 2,147,483,646, wraps to 0 in CashoutIdFrom().
        random = static_cast<std::uint32_t>(CurrentCashoutId) + 1;
    }
    CurrentCashoutId = CashoutIdFrom(random);
}

std::int32_t CashoutController::CashoutIdFrom(std::uint32_t random) {
    // 0 up to but not including the largest 32-bit integer (a mask would let
    // that one through).
    constexpr auto kEnd = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    // The remainder always fits a non-negative 32-bit integer: 2,147,483,647 gives 0 and
    // 4,294,967,295 gives 1.
    return static_cast<std::int32_t>(random % kEnd);
}

}  // namespace trelvik
