#pragma once

#include "app/core/lifecycle/IAwake.h"
#include "engine/events/Event.h"

namespace trelvik {

class UIBehaviour;

// A view of a screen: switched on and off with the nearest UIBehaviour above
// it, so it refreshes exactly when its screen opens. The defaults below find
// that behaviour when the view is created, follow its OnOpen and OnClose, and
// activate at once when it is already open. A view that throws while it
// activates or deactivates is logged and reported to the crash-report
// service as non-fatal; its siblings and the state change go on.
class IUIBehaviourComponent : public IAwake {
public:
    virtual UIBehaviour* GetUIBehaviour() const = 0;
    virtual void SetUIBehaviour(UIBehaviour* behaviour) = 0;

    void Awake(ComplexComponent& owner) override;
    void Destroy(ComplexComponent& owner) override;
    virtual void TryActivate();
    virtual void TryDeactivate();
    virtual void Activate() {}
    virtual void Deactivate() {}

private:
    engine::ScopedSubscription _onOpen;
    engine::ScopedSubscription _onClose;
};

}  // namespace trelvik
