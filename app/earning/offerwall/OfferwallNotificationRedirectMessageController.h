#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"

namespace trelvik {

// The offer-wall notification's link, "trelvik://offerwall?provider_id=...":
// once the user's status is known it is consumed and the home screen, where
// the completed offers fly in, is brought up.
class OfferwallNotificationRedirectMessageController : public ComplexComponent, public IAwaitableMessage {
public:
    static constexpr const char* REDIRECT_URL = "trelvik://offerwall";

    engine::Routine ShowMessage() override;
    // The check itself; true when the link was consumed.
    bool Redirect();
};

}  // namespace trelvik
