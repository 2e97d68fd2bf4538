#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/events/Event.h"

namespace trelvik {

// The link "trelvik://money_safe?provider_id=..." opens the money-safe
// screen. Once the app is initialised and the safe in use, the link is
// consumed and, one frame later, the screen opened unless it is open
// already; before that the link stays for the message run after the start-up.
class MoneySafeRedirectMessage : public ComplexComponent, public IAwaitableMessage {
public:
    static constexpr const char* REDIRECT_URL = "trelvik://money_safe";

    engine::Routine ShowMessage() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedSubscription _linkArrived;
};

}  // namespace trelvik
