#pragma once

#include "app/core/lifecycle/Singleton.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Where a rate prompt was asked for.
enum class RatePopupSource { Unknown = 0, AfterCashout = 1, FromProfile = 2, AfterMoneySent = 3 };

// Decides when the rating prompts are due and runs them. For now it holds
// the Trustpilot routine's entry point only: no prompt is ever due, so the
// routine records its source and ends at once.
class AppRateSystem : public Singleton<AppRateSystem> {
public:
    // The Trustpilot rate prompt for the source, when one is due; the caller
    // waits until it ends.
    engine::Routine ShowTrustpilotRatePopup(RatePopupSource source);

    RatePopupSource LastRatePopupSource() const { return _ratePopupSource; }

private:
    RatePopupSource _ratePopupSource = RatePopupSource::Unknown;
};

}  // namespace trelvik
