#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/scene/World.h"

namespace trelvik::testing {

// Runs frames until the condition holds (true) or the wall-clock limit passes
// (false), giving the other side of a socket the processor while a request
// of the world is on its way.
inline bool RunFramesUntilWall(engine::World& world, const std::function<bool()>& condition, double wallSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        if (world.RealWorkOutstanding()) std::this_thread::yield();
        world.RunFrame();
    }
    return true;
}

}  // namespace trelvik::testing
