/*
 * Makes the canvas and content nodes on which screens and popups are built, and the shared close
 * button. A screen frame is wired to a UI state here; a popup frame is not, so its caller has to
 * arrange when it shows.
 */
#include "app/scenes/ScenePopups.h"

#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UIButton_Back.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace trelvik::scene_popups {

PopupFrame MakeScreenFrame(engine::World& world, const std::string& name, UIStateBase& state, engine::Color color) {
    engine::Node* canvasNode = world.CreateObject(name);
    auto& canvas = canvasNode->AddComponent<engine::Canvas>();
    canvasNode->AddComponent<engine::GraphicRaycaster>();
    engine::Node* content = canvasNode->CreateChild("Content");
    scene_rects::Stretch(*content);
    // The background is the content's first child, so whatever a builder adds later follows it.
    engine::Node* background = content->CreateChild("Background");
    scene_rects::Stretch(*background);
    background->AddComponent<engine::Image>().color = color;
    auto& behaviour = canvasNode->AddComponent<UIBehaviour>();
    // The state's address is kept, so the state must outlive the screen. The behaviour sits on the
    // canvas node and gets the content as a separate node.
    behaviour._activeState = &state;
    behaviour._uiStateData = UIStateData(content, &canvas);
    return {canvasNode, content};
}

PopupFrame MakePopupFrame(engine::World& world, const std::string& name, engine::Vector2 size, engine::Color color) {
    engine::Node* canvas = world.CreateObject(name);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    // Here the panel's image is on the content itself, with no background child.
    engine::Node* content = scene_rects::Box(*canvas, "Content", {0.5f, 0.5f}, size);
    content->AddComponent<engine::Image>().color = color;
    return {canvas, content};
}

engine::Node* AddCloseButton(engine::Node& content) {
    engine::Node* close = scene_rects::Box(content, "CloseButton", {0.92f, 0.95f}, {120, 120});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    close->AddComponent<BackButtonObject>();
    return close;
}

}  // namespace trelvik::scene_popups
