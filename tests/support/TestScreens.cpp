/*
 * Builds the smallest node tree that stands for a UI state's screen: a canvas node in the world
 * with one content child, sized by whether the state is a popup.
 */
#include "tests/support/TestScreens.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Canvas.h"

namespace trelvik::testing {

StateScreen BuildStateScreen(engine::World& world, const UIStateBase& state, int sortingOrder) {
    StateScreen screen;
    screen.canvasNode = world.CreateObject(state.Name());
    screen.canvas = &screen.canvasNode->AddComponent<engine::Canvas>();
    screen.canvas->sortingOrder = sortingOrder;
    screen.canvasNode->AddComponent<engine::GraphicRaycaster>();
    screen.content = screen.canvasNode->CreateChild("Content");
    auto& rect = screen.content->Rect();
    // A popup keeps the default anchors and only gets a size.
    if (UIStateBase::IsPopup(&state)) {
        rect.sizeDelta = {600, 400};
    } else {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
    }
    screen.content->AddComponent<engine::Image>();
    return screen;
}

}  // namespace trelvik::testing
