/*
 * Builds form fields as node trees and connects their parts to view and controller components. The
 * text and drop-down builders place a box, add the controller to it and then go through
 * PanelFieldView to WireFieldView, which creates the outline, label, value and error parts that
 * both kinds share. They return the controller, not the view, so that the caller can list it in a
 * form. The submit button takes the form by reference, so the form has to exist before it.
 */
#pragma once

#include <string>

#include "app/scenes/DropdownList.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/forms/UI_DropdownElement.h"
#include "app/ui/forms/UI_DropdownInput.h"
#include "app/ui/forms/UI_FormController.h"
#include "app/ui/forms/UI_TextInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik::form_fields {

// The outline, the floating label, the value and the error line of a form
// field, wired into its view (a UI_Input).
template <typename TView>
TView& WireFieldView(engine::Node& field, const std::string& labelKey, engine::Color fieldColor,
                     engine::Color labelBackground, float labelWidth, float errorY) {
    using scene_rects::AddLabel;
    using scene_rects::Box;
    using scene_rects::Stretch;
    // The outline is an image on the field node itself; the label, value and error hang below that
    // node as children.
    auto& outline = field.AddComponent<engine::Image>();
    outline.color = fieldColor;
    engine::Node* labelParent = field.CreateChild("TextLayoutParent");
    Stretch(*labelParent);
    // The label's anchor is at 30% of the field's width, left of the centre, and the label has a
    // backing image in a colour of its own.
    engine::Node* label = Box(*labelParent, "TextLayout", {0.3f, 0.5f}, {labelWidth, 50});
    auto& labelImage = label->AddComponent<engine::Image>();
    labelImage.color = labelBackground;
    // Taps on the label go through to the field behind it instead of stopping at this image.
    labelImage.raycastTarget = false;
    engine::Node* name = label->CreateChild("Name");
    Stretch(*name);
    auto& labelText = AddLabel(*name, 32, labelKey);
    engine::Node* valueNode = field.CreateChild("Value");
    Stretch(*valueNode);
    // The value and the error get no translation key, unlike the name, because they are not fixed
    // texts.
    auto& valueText = AddLabel(*valueNode, 40);
    // errorY is a fraction of the field's height, measured from its bottom edge. With -0.2, a
    // field 200 high has the error's anchor 40 units below it, and one 120 high has it 24 units
    // below.
    engine::Node* error = Box(field, "Error", {0.5f, errorY}, {860, 48});
    auto& errorText = AddLabel(*error, 30);
    // TView must offer the six reference members set below; a type that lacks one of them does not
    // compile here.
    auto& view = field.AddComponent<TView>();
    view._textLayout = engine::RefTo(&labelImage);
    view._textLayoutParent = labelParent->SelfRef();
    view._inputNameText = engine::RefTo(&labelText);
    view._outlineImage = engine::RefTo(&outline);
    view._inputText = engine::RefTo(&valueText);
    view._errorText = engine::RefTo(&errorText);
    return view;
}

// ---- the fields of the short forms (support, feedback): panel-coloured
// fields whose label sits on the screen's background

template <typename TView>
TView& PanelFieldView(engine::Node& field, const std::string& labelKey) {
    return WireFieldView<TView>(field, labelKey, scene_palette::kPanelColor, scene_palette::kBackground, 600, -0.2f);
}

// A text field with its controller on the same object.
template <typename TController, typename TView = UI_TextInput>
TController& PanelTextField(engine::Node& content, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 size, const std::string& labelKey,
                            engine::ContentType type = engine::ContentType::Standard) {
    engine::Node* node = scene_rects::Box(content, name, anchor, size);
    auto& field = node->AddComponent<engine::InputField>();
    auto& controller = node->AddComponent<TController>();
    auto& view = PanelFieldView<TView>(*node, labelKey);
    // These two members go beyond what WireFieldView sets, so a view type used for text fields has
    // to provide them as well.
    view._inputField = engine::RefTo(&field);
    view._contentType = type;
    return controller;
}

// One choice of a drop-down's list: a row that takes taps, with its label.
inline engine::Node* PanelChoiceRow(engine::Node* parent, const std::string& name) {
    engine::Node* row = parent->CreateChild(name);
    // The height of 96 is given twice, as the rect's size and as the preferred height for a layout
    // group; change both together.
    row->Rect().sizeDelta = {0, 96};
    row->AddComponent<engine::LayoutElement>().preferredHeight = 96;
    row->AddComponent<engine::Image>();
    row->AddComponent<engine::Button>();
    engine::Node* label = row->CreateChild("Label");
    scene_rects::Stretch(*label);
    auto& element = row->AddComponent<UI_DropdownElement>();
    element._text = engine::RefTo(&scene_rects::AddLabel(*label, 36));
    element._selectedColor = scene_palette::kButtonColor;
    element._normalColor = scene_palette::kPanelColor;
    return row;
}

// A drop-down field with its controller on the same object, its arrow and
// the list of its choices, each a row of `rowName`.
template <typename TController>
TController& PanelDropdownField(engine::Node& content, const std::string& name, engine::Vector2 anchor,
                                const std::string& labelKey, const std::string& rowName) {
    engine::Node* field = scene_rects::Box(content, name, anchor, {900, 120});
    auto& trigger = field->AddComponent<engine::EventTrigger>();
    auto& controller = field->AddComponent<TController>();
    auto& view = PanelFieldView<UI_DropdownInput>(*field, labelKey);
    auto& arrow = scene_rects::Box(*field, "Arrow", {0.92f, 0.5f}, {48, 48})->AddComponent<engine::Image>();
    arrow.sprite = "icon_dropdown_arrow";
    // The arrow takes no taps itself, so a tap on it reaches the field, which carries the event
    // trigger.
    arrow.raycastTarget = false;
    AddDropdownList(*field, view, scene_palette::kPanelColor);
    // rowName is copied into the lambda because the view keeps the lambda after this call returns.
    // A caller that passes a literal such as "GameRow" creates a temporary string that is gone by
    // then, and a captured reference would dangle.
    view._elementTemplate = [rowName](engine::Node* parent) { return PanelChoiceRow(parent, rowName); };
    view._dropdownArrowIcon = engine::RefTo(&arrow);
    view._eventTrigger = engine::RefTo(&trigger);
    return controller;
}

// The form's submit button (a UI_FormButton) with its translated label.
template <typename TButton>
TButton& PanelSubmitButton(engine::Node& content, const std::string& name, engine::Vector2 anchor,
                           const std::string& labelKey, UI_FormController& form) {
    engine::Node* button = scene_rects::Box(content, name, anchor, {640, 130});
    auto& image = button->AddComponent<engine::Image>();
    image.color = scene_palette::kButtonColor;
    button->AddComponent<engine::Button>();
    engine::Node* label = button->CreateChild("Label");
    scene_rects::Stretch(*label);
    scene_rects::AddLabel(*label, 44, labelKey);
    auto& submit = button->AddComponent<TButton>();
    submit._formController = engine::RefTo(&form);
    // This is the image that draws the button, so a colour set through the component shows on the
    // button itself.
    submit._buttonImage = engine::RefTo(&image);
    return submit;
}

}  // namespace trelvik::form_fields
