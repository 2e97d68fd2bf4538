#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"

namespace trelvik {

// The awaitable message that reminds the user to turn the VPN off when the
// latest status answer asks for it (show_vpn_reminder). It ends when the
// reminder screen closes, however it closes; without the flag (or without a
// status answer) it ends at once.
class VpnReminderMessageController : public ComplexComponent, public IAwaitableMessage {
public:
    engine::Routine ShowMessage() override;
};

}  // namespace trelvik
