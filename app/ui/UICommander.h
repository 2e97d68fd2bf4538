#pragma once

#include <functional>
#include <string>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Opens the app-wide screens. Until the generic screens exist it only notes
// which screen is due and keeps its retry action, so a test (or the runner)
// can tap the retry as a user would.
class UICommander : public Singleton<UICommander> {
public:
    static constexpr const char* kBanScreen = "ban_screen";
    static constexpr const char* kRestrictedScreen = "restricted_screen";
    static constexpr const char* kRestrictedRegionScreen = "restricted_region_screen";
    static constexpr const char* kNoInternetScreen = "no_internet_screen";
    static constexpr const char* kServerErrorScreen = "server_error_screen";
    static constexpr const char* kCashoutScreen = "cashout_screen";
    static constexpr const char* kCashoutPopup = "cashout_popup";
    static constexpr const char* kCashoutTypePopup = "cashout_type_popup";

    virtual void ShowBanScreen();
    virtual void ShowRestrictedScreen();
    virtual void ShowRestrictedRegionScreen();
    virtual void ShowNoInternetScreen(std::function<void()> onRetry);
    virtual void ShowServerErrorScreen(std::function<void()> onRetry);
    // The cashout popup when forced or when vouchers are off, else the
    // cashout screen.
    virtual void ShowCashoutScreen(bool forcePopup);
    virtual void ShowCashoutTypePopup();

    // The screen opened last, "" before any.
    const std::string& LastScreen() const { return _lastScreen; }
    // Taps the retry button of the last no-internet or server-error screen;
    // false when there is none.
    bool TapRetry();

private:
    void Show(const char* screen, std::function<void()> onRetry);

    std::string _lastScreen;
    std::function<void()> _onRetry;
};

}  // namespace trelvik
