/*
 * Handles the taps on the consent screens and decides which of their buttons are visible. Answers
 * go to the consent system, navigation to the UI system and the reject and accept events to
 * analytics. The reject button checks its visibility only when its screen opens, while the
 * deny-confirmation button also follows later changes.
 */
#include "app/trust/UI_TermsButtons.h"

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/TutorialSystem.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/scene/SceneObject.h"

namespace trelvik {

namespace {
void LogStatus(const std::string& eventName, const std::string& status) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent(eventName, "status", status);
}

void GoBack() {
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
}
}  // namespace

bool TermsScreensInGdprMode() {
    auto* consent = ConsentManagementSystem::Instance();
    return TutorialSystem::Instance() != nullptr && consent && consent->RequiresCmpConsent();
}

void UI_TermsAcceptButton::OnButtonClick() {
    auto* consent = ConsentManagementSystem::Instance();
    if (!consent) return;
    if (consent->RequiresCmpConsent())
        LogStatus(_gdprEventName, _gdprEventStatus);
    else
        LogStatus(_nonGDPREventName, "accepted");
    // Checked before the answer is stored: afterwards consent could count as given on a first tap
    // too, and that tap would also go back.
    if (consent->IsConsentGiven()) GoBack();
    consent->SetConsentAccepted();
}

void UI_TermsRejectButton::Activate() { Object().SetActive(TermsScreensInGdprMode()); }

void UI_TermsRejectButton::OnButtonClick() {
    // Going back comes first so that it leaves the terms screen; after the activation it would
    // apply to the screen just opened.
    GoBack();
    if (_confirmDenialState) _confirmDenialState->Activate(false);
    LogStatus("terms_and_conditions_gdpr", "screen_1_reject");
}

void UI_TermsConfirmDenial::Activate() {
    if (auto* consent = ConsentManagementSystem::Instance())
        _consentState = consent->SubscribeToStateChanges([this] { Refresh(); });
    Refresh();
}

// Ends the subscription with the screen, so a closed screen's button is no longer switched on or
// off by consent changes.
void UI_TermsConfirmDenial::Deactivate() { _consentState.Reset(); }

void UI_TermsConfirmDenial::OnDestroy() {
    // The object can be destroyed while its screen is still open, so the subscription is dropped
    // here as well.
    Deactivate();
    ButtonElement::OnDestroy();
}

void UI_TermsConfirmDenial::Refresh() {
    auto* consent = ConsentManagementSystem::Instance();
    // Outside the kit's flow only a known yes to opting out shows the button; an unknown answer
    // hides it.
    const bool shown = TermsScreensInGdprMode() || (consent && consent->IsAbleToOptOut().value_or(false));
    Object().SetActive(shown);
}

void UI_TermsConfirmDenial::OnButtonClick() {
    auto* consent = ConsentManagementSystem::Instance();
    if (!consent) return;
    // As with accepting, the old answer is read before the new one is stored.
    if (consent->IsConsentRefused()) GoBack();
    consent->SetConsentRefused();
}

}  // namespace trelvik
