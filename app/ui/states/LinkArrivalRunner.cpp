/*
 * Routes arrived links to a handler on the main thread. The message overload wraps ShowMessage in
 * such a handler and passes it to the general overload, so both share one check of the component.
 */
#include "app/ui/states/LinkArrivalRunner.h"

#include "app/core/lifecycle/Dispatcher.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Ref.h"

namespace trelvik {

engine::ScopedSubscription LinkArrivalRunner::Subscribe(engine::Component& component, IAwaitableMessage& message) {
    engine::Ref<engine::Component> self = engine::RefTo(&component);
    IAwaitableMessage* reader = &message;
    return Subscribe(component, [self, reader](const std::string&) { self->StartRoutine(reader->ShowMessage()); });
}

engine::ScopedSubscription LinkArrivalRunner::Subscribe(engine::Component& component,
                                                        std::function<void(const std::string&)> onLink) {
    engine::Ref<engine::Component> self = engine::RefTo(&component);
    return engine::PlatformBridge::Instance().OnLinkArrived().SubscribeScoped(
        [self, onLink = std::move(onLink)](const std::string& link) {
            Dispatcher::RunOnMain([self, onLink, link] {
                // Checked at the time of the call, since the component may have been disabled or
                // destroyed after the link arrived. The message overload relies on this when it
                // dereferences self.
                if (self && self->IsActiveAndEnabled()) onLink(link);
            });
        });
}

}  // namespace trelvik
