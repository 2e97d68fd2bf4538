/*
 * Keeps the mission rows in step with the safe's current group. The group id recorded at the last
 * build decides how a data change is handled: a different id rebuilds the list, the same id passes
 * new data to the existing rows. Opening the list also logs its missions and marks them as viewed,
 * and closing it ends the subscriptions.
 */
#include "app/earning/moneysafe/UI_MoneySafeMissionList.h"

#include "app/earning/MoneySafeSystem.h"

namespace trelvik {

bool UI_MoneySafeMissionList::NeedsUpdateIntantiatedItems() {
    auto* safe = MoneySafeSystem::Instance();
    const std::int32_t group = safe ? safe->GetCurrentGroup().id : 0;
    // The value -1 means no build has happened yet.
    return _lastAppliedGroupId == -1 || _lastAppliedGroupId != group;
}

std::vector<MoneySafeMissionData> UI_MoneySafeMissionList::GetData() {
    auto* safe = MoneySafeSystem::Instance();
    return safe ? safe->GetMissions() : std::vector<MoneySafeMissionData>{};
}

void UI_MoneySafeMissionList::InstantiateListItems() {
    UI_GenericList::InstantiateListItems();
    auto* safe = MoneySafeSystem::Instance();
    _lastAppliedGroupId = safe ? safe->GetCurrentGroup().id : 0;
    // The viewed copy is stored only while the list is active, so a build in the background does
    // not count as seen by the user.
    if (IsActive() && safe) {
        safe->StoreViewedData();
        safe->MarkGroupAsDisplayed();
    }
}

void UI_MoneySafeMissionList::UpdateRows() {
    // Rows of an outdated group are left to the rebuild. A row whose mission id is missing from
    // the new data keeps what it shows.
    if (InstantiatedItems().empty() || NeedsUpdateIntantiatedItems()) return;
    auto* safe = MoneySafeSystem::Instance();
    if (!safe) return;
    const auto missions = safe->GetMissions();
    for (UI_MoneySafeMission* row : InstantiatedItems())
        for (const auto& mission : missions)
            if (mission.id == row->GetMissionId()) {
                row->SetData(mission);
                break;
            }
}

void UI_MoneySafeMissionList::Activate() {
    UI_GenericList::Activate();
    UpdateRows();
    auto* safe = MoneySafeSystem::Instance();
    if (!safe) return;
    _rebuildOnChange = safe->OnDataChanged.SubscribeScoped([this] {
        if (NeedsUpdateIntantiatedItems()) InstantiateListItems();
    });
    // Both handlers hear the same event, and either order works: before a rebuild UpdateRows
    // returns early, after it the recorded group matches and the rows just take the data.
    _updateOnChange = safe->OnDataChanged.SubscribeScoped([this] { UpdateRows(); });
    if (InstantiatedItems().empty()) return;
    for (const auto& mission : safe->GetMissions())
        if (_displayedTaskIds.insert(mission.id).second) safe->LogEvent("safe_feature_display", &mission);
    safe->StoreViewedData();
    safe->MarkGroupAsDisplayed();
}

void UI_MoneySafeMissionList::Deactivate() {
    UI_GenericList::Deactivate();
    _displayedTaskIds.clear();
    _rebuildOnChange.Reset();
    _updateOnChange.Reset();
}

}  // namespace trelvik
