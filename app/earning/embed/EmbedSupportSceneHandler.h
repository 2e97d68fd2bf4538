#pragma once

#include <optional>
#include <string>

#include "engine/scene/AddressableSceneLoader.h"

namespace trelvik {

// Loads the apps' first scenes through the addressable-content loader and
// keeps the handle of the last one loaded.
class EmbedSupportSceneHandler {
public:
    static constexpr int kLoadPriority = 100;

    static inline std::optional<engine::SceneHandle> CurrentSceneHandle;

    // Loads the scene alone; on success unloads the previous scene when its
    // handle is still valid and keeps the new handle. A failed load keeps the
    // previous handle, is retried once, and then loads the app's own scenes,
    // so the user is never left on an empty scene.
    static void LoadScene(engine::World& world, const std::string& name);

private:
    static void Load(engine::World& world, const std::string& name, int attemptsLeft);
};

}  // namespace trelvik
