#pragma once

#include <vector>

#include "app/ui/behaviours/UIBehaviourComponent.h"
#include "app/ui/sections/ISortableSection.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace trelvik {

// Orders the home screen's sections by score. A pass runs on the frame after
// its screen opens and on the frame after each balance answer
// (Server::OnBalanceUpdate, heard while the sorter is enabled), so the
// sections have taken the same answer first. Only sections that are
// sorting-active and enabled by the configuration take part; they get
// contiguous sibling indices from _siblingIndexOffset, by clamped score, then
// minimum score, then raw score, ties keeping their list order. The others
// keep their places.
class SectionSorter : public UIBehaviourComponent {
public:
    // ---- designer data
    std::vector<ISortableSection*> _sections;
    // Added to every index, so fixed elements above the sections stay.
    int _siblingIndexOffset = 0;

    void Activate() override;

    // One sorting pass, now.
    void SortSections();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScheduleSort();
    static engine::Routine SortOnNextFrame(engine::Ref<SectionSorter> self);

    engine::ScopedSubscription _onBalanceUpdate;
};

}  // namespace trelvik
