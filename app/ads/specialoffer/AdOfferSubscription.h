#pragma once

#include <functional>
#include <vector>

#include "engine/events/Event.h"

namespace trelvik {

class AdSpecialOfferService;

// A view's subscriptions to the current ad special offer service. Follow
// subscribes when a service exists and again when a new one has replaced
// it (a scene reload), dropping the old subscriptions first; Reset drops
// them (disable, destroy).
class AdOfferSubscription {
public:
    using Subscriptions = std::vector<engine::ScopedSubscription>;
    // Subscribes to the service, adding to the list; it may also refresh
    // the view at once.
    using Connect = std::function<void(AdSpecialOfferService& offer, Subscriptions& subscriptions)>;

    explicit AdOfferSubscription(Connect connect) : _connect(std::move(connect)) {}

    // Subscribes to the current service unless it already is; true when it
    // subscribed now.
    bool Follow();
    void Reset();
    bool IsSubscribed() const { return _service != nullptr; }

private:
    Connect _connect;
    Subscriptions _subscriptions;
    const AdSpecialOfferService* _service = nullptr;
};

}  // namespace trelvik
