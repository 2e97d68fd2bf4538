/*
 * Opens offer walls through the kits: the survey wall with a single call, the placement wall
 * through a small state machine. For the latter, Init connects and creates a placement whose
 * content is requested ahead of time, and ShowOfferwall either shows ready content at once or
 * starts a routine that reconnects and waits. A second routine raises the loading popup after a
 * delay, and the kit's shown event or the user closing the popup ends it. The routine handles and
 * the loading flag are the shared state that tells these paths apart. Once the wall is dismissed,
 * a third routine asks the server for fresh user data.
 */
#include "app/earning/offerwall/OfferwallProviders.h"

#include <nlohmann/json.hpp>

#include "app/backend/Server.h"
#include "app/balance/BalanceService.h"
#include "app/core/ApplicationInfo.h"
#include "app/core/lifecycle/ComplexComponent.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/ui/InGameMessageController.h"
#include "app/ui/TR_UISystem.h"
#include "engine/routines/Scheduler.h"
#include "kits/KitRegistry.h"

namespace trelvik {


void ProdegeOfferwallProvider::Init(const OfferwallItemData& item, const std::string& appToken,
                                    const std::string& userId) {
    _item = item;
    kits::Registry::Surveys()->Init(appToken, userId);
}

void ProdegeOfferwallProvider::ShowOfferwall() { kits::Registry::Surveys()->LaunchOfferwall(); }

TapjoyOfferwallProvider::~TapjoyOfferwallProvider() { Dispose(); }

void TapjoyOfferwallProvider::Init(const OfferwallItemData& item, const std::string& appToken,
                                   const std::string& userId) {
    _item = item;
    // Kept for the reconnect: a wall opened without the user id would not
    // credit the offers completed in it to this user.
    _appToken = appToken;
    _userId = userId;
    Connect(appToken, userId);
}

// Runs from Init and again from OpenOfferwall when the wall was not ready, so each run replaces
// the subscriptions and the placement of the run before.
void TapjoyOfferwallProvider::Connect(const std::string& appToken, const std::string& userId) {
    _kit = kits::Registry::Offerwall();
    Unsubscribe();
    // Subscribed before the connect call below, so a success reported during that call is not
    // missed.
    _connectSubscription = _kit->OnConnectSuccess.SubscribeScoped([this] { OnOfferwallConnect(); });
    _shownSubscription = _kit->OnContentShown.SubscribeScoped([this](const std::string&) { OnContentShown(); });
    _dismissedSubscription =
        _kit->OnContentDismissed.SubscribeScoped([this](const std::string&) { OnContentDismissed(); });
    // Only when both values are empty is the kit connected without arguments; a single empty one
    // is still passed on.
    if (appToken.empty() && userId.empty())
        _kit->Connect();
    else
        _kit->Connect(appToken, {{kits::OfferwallKit::kUserIdOption, userId}});
    _kit->SetCustomParameter(nlohmann::json{{"trelvik_version", ApplicationInfo::Version()}}.dump());
    _cachedPlacement = _kit->CreatePlacement(kPlacementName);
    // A connect the kit reported before the placement existed preloads now.
    if (_kit->IsConnected()) OnOfferwallConnect();
}

void TapjoyOfferwallProvider::Unsubscribe() {
    _connectSubscription.Reset();
    _shownSubscription.Reset();
    _dismissedSubscription.Reset();
}

// May run while no placement exists, because the kit can report the connection before Connect has
// created one; the check at the end of Connect makes up for that.
void TapjoyOfferwallProvider::OnOfferwallConnect() {
    if (_cachedPlacement && !_kit->IsContentReady(*_cachedPlacement)) _kit->RequestContent(*_cachedPlacement);
}

void TapjoyOfferwallProvider::ShowOfferwall() {
    // A second tap while the opening routine is still waiting is ignored.
    if (IsOpening()) return;
    // Made on the first opening that has a loading popup and kept until Dispose; the IsActive test
    // keeps later openings from subscribing again.
    if (auto* ui = TR_UISystem::Instance(); ui && _offerwallLoading && !_loadingClosedSubscription.IsActive())
        _loadingClosedSubscription = ui->OnStateChange.SubscribeScoped(
            [this](UIStateBase* newState, bool, UIStateBase* oldState) {
                // The flag tells who closed the popup. The provider's own closing clears it before
                // OnBack, so only a popup left by other means counts as giving up.
                if (oldState == _offerwallLoading && newState != _offerwallLoading && _loadingScreenShown)
                    OnLoadingClosed();
            });
    // Started even when the content is ready: if the wall shows within 0.3 seconds, OnContentShown
    // stops this routine and the popup never appears.
    _loadingScreenHandle = _owner.StartRoutine(LoadingScreen());
    if (_kit && _kit->IsConnected() && _cachedPlacement && _kit->IsContentReady(*_cachedPlacement)) {
        _kit->ShowContent(*_cachedPlacement);
        return;
    }
    _openingOfferwallHandle = _owner.StartRoutine(OpenOfferwall());
}

engine::Routine TapjoyOfferwallProvider::LoadingScreen() {
    co_await engine::WaitSeconds(kLoadingScreenDelaySeconds);
    // Cleared because the delay is over: from here on the popup is tracked by the flag, and there
    // is no pending routine left to stop.
    _loadingScreenHandle = {};
    auto* ui = TR_UISystem::Instance();
    if (!ui || !_offerwallLoading) co_return;
    _loadingScreenShown = true;
    ui->ChangeState(_offerwallLoading, false);
}

// Waits for the connection and then the content under one shared deadline. With the cap of 20
// seconds, a connection that takes 15 leaves 5 for the content.
engine::Routine TapjoyOfferwallProvider::OpenOfferwall() {
    engine::Scheduler* scheduler = engine::detail::CurrentScheduler();
    const double started = scheduler ? scheduler->Time().time : 0.0;
    const auto expired = [scheduler, started] {
        // The small tolerance lets a wait that falls short of the cap by rounding alone count as
        // expired. Without a scheduler there is no clock, and the waits end only on success.
        return scheduler && scheduler->Time().time - started >= kOpeningCapSeconds - 1e-6;
    };
    if (!_kit->IsConnected() || !_cachedPlacement || !_kit->IsContentReady(*_cachedPlacement)) {
        // The old placement is dropped first; Connect creates a new one with the token and user id
        // kept by Init.
        _cachedPlacement.reset();
        Connect(_appToken, _userId);
        co_await engine::WaitUntil([this, expired] { return _kit->IsConnected() || expired(); });
        if (_cachedPlacement && !_kit->IsContentReady(*_cachedPlacement)) _kit->RequestContent(*_cachedPlacement);
        co_await engine::WaitUntil(
            [this, expired] { return (_cachedPlacement && _kit->IsContentReady(*_cachedPlacement)) || expired(); });
    }
    // IsOpening turns false here on success and on timeout alike, so the next tap can open the
    // wall again.
    _openingOfferwallHandle = {};
    // Checked again because the waits above also end when the time runs out.
    if (_cachedPlacement && _kit->IsConnected() && _kit->IsContentReady(*_cachedPlacement)) {
        _kit->ShowContent(*_cachedPlacement);
        co_return;
    }
    TrelvikLogger::Log([] { return std::string("[TapjoyOfferwall] The offer wall did not open in time"); },
                       LogSeverity::Warning);
    if (_loadingScreenHandle.IsValid()) _owner.StopRoutine(std::exchange(_loadingScreenHandle, {}));
    if (_loadingScreenShown) {
        // Cleared before OnBack, otherwise the state-change handler would take this closing for
        // the user's own.
        _loadingScreenShown = false;
        if (auto* ui = TR_UISystem::Instance(); ui && ui->ActiveState() == _offerwallLoading) ui->OnBack();
    }
}

// Stops the opening and the loading delay only; the user data routine must outlive a closed popup
// and is stopped separately in Dispose.
void TapjoyOfferwallProvider::StopRoutines() {
    if (_openingOfferwallHandle.IsValid()) _owner.StopRoutine(std::exchange(_openingOfferwallHandle, {}));
    if (_loadingScreenHandle.IsValid()) _owner.StopRoutine(std::exchange(_loadingScreenHandle, {}));
}

void TapjoyOfferwallProvider::OnLoadingClosed() {
    // The user left the loading popup: the wall is no longer wanted.
    StopRoutines();
    _loadingScreenShown = false;
}

void TapjoyOfferwallProvider::OnContentShown() {
    if (_loadingScreenHandle.IsValid()) _owner.StopRoutine(std::exchange(_loadingScreenHandle, {}));
    // Read and cleared in one step before OnBack, so that the state-change handler does not call
    // OnLoadingClosed.
    const bool shown = std::exchange(_loadingScreenShown, false);
    // Only the loading popup is closed; a later screen the user went to stays.
    if (auto* ui = TR_UISystem::Instance(); shown && ui && ui->ActiveState() == _offerwallLoading) ui->OnBack();
}

void TapjoyOfferwallProvider::OnContentDismissed() {
    TrelvikLogger::Log([] { return std::string("[TapjoyOfferwall] OnContentDismissed - starting RequestUserData"); });
    // Requests the content for the next opening, which can then take the direct path in
    // ShowOfferwall.
    if (_cachedPlacement && !_kit->IsContentReady(*_cachedPlacement)) _kit->RequestContent(*_cachedPlacement);
    // At most one refresh waits at a time: dismissing the wall twice in a row restarts the wait
    // instead of asking the server twice.
    if (_userDataHandle.IsValid()) _owner.StopRoutine(_userDataHandle);
    _userDataHandle = _owner.StartRoutine(RequestUserData());
}

engine::Routine TapjoyOfferwallProvider::RequestUserData() {
    TrelvikLogger::Log([] {
        auto* server = Server::Instance();
        auto* messages = InGameMessageController::Instance();
        return "[TapjoyOfferwall] RequestUserData - waiting for conditions: Server=" +
               std::string(server ? "True" : "False") + ", CanUpdate=" +
               (server ? std::string(server->CanUpdateData() ? "True" : "False") : std::string()) +
               ", MessageInProgress=" +
               (messages ? std::string(messages->IsMessageCheckInProgress() ? "True" : "False") : std::string());
    });
    // Has no time limit. A missing server keeps it waiting, while a missing message controller
    // counts as no check in progress.
    co_await engine::WaitUntil([] {
        auto* server = Server::Instance();
        auto* messages = InGameMessageController::Instance();
        return server && server->CanUpdateData() && !(messages && messages->IsMessageCheckInProgress());
    });
    _userDataHandle = {};
    TrelvikLogger::Log([] {
        auto* balance = BalanceService::Instance();
        return "[TapjoyOfferwall] RequestUserData - conditions met, calling TryUpdateData. Current balance: " +
               (balance ? std::to_string(balance->Total()) : std::string()) +
               ", Reserved: " + (balance ? std::to_string(balance->Reserved()) : std::string());
    });
    if (auto* server = Server::Instance()) server->TryUpdateData();
}

// The routines and handlers hold a pointer to this object, so they must be gone before it is. When
// the system drops a provider this runs twice, the second time from the destructor, and then finds
// the handles and subscriptions already empty.
void TapjoyOfferwallProvider::Dispose() {
    StopRoutines();
    if (_userDataHandle.IsValid()) _owner.StopRoutine(std::exchange(_userDataHandle, {}));
    _loadingClosedSubscription.Reset();
    Unsubscribe();
    _cachedPlacement.reset();
    _loadingScreenShown = false;
}

}  // namespace trelvik
