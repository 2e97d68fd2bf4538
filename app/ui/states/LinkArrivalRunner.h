#pragma once

#include <functional>
#include <string>

#include "app/ui/states/IAwaitableMessage.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace trelvik {

// A message that reads links runs again when a link opens the app while it
// runs: on the main thread, while its component is active and enabled.
struct LinkArrivalRunner {
    // The subscription, held by the component while it is enabled.
    static engine::ScopedSubscription Subscribe(engine::Component& component, IAwaitableMessage& message);
    // The same with the arrived link handed to the component's own handler.
    static engine::ScopedSubscription Subscribe(engine::Component& component,
                                                std::function<void(const std::string&)> onLink);
};

}  // namespace trelvik
