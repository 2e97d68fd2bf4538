#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

class SectionSorter;

// The designer data of the offer walls: the home screen's offer-wall
// section, the completed-offer popup and the loading popup shown while a
// wall takes long to open.
struct OfferwallScreens {
    // The section in the scrolled home content, `top` below its top, with
    // the sorter that places it among the home sections; returns the sorter.
    static SectionSorter& Section(engine::Node& scrolled, float top);
    // The room the section takes in the home content, with its margin.
    static float Height();
    static engine::Node* CompletedOffersPopup(engine::World& world, AppUIStates& states);
    static engine::Node* LoadingPopup(engine::World& world, AppUIStates& states);
};

}  // namespace trelvik
