#pragma once

#include <vector>

#include "app/ui/conditions/BaseCondition.h"
#include "engine/events/Event.h"

namespace trelvik {

// A condition re-asked on one event of a system: each Init subscribes to it
// (nothing when the system is missing), each Destroy removes the latest of
// those subscriptions by its own token (nothing for a system gone since). A
// Destroy with no Init outstanding does nothing.
class PerInitSubscribedCondition : public BaseCondition {
public:
    void Init() final;
    void Destroy() final;

protected:
    // The event to hear; null when its system is missing.
    virtual engine::Event<>* Source() const = 0;

private:
    std::vector<engine::ScopedSubscription> _subscriptions;
};

}  // namespace trelvik
