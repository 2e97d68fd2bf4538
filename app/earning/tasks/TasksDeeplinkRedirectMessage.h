#pragma once

#include <string>
#include <vector>

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "engine/events/Event.h"

namespace trelvik {

class UIStateBase;

// The link "trelvik://tasks?provider_id=..." opens the task screen: the
// link is consumed and, one frame later, the screen opened unless it is open
// already. A link without the "provider_id" parameter is left alone.
//
// A link that arrives while the app runs acts at once only when the app is
// initialised, consent is given and no app-wide screen shows (the generic
// ban, restricted, no-connection or server-error screens, and the designer's
// blocking states: terms, loading); otherwise it stays for the message run
// after the next refresh.
class TasksDeeplinkRedirectMessage : public ComplexComponent, public IAwaitableMessage {
public:
    static constexpr const char* REDIRECT_URL = "trelvik://tasks";

    // ---- designer data
    std::vector<UIStateBase*> _blockingStates;

    engine::Routine ShowMessage() override;
    void OnDeepLinkActivated(const std::string& url);
    // A link may act now, while the app runs.
    bool CanRedirectNow() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedSubscription _linkArrived;
};

}  // namespace trelvik
