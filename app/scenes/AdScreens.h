#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

class CoinRewardPopupSystem;

// The designer data of the ad break's overlay and the coin-reward popup.
struct AdScreens {
    // The overlay that announces an interstitial ("Canvas_ad_break"): its
    // icon, text and button, above every screen and below the coins' flight.
    static engine::Template AdBreakOverlay(engine::World& world);
    // The popup that offers coins for a video: its title, the coins it gives,
    // the watch button and a close button.
    static engine::Node* CoinRewardPopup(engine::World& world, AppUIStates& states);
    // Points the coin-reward popup system at its popup and trigger screen.
    static void WireCoinRewardPopupSystem(CoinRewardPopupSystem& system, AppUIStates& states);
};

}  // namespace trelvik
