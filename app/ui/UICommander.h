#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

class UIStateBase;

// Opens the app-wide screens. Each screen is known by its name and opened as
// the UI state the scene gives it for that name (none: only the name is
// noted); the retry action of the last screen is kept, so the screens and
// their buttons can be driven as a user would.
class UICommander : public Singleton<UICommander> {
public:
    // ---- designer data
    // The UI state of each screen name.
    std::map<std::string, UIStateBase*> _screens;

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
