#pragma once

#include "app/ui/generic/GenericScreenData.h"
#include "app/ui/states/UIStateWithData.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// The one shared full screen that shows any designer-made message with the
// caller's callbacks. A new message while the screen is shown: the popups
// over it close, the screen goes back to the one beneath and opens again a
// frame later with the new record. When nothing lies beneath it (or popups
// lay over it) the screen stays open; its record is replaced (the replaced
// record's close callback fires, as if it had closed) and its views are
// refreshed, so the user sees the new texts.
class UIGenericScreenState : public UIStateWithData<GenericScreenOpenData> {
public:
    using UIStateWithData<GenericScreenOpenData>::Activate;
    using UIStateWithData<GenericScreenOpenData>::UIStateWithData;

    void Activate(GenericScreenOpenData data, bool onBack) override;

private:
    engine::Routine Reopen(GenericScreenOpenData data, bool onBack);
};

// Runs the activation of every view of the behaviour again, so they read
// their state's current data.
void RefreshViews(UIBehaviour& behaviour);

}  // namespace trelvik
