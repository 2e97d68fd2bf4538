#include "app/scenes/FeedbackPopup.h"

#include <string>

#include "app/scenes/DropdownList.h"
#include "app/scenes/FormFieldViews.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/ScenePopups.h"
#include "app/scenes/SceneRects.h"
#include "app/trust/feedback/FeedbackSystem.h"
#include "app/trust/feedback/FeedbackUIController.h"
#include "app/trust/feedback/UI_FeedbackInputs.h"
#include "app/ui/forms/UI_DropdownElement.h"
#include "app/ui/forms/UI_DropdownInput.h"
#include "app/ui/forms/UI_FormController.h"
#include "app/ui/forms/UI_TextInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;
using scene_rects::Stretch;

using scene_palette::kBackground;
using scene_palette::kButtonColor;
constexpr engine::Color kFieldColor = scene_palette::kPanelColor;
constexpr engine::Vector2 kPopupSize{960, 1500};

template <typename TView>
TView& FieldView(engine::Node& field, const std::string& labelKey) {
    return form_fields::WireFieldView<TView>(field, labelKey, kFieldColor, kBackground, 600, -0.2f);
}

UI_FeedbackInput& TextField(engine::Node& content, const std::string& name, float y, const std::string& labelKey) {
    engine::Node* node = Box(content, name, {0.5f, y}, {860, 200});
    auto& field = node->AddComponent<engine::InputField>();
    auto& controller = node->AddComponent<UI_FeedbackInput>();
    FieldView<UI_TextInput>(*node, labelKey)._inputField = engine::RefTo(&field);
    return controller;
}

engine::Node* GameRow(engine::Node* parent) {
    engine::Node* row = parent->CreateChild("GameRow");
    row->Rect().sizeDelta = {0, 96};
    row->AddComponent<engine::LayoutElement>().preferredHeight = 96;
    row->AddComponent<engine::Image>();
    row->AddComponent<engine::Button>();
    engine::Node* label = row->CreateChild("Label");
    Stretch(*label);
    auto& element = row->AddComponent<UI_DropdownElement>();
    element._text = engine::RefTo(&AddLabel(*label, 36));
    element._selectedColor = kButtonColor;
    element._normalColor = kFieldColor;
    return row;
}

UI_FeedbackProviderInput& GameField(engine::Node& content, float y) {
    engine::Node* field = Box(content, "GameInput", {0.5f, y}, {860, 120});
    auto& trigger = field->AddComponent<engine::EventTrigger>();
    auto& controller = field->AddComponent<UI_FeedbackProviderInput>();
    auto& view = FieldView<UI_DropdownInput>(*field, "feedback_game");
    auto& arrow = Box(*field, "Arrow", {0.92f, 0.5f}, {48, 48})->AddComponent<engine::Image>();
    arrow.sprite = "icon_dropdown_arrow";
    arrow.raycastTarget = false;
    AddDropdownList(*field, view, kFieldColor);
    view._elementTemplate = [](engine::Node* parent) { return GameRow(parent); };
    view._dropdownArrowIcon = engine::RefTo(&arrow);
    view._eventTrigger = engine::RefTo(&trigger);
    return controller;
}

}  // namespace

void FeedbackPopup::AddSystem(engine::World& world, AppUIStates& states) {
    world.CreateObject("FeedbackSystem")->AddComponent<FeedbackSystem>()._feedbackStatePopup = &states.feedbackPopup;
}

engine::Node* FeedbackPopup::Build(engine::World& world, AppUIStates& states) {
    const auto frame = scene_popups::MakePopupFrame(world, "FeedbackPopup", kPopupSize, kBackground);
    engine::Node* content = frame.content;
    auto& behaviour = frame.canvas->AddComponent<FeedbackUIController>();
    behaviour._activeState = &states.feedbackPopup;
    behaviour._uiStateData = UIStateData(content, frame.canvas->GetComponent<engine::Canvas>());
    // A tap beside the popup does not close it; the close button and the back key do.
    scene_popups::AddCloseButton(*content);

    AddLabel(*Box(*content, "Title", {0.5f, 0.9f}, {800, 100}), 52, "feedback_title");
    AddLabel(*Box(*content, "Info", {0.5f, 0.83f}, {800, 90}), 34, "feedback_info");
    // The text fields first, so the open list of games draws over them.
    auto& liked = TextField(*content, "LikedInput", 0.55f, "feedback_liked");
    auto& improve = TextField(*content, "ImproveInput", 0.38f, "feedback_improve");
    auto& game = GameField(*content, 0.72f);

    auto& form = content->AddComponent<UI_FormController>();
    form._inputs = {engine::RefTo<UI_InputController>(&game), engine::RefTo<UI_InputController>(&liked),
                    engine::RefTo<UI_InputController>(&improve)};

    engine::Node* button = Box(*content, "ContinueButton", {0.5f, 0.12f}, {640, 130});
    auto& image = button->AddComponent<engine::Image>();
    image.color = kButtonColor;
    button->AddComponent<engine::Button>();
    engine::Node* label = button->CreateChild("Label");
    Stretch(*label);
    AddLabel(*label, 44, "continue");
    auto& submit = button->AddComponent<UI_FeedbackContinueButton>();
    submit._formController = engine::RefTo(&form);
    submit._buttonImage = engine::RefTo(&image);
    submit._isForced = true;
    return frame.canvas;
}

}  // namespace trelvik
