/*
 * Assembles a popup with a drop-down, two text fields and a submit button, and separately creates
 * the system object that goes with it. Both halves hold the address of the same feedbackPopup
 * state, which is their one link here. The fields come first, then the form controller that refers
 * to them, then the button that refers to the form.
 */
#include "app/scenes/FeedbackPopup.h"

#include <string>

#include "app/scenes/FormFieldViews.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/ScenePopups.h"
#include "app/scenes/SceneRects.h"
#include "app/trust/feedback/FeedbackSystem.h"
#include "app/trust/feedback/FeedbackUIController.h"
#include "app/trust/feedback/UI_FeedbackInputs.h"
#include "app/ui/forms/UI_FormController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;

using scene_palette::kBackground;
constexpr engine::Vector2 kPopupSize{960, 1500};

}  // namespace

void FeedbackPopup::AddSystem(engine::World& world, AppUIStates& states) {
    world.CreateObject("FeedbackSystem")->AddComponent<FeedbackSystem>()._feedbackStatePopup =
        &states.feedbackPopup;
}

engine::Node* FeedbackPopup::Build(engine::World& world, AppUIStates& states) {
    const auto frame = scene_popups::MakePopupFrame(world, "FeedbackPopup", kPopupSize, kBackground);
    engine::Node* content = frame.content;
    auto& behaviour = frame.canvas->AddComponent<FeedbackUIController>();
    // The state is kept by address, so the AppUIStates object has to outlive this canvas.
    behaviour._activeState = &states.feedbackPopup;
    behaviour._uiStateData = UIStateData(content, frame.canvas->GetComponent<engine::Canvas>());
    // A tap beside the popup does not close it; the close button and the back key do.
    scene_popups::AddCloseButton(*content);

    AddLabel(*Box(*content, "Title", {0.5f, 0.9f}, {800, 100}), 52, "feedback_title");
    AddLabel(*Box(*content, "Info", {0.5f, 0.83f}, {800, 90}), 34, "feedback_info");
    auto& game = form_fields::PanelDropdownField<UI_FeedbackProviderInput>(
        *content, "GameInput", {0.5f, 0.72f}, "feedback_game", "GameRow");
    auto& liked = form_fields::PanelTextField<UI_FeedbackInput>(*content, "LikedInput", {0.5f, 0.55f},
                                                                {860, 200}, "feedback_liked");
    auto& improve = form_fields::PanelTextField<UI_FeedbackInput>(*content, "ImproveInput", {0.5f, 0.38f},
                                                                  {860, 200}, "feedback_improve");

    auto& form = content->AddComponent<UI_FormController>();
    // The fields' controllers are stored as their common base, UI_InputController. A field added
    // to the popup needs an entry here to be part of the form's inputs.
    form._inputs = {engine::RefTo<UI_InputController>(&game), engine::RefTo<UI_InputController>(&liked),
                    engine::RefTo<UI_InputController>(&improve)};

    // The helper returns the button component it made, so the forced flag can be set on it
    // directly.
    form_fields::PanelSubmitButton<UI_FeedbackContinueButton>(*content, "ContinueButton", {0.5f, 0.12f},
                                                              "continue", form)
        ._isForced = true;
    // The canvas is returned, not the content node, so the caller gets the node that carries the
    // popup's controller.
    return frame.canvas;
}

}  // namespace trelvik
