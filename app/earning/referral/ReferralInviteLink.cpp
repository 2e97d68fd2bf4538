/*
 * Connects the page's link widgets to the referral system's link request. A tap starts
 * GetReferralLink, whose callback brings the link back to the button, while
 * OnReferralLinkRequested locks and unlocks other buttons and OnInviteLinkUpdated fills the text.
 */
#include "app/earning/referral/ReferralInviteLink.h"

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/utils/ClipboardUtility.h"
#include "app/earning/referral/ReferralSystem.h"

namespace trelvik {

void ShowLinkLoading(const engine::Ref<CirclesLoadingAnimation>& animation, const engine::Ref<engine::Node>& idle,
                     bool loading) {
    if (auto* circles = animation.Get()) {
        circles->Object().SetActive(loading);
        if (loading)
            circles->StartAnimation();
        else
            circles->StopAnimation();
    }
    // Switched even when no animation is set, so the idle node still hides and returns.
    if (auto* shown = idle.Get()) shown->SetActive(!loading);
}

// ---- copy

void UI_ButtonCopyReferralCode::Start() {
    ButtonElement::Start();
    StartRoutine(SubscribeWhenReady());
}

engine::Routine UI_ButtonCopyReferralCode::SubscribeWhenReady() {
    co_await engine::WaitUntil([] { return ReferralSystem::Instance() != nullptr; });
    _linkUpdated = ReferralSystem::Instance()->OnInviteLinkUpdated.SubscribeScoped([this](const std::string& link) {
        if (auto* text = _linkText.Get()) text->SetText(link);
    });
}

void UI_ButtonCopyReferralCode::OnButtonClick() {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("copy_invite_link_clicked");
    auto* referral = ReferralSystem::Instance();
    if (!referral) return;
    ShowLinkLoading(_circlesLoadingAnimation, _copyIcon, true);
    // The link can take seconds and the button may be gone by then. The routine therefore runs on
    // the referral system, and the callback looks the button up again instead of holding a bare
    // this.
    engine::Ref<UI_ButtonCopyReferralCode> self = engine::RefTo(this);
    referral->StartRoutine(referral->GetReferralLink([self](std::string link) {
        if (auto* button = self.Get()) button->OnLinkReceived(link);
    }));
}

void UI_ButtonCopyReferralCode::OnLinkReceived(const std::string& link) {
    ClipboardUtility::SetTextClipboard(link);
    ShowLinkLoading(_circlesLoadingAnimation, _copyIcon, false);
}

// ---- interactable while no request runs

void UI_ReferralLinkInteractableBehaviour::Activate() {
    UIBehaviourComponent::Activate();
    auto* referral = ReferralSystem::Instance();
    if (!referral) return;
    _linkRequested = referral->OnReferralLinkRequested.SubscribeScoped([this](bool requesting) {
        if (auto* button = _button.Get()) button->interactable = !requesting;
    });
}

void UI_ReferralLinkInteractableBehaviour::Deactivate() {
    _linkRequested.Reset();
    // Once the subscription is reset, the event that ends a running request is no longer heard, so
    // without this line the button would still be disabled when its screen opens again.
    if (auto* button = _button.Get()) button->interactable = true;
    UIBehaviourComponent::Deactivate();
}

}  // namespace trelvik
