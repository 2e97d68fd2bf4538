#pragma once

#include <string>
#include <vector>

#include "app/earning/gamesmanager/QADevice.h"
#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

// The designer data of the home screen's event banner and news, its scroll
// diagnostics and the testers' preset selector with its open button.
struct AppHomeExtras {
    // The banner over the top of the home content; `scroll` is the home
    // scroll view it pushes down, `scrolled` the content whose scrolling
    // shrinks it.
    static void EventBanner(engine::Node& content, engine::Node& scroll, engine::Node& scrolled, AppUIStates& states);
    // The news list in the scrolled content, its top edge `top` below the
    // content's top.
    static void News(engine::Node& scrolled, float top);
    // The scroll diagnostics on the home screen's canvas.
    static void ScrollDiagnostics(engine::Node& canvas);
    // The "Presets" button, shown on test devices only.
    static void PresetsButton(engine::Node& content);

    // The banner popup.
    static engine::Node* EventBannerPopup(engine::World& world, AppUIStates& states);
    // The template of the preset selector, over every screen.
    static engine::Template PresetSelector(engine::World& world);

    // The build-time list of test devices: the simulated test phone.
    static std::vector<QADevice> QADevices();
};

}  // namespace trelvik
