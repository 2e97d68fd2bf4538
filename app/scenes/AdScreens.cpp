/*
 * Builds the ad-break overlay and the coin-reward popup as node trees and hands their controllers
 * references to the parts they drive. The overlay comes as a template, so a new tree is made each
 * time the template runs, while the popup is created at once and its canvas returned. The popup
 * and the CoinRewardPopupSystem are tied together only by both pointing at states.coinRewardPopup.
 * The same AppUIStates object must therefore be passed to both, and it must outlive them.
 */
#include "app/scenes/AdScreens.h"

#include <string>

#include "app/ads/AdBreakController.h"
#include "app/ads/RewardedAdButton.h"
#include "app/ads/coinreward/CoinRewardPopupSystem.h"
#include "app/ads/specialoffer/UI_AdCoinRewardText.h"
#include "app/balance/CoinRewardPopupController.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::Box;
using scene_rects::Label;
using scene_rects::Stretch;

constexpr engine::Color kPanel{0.08f, 0.1f, 0.16f, 1};
constexpr engine::Color kShade{0, 0, 0, 0.85f};
constexpr engine::Color kButton{0.2f, 0.55f, 0.95f, 1};
// Above every screen and popup, below the coins' flight (500).
constexpr int kAdBreakSortingOrder = 400;

// Makes a coloured button whose label covers its whole size and takes its text from the
// localization key. The Button is returned rather than the node, so callers reach the node through
// Object() to add more components.
engine::Button& TextButton(engine::Node& parent, const std::string& name, const std::string& key,
                           engine::Vector2 anchor, engine::Vector2 size) {
    engine::Node* node = Box(parent, name, anchor, size);
    node->AddComponent<engine::Image>().color = kButton;
    auto& button = node->AddComponent<engine::Button>();
    engine::Node& label = Label(*node, "Label", {0.5f, 0.5f}, size, 40).Object();
    label.AddComponent<LocalizedText>()._localizationKey = key;
    return button;
}

}  // namespace

// The template keeps the address of the world, so the world must outlive it. With a parent the
// overlay becomes its child; with null it becomes an object of the world itself.
engine::Template AdScreens::AdBreakOverlay(engine::World& world) {
    return [world = &world](engine::Node* parent) {
        engine::Node* root =
            parent ? parent->CreateChild("Canvas_ad_break") : world->CreateObject("Canvas_ad_break");
        auto& canvas = root->AddComponent<engine::Canvas>();
        canvas.sortingOrder = kAdBreakSortingOrder;
        // Set together with the order because the overlay may be created under a parent; the order
        // of 400 is meant to hold there too.
        canvas.overrideSorting = true;
        root->AddComponent<engine::GraphicRaycaster>();
        engine::Node* shade = root->CreateChild("Shade");
        Stretch(*shade);
        shade->AddComponent<engine::Image>().color = kShade;
        auto& icon = Box(*root, "Icon", {0.5f, 0.6f}, {240, 240})->AddComponent<engine::Image>();
        // The icon is only a picture, so it is kept out of pointer hits.
        icon.raycastTarget = false;
        auto& text = Label(*root, "Text", {0.5f, 0.45f}, {900, 160}, 56);
        engine::Node* buttonNode = Box(*root, "AdBreakButton", {0.5f, 0.3f}, {200, 200});
        buttonNode->AddComponent<engine::Image>().sprite = "icon_close";
        auto& button = buttonNode->AddComponent<engine::Button>();
        auto& controller = root->AddComponent<AdBreakController>();
        controller._text = engine::RefTo(&text);
        controller._icon = engine::RefTo(&icon);
        controller._button = engine::RefTo(&button);
        controller._adBreakIcon = "icon_ad_break";
        controller._adRewardsIcon = "icon_ad_rewards";
        controller._adNotAvailableIcon = "icon_ad_not_available";
        // The click handler keeps a reference it can test instead of a bare pointer, so a click
        // that comes after the controller is gone does nothing.
        auto live = engine::RefTo(&controller);
        // The button only closes the overlay; the coins arrive all the same.
        button.onClick.Subscribe([live] {
            if (auto* overlay = live.Get()) overlay->Hide();
        });
        return root;
    };
}

engine::Node* AdScreens::CoinRewardPopup(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = world.CreateObject("CoinRewardPopup");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, {900, 1000});
    content->AddComponent<engine::Image>().color = kPanel;
    auto& behaviour = canvas->AddComponent<UIBehaviour>();
    // Binds the popup to its state: the behaviour gets the content node and the canvas, and the
    // state's address, not a copy.
    behaviour._activeState = &states.coinRewardPopup;
    behaviour._uiStateData = UIStateData(content, canvas->GetComponent<engine::Canvas>());

    Label(*content, "Title", {0.5f, 0.8f}, {800, 120}, 56).Object().AddComponent<LocalizedText>()._localizationKey =
        "coin_reward_popup_title";
    Label(*content, "Reward", {0.5f, 0.55f}, {800, 120}, 72).Object().AddComponent<UI_AdCoinRewardText>();
    // A small node at the same anchor as the reward label, so the position passed on as
    // _coinSourcePos is the middle of the shown reward.
    engine::Node* coinSource = Box(*content, "CoinSource", {0.5f, 0.55f}, {10, 10});
    auto& watch = TextButton(*content, "WatchButton", "ads_watch_button", {0.5f, 0.25f}, {560, 130});
    auto& adButton = watch.Object().AddComponent<RewardedAdButton>();
    adButton._button = engine::RefTo(&watch);
    // Tells this button's videos apart from those of the home section, which uses "home_screen".
    adButton.Placement = "coin_reward_popup";

    engine::Node* close = Box(*content, "CloseButton", {0.92f, 0.95f}, {120, 120});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    close->AddComponent<BackButtonObject>();

    auto& popup = content->AddComponent<CoinRewardPopupController>();
    popup._rewardedAdButton = engine::RefTo(&adButton);
    popup._coinSourcePos = coinSource->SelfRef();
    return canvas;
}

// Needs the same states object as CoinRewardPopup, since the system reaches the popup through its
// state and holds no reference to the canvas.
void AdScreens::WireCoinRewardPopupSystem(CoinRewardPopupSystem& system, AppUIStates& states) {
    system._coinRewardPopupState = &states.coinRewardPopup;
    system._uiStateTrigger = &states.home;
}

}  // namespace trelvik
