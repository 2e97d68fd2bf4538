#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"

namespace trelvik {

struct AppSceneSettings;

// The support screen (reason, e-mail, message, send; a help link), its
// success popup, its error screen's description and the support system.
struct SupportScreens {
    static void AddSystem(engine::World& world, const AppSceneSettings& settings);
    static void Build(engine::World& world, AppUIStates& states);
    static const GenericPopupDataState& SuccessPopupData();
    static const GenericScreenDataState& ErrorScreenData();
};

}  // namespace trelvik
