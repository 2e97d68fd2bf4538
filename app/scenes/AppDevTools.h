#pragma once

#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The designer data of the developer tools and the embedded games: the debug
// menu with its hidden open spot, the developer console, the transition scene
// and the stub scene of the embedded game "Plimsa".
struct AppDevTools {
    // The debug menu over every screen, and its open spot on the home screen.
    static void DebugMenu(engine::World& world, engine::Node& homeContent);
    // The developer console ("Canvas-DEV_CONSOLE"), switched off.
    static void DevConsole(engine::World& world);
    // Registers "EmbedTransition", "Plimsa" and "Trelvik" (the app's own
    // scenes, loaded as `loadAppScenes` does).
    static void RegisterEmbedScenes(engine::World& world, void (*loadAppScenes)(engine::World&));
};

}  // namespace trelvik
