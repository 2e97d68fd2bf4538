/*
 * Logs a funnel step once by keeping the steps already seen in storage and handing new ones to the
 * analytics system.
 */
#include "app/core/analytics/FunnelEvents.h"

#include <algorithm>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/storage/StorageSystem.h"

namespace trelvik {

void FunnelEvents::TryLogFunnelEvent(const std::string& step) {
    // Without storage there is no record to check, and the step goes straight on to be logged.
    if (auto* storage = StorageSystem::Instance()) {
        ListString logged = storage->storedTriggeredFunnelEvents.Value();
        if (std::find(logged.list.begin(), logged.list.end(), step) != logged.list.end()) return;
        logged.list.push_back(step);
        storage->storedTriggeredFunnelEvents.SetValue(std::move(logged));
    }
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogEvent("funnel_event", "step", step);
}

}  // namespace trelvik
