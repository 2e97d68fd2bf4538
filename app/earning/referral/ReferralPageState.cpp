/*
 * Starts the link request as the page opens, also on back navigation, so the link may be ready
 * before a tap; repeated requests are ignored by ReferralSystem.
 */
#include "app/earning/referral/ReferralPageState.h"

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/earning/referral/ReferralSystem.h"

namespace trelvik {

void ReferralPageState::Activate(bool isBackNavigation) {
    UIStateWithData::Activate(isBackNavigation);
    if (auto* referral = ReferralSystem::Instance()) referral->StartGeneratingReferralLink();
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("referral_screen_open");
}

}  // namespace trelvik
