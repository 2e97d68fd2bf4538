#pragma once

#include "engine/scene/World.h"

namespace trelvik {

// The names of the app's scenes.
inline constexpr const char* kLoadingScene = "loading";
inline constexpr const char* kMainScene = "main";

// Registers the builders of the app's scenes with the world.
void RegisterAppScenes(engine::World& world);

}  // namespace trelvik
