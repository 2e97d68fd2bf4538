#pragma once

#include "app/scenes/AppUIStates.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"

namespace trelvik {

class SectionSorter;

// The designer data of the referral programme: its page (the invite tab
// with the invite link, and the friends tab), the home section with the
// referral banners, and the tell-a-friend popup's content.
struct ReferralScreens {
    static void Build(engine::World& world, AppUIStates& states);
    // The home section at the foot of the scrolled home content; it joins
    // the home sections' sorter.
    static void HomeSection(engine::Node& scrolled, AppUIStates& states, SectionSorter& sorter);
    static float HomeSectionHeight();
    // The tell-a-friend popup's text, tip and action button on its content
    // panel: the action opens the referral page for a user who may invite a
    // friend, and shares the store link for any other.
    static void TellAFriendContent(engine::Node& content, AppUIStates& states);
};

}  // namespace trelvik
