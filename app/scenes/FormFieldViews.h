#pragma once

#include <string>

#include "app/scenes/SceneRects.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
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
    auto& outline = field.AddComponent<engine::Image>();
    outline.color = fieldColor;
    engine::Node* labelParent = field.CreateChild("TextLayoutParent");
    Stretch(*labelParent);
    engine::Node* label = Box(*labelParent, "TextLayout", {0.3f, 0.5f}, {labelWidth, 50});
    auto& labelImage = label->AddComponent<engine::Image>();
    labelImage.color = labelBackground;
    labelImage.raycastTarget = false;
    engine::Node* name = label->CreateChild("Name");
    Stretch(*name);
    auto& labelText = AddLabel(*name, 32, labelKey);
    engine::Node* valueNode = field.CreateChild("Value");
    Stretch(*valueNode);
    auto& valueText = AddLabel(*valueNode, 40);
    engine::Node* error = Box(field, "Error", {0.5f, errorY}, {860, 48});
    auto& errorText = AddLabel(*error, 30);
    auto& view = field.AddComponent<TView>();
    view._textLayout = engine::RefTo(&labelImage);
    view._textLayoutParent = labelParent->SelfRef();
    view._inputNameText = engine::RefTo(&labelText);
    view._outlineImage = engine::RefTo(&outline);
    view._inputText = engine::RefTo(&valueText);
    view._errorText = engine::RefTo(&errorText);
    return view;
}

}  // namespace trelvik::form_fields
