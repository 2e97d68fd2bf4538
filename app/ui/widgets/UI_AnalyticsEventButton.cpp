/*
 * Looks up the analytics system at each click; without one, the event is dropped.
 */
#include "app/ui/widgets/UI_AnalyticsEventButton.h"

#include "app/core/analytics/TR_AnalyticsSystem.h"

namespace trelvik {

void UI_AnalyticsEventButton::OnButtonClick() {
    if (_eventName.empty()) return;
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent(_eventName);
}

}  // namespace trelvik
