#pragma once

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

// Small builders for the UI tests: a 1000×2000 screen, canvases, buttons.
namespace uitest {

inline void SetRect(engine::Node& node, engine::Vector2 center, engine::Vector2 size) {
    auto& r = node.Rect();
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.pivot = {0.5f, 0.5f};
    // Anchored at the parent's centre; centre given in the parent's space from its centre.
    r.anchoredPosition = center;
    r.sizeDelta = size;
}

inline void Stretch(engine::Node& node) {
    auto& r = node.Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
}

inline engine::Node* MakeCanvas(engine::World& world, const std::string& name, int order, bool raycaster = true) {
    engine::Node* node = world.CreateObject(name);
    node->AddComponent<engine::Canvas>().sortingOrder = order;
    if (raycaster) node->AddComponent<engine::GraphicRaycaster>();
    return node;
}

inline engine::Node* MakeImage(engine::Node* parent, const std::string& name, engine::Vector2 center,
                               engine::Vector2 size, const std::string& sprite = {}) {
    engine::Node* node = parent->CreateChild(name);
    SetRect(*node, center, size);
    node->AddComponent<engine::Image>().sprite = sprite;
    return node;
}

inline engine::Node* MakeText(engine::Node* parent, const std::string& name, const std::string& text) {
    engine::Node* node = parent->CreateChild(name);
    Stretch(*node);
    auto& label = node->AddComponent<engine::Text>();
    label.text = text;
    label.raycastTarget = false;
    return node;
}

inline engine::Node* MakeButton(engine::Node* parent, const std::string& name, const std::string& label,
                                engine::Vector2 center, engine::Vector2 size = {200, 100}) {
    engine::Node* node = MakeImage(parent, name, center, size);
    node->AddComponent<engine::Button>();
    if (!label.empty()) MakeText(node, "Label", label);
    return node;
}

inline engine::Node* MakeEventSystem(engine::World& world) {
    engine::Node* node = world.CreateObject("EventSystem");
    node->AddComponent<engine::EventSystem>();
    return node;
}

inline void SetScreen(engine::World& world) { engine::Screen::Of(world).SetSize(1000, 2000); }

}  // namespace uitest
