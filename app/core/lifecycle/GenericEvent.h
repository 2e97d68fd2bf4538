#pragma once

#include <functional>
#include <utility>

#include "engine/events/Event.h"

namespace trelvik {

// An event asset: listeners wired by the designer in a scene builder run
// first, then those subscribed from code, in subscription order. A raise
// works on the listeners present when it starts.
template <typename... Args>
class EventAsset {
public:
    using Listener = std::function<void(Args...)>;

    // Listeners wired in scene builders.
    engine::SubscriptionToken AddDesignerListener(Listener listener) {
        return eventHappen_.Subscribe(std::move(listener));
    }

    engine::SubscriptionToken Subscribe(Listener listener) { return listeners_.Subscribe(std::move(listener)); }
    [[nodiscard]] engine::ScopedSubscription SubscribeScoped(Listener listener) {
        return listeners_.SubscribeScoped(std::move(listener));
    }
    // An unknown or used token changes nothing.
    void Unsubscribe(engine::SubscriptionToken& token) {
        if (!listeners_.Unsubscribe(token)) eventHappen_.Unsubscribe(token);
    }
    bool HasListeners() const { return eventHappen_.HasListeners() || listeners_.HasListeners(); }

    void Invoke(Args... args) const {
        auto wired = eventHappen_.Snapshot();
        auto code = listeners_.Snapshot();
        for (auto& listener : wired) (*listener)(args...);
        for (auto& listener : code) (*listener)(args...);
    }

private:
    engine::Event<Args...> eventHappen_;
    engine::Event<Args...> listeners_;
};

template <typename T>
class _GenericEvent : public EventAsset<T> {};

class SimpleEvent : public EventAsset<> {};

class BoolEvent : public _GenericEvent<bool> {};

}  // namespace trelvik
