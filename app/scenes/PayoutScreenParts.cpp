/*
 * Supplies the building blocks of the payout screens: a canvas bound to a state, a button with a
 * stretched label, and a clipped vertical list. The blocks don't call one another; a screen
 * typically starts from the content StateCanvas returns and passes it as the parent to the other
 * two.
 */
#include "app/scenes/PayoutScreenParts.h"

#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UIButton_Back.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"

namespace trelvik::payout_screen_parts {

using scene_rects::AddLabel;
using scene_rects::Box;
using scene_rects::Stretch;

engine::Node* StateCanvas(engine::World& world, const std::string& name, UIStateBase& state, engine::Vector2 size) {
    engine::Node* canvas = world.CreateObject(name);
    auto& drawn = canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    canvas->AddComponent<engine::CanvasScaler>();
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, size);
    // Only the width is tested, so a size of {0, 600} also fills the screen and its height is
    // ignored.
    if (size.x == 0) Stretch(*content);
    content->AddComponent<engine::Image>().color = kBackground;
    auto& behaviour = canvas->AddComponent<UIBehaviour>();
    // The state is kept by address and has to outlive the canvas.
    behaviour._activeState = &state;
    behaviour._uiStateData = UIStateData(content, &drawn);
    engine::Node* close = Box(*content, "CloseButton", {0.9f, 0.95f}, {120, 120});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    close->AddComponent<BackButtonObject>();
    return content;
}

engine::Node* LabelledButton(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 size, const std::string& key, engine::Image** image,
                             engine::Text** text) {
    engine::Node* button = Box(parent, name, anchor, size);
    auto& background = button->AddComponent<engine::Image>();
    background.color = kButtonColor;
    button->AddComponent<engine::Button>();
    engine::Node* label = button->CreateChild("Label");
    Stretch(*label);
    auto& labelText = AddLabel(*label, 40, key);
    // Either out pointer may be null when the caller doesn't need that part. The pointers handed
    // out belong to the button's nodes and are valid no longer than those.
    if (image) *image = &background;
    if (text) *text = &labelText;
    return button;
}

engine::Node* VerticalList(engine::Node& parent, const std::string& name, float top) {
    engine::Node* area = parent.CreateChild(name);
    area->Rect().anchorMin = {0, 0};
    // With `top` at 0.85 the view covers the lowest 85% of the parent; the zero sizeDelta adds
    // nothing to that span.
    area->Rect().anchorMax = {1, top};
    area->Rect().sizeDelta = {0, 0};
    area->AddComponent<engine::RectMask>();
    auto& scroll = area->AddComponent<engine::ScrollRect>();
    scroll.vertical = true;
    scroll.horizontal = false;
    engine::Node* content = area->CreateChild("Content");
    // Anchor and pivot both sit at the top left, so the content extends downwards as its height
    // grows. It starts at height 0 with a fixed width of 1080, and nothing here sizes it to its
    // rows.
    content->Rect().anchorMin = content->Rect().anchorMax = {0, 1};
    content->Rect().pivot = {0, 1};
    content->Rect().sizeDelta = {1080, 0};
    scroll.SetContent(content);
    return area;
}

}  // namespace trelvik::payout_screen_parts
