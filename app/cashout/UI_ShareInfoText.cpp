/*
 * Combines the cashout controller's total, formatted as a balance, with the localised invitation.
 */
#include "app/cashout/UI_ShareInfoText.h"

#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/core/localization/LocalizationSystem.h"

namespace trelvik {

void UI_ShareInfoText::Activate() {
    ApplyLocalization();
    LocalizedTextBase::Activate();
}

void UI_ShareInfoText::ApplyLocalization() {
    auto* cashout = CashoutController::Instance();
    // Without a controller the total counts as 0, which leads to the invitation alone.
    const long long cents = cashout ? cashout->TotalEarningsInCents() : 0;
    SetText(TextFor(cents, BalanceExtensions::FormatBalance(static_cast<float>(cents) / 100.0f)));
    LocalizationApplied();
}

std::string UI_ShareInfoText::TextFor(long long totalCents, const std::string& formattedTotal) {
    const std::string invite = LocalizationSystem::Localize(kInviteKey);
    // 99 cents gives only the invitation; 100 cents gives the earnings line, a line break and the
    // invitation.
    if (totalCents < 100) return invite;
    return FormatOrTemplate(kEarnedKey, LocalizationSystem::Localize(kEarnedKey), {formattedTotal}) + "\n" + invite;
}

}  // namespace trelvik
