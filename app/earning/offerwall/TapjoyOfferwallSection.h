#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/sections/ISortableSection.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Node.h"
#include "engine/ui/Geometry.h"

namespace trelvik {

// The home screen's section of the "tapjoy" offer wall: shown while that
// wall is configured and its placement is switched on, sorted by the wall's
// rank among the home sections, and where the completed offers' coins fly
// from.
class TapjoyOfferwallSection : public ComplexComponent, public ISortableSection {
public:
    static constexpr const char* PROVIDER_ID = "tapjoy";

    // The live section, or null.
    static inline TapjoyOfferwallSection* Instance = nullptr;

    // ---- designer data
    engine::Ref<engine::Node> _container;   // the whole section
    engine::Ref<engine::Node> _coinsAnimationTarget; // where its coins start

    // Its container exists and is switched on.
    bool IsActivated() const;
    // The coin rectangle when it is shown wholly inside the screen; else the
    // active counter's source; else the zero vector.
    engine::Vector3 GetSourcePosition() const;

    // Shows or hides the container by the configuration.
    void UpdateView();

    // ---- sorting
    // The wall's rank in the status answer's "game_ranks"; else the largest float.
    float GetSortingScore() const override;
    void SetSortOrder(int order) override;
    bool IsSortingActive() const override { return IsActivated(); }
    HomeScreenSortingList::PlacementSelector GetPlacementSelector() const override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Shows the section once the configuration is there.
    engine::Routine UpdateViewWhenConfigured();

    engine::ScopedSubscription _dataChanged;
};

}  // namespace trelvik
