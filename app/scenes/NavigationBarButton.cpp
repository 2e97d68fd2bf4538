/*
 * Builds one tappable bar button from a background, a centred icon and the component that restyles
 * the icon as the given state opens and closes. No click handler is attached here, so a caller has
 * to add one to the returned node.
 */
#include "app/scenes/NavigationBarButton.h"

#include "app/scenes/SceneRects.h"
#include "app/ui/home/UI_BottomNavBarButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

engine::Node* MakeNavigationBarButton(engine::Node& bar, const std::string& name, engine::Vector2 anchor,
                                      UIStateBase& state, const std::string& iconSprite,
                                      engine::Color background) {
    engine::Node* node = scene_rects::Box(bar, name, anchor, {200, 180});
    node->AddComponent<engine::Image>().color = background;
    node->AddComponent<engine::Button>();
    engine::Node* icon = scene_rects::Box(*node, "Icon", {0.5f, 0.5f}, {96, 96});
    auto& iconImage = icon->AddComponent<engine::Image>();
    iconImage.sprite = iconSprite;
    // Leaves taps on the icon to the button's background beneath it.
    iconImage.raycastTarget = false;
    auto& navigation = node->AddComponent<UI_BottomNavBarButton>();
    // Kept by address, so the state has to outlive the button.
    navigation._activeState = &state;
    navigation._icon = engine::RefTo(&iconImage);
    navigation._activeColor = {1, 1, 1, 1};
    navigation._inactiveColor = {0.55f, 0.58f, 0.66f, 1};
    navigation._transitionDuration = 0.2f;
    navigation._selectedIconScale = 1.15f;
    navigation._selectedIconPos = {0, 12};
    navigation._normalIconPos = {0, 0};
    return node;
}

}  // namespace trelvik
