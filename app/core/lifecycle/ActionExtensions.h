#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/events/Event.h"

namespace trelvik {

// Raises a callback or event only when something is set to receive it.
// Listener exceptions are not caught: they reach the caller.
struct ActionExtensions {
    template <typename Callback, typename... Args>
    static void Fire(const Callback& callback, Args&&... args) {
        if (callback) callback(std::forward<Args>(args)...);
    }

    template <typename... EventArgs, typename... Args>
    static void Fire(const engine::Event<EventArgs...>& event, Args&&... args) {
        if (event.HasListeners()) event.Raise(std::forward<Args>(args)...);
    }

    // The action once, however often the returned function (or a copy of
    // it) is called; the action is released when it runs.
    static std::function<void()> Once(std::function<void()> action) {
        auto slot = std::make_shared<std::function<void()>>(std::move(action));
        return [slot] {
            if (auto run = std::exchange(*slot, nullptr)) run();
        };
    }
};

}  // namespace trelvik
