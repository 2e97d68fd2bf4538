#include "app/trust/AppRateSystem.h"

namespace trelvik {

namespace {

engine::Routine NoPromptDue() { co_return; }

}  // namespace

engine::Routine AppRateSystem::ShowTrustpilotRatePopup(RatePopupSource source) {
    _ratePopupSource = source;
    return NoPromptDue();
}

}  // namespace trelvik
