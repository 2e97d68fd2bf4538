/*
 * Sends the configured event name to analytics on a click; without an instance nothing is logged.
 */
#include "app/ui/elements/UIButton_LogEvent.h"

#include "app/core/analytics/TR_AnalyticsSystem.h"

namespace trelvik {

void UIButton_LogEvent::OnButtonClick() {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent(_eventName);
}

}  // namespace trelvik
