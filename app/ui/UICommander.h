#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/core/IStartupScreens.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/ui/generic/GenericPopupData.h"
#include "app/ui/generic/GenericScreenData.h"
#include "app/ui/support/UIStateSupportData.h"
#include "engine/events/Event.h"

namespace trelvik {

class UIGenericPopupState;
class UIGenericScreenState;
class UIState;
class UIStateBase;
class UIStatePopup;
struct StatusData;

// The one place that opens the screens every part of the app may need. Each
// operation builds a new open record for the generic screen or popup from a
// designer-made description and opens it (not as back navigation):
//
//   ShowNoInternetScreen(retry)     no connection; its main button runs retry
//   ShowServerErrorScreen(retry)    the backend failed; main button runs retry
//   ShowBanScreen()                 banned (restricted text for the rolling
//                                   accounts limit); no buttons of its own
//   ShowRestrictedScreen()          restricted user; no callbacks
//   ShowRestrictedRegionScreen()    the service is not offered in the region
//   ShowMaximizeEarningsScreen(cb)  tips; main button goes back, then cb
//   ShowVPNReminderScreen(cb)       turn the VPN off; main button goes back, then cb
//
// The retry actions belong to the callers: the main button calls them once
// per tap and does nothing else (a caller that wants the screen gone goes
// back itself). The close callbacks of the maximize-earnings and VPN screens
// also run, once, when those screens close any other way.
class UICommander : public Singleton<UICommander> {
public:
    // The ids of the app-wide screens' descriptions (GenericScreenData::id).
    static constexpr const char* kBanScreen = "banned";
    static constexpr const char* kRestrictedScreen = "restricted";
    static constexpr const char* kRestrictedRegionScreen = "restricted_region";
    static constexpr const char* kNoInternetScreen = "no_internet";
    static constexpr const char* kServerErrorScreen = "server_error";
    static constexpr const char* kMaximizeEarningsScreen = "maximize_earnings";
    static constexpr const char* kVpnReminderScreen = "vpn_reminder";
    // The names the cashout screens are asked for by.
    static constexpr const char* kCashoutScreen = "cashout_screen";
    static constexpr const char* kCashoutPopup = "cashout_popup";
    static constexpr const char* kCashoutTypePopup = "cashout_type_popup";

    // ---- designer data
    UIGenericScreenState* _genericScreenState = nullptr;
    const GenericScreenDataState* _restrictedScreenData = nullptr;
    const GenericScreenDataState* _restrictedRegionScreenData = nullptr;
    const GenericScreenDataState* _serverErrorScreenData = nullptr;
    const GenericScreenDataState* _serverErrorBanScreenData = nullptr;
    const GenericScreenDataState* _noInternetScreenData = nullptr;
    const GenericScreenDataState* _maximizeEarningsScreenData = nullptr;
    const GenericScreenDataState* _vpnReminderScreenData = nullptr;
    UIStatePopup* _cashoutPopup = nullptr;
    UIState* _cashoutScreen = nullptr;
    // The choice of cashout type, for the cashout controller that has none of its own.
    UIStateBase* _cashoutTypePopup = nullptr;
    UIGenericPopupState* _genericPopupState = nullptr;
    UIGenericPopupState* _genericModalPopupState = nullptr;
    const GenericPopupDataState* _installGamePopupDataAndroid = nullptr;
    // Not read by the Android build.
    const GenericPopupDataState* _installGamePopupDataIOS = nullptr;
    const GenericPopupDataState* _importantFeedbackPopupData = nullptr;
    UIStateBase* _ingameLoading = nullptr;
    // The support screen (its form, the ticket and the e-mail fallback).
    UIStateSupportData* _supportState = nullptr;

    UIState* CashoutScreen() const { return _cashoutScreen; }

    // The ban screen for the latest status answer of the backend client.
    void ShowBanScreen();
    // The ban screen for the given status answer; none counts as an ordinary ban.
    void ShowBanScreen(const StatusData* status);
    void ShowServerErrorScreen(std::function<void()> onRetry);
    void ShowNoInternetScreen(std::function<void()> onRetry);
    void ShowRestrictedScreen();
    void ShowRestrictedRegionScreen();
    void ShowMaximizeEarningsScreen(std::function<void()> onClose = nullptr);
    void ShowVPNReminderScreen(std::function<void()> onClose);
    // The caller's record, unchanged.
    void ShowGenericScreen(GenericScreenOpenData openData);
    // The generic popup: main button goes back; onComplete runs when it closes.
    void ShowInstallGamePopup(std::function<void()> onComplete);
    // The modal generic popup, the same way.
    void ShowFeedbackDisclaimerPopup(std::function<void()> onComplete);
    // The generic popup with the description; its main button goes back.
    void ShowPopupByData(const GenericPopupDataState& dataState);
    void ShowInGameLoading();
    // The support screen, forward, with the key of the reason to preselect
    // (empty: the screen's own choice).
    void ShowSupportScreen(SupportStateData data = {});
    // The cashout popup when forced or when the voucher payout is not
    // enabled in the remote configuration; the cashout screen otherwise.
    void ShowCashoutScreen(bool forcePopup);
    void ShowCashoutTypePopup();

    // The latest status answer of the backend client, or null.
    static const StatusData* LatestStatus();
    // Calls `listener` after every completed data refresh of the backend
    // client, until the returned subscription ends; an empty subscription
    // when there is no backend client.
    static engine::ScopedSubscription SubscribeToDataChanged(std::function<void()> listener);

    // The id of the description of the screen asked for last ("" before any);
    // the restricted screen's for a ban over the rolling accounts limit.
    const std::string& LastScreen() const { return _lastScreen; }
    // The id of the description the generic screen shows while it is the
    // active state; "" otherwise.
    std::string ShownScreen() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OpenScreen(const GenericScreenDataState* description, const char* which, GenericScreenOpenData data);
    void OpenPopup(UIGenericPopupState* state, const GenericPopupDataState* description, const char* which,
                   GenericPopupOpenData data);
    void ShowClosableScreen(const GenericScreenDataState* description, const char* which,
                            std::function<void()> onClose);

    std::shared_ptr<IStartupScreens> _startupScreens;
    std::string _lastScreen;
};

// The start-up's no-internet screen, opened through the live UICommander:
// its retry goes back one screen, then calls the start-up's retry. UICommander
// installs it while it lives.
class UICommanderStartupScreens : public IStartupScreens {
public:
    void ShowNoInternetConnection(std::function<void()> onRetry) override;
};

}  // namespace trelvik
