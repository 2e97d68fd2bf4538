/*
 * Builds the home screen's rewarded-ad section as one node tree and wires it to its views. The
 * section node carries AdContainerView, which gets references to the container, the watch button,
 * the button's state view, the coin text and the countdown. The button node carries both the
 * RewardedAdButton and the AdButtonStateView, with one child for each look. Nothing is shown or
 * hidden here; the build only creates the parts and sets the values the views work with.
 */
#include "app/scenes/AdSection.h"

#include "app/ads/AdButtonStateView.h"
#include "app/ads/AdContainerView.h"
#include "app/ads/AdCooldownTimerView.h"
#include "app/ads/RewardedAdButton.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/localization/LocalizedText.h"
#include "app/ui/widgets/CirclesLoadingAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

using scene_rects::Box;
using scene_rects::Label;
using scene_rects::TopBand;

namespace {

// Height of the whole band; the caller's content below `top` has to leave this much room.
constexpr float kHeight = 200;
constexpr engine::Color kBackground{0.14f, 0.17f, 0.26f, 1};
constexpr engine::Color kActive{0.2f, 0.75f, 0.35f, 1};
constexpr engine::Color kInactive{0.4f, 0.42f, 0.48f, 1};
constexpr engine::Color kGold{1, 0.82f, 0.2f, 1};
constexpr engine::Color kGrey{0.7f, 0.7f, 0.72f, 1};

// One look of the watch button: a plain coloured child as large as the button. It takes no pointer
// hits, so that clicks are left to the button's own image underneath.
engine::Node* Look(engine::Node& parent, const char* name, engine::Color color) {
    engine::Node* node = Box(parent, name, {0.5f, 0.5f}, {360, 110});
    auto& image = node->AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return node;
}

}  // namespace

// Can be called for any scrolled content, but does not enlarge it: the size of `scrolled` is left
// as it is.
void AdSection::Build(engine::Node& scrolled, float top) {
    engine::Node* section = scrolled.CreateChild("AdSection");
    TopBand(*section, top, kHeight);
    engine::Node* container = section->CreateChild("AdContainer");
    scene_rects::Stretch(*container);
    auto& background = container->AddComponent<engine::Image>();
    background.color = kBackground;
    background.raycastTarget = false;

    // The label sits inside its own title node because the view is given that node as
    // _titleRectTransform; the label goes wherever the node goes.
    engine::Node* title = Box(*container, "Title", {0.3f, 0.7f}, {560, 80});
    Label(*title, "Label", {0.5f, 0.5f}, {560, 80}, 40).Object().AddComponent<LocalizedText>()._localizationKey =
        "ads_section_title";
    auto& coins = Label(*container, "Coins", {0.3f, 0.4f}, {560, 90}, 56);

    // The button and its looks; the state view is what shakes.
    engine::Node* stateNode = Box(*container, "WatchButton", {0.75f, 0.55f}, {360, 110});
    auto& buttonImage = stateNode->AddComponent<engine::Image>();
    buttonImage.color = kActive;
    auto& button = stateNode->AddComponent<engine::Button>();
    auto& watch = stateNode->AddComponent<RewardedAdButton>();
    watch._button = engine::RefTo(&button);
    // The placement names where the video was started from; the coin-reward popup's button uses
    // another one.
    watch.Placement = "home_screen";
    auto& stateView = stateNode->AddComponent<AdButtonStateView>();
    stateView._buttonImage = engine::RefTo(&buttonImage);
    stateView._activeState = Look(*stateNode, "Active", kActive)->SelfRef();
    stateView._inactiveState = Look(*stateNode, "Inactive", kInactive)->SelfRef();
    // The loading look is kept in a variable because it serves three references: the state, the
    // container and, through the component added to it, the animation.
    engine::Node* loading = Look(*stateNode, "Loading", kInactive);
    stateView._loadingState = loading->SelfRef();
    stateView._loadingContainer = loading->SelfRef();
    stateView._loadingAnimation = engine::RefTo(&loading->AddComponent<CirclesLoadingAnimation>());
    Label(*stateNode, "Label", {0.5f, 0.5f}, {360, 110}, 40).Object().AddComponent<LocalizedText>()._localizationKey =
        "ads_watch_button";

    // The timer is a sibling of the button and not a child, so it stays put when the button's node
    // shakes.
    engine::Node* timerNode = Box(*container, "Timer", {0.75f, 0.15f}, {420, 90});
    auto& timerText = Label(*timerNode, "Time", {0.5f, 0.5f}, {420, 90}, 30);
    auto& timer = timerNode->AddComponent<AdCooldownTimerView>();
    timer._timerText = engine::RefTo(&timerText);

    // The view sits on the section, above the container it refers to, so switching the container
    // off does not switch off the view itself.
    auto& view = section->AddComponent<AdContainerView>();
    view._container = container->SelfRef();
    view._rewardedAdButton = engine::RefTo(&watch);
    view._adButtonStateView = engine::RefTo(&stateView);
    view._coinsText = engine::RefTo(&coins);
    view._titleRectTransform = title->SelfRef();
    view._cooldownTimerView = engine::RefTo(&timer);
    // Both coins and title have an offset of 0 when active and -10 when inactive, so the two stay
    // aligned with each other in either state.
    view._activeCoinYOffset = 0;
    view._inactiveCoinYOffset = -10;
    view._activeDescriptionYOffset = 0;
    view._inactiveDescriptionYOffset = -10;
    view._activeCoinIcon = "coin";
    view._inactiveCoinIcon = "coin_inactive";
    view._activeCoinColor = kGold;
    view._inactiveCoinColor = kGrey;
}

}  // namespace trelvik
