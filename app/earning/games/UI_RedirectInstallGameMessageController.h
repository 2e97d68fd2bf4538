#pragma once

#include <string>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/events/Event.h"

namespace trelvik {

// The link "trelvik://install?bundle_id=...": once the user's status is
// known the link is consumed, the home screen brought up and the install
// popup of that catalogue game opened (in update mode when a package of it
// is installed); the routine ends when the popup closes. The link only picks
// a catalogue game: an unknown bundle id opens nothing.
class UI_RedirectInstallGameMessageController : public ComplexComponent, public IAwaitableMessage {
public:
    static constexpr const char* kBundleIdQuery = "bundle_id";

    engine::Routine ShowMessage() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedSubscription _linkArrived;
};

}  // namespace trelvik
