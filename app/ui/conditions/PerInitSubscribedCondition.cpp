/*
 * Stacks one subscription per Init, so with two Inits outstanding one source event raises the
 * change twice.
 */
#include "app/ui/conditions/PerInitSubscribedCondition.h"

namespace trelvik {

void PerInitSubscribedCondition::Init() {
    auto* source = Source();
    // A missing source still pushes an empty entry, so a later Destroy pops that one and not
    // another Init's live subscription.
    _subscriptions.push_back(source ? source->SubscribeScoped([this] { RaiseChanged(); })
                                    : engine::ScopedSubscription());
}

void PerInitSubscribedCondition::Destroy() {
    if (!_subscriptions.empty()) _subscriptions.pop_back();
}

}  // namespace trelvik
