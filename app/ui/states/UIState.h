#pragma once

#include <map>

#include "app/ui/states/MoveDirection.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/tween/Tween.h"

namespace trelvik {

class UIState;

// How a screen moves in and out when it replaces a given other screen.
struct UIStateOverrideTransitionData {
    MoveDirection direction = MoveDirection::Right;
};

// A full screen. Opened forward it takes the old state's sorting order + 2
// and slides in from the right while the screen fader darkens the old screen,
// which switches off when that fade ends. Opened back, it is on at once and
// the fader fades out from under the leaving screen, which slides out to the
// right. Between two screens listed in overrideTransitions the new one takes
// the old one's sorting order and moves in from the stored side.
class UIState : public UIStateBase {
public:
    using UIStateBase::UIStateBase;

    // ---- designer data: the other screens this one moves against, and how.
    std::map<const UIState*, UIStateOverrideTransitionData> overrideTransitions;

    void Open(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) override;
    void Close(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) override;

    // The running close animation (the fade of the screen fader when closing forward).
    const engine::Tween& CloseTween() const { return _closeTween; }

protected:
    const UIStateOverrideTransitionData* OverrideFor(const UIStateBase* other) const;

    engine::Tween _closeTween;
};

}  // namespace trelvik
