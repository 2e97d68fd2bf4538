#include "app/ui/states/LinkArrivalRunner.h"

#include "app/core/lifecycle/Dispatcher.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Ref.h"

namespace trelvik {

engine::ScopedSubscription LinkArrivalRunner::Subscribe(engine::Component& component, IAwaitableMessage& message) {
    engine::Ref<engine::Component> self = engine::RefTo(&component);
    IAwaitableMessage* reader = &message;
    return engine::PlatformBridge::Instance().OnLinkArrived().SubscribeScoped([self, reader](const std::string&) {
        Dispatcher::RunOnMain([self, reader] {
            if (self && self->IsActiveAndEnabled()) self->StartRoutine(reader->ShowMessage());
        });
    });
}

}  // namespace trelvik
