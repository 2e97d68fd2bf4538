/*
 * Gates the cashout behind consent for a plain button and two top bar buttons, which log their
 * click first and then share OpenCashout.
 */
#include "app/cashout/UIButton_OpenCashout.h"

#include "app/cashout/CashoutController.h"
#include "app/core/IConsentState.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"

namespace trelvik {

namespace {
void LogTopBarClick(const char* area) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogTopBarEvent(area);
}
}  // namespace

void UIButton_OpenCashout::OnButtonClick() { OpenCashout(); }

void UIButton_OpenCashout::OpenCashout() {
    auto* consent = IConsentState::Live();
    if (consent && consent->IsConsentGiven()) {
        // With consent given but no controller alive nothing opens, and the dialog stays closed
        // too.
        if (auto* cashout = CashoutController::Instance()) Proceed(*cashout);
        return;
    }
    if (consent) consent->ShowConfirmationDialog();
}

// A subclass can replace this step without repeating the consent check.
void UIButton_OpenCashout::Proceed(CashoutController& controller) { controller.StartCashoutUIFlow(); }

void UI_TopBarCashoutButton::OnButtonClick() {
    LogTopBarClick(kArea);
    OpenCashout();
}

void UI_TopBarTimerButton::OnButtonClick() {
    LogTopBarClick(kArea);
    OpenCashout();
}

}  // namespace trelvik
