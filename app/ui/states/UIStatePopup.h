#pragma once

#include "app/ui/states/MoveDirection.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/tween/Tween.h"

namespace trelvik {

// A popup over the screen (or popup) beneath it: its canvas takes the old
// state's sorting order + 3, the popup fader darkens what lies beneath, and
// the content scales up (or moves in from a side). A popup opened over it
// closes it; the fader stays.
class UIStatePopup : public UIStateBase {
public:
    using UIStateBase::UIStateBase;

    // ---- designer data
    bool _showFader = true;
    bool _canClickFader = true;
    // Move in from a side instead of scaling up.
    bool _isMove = false;
    MoveDirection _moveDirection = MoveDirection::Bottom;

    // A tap on the fader may close the popup.
    bool CanClickFader() const { return _canClickFader; }

    void InitializeState(const UIStateData& uiStateData) override;
    void Open(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) override;
    void Close(bool isBackNavigation, UIStateBase* newState, UIStateBase* oldState) override;

    const engine::Tween& CloseTween() const { return _closeTween; }

protected:
    engine::Tween _closeTween;
};

}  // namespace trelvik
