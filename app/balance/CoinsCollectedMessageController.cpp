/*
 * Decides whether to show the popup for the first collected coins, and builds it. The starting
 * balance is read from storage once the app is initialized; ShowMessage compares it with the
 * current balance, records the new one and, if the popup is due, waits until it closes. The wait
 * hangs on the onClosed callback alone, so each path through ShowCoinsCollectedPopup has to run it
 * or hand it on.
 */
#include "app/balance/CoinsCollectedMessageController.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/cashout/CashoutController.h"
#include "app/backend/Server.h"
#include "app/core/IStartupState.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/StringFormat.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/generic/UIGenericPopupState.h"

namespace trelvik {

// Subscribes first and then checks for a finished start-up, so both orders lead to
// OnAppInitialized. Each enabling replaces _lastDisplayedBalance with the stored value again.
void CoinsCollectedMessageController::OnEnable() {
    ComplexComponent::OnEnable();
    auto* startup = IStartupState::Live();
    if (!startup) return;
    _appInitialized = startup->AppInitialized().SubscribeScoped([this] { OnAppInitialized(); });
    // Switched on after the start-up has finished: the event has been raised already.
    if (startup->IsInitialized()) OnAppInitialized();
}

void CoinsCollectedMessageController::OnDisable() {
    _appInitialized.Reset();
    ComplexComponent::OnDisable();
}

void CoinsCollectedMessageController::OnAppInitialized() {
    auto* storage = StorageSystem::Instance();
    // Never written (-1) means nothing has been shown yet.
    _lastDisplayedBalance = storage ? std::max(0, storage->storedLastBalanceDisplayed.Value()) : 0;
}

engine::Routine CoinsCollectedMessageController::ShowMessage() {
    auto* storage = StorageSystem::Instance();
    if (storage && storage->storedCoinsCollectedPopupDisplayed.Value()) co_return;

    auto* cashout = CashoutController::Instance();
    // Without a cashout controller the balance counts as 0, which neither shows the popup nor
    // marks it as done.
    const std::int32_t balance = cashout ? cashout->Balance() : 0;
    if (balance != 0) {
        FunnelEvents::TryLogFunnelEvent("trelvik_open_coins_collected");
        // Whether it shows now or not, the popup never comes again.
        if (storage) storage->storedCoinsCollectedPopupDisplayed.SetValue(true);
    }
    // Money is compared in whole cents: a few coins worth a fraction of a cent
    // have no cash value yet.
    const bool show = _lastDisplayedBalance == 0 && cashout && cashout->CashoutInCents() == 0 && balance != 0 &&
                      cashout->NextCashoutTimestamp().has_value();
    // Updated even when nothing is shown, so a later call compares against this balance and not
    // the one from start-up.
    _lastDisplayedBalance = balance;
    if (!show) co_return;

    FunnelEvents::TryLogFunnelEvent("coins_collected_popup_displayed");
    // Shared between this routine and the popup's callback, so the flag stays valid for whichever
    // of them lives longer.
    auto closed = std::make_shared<bool>(false);
    std::function<void()> markClosed = [closed] { *closed = true; };
    ShowCoinsCollectedPopup(std::move(markClosed));
    std::function<bool()> isClosed = [closed] { return *closed; };
    co_await engine::WaitUntil(isClosed);
}

std::string CoinsCollectedMessageController::RemainingTimeText(TimePoint next, TimePoint now) {
    // The cast drops the seconds: 3 hours, 59 minutes and 59 seconds become 239 minutes, shown as
    // "3h 59m". Hours are not split into days, so 25 hours read "25h 0m".
    const auto minutes = std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::minutes>(next - now).count());
    return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}

void CoinsCollectedMessageController::ShowCoinsCollectedPopup(std::function<void()> onClosed) {
    const GenericPopupDataState* description = PopupData();
    if (!_genericPopupState || !description) {
        TrelvikLogger::Log(
            [] { return std::string("[CoinsCollected] cannot open the coins-collected popup: it is not set up"); },
            LogSeverity::Error);
        // Nothing opens, so nothing would ever close: whoever waits on it goes on.
        ActionExtensions::Fire(onClosed);
        return;
    }
    auto* cashout = CashoutController::Instance();
    // The time left is measured against the server-synchronised clock, not the device's own.
    const TimePoint now = Server::SynchedTimeUtcNow();
    // With no known cashout time, next equals now and the text reads "0h 0m".
    const TimePoint next = cashout && cashout->NextCashoutTimestamp() ? *cashout->NextCashoutTimestamp() : now;
    const std::string remaining = RemainingTimeText(next, now);

    const std::string info = LocalizationSystem::Localize(InfoKey(), TextCase::AsIs);
    // Starts as the unformatted text, so a translation with a broken placeholder still gives the
    // popup something to show.
    std::string text = info;
    if (auto formatted = StringFormat::TryFormat(info, {remaining})) {
        text = std::move(*formatted);
    } else {
        TrelvikLogger::Log([info] { return "[CoinsCollected] cannot format the info text: " + info; },
                           LogSeverity::Warning);
    }

    GenericPopupOpenData data;
    data.genericScreenData = description->data;
    data.overrideInfoText = std::move(text);
    // The button only goes back in the UI; the waiting routine is released through onClose, not
    // from here.
    data.onClickMainButton = [] {
        if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
    };
    data.onClose = std::move(onClosed);
    _genericPopupState->Activate(std::move(data), false);
}

}  // namespace trelvik
