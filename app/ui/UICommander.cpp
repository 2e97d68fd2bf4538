/*
 * Opens the app's shared screens and popups by filling an open record with a description and
 * callbacks and activating the matching state. OpenScreen and OpenPopup are the common path for
 * described ones: they check that both the state and its description exist, and otherwise log and
 * fire the record's onClose so that a waiting caller continues. _lastScreen keeps the id or name
 * of a requested screen, while ShownScreen asks the UI system what is active now. The start-up
 * reaches the no-internet screen through an adapter that Awake installs and OnDestroy removes.
 */
#include "app/ui/UICommander.h"

#include <utility>

#include "app/backend/Server.h"
#include "app/records/backend/StatusData.h"
#include "app/core/IStartupState.h"
#include "app/core/analytics/FunnelEvents.h"
#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/utils/StringFormat.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "app/ui/generic/UIGenericScreenState.h"
#include "app/ui/states/UIState.h"
#include "app/ui/states/UIStatePopup.h"

namespace trelvik {

namespace {

constexpr const char* kRollingAccountsLimit = "rolling_accounts_limit";
constexpr const char* kRollingAccountsLimitInfo = "rolling_accounts_limit_info";

// Does nothing when there is no UI system or when its history is empty, so a caller can't take it
// for granted that a screen has closed.
void GoBack() {
    if (auto* system = TR_UISystem::Instance()) system->OnBack();
}

// "rolling_accounts_limit_info" with the limit as {0}; a text whose
// placeholders do not parse is shown as it stands.
std::string RollingAccountsLimitText(std::int32_t limit) {
    std::string text = LocalizationSystem::Localize(kRollingAccountsLimitInfo, TextCase::AsIs);
    // With a limit of 3, "up to {0} accounts" becomes "up to 3 accounts".
    if (auto formatted = StringFormat::TryFormat(text, {std::to_string(limit)})) return *formatted;
    UILogger::Log([text] { return "UICommander: cannot format " + std::string(kRollingAccountsLimitInfo) + ": " + text; },
                  LogSeverity::Warning);
    return text;
}

}  // namespace

void UICommander::Awake() {
    Singleton<UICommander>::Awake();
    if (!IsPrimaryInstance()) return;
    _startupScreens = std::make_shared<UICommanderStartupScreens>();
    IStartupScreens::Install(_startupScreens);
}

void UICommander::OnDestroy() {
    Singleton<UICommander>::OnDestroy();
    // Another provider may have been installed since, and it has to stay, so only this object's
    // own one is removed. An instance that was not primary in Awake has none and skips this.
    if (_startupScreens && IStartupScreens::Installed() == _startupScreens) IStartupScreens::Install(nullptr);
    _startupScreens.reset();
}

void UICommander::OpenScreen(const GenericScreenDataState* description, const char* which,
                             GenericScreenOpenData data) {
    if (!_genericScreenState || !description) {
        UILogger::Log(
            [which, state = _genericScreenState != nullptr] {
                return std::string("UICommander: cannot open the ") + which + " screen: " +
                       (state ? "it has no description" : "there is no generic screen");
            },
            LogSeverity::Error);
        // Nothing opens, so nothing would ever close: whoever waits on it goes on.
        ActionExtensions::Fire(data.onClose);
        return;
    }
    data.genericScreenData = description->data;
    // Read before data is moved from. A request that failed the check above leaves the previous id
    // in place.
    _lastScreen = data.genericScreenData.id;
    _genericScreenState->Activate(std::move(data), false);
}

void UICommander::OpenPopup(UIGenericPopupState* state, const GenericPopupDataState* description, const char* which,
                            GenericPopupOpenData data) {
    if (!state || !description) {
        UILogger::Log(
            [which, hasState = state != nullptr] {
                return std::string("UICommander: cannot open the ") + which + " popup: " +
                       (hasState ? "it has no description" : "there is no generic popup");
            },
            LogSeverity::Error);
        ActionExtensions::Fire(data.onClose);
        return;
    }
    // Unlike OpenScreen, this path leaves _lastScreen alone, so LastScreen still gives the earlier
    // request.
    data.genericScreenData = description->data;
    state->Activate(std::move(data), false);
}

void UICommander::ShowBanScreen() {
    ShowBanScreen(LatestStatus());
}

void UICommander::ShowBanScreen(const StatusData* status) {
    // As designed: "launch" once the start-up has completed, "inapp" before.
    // The names suggest the opposite; kept until the funnel's owners decide.
    auto* startup = IStartupState::Live();
    const bool startupDone = startup && startup->IsInitialized();
    FunnelEvents::TryLogFunnelEvent(startupDone ? "banned_popup_launch" : "banned_popup_inapp");

    // The ban screen is also opened from later flows; without a status answer
    // it is an ordinary ban.
    if (status && status->ban_reason == kRollingAccountsLimit) {
        // The restricted description is opened with this text over it; a null status or another
        // ban reason goes on to the ban screen below.
        GenericScreenOpenData data;
        data.overrideInfoText = RollingAccountsLimitText(status->face_accounts_rolling_limit);
        OpenScreen(_restrictedScreenData, "restricted", std::move(data));
        return;
    }
    OpenScreen(_serverErrorBanScreenData, "ban", {});
}

void UICommander::ShowServerErrorScreen(std::function<void()> onRetry) {
    GenericScreenOpenData data;
    // Only the button gets the retry. onClose stays empty, so leaving the screen another way does
    // not run it.
    data.clickMainButtonAction = std::move(onRetry);
    OpenScreen(_serverErrorScreenData, "server error", std::move(data));
}

void UICommander::ShowNoInternetScreen(std::function<void()> onRetry) {
    GenericScreenOpenData data;
    data.clickMainButtonAction = std::move(onRetry);
    OpenScreen(_noInternetScreenData, "no internet", std::move(data));
}

void UICommander::ShowRestrictedScreen() {
    OpenScreen(_restrictedScreenData, "restricted", {});
}

void UICommander::ShowRestrictedRegionScreen() {
    OpenScreen(_restrictedRegionScreenData, "restricted region", {});
}

void UICommander::ShowClosableScreen(const GenericScreenDataState* description, const char* which,
                                     std::function<void()> onClose) {
    auto once = ActionExtensions::Once(std::move(onClose));
    GenericScreenOpenData data;
    // Going back can already close the screen and run the callback through onClose; the call after
    // it then has no effect. When GoBack finds no history nothing closes, and that second call is
    // the one that tells the caller.
    data.clickMainButtonAction = [once] {
        GoBack();
        once();
    };
    // However else the screen closes, the caller hears of it once.
    data.onClose = once;
    OpenScreen(description, which, std::move(data));
}

void UICommander::ShowMaximizeEarningsScreen(std::function<void()> onClose) {
    ShowClosableScreen(_maximizeEarningsScreenData, "maximize earnings", std::move(onClose));
}

void UICommander::ShowVPNReminderScreen(std::function<void()> onClose) {
    ShowClosableScreen(_vpnReminderScreenData, "VPN reminder", std::move(onClose));
}

std::string UICommander::ShownScreen() const {
    auto* system = TR_UISystem::Instance();
    // A popup opened over the generic screen is the active state itself, so the result is then
    // empty even though the screen lies beneath it.
    if (!system || !_genericScreenState || system->ActiveState() != _genericScreenState) return {};
    return _genericScreenState->Data.genericScreenData.id;
}

void UICommander::ShowGenericScreen(GenericScreenOpenData openData) {
    // Recorded before the check, so the id is kept even when there is no generic screen; it must
    // also come before the move below.
    _lastScreen = openData.genericScreenData.id;
    if (!_genericScreenState) {
        UILogger::Log([] { return std::string("UICommander: there is no generic screen"); }, LogSeverity::Error);
        ActionExtensions::Fire(openData.onClose);
        return;
    }
    _genericScreenState->Activate(std::move(openData), false);
}

void UICommander::ShowInstallGamePopup(std::function<void()> onComplete) {
    GenericPopupOpenData data;
    data.onClickMainButton = GoBack;
    // Put in onClose and not on the button, so it does not depend on the button being pressed, and
    // it also runs when OpenPopup can't open the popup.
    data.onClose = std::move(onComplete);
    OpenPopup(_genericPopupState, _installGamePopupDataAndroid, "install game", std::move(data));
}

void UICommander::ShowFeedbackDisclaimerPopup(std::function<void()> onComplete) {
    GenericPopupOpenData data;
    data.onClickMainButton = GoBack;
    data.onClose = std::move(onComplete);
    OpenPopup(_genericModalPopupState, _importantFeedbackPopupData, "feedback disclaimer", std::move(data));
}

// OpenPopup copies the description's data into the open record and keeps no pointer to dataState.
// onClose stays empty, so the caller gets no word of the popup closing.
void UICommander::ShowPopupByData(const GenericPopupDataState& dataState) {
    GenericPopupOpenData data;
    data.onClickMainButton = GoBack;
    OpenPopup(_genericPopupState, &dataState, "described", std::move(data));
}

void UICommander::ShowInGameLoading() {
    if (_ingameLoading)
        _ingameLoading->Activate(false);
    else
        UILogger::Log([] { return std::string("UICommander: there is no in-game loading screen"); },
                      LogSeverity::Error);
}

void UICommander::ShowSupportScreen(SupportStateData data) {
    if (_supportState)
        _supportState->Activate(std::move(data), false);
    else
        UILogger::Log([] { return std::string("UICommander: there is no support screen"); }, LogSeverity::Error);
}

void UICommander::ShowCashoutScreen(bool forcePopup) {
    auto* config = TR_RemoteConfigSystem::Instance();
    // A missing config system, a config without this value and enabled being false all count as
    // not enabled, which selects the popup. With forcePopup false and enabled true, popup is false
    // || !true = false, and the cashout screen opens.
    const bool voucherPayout = config && config->voucher_payout.value && config->voucher_payout.value->enabled;
    const bool popup = forcePopup || !voucherPayout;
    // Set before the target is checked, so LastScreen names the requested variant even when it
    // does not exist.
    _lastScreen = popup ? kCashoutPopup : kCashoutScreen;
    UIStateBase* target = popup ? static_cast<UIStateBase*>(_cashoutPopup) : static_cast<UIStateBase*>(_cashoutScreen);
    if (!target) {
        UILogger::Log([name = _lastScreen] { return "UICommander: there is no " + name; }, LogSeverity::Error);
        return;
    }
    target->Activate(false);
}

void UICommander::ShowCashoutTypePopup() {
    _lastScreen = kCashoutTypePopup;
    if (!_cashoutTypePopup) {
        UILogger::Log([] { return std::string("UICommander: there is no cashout_type_popup"); }, LogSeverity::Error);
        return;
    }
    _cashoutTypePopup->Activate(false);
}

// Null stands both for no backend client and for no status answer; ShowBanScreen turns either into
// the ordinary ban screen.
const StatusData* UICommander::LatestStatus() {
    auto* server = Server::Instance();
    if (!server || !server->ResponseCheckStatus()) return nullptr;
    return &*server->ResponseCheckStatus();
}

engine::ScopedSubscription UICommander::SubscribeToDataChanged(std::function<void()> listener) {
    auto* server = Server::Instance();
    if (!server) return {};
    return server->OnDataChanged.SubscribeScoped(std::move(listener));
}

void UICommanderStartupScreens::ShowNoInternetConnection(std::function<void()> onRetry) {
    auto* commander = UICommander::Instance();
    if (!commander) {
        UILogger::Log([] { return std::string("No UICommander for the no-internet screen: retrying"); },
                      LogSeverity::Warning);
        // Without a commander there is no button to press, so the retry runs at once instead of
        // leaving the start-up waiting.
        ActionExtensions::Fire(onRetry);
        return;
    }
    commander->ShowNoInternetScreen([onRetry = std::move(onRetry)] {
        // Going back comes first: if the retry opens a screen itself, a later GoBack would take
        // the user away from that new screen.
        GoBack();
        ActionExtensions::Fire(onRetry);
    });
}

}  // namespace trelvik
