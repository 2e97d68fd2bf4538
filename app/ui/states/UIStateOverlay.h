#pragma once

#include <vector>

#include "app/ui/states/UIStateBase.h"
#include "engine/routines/Routine.h"

namespace trelvik {

class UIState;

// A top bar or navigation bar: open over a designer-set set of screens (or,
// inverted, over every other screen), never opened or closed by a popup. It
// rides in and out with the screens it opens and closes with, and follows
// their sorting order: raised at once over a higher screen, lowered only once
// the screen transition is over. Overlays react to the UI system's late
// event, after the screens and popups of the same change.
class UIStateOverlay : public UIStateBase {
public:
    using UIStateBase::UIStateBase;

    // ---- designer data
    bool invertStateFilter = false;
    std::vector<const UIState*> activeForStates;

    bool ShouldOpenState(UIStateBase* newState) override;
    bool ShouldCloseState(UIStateBase* newState) override;
    void Open(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) override;
    void Close(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) override;
    void UpdateState(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) override;

    bool HasPendingSortUpdate() const { return _hasPendingSortUpdate; }
    int PendingSortingOrder() const { return _pendingSortingOrder; }

    // How long the overlay follows a screen's transition.
    static constexpr double kFollowSeconds = 0.3;

private:
    bool IsListed(const UIStateBase* state) const;
    bool KeepsSortingOrder() const;
    void StopRoutines();
    void StopPendingSortUpdate();
    // Copies the source state's content position onto this overlay's content
    // each frame for the follow time; then rests it, or switches it off.
    engine::Routine FollowPosition(const UIStateBase* source, bool switchOffAtEnd);
    engine::Routine ApplyPendingSortingOrder();

    engine::RoutineHandle _positionRoutine;
    engine::RoutineHandle _sortingRoutine;
    int _pendingSortingOrder = 0;
    bool _hasPendingSortUpdate = false;
};

}  // namespace trelvik
