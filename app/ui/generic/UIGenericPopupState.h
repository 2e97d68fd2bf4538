#pragma once

#include "app/ui/generic/GenericPopupData.h"
#include "app/ui/states/UIStatePopupWithData.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The one shared popup that shows any designer-made message with the
// caller's callbacks. A second message while one is shown closes the shown
// one (going back, so its close callback fires for its own data) and opens
// the new one a frame later.
class UIGenericPopupState : public UIStatePopupWithData<GenericPopupOpenData> {
public:
    using UIStatePopupWithData<GenericPopupOpenData>::Activate;
    using UIStatePopupWithData<GenericPopupOpenData>::UIStatePopupWithData;

    void Activate(GenericPopupOpenData data, bool onBack) override;

private:
    engine::Routine ActivateNextFrame(GenericPopupOpenData data, bool onBack);
};

}  // namespace trelvik
