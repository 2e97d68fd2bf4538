#pragma once

#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

// The behaviour of the generic screen. When the screen closes it runs the
// usual close and, on the next frame, the close callback of the record it
// showed; the callback is used up, so it runs once per record.
class UI_GenericScreen : public UIBehaviour {
public:
    void Deactivate(bool onBack, UIStateBase* newState, UIStateBase* oldState) override;
};

}  // namespace trelvik
