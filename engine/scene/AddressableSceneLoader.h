#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/World.h"

namespace engine {

// A scene loaded through the addressable-content loader. Valid while that
// load of the scene is the loaded one.
struct SceneHandle {
    std::string name;
    std::uint64_t load = 0;
    bool operator==(const SceneHandle&) const = default;
};

// The loader of addressable content for scenes: a scene by name with a
// completion that reports success (with a handle) or failure, and unloading
// by handle. The scenes are the world's registered ones; an unknown name
// fails instead of throwing. A scene whose own builder moves on to other
// scenes still counts as loaded (its handle is then no longer valid). Completions come in the next frame's routines,
// after the load has happened.
class AddressableSceneLoader {
public:
    using Completion = std::function<void(std::optional<SceneHandle> handle)>;

    // `priority` orders loads of the same frame (higher first); the headless
    // world loads them all in that frame.
    static void LoadSceneAsync(World& world, const std::string& name, LoadSceneMode mode, Completion done,
                               int priority = 100);
    // Unloads the scene of a valid handle; an invalid one changes nothing.
    static void UnloadSceneAsync(World& world, const SceneHandle& handle);
    static bool IsValid(const World& world, const SceneHandle& handle);

private:
    static std::uint64_t& LoadOf(const World& world, const std::string& name);
};

}  // namespace engine
