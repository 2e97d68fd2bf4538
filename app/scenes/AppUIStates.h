#pragma once

#include <memory>

#include "app/ui/states/UIState.h"
#include "engine/scene/World.h"

namespace trelvik {

// The app's UI state assets with their designer flags, made once per run
// (world) and shared by the scenes' behaviours and the UI system.
class AppUIStates {
public:
    explicit AppUIStates(engine::World& world);
    static AppUIStates& Of(engine::World& world) { return world.GetService<AppUIStates>(); }

    // The loading screen: shown at once when the UI system starts.
    UIState loading{"LoadingState"};
    // The home screen: opened at the end of the start-up; opening it forward
    // clears the history.
    UIState home{"HomeState"};
    // The app-wide screens of UICommander.
    UIState ban{"BanState"};
    UIState restricted{"RestrictedState"};
    UIState restrictedRegion{"RestrictedRegionState"};
    UIState noInternet{"NoInternetState"};
    UIState serverError{"ServerErrorState"};
};

}  // namespace trelvik
