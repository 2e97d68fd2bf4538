#pragma once

#include <functional>

namespace kits {

// Hands a kit's callback to the app on the main thread: after the given
// seconds of game time (at least one frame later) on the world that is running,
// or at once when no world runs (a kit used on its own). A callback that the
// world's end cuts off is dropped.
void DeliverOnMain(double delaySeconds, std::function<void()> callback);

}  // namespace kits
