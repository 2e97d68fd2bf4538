#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"

namespace trelvik {

class AppRateSystem;

// The designer data of the rating prompts: the store and Trustpilot rate
// popups with their star pickers, the popup after a low rating, the
// Trustpilot form, and the rate system with its addresses.
struct RatingScreens {
    static void Build(engine::World& world, AppUIStates& states);
    static AppRateSystem& AddSystem(engine::World& world, AppUIStates& states);
    // The popup shown when no review link came.
    static const GenericPopupDataState& TrustpilotErrorData();

    // Designer-set addresses and colours of the prompts.
    static constexpr const char* kStoreUrlAndroid = "https://play.google.com/store/apps/details?id=com.trelvik.app";
    static constexpr const char* kTrustpilotUrl = "https://www.trustpilot.com/evaluate/trelvik.app";
};

}  // namespace trelvik
