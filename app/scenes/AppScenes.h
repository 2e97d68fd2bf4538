#pragma once

#include "app/scenes/AppSceneSettings.h"
#include "engine/scene/World.h"

namespace trelvik {

// The names of the app's scenes.
inline constexpr const char* kLoadingScene = "loading";
inline constexpr const char* kMainScene = "main";

// Registers the builders of the app's scenes with the world.
void RegisterAppScenes(engine::World& world, AppSceneSettings settings = {});

// Loads the app: the loading scene, then the main scene beside it.
void LoadAppScenes(engine::World& world);

}  // namespace trelvik
