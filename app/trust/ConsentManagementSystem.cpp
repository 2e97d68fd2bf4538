/*
 * Keeps the user's consent decision in storage and runs the prompts that obtain it. Initialize
 * reads the remote record, creates the consent platform and settles whether the kit's flow is
 * required; until it finishes, CanTrackUser has no answer. The GDPR or non-GDPR routine then opens
 * a layer or screen and waits on the stored status, while the kit's answers pass through
 * ProcessStatus to SetConsentAccepted or to the confirmation dialog. The stored status is the
 * shared state, so whichever code sets it also ends the wait.
 */
#include "app/trust/ConsentManagementSystem.h"

#include "app/core/analytics/FunnelEvents.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/trust/UsercentricsCMP.h"

namespace trelvik {

namespace {
// The remote-configuration record "consent_management_data"; null when absent.
const trelvik::ConsentManagementData* ConsentManagementRecord() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->consent_management_data.value) return nullptr;
    return &*config->consent_management_data.value;
}
}  // namespace

void ConsentManagementSystem::SetScreens(ScreenOpener termsState,
                                         ScreenOpener consentDeclineConfirmationState) {
    _termsState = std::move(termsState);
    _consentDeclineConfirmationState = std::move(consentDeclineConfirmationState);
}

// Without storage the status reads as Unkown, so the user counts as undecided rather than as
// having refused.
TermsAndConditionsStatus ConsentManagementSystem::Status() const {
    auto* storage = StorageSystem::Instance();
    return storage ? storage->GetTermsAndConditionsStatus() : TermsAndConditionsStatus::Unkown;
}

void ConsentManagementSystem::SetStatus(TermsAndConditionsStatus status) {
    if (auto* storage = StorageSystem::Instance()) storage->SetTermsAndConditionsStatus(status);
}

bool ConsentManagementSystem::IsCmpEnabled() const {
    const auto* record = ConsentManagementRecord();
    return record && record->cmp_enabled;
}

std::vector<int> ConsentManagementSystem::RequiredPurposesIds() const {
    const auto* record = ConsentManagementRecord();
    return record ? record->required_purposes_ids : std::vector<int>{};
}

std::optional<bool> ConsentManagementSystem::IsAbleToOptOut() const {
    return _consentPlatform ? _consentPlatform->IsAbleToOptOut() : std::nullopt;
}

// Outside the kit's flow an undecided user may be tracked, inside it not yet: with Unkown stored,
// the result is true when _requiresCmpConsent is false and none when it is true. Declined gives
// false in both cases.
std::optional<bool> ConsentManagementSystem::CanTrackUser() const {
    if (!_isInitialized) return std::nullopt;
    if (!_requiresCmpConsent) return !IsConsentRefused();
    if (!HasDecided()) return std::nullopt;
    return IsConsentGiven();
}

engine::Routine ConsentManagementSystem::Initialize() {
    const auto* record = ConsentManagementRecord();
    std::string rulesetId = record ? record->ruleset_id : std::string();
    _consentPlatform = std::make_unique<UsercentricsCMP>(*this, rulesetId);
    _requiresCmpConsent = record && record->requires_cmp_consent;
    // The flag was stored by an earlier background initialisation. It can only switch the
    // requirement on, so it overrides a record that is absent or says no.
    if (auto* storage = StorageSystem::Instance(); storage && storage->storedShouldCollectConsentNextTime.Value())
        _requiresCmpConsent = true;
    if (IsCmpEnabled()) co_await InitCmp();
    // Set before the event is raised, so that listeners calling CanTrackUser already get past its
    // first check.
    _isInitialized = true;
    OnInitialized.Raise();
}

// Holds up start-up only for a user who must still be asked. In the other cases the kit loads in
// the background, and its answer is stored for the next Initialize.
engine::Routine ConsentManagementSystem::InitCmp() {
    if (!_requiresCmpConsent || HasDecided()) {
        StartNonBlockingInitialization();
        co_return;
    }
    co_await _consentPlatform->InitializeBlocking();
    if (!_consentPlatform->IsInitialized()) {
        // After a failed blocking attempt the requirement stays on and the kit is tried again in
        // the background. If it is still not ready when a layer is due, ShowLayer opens the terms
        // screen instead.
        StartNonBlockingInitialization();
    } else if (!_consentPlatform->ShouldCollectConsent()) {
        _requiresCmpConsent = false;  // this user gets the flow without the kit's layers
    }
}

void ConsentManagementSystem::StartNonBlockingInitialization() {
    auto self = engine::RefTo(this);
    _consentPlatform->InitializeNonBlocking([self] {
        // The callback may run after this system has been destroyed, so it goes through the
        // reference and checks it instead of capturing this.
        auto* system = self.Get();
        if (!system || !system->_consentPlatform) return;
        if (auto* storage = StorageSystem::Instance())
            storage->storedShouldCollectConsentNextTime.SetValue(system->_consentPlatform->ShouldCollectConsent());
        system->OnRefresh.Raise();
    });
}

engine::Routine ConsentManagementSystem::StartGDPRFlow() {
    if (!_requiresCmpConsent) co_return;
    bool platformAsks =
        _consentPlatform && _consentPlatform->IsInitialized() && _consentPlatform->ShouldCollectConsent();
    // An earlier decision is enough unless a ready platform asks for consent again. A platform
    // that is not initialised cannot reopen the question.
    if (HasDecided() && !platformAsks) co_return;
    // The old decision has to be erased first: with Accepted still stored, the wait below would
    // end at once, before the user had answered.
    ResetConsent();
    // Set before the layer opens, because OnLayerClosed shows the layer again only while this flag
    // is true.
    _gdprFlowWaiting = true;
    ShowFirstLayer();
    auto decided = [this] { return HasDecided(); };
    co_await engine::WaitUntil(decided);
    _gdprFlowWaiting = false;
}

