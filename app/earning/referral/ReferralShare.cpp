/*
 * Builds the invite message and passes it to the native share sheet once the referral system has
 * delivered a link. The message depends on the user's own cashout earnings, not on what the
 * friends earned.
 */
#include "app/earning/referral/ReferralShare.h"

#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/earning/referral/ReferralSystem.h"
#include "app/trust/NativeSharingSystem.h"
#include "app/ui/localization/LocalizedTextBase.h"

namespace trelvik {

std::string ReferralShare::ComposeInviteShareText(const std::string& link, const Texts& texts) {
    auto* cashout = CashoutController::Instance();
    const float earnings = cashout ? cashout->GetTotalEarnings() : 0.0f;
    // Money is compared in whole cents, as the cashout controller counts it.
    const bool earned = cashout && cashout->TotalEarningsInCents() >= 100;
    // 99 cents still give the plain text and 100 cents the earned one. Without a cashout
    // controller the plain text is used.
    const std::string message =
        earned ? LocalizedTextBase::FormatOrTemplate(texts.earnedKey, LocalizationSystem::Localize(texts.earnedKey),
                                                     {BalanceExtensions::FormatBalance(earnings)})
               : LocalizationSystem::Localize(texts.plainKey);
    // No separator is added, so any space before the link has to be part of the localized text.
    return message + link;
}

void ReferralShare::ShareInvite(Texts texts, std::function<void(const std::string&)> onLink) {
    auto* referral = ReferralSystem::Instance();
    if (auto* analytics = TR_AnalyticsSystem::Instance())
        analytics->LogEvent("notification_popup", "status", "invite_button_clicked");
    if (!referral) {
        if (onLink) onLink(std::string());
        return;
    }
    // The link may arrive long after this call returns, so the callback owns the texts and onLink.
    // The message is composed only then, with the earnings of that moment.
    referral->StartRoutine(referral->GetReferralLink(
        [texts = std::move(texts), onLink = std::move(onLink)](std::string link) {
            if (onLink) onLink(link);
            if (auto* sharing = NativeSharingSystem::Instance())
                sharing->ShareText(ComposeInviteShareText(link, texts), true, NativeSharingSystem::kChooserTitle);
        }));
}

}  // namespace trelvik
