/*
 * Sets anchors, pivot, position and size together, so a node's earlier placement leaves no trace.
 * Equal anchors make sizeDelta the size itself; spread anchors make it an addition to the parent's
 * size.
 */
#include "app/scenes/SceneRects.h"

#include "app/ui/localization/LocalizedText.h"

namespace trelvik::scene_rects {

void Stretch(engine::Node& node) {
    auto& rect = node.Rect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
}

engine::Node* Box(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size) {
    engine::Node* node = parent.CreateChild(name);
    auto& rect = node->Rect();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = size;
    return node;
}

engine::Text& AddLabel(engine::Node& node, float fontSize, const std::string& key) {
    auto& text = node.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.raycastTarget = false;
    // An empty key adds no LocalizedText, which leaves the text to the caller or another
    // component.
    if (!key.empty()) node.AddComponent<LocalizedText>()._localizationKey = key;
    return text;
}

engine::Text& Label(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
                    float fontSize) {
    return AddLabel(*Box(parent, name, anchor, size), fontSize);
}

void TopBand(engine::Node& node, float top, float height) {
    auto& rect = node.Rect();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    // Positions count upwards, so the distance from the top is negated: a top of 240 and a height
    // of 1000 cover 240 to 1240 below the parent's upper edge.
    rect.anchoredPosition = {0, -top};
    rect.sizeDelta = {0, height};
}

}  // namespace trelvik::scene_rects
