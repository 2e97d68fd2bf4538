#pragma once

#include "app/scenes/AppSceneSettings.h"
#include "app/startup/AppSceneNames.h"
#include "engine/scene/World.h"

namespace trelvik {

class UICommander;

// Registers the builders of the app's scenes with the world.
void RegisterAppScenes(engine::World& world, AppSceneSettings settings = {});

// Loads the app: the loading scene, then the main scene beside it.
void LoadAppScenes(engine::World& world);

// The designer data of UICommander: the app's generic screen and popups and
// the descriptions of its screens, as the loading scene wires them.
void WireUICommander(engine::World& world, UICommander& commander);
// The app's generic screen and generic popups (their screens), as the loading
// scene places them. Call it inside a build.
void AddAppWideScreens(engine::World& world);

}  // namespace trelvik
