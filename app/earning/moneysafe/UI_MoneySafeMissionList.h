#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "app/earning/moneysafe/UI_MoneySafeMission.h"
#include "app/records/backend/MoneySafeData.h"
#include "app/ui/lists/UI_GenericList.h"
#include "engine/events/Event.h"

namespace trelvik {

// The rows of the safe's current mission group. A new group rebuilds the
// list; new data of the same group goes to the rows with the same mission
// id. Each opening reports every mission shown ("safe_feature_display",
// once per mission) and stores what the user now sees as the viewed copy.
class UI_MoneySafeMissionList : public UI_GenericList<UI_MoneySafeMission, MoneySafeMissionData> {
public:
    void Activate() override;
    void Deactivate() override;
    void InstantiateListItems() override;

    const std::vector<UI_MoneySafeMission*>& Rows() const { return InstantiatedItems(); }

protected:
    bool NeedsUpdateIntantiatedItems() override;
    std::vector<MoneySafeMissionData> GetData() override;

private:
    void UpdateRows();

    std::int32_t _lastAppliedGroupId = -1;
    std::set<std::int32_t> _displayedTaskIds;
    engine::ScopedSubscription _rebuildOnChange;
    engine::ScopedSubscription _updateOnChange;
};

}  // namespace trelvik
