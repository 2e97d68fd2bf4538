#include "app/ui/UICommander.h"

#include <utility>

#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIStateBase.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

void UICommander::ShowBanScreen() {
    Show(kBanScreen, nullptr);
}
void UICommander::ShowRestrictedScreen() {
    Show(kRestrictedScreen, nullptr);
}
void UICommander::ShowRestrictedRegionScreen() {
    Show(kRestrictedRegionScreen, nullptr);
}
void UICommander::ShowNoInternetScreen(std::function<void()> onRetry) {
    Show(kNoInternetScreen, std::move(onRetry));
}
void UICommander::ShowServerErrorScreen(std::function<void()> onRetry) {
    Show(kServerErrorScreen, std::move(onRetry));
}

void UICommander::ShowCashoutScreen(bool forcePopup) {
    auto* config = TR_RemoteConfigSystem::Instance();
    const bool vouchers = config && config->voucher_payout.value && config->voucher_payout.value->enabled;
    Show(forcePopup || !vouchers ? kCashoutPopup : kCashoutScreen, nullptr);
}
void UICommander::ShowCashoutTypePopup() {
    Show(kCashoutTypePopup, nullptr);
}

void UICommander::Show(const char* screen, std::function<void()> onRetry) {
    _lastScreen = screen;
    _onRetry = std::move(onRetry);
    auto state = _screens.find(screen);
    if (state != _screens.end() && state->second && TR_UISystem::Instance()) state->second->Activate(false);
}

bool UICommander::TapRetry() {
    if (!_onRetry) return false;
    // One tap, one retry: the button does nothing more until the screen opens again.
    auto retry = std::exchange(_onRetry, nullptr);
    retry();
    return true;
}

}  // namespace trelvik