// Waits for acceptance, not merely a decision: declining on the terms screen leaves the routine
// waiting. A user who had already declined before the call is not asked again.
engine::Routine ConsentManagementSystem::StartNonGDPRFlow() {
    if (_requiresCmpConsent || HasDecided()) co_return;
    ShowFallbackConsentScreen();
    auto given = [this] { return IsConsentGiven(); };
    co_await engine::WaitUntil(given);
}

// Exactly one of the two routines is awaited. No answer from CanTrackUser counts as denied.
engine::Routine ConsentManagementSystem::StartFlowTrackingDependent(engine::Routine onTrackingPermitted,
                                                                    engine::Routine onTrackingDenied) {
    if (CanTrackUser().value_or(false))
        co_await std::move(onTrackingPermitted);
    else
        co_await std::move(onTrackingDenied);
}

void ConsentManagementSystem::ShowFirstLayer() { ShowLayer(&IConsentPlatform::ShowFirstLayer); }

void ConsentManagementSystem::ShowSecondLayer() { ShowLayer(&IConsentPlatform::ShowSecondLayer); }

// Both layers share this path and differ only in the member function passed in. The fallback
// screen logs its own funnel event, so "cmp_displayed" is logged only when the kit really shows a
// layer.
void ConsentManagementSystem::ShowLayer(LayerShower show) {
    if (!_consentPlatform || !_consentPlatform->IsInitialized()) {
        ShowFallbackConsentScreen();
        return;
    }
    FunnelEvents::TryLogFunnelEvent("cmp_displayed");
    auto self = engine::RefTo(this);
    ((*_consentPlatform).*show)(
        [self](UserResponse response) {
            if (auto* system = self.Get()) system->ProcessStatus(response);
        },
        [self] {
            if (auto* system = self.Get()) system->OnLayerClosed();
        });
}

void ConsentManagementSystem::OnLayerClosed() {
    if (!_gdprFlowWaiting || HasDecided()) return;
    StartRoutine(ShowFirstLayerNextFrame());
}

// The state is checked again after the frame, since a decision may have arrived or the flow may
// have ended in between.
engine::Routine ConsentManagementSystem::ShowFirstLayerNextFrame() {
    co_await engine::NextFrame();
    if (_gdprFlowWaiting && !HasDecided()) ShowFirstLayer();
}

void ConsentManagementSystem::ShowFallbackConsentScreen() {
    FunnelEvents::TryLogFunnelEvent("terms_and_conditions_displayed");
    if (_termsState) _termsState(*this);
}

void ConsentManagementSystem::ShowConfirmationDialog() {
    FunnelEvents::TryLogFunnelEvent("consent_denial_displayed");
    if (_consentDeclineConfirmationState) _consentDeclineConfirmationState(*this);
}

// Only acceptance is stored here. DenyAll, or a granular choice that misses the required purposes,
// leaves the status untouched and opens the confirmation dialog, so a waiting GDPR flow goes on
// waiting.
void ConsentManagementSystem::ProcessStatus(UserResponse response) {
    switch (response) {
        case UserResponse::AcceptAll:
            SetConsentAccepted();
            break;
        case UserResponse::DenyAll:
            ShowConfirmationDialog();
            break;
        case UserResponse::Granular: {
            if (!_consentPlatform) return;
            auto self = engine::RefTo(this);
            _consentPlatform->CheckMinimumConsentRequirements(RequiredPurposesIds(), [self](bool met) {
                auto* system = self.Get();
                if (!system) return;
                if (met)
                    system->SetConsentAccepted();
                else
                    system->ShowConfirmationDialog();
            });
            break;
        }
    }
}

// Repeating the same decision neither logs nor raises OnConsentChanged. The reset mark is cleared
// before that check, so a later GDPR request can take effect again.
void ConsentManagementSystem::SetConsentAccepted() {
    _gdprResetAwaitsDecision = false;
    if (Status() == TermsAndConditionsStatus::Accepted) return;
    SetStatus(TermsAndConditionsStatus::Accepted);
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogChangedConsentEvent("given");
    OnConsentChanged.Raise();
}

void ConsentManagementSystem::SetConsentRefused() {
    _gdprResetAwaitsDecision = false;
    if (Status() == TermsAndConditionsStatus::Declined) return;
    SetStatus(TermsAndConditionsStatus::Declined);
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogChangedConsentEvent("refused");
    OnConsentChanged.Raise();
}

// Raises no event, which lets StartGDPRFlow clear the status without listeners reacting as they
// would to a GDPR request.
void ConsentManagementSystem::ResetConsent() {
    SetStatus(TermsAndConditionsStatus::Unkown);
}

void ConsentManagementSystem::ResetConsentForGdprRequest() {
    if (_gdprResetAwaitsDecision) return;
    // Marked before the event is raised, so a further request arriving while listeners run returns
    // at the check above.
    _gdprResetAwaitsDecision = true;
    ResetConsent();
    OnConsentChanged.Raise();
}

ConsentManagementSystem::StateSubscription ConsentManagementSystem::SubscribeToStateChanges(
    const std::function<void()>& listener) {
    StateSubscription subscription;
    subscription.initialized = OnInitialized.SubscribeScoped(listener);
    subscription.changed = OnConsentChanged.SubscribeScoped(listener);
    subscription.refreshed = OnRefresh.SubscribeScoped(listener);
    return subscription;
}

void ConsentManagementSystem::ClearUserSession() {
    if (_consentPlatform) _consentPlatform->ClearUserSession();
}

}  // namespace trelvik
