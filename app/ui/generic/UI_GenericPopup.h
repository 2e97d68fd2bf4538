#pragma once

#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

// The behaviour of the generic popup. When the popup closes it runs the
// usual close and, on the next frame, the close callback of the data the
// popup showed (taken at the moment it closed, so a message that replaces it
// in the meantime does not swap the callbacks).
class UI_GenericPopup : public UIBehaviour {
public:
    void Deactivate(bool onBack, UIStateBase* newState, UIStateBase* oldState) override;
};

}  // namespace trelvik
