#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/lifecycle/Singleton.h"
#include "app/core/storage/StoredItems.h"
#include "app/records/backend/PaypalDataResponse.h"
#include "app/records/backend/PayoutOptionData.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UIGenericPopupState;
class UIStateBase;
class UIStateCashoutData;
struct GenericScreenDataState;

// The PayPal sign-in: opens PayPal's sign-in page in the browser, takes the
// code of the "trelvik://paypalredirect" link that brings the user back,
// has the backend exchange it for the account's e-mail, name and address,
// and then goes on with the cashout.
//
// Every sign-in carries a new random state, kept encrypted in the store for
// kStateLifetimeSeconds; a code is taken only from a link whose state is the
// pending one (the link while waiting, the return to the app and the launch
// link at start-up alike), and the state is used up by it. Without that any
// page or app could link its own PayPal account to the user's payouts.
// Neither the code nor the state is ever logged.
class PaypalSystem : public Singleton<PaypalSystem> {
public:
    static constexpr const char* REDIRECT_URL = "trelvik://paypalredirect";
    static constexpr const char* kRedirectUrlEncoded = "trelvik%3A%2F%2Fpaypalredirect";
    static constexpr const char* kStoredPendingSignInId = "storedPaypalPendingSignIn";
    static constexpr double kStateLifetimeSeconds = 15 * 60;
    // How long a return to the app without a code waits for the link that
    // may still be on its way before it counts as a cancellation.
    static constexpr double kResumeGraceSeconds = 0.5;
    // "openid+profile+email+" and the account-attributes scope.
    static std::string SCOPE();

    // ---- designer data
    const GenericScreenDataState* _paypalSignInErrorDataState = nullptr;
    // The PayPal cashout screen of the layout without vouchers.
    UIStateBase* _cashoutPaypalState = nullptr;
    UIStateCashoutData* _stateCashoutData = nullptr;
    UIGenericPopupState* _genericPopupState = nullptr;

    // Called once by the start-up: exchanges a code that came with the
    // launch link (or before this call) for the pending sign-in.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // Opens the sign-in page in the browser.
    void SignIn();
    // The sign-in page's address, with the pending state last (none before
    // the first SignIn of this run).
    std::string AuthorizationURL() const;
    // The address without the state: host, path and the fixed query.
    static std::string AuthorizationURLWithoutState();

    // The id of the status answer's first payout option whose brand is
    // PayPal (in the answer's order), or -1.
    int GetPaypalProviderId() const;
    static const PayoutOptionData* FindPaypalOption();

    // Ends the sign-in: the flag off and the PayPal option's e-mail gone,
    // saved at once.
    void ResetLogin();

    bool IsWaitingForPaypal() const { return _isWaitingForPaypal; }
    const std::string& Guid() const { return _guid; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct PendingSignIn {
        std::string state;
        std::int64_t expiresAt = 0;  // Unix seconds of the device clock
    };

    void OnLinkArrived(const std::string& link);
    void OnResume();
    static engine::Routine ResumeGrace(engine::Ref<PaypalSystem> self);
    void Cancelled();
    // A code with the state its link carried; false when it was refused
    // (no or another state, or the pending one expired).
    bool HandleReceivedCode(const std::string& code, const std::optional<std::string>& state);
    // Whether the state is the pending sign-in's (an expired one is dropped).
    bool StateMatches(const std::optional<std::string>& state);
    // The same, and the pending sign-in is used up when it is.
    bool TakeState(const std::optional<std::string>& state);
    std::optional<PendingSignIn> Pending();
    void StorePending(std::optional<PendingSignIn> pending);
    void Exchange(const std::string& code);
    void OnExchangeReport(PaypalLoginStatus status, std::int32_t accounts, std::int32_t maximum,
                          const std::optional<std::string>& verified);
    void ShowSignInError();
    void ShowMaxAccountsPopup(std::int32_t accounts, std::int32_t maximum);
    static engine::Routine ContinueOnNextFrame(engine::Ref<PaypalSystem> self);
    void Continue();
    void OnStatusAnswered();
    void EndFlow();
    void LogWithGuid(const std::string& event) const;
    static bool ClassicMode();
    static void GoBack();

    bool _isWaitingForPaypal = false;
    bool _isInitialized = false;
    std::string _previousPaypalCode;
    // The state of the link a code came with before Initialize.
    std::optional<std::string> _previousPaypalState;
    std::string _guid;
    bool _resumeGraceRunning = false;
    bool _pendingLoaded = false;
    StoredString _pendingSignIn{kStoredPendingSignInId};
    engine::ScopedSubscription _linkArrived;
};

}  // namespace trelvik
