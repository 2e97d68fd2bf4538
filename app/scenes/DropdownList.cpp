/*
 * Hangs a list node under a drop-down field and stores references to the node, its canvas,
 * raycaster and layout group in the field's view. No rows are made here: the node starts empty and
 * with zero height.
 */
#include "app/scenes/DropdownList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace trelvik {

void AddDropdownList(engine::Node& field, UI_DropdownInput& view, engine::Color color) {
    engine::Node* list = field.CreateChild("Elements");
    auto& rect = list->Rect();
    // Anchored to the field's bottom edge with its pivot on top, the list keeps its upper edge 12
    // units below the field and grows downwards.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, -12};
    rect.sizeDelta = {0, 0};
    auto& canvas = list->AddComponent<engine::Canvas>();
    auto& raycaster = list->AddComponent<engine::GraphicRaycaster>();
    list->AddComponent<engine::RectMask>();
    list->AddComponent<engine::Image>().color = color;
    auto& layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    layout.spacing = 4;
    view._elementsParent = list->SelfRef();
    view._canvas = engine::RefTo(&canvas);
    view._graphicRaycaster = engine::RefTo(&raycaster);
    view._verticalLayoutGroup = engine::RefTo(&layout);
}

}  // namespace trelvik
