#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/records/backend/StatusData.h"
#include "app/core/IConsentState.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/trust/IConsentPlatform.h"
#include "app/core/storage/TermsAndConditionsStatus.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Decides whether the user agreed to the terms and to tracking, asks for that
// decision when it is due (the consent kit's layers in the GDPR flow, the
// app's terms screen otherwise), stores it and tells the rest of the app.
class ConsentManagementSystem : public Singleton<ConsentManagementSystem>, public IConsentState {
public:
    // Opens one of the app's own consent screens.
    using ScreenOpener = std::function<void(ConsentManagementSystem&)>;

    // Designer data: the terms screen and the consent-decline confirmation.
    void SetScreens(ScreenOpener termsState, ScreenOpener consentDeclineConfirmationState);

    engine::Event<> OnConsentChanged;
    engine::Event<> OnInitialized;
    engine::Event<> OnRefresh;

    // One listener on all three events, for the views that follow the consent state.
    struct StateSubscription {
        engine::ScopedSubscription initialized;
        engine::ScopedSubscription changed;
        engine::ScopedSubscription refreshed;
        void Reset() {
            initialized.Reset();
            changed.Reset();
            refreshed.Reset();
        }
    };
    StateSubscription SubscribeToStateChanges(const std::function<void()>& listener);

    bool IsConsentGiven() const override { return Status() == TermsAndConditionsStatus::Accepted; }
    bool IsConsentRefused() const override { return Status() == TermsAndConditionsStatus::Declined; }
    bool HasDecided() const { return Status() != TermsAndConditionsStatus::Unkown; }
    // "cmp_enabled" of the remote-configuration value "consent_management_data".
    bool IsCmpEnabled() const;
    std::vector<int> RequiredPurposesIds() const;
    std::optional<bool> IsAbleToOptOut() const;
    bool RequiresCmpConsent() const { return _requiresCmpConsent; }
    void SetRequiresCmpConsent(bool required) { _requiresCmpConsent = required; }
    bool IsInitialized() const { return _isInitialized; }
    // None until Initialize has finished; without a required consent-platform
    // consent, yes unless the terms were declined; with it, none until the user
    // has decided, then whether the terms were accepted.
    std::optional<bool> CanTrackUser() const override;

    engine::Routine Initialize();
    // The consent kit's layers, when this user needs them; waits until the
    // user has decided.
    engine::Routine StartGDPRFlow();
    // The terms screen for a user outside the GDPR flow who has not decided;
    // waits until the terms are accepted.
    engine::Routine StartNonGDPRFlow();
    // Runs the first routine when the user may be tracked, the second otherwise
    // (refused or undecided).
    engine::Routine StartFlowTrackingDependent(engine::Routine onTrackingPermitted,
                                               engine::Routine onTrackingDenied);

    void ShowFirstLayer();
    void ShowSecondLayer();
    void ShowFallbackConsentScreen();
    void ShowConfirmationDialog() override;
    void ProcessStatus(UserResponse response);
    void SetConsentAccepted();
    void SetConsentRefused();
    void ResetConsent();
    void ClearUserSession();

    // Called with every parsed user-status answer: a pending GDPR request
    // (`gdpr_request` true) resets the consent and reports the change, which
    // reloads the app and asks again, even when the user had not decided. Once
    // it has reset, further requests of this process are ignored until the
    // user has decided again, so a backend that keeps the flag set does not
    // reload the app on every answer. A request that is false or absent
    // changes nothing.
    void ParseStatusData(const StatusData& status) {
        if (status.gdpr_request) ResetConsentForGdprRequest();
    }
    // A GDPR request has reset the consent in this process and the user has
    // not decided since.
    static bool GdprResetAwaitsDecision() { return _gdprResetAwaitsDecision; }

private:
    TermsAndConditionsStatus Status() const;
    void SetStatus(TermsAndConditionsStatus status);
    engine::Routine InitCmp();
    void StartNonBlockingInitialization();
    void ResetConsentForGdprRequest();
    // A layer the user left without a choice: while the GDPR flow waits for
    // the decision, the first layer is shown again on the next frame.
    void OnLayerClosed();
    using LayerShower = void (IConsentPlatform::*)(std::function<void(UserResponse)>, std::function<void()>);
    void ShowLayer(LayerShower show);
    engine::Routine ShowFirstLayerNextFrame();

    ScreenOpener _termsState;
    ScreenOpener _consentDeclineConfirmationState;
    bool _requiresCmpConsent = false;
    std::unique_ptr<IConsentPlatform> _consentPlatform;
    bool _isInitialized = false;
    bool _gdprFlowWaiting = false;
    // Kept for the whole process: the system is made afresh on every reload.
    static inline bool _gdprResetAwaitsDecision = false;
};

}  // namespace trelvik
