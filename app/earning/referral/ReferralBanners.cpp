/*
 * Decides which referral banners and figures are visible, reading everything from ReferralSystem
 * and keeping no referral state here. The home banner checks again on each activation and on each
 * OnBannerChanged event; the page banner and the earnings text are read on activation alone. While
 * the referral system does not exist, the banners hide and the total shows as zero.
 */
#include "app/earning/referral/ReferralBanners.h"

#include "app/balance/BalanceExtensions.h"
#include "app/earning/referral/ReferralSystem.h"

namespace trelvik {

namespace {

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto* live = node.Get()) live->SetActive(shown);
}

}  // namespace

// ---- the home banners

void UI_ReferralBanner::Start() {
    UIBehaviourComponent::Start();
    StartRoutine(SubscribeWhenReady());
}

engine::Routine UI_ReferralBanner::SubscribeWhenReady() {
    co_await engine::WaitUntil([] { return ReferralSystem::Instance() != nullptr; });
    // Screens can start before the referral system exists, hence the wait. The Refresh that
    // follows catches a banner chosen before the subscription was made.
    _bannerChanged = ReferralSystem::Instance()->OnBannerChanged.SubscribeScoped([this](ReferralBannerType) { Refresh(); });
    Refresh();
}

void UI_ReferralBanner::Activate() {
    UIBehaviourComponent::Activate();
    Refresh();
}

void UI_ReferralBanner::Refresh() { SetShown(_container, ShouldShow(_referralBannerType)); }

bool UI_ReferralBanner::ShouldShow(ReferralBannerType type) {
    auto* referral = ReferralSystem::Instance();
    if (!referral || type == ReferralBannerType::None || referral->GetActiveBanner() != type) return false;
    // The gift passes before the unlock check, because a newly invited user may have no payouts
    // yet.
    if (type == ReferralBannerType::WelcomeGift) return true;
    if (!referral->IsFeatureUnlocked()) return false;
    return type != ReferralBannerType::InviteFriends || referral->CanInviteFriends();
}

// ---- the page's banner

void UI_StaticReferralBanner::Activate() {
    UIBehaviourComponent::Activate();
    auto* referral = ReferralSystem::Instance();
    const bool unlocked = referral && referral->IsFeatureUnlocked();
    const bool canInvite = unlocked && referral->CanInviteFriends();
    // With the feature locked both conditions are false, so neither container shows.
    SetShown(_nonMaxFriendsContainer, unlocked && canInvite);
    SetShown(_maxFriendsContainer, unlocked && !canInvite);
}

// ---- the earnings

void UI_TotalReferralEarnings::Activate() {
    UIBehaviourComponent::Activate();
    auto* referral = ReferralSystem::Instance();
    if (auto* text = _earningsText.Get()) text->SetText(BalanceExtensions::FormatBalance(referral ? referral->GetTotalEarnings() : 0.0f));
}

}  // namespace trelvik
