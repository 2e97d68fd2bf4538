/*
 * Builds the language screen as one tree of nodes under a canvas of its own: a background, a
 * title, a close button, the drop-down field, and the Save and Cancel buttons. Build makes the
 * field first and then looks it up by node name, to hand its picker and its view to the controller
 * that Save and Cancel call. The picker and the rows of the list point at one shared flag table,
 * which lives until the program ends. Screen state is reached by address, so the AppUIStates
 * passed in has to outlive the screen.
 */
#include "app/scenes/LanguageScreen.h"

#include <string>
#include <utility>
#include <vector>

#include "app/scenes/DropdownList.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/forms/UI_DropdownInput.h"
#include "app/ui/localization/UI_LanguageController.h"
#include "app/ui/localization/UI_LanguageDropdownElement.h"
#include "app/ui/localization/UI_LanguageInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;

constexpr engine::Color kScreenColor{0.08f, 0.1f, 0.16f, 1};
// Used for the field's outline, the list and the rows that are not selected, so the open list
// looks like a continuation of the field.
constexpr engine::Color kFieldColor = scene_palette::kPanelColor;
constexpr engine::Color kSaveColor{0.2f, 0.55f, 0.95f, 1};
constexpr engine::Color kCancelColor{0.3f, 0.32f, 0.4f, 1};
constexpr float kRowHeight = 104;

// The rows of the picker: each language and the key of its label.
const std::vector<std::pair<SupportedLanguage, std::string>>& LanguageRows() {
    // Built on the first call and kept after it. The same thirteen languages stand in
    // LanguageScreen::Flags, where the picker and the rows get their pictures, so a language added
    // here needs an entry there too.
    static const std::vector<std::pair<SupportedLanguage, std::string>> rows{
        {SupportedLanguage::English, "english_american"}, {SupportedLanguage::German, "german"},
        {SupportedLanguage::French, "french"},            {SupportedLanguage::Spanish, "spanish"},
        {SupportedLanguage::Portuguese, "portuguese"},    {SupportedLanguage::Italian, "italian"},
        {SupportedLanguage::Korean, "korean"},            {SupportedLanguage::Japanese, "japanese"},
        {SupportedLanguage::Dutch, "dutch"},              {SupportedLanguage::Polish, "polish"},
        {SupportedLanguage::Indonesian, "indonesian"},    {SupportedLanguage::Filipino, "filipino"},
        {SupportedLanguage::Russian, "russian"}};
    return rows;
}

// Places the node in its parent: anchors, pivot, position and size.
engine::Node* Place(engine::Node& parent, const std::string& name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                    engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    // The size counts from the span between the anchors. With equal anchors it is the size itself;
    // with anchors 0 and 1 it is the difference from the parent, so a width of -140 makes a node
    // 140 narrower than its parent.
    engine::Node* node = parent.CreateChild(name);
    auto& rect = node->Rect();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return node;
}

// Both anchors share one point, so the size is absolute and the node is centred on that fraction
// of its parent. Fractions grow upwards: the title at 0.9 is above the Cancel button at 0.12.
engine::Node* PlaceAt(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size) {
    return Place(parent, name, anchor, anchor, {0.5f, 0.5f}, {0, 0}, size);
}

// With the anchors in opposite corners and no size difference, the node keeps covering its parent
// when the parent changes size.
engine::Node* Fill(engine::Node& parent, const std::string& name) {
    return Place(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// Pictures give up raycasts, so a tap on a flag or an arrow goes to the button or field it lies
// on.
engine::Image& AddPicture(engine::Node& node, const std::string& sprite) {
    auto& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// A button with a translated label.
engine::Button& MakeTextButton(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Color color, const std::string& key) {
    // The image gives the button its colour and its area for taps. The handler is not set here:
    // the caller gets the button back and subscribes to it.
    engine::Node* node = PlaceAt(parent, name, anchor, {640, 130});
    node->AddComponent<engine::Image>().color = color;
    auto& button = node->AddComponent<engine::Button>();
    AddLabel(*Fill(*node, "Label"), 44, key);
    return button;
}

// One choice of the list: its flag and its label.
engine::Node* MakeLanguageRow(engine::Node* parent) {
    // The drop-down's template for one row. It only makes the nodes and links them to the row's
    // component; which language the row stands for is not decided here, so nothing in it may
    // depend on one.
    engine::Node* row = parent->CreateChild("LanguageRow");
    row->Rect().sizeDelta = {0, kRowHeight};
    // The same height goes to the rect and to the layout element, so the row is 104 high whichever
    // of the two the list goes by.
    row->AddComponent<engine::LayoutElement>().preferredHeight = kRowHeight;
    row->AddComponent<engine::Image>();
    row->AddComponent<engine::Button>();
    // The flag covers 30 to 102 from the row's left edge. The label below is 140 narrower than the
    // row and moved right by 60, so it runs from 130 to 10 short of the right edge and stays clear
    // of the flag.
    engine::Node* flag = Place(*row, "Flag", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {72, 48});
    auto& flagImage = AddPicture(*flag, "");
    engine::Node* label = Place(*row, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-140, 0});
    auto& text = AddLabel(*label, 40);
    auto& element = row->AddComponent<UI_LanguageDropdownElement>();
    element._text = engine::RefTo(&text);
    element._flagImage = engine::RefTo(&flagImage);
    // A plain pointer is enough, because Flags returns a static that outlives the rows.
    element._localizationFlags = &LanguageScreen::Flags();
    // The same blue as kSaveColor, written out again; a change to one does not reach the other.
    element._selectedColor = {0.2f, 0.55f, 0.95f, 1};
    element._normalColor = kFieldColor;
    return row;
}

// The drop-down: outline, floating label, value, flag, arrow and error line,
// and the list of choices below it, drawn by a canvas of its own.
void MakeLanguageInput(engine::Node& content) {
    // Build finds the field by this node name, so the two strings have to change together.
    engine::Node* field = PlaceAt(content, "LanguageInput", {0.5f, 0.78f}, {900, 140});
    auto& outline = field->AddComponent<engine::Image>();
    outline.color = kFieldColor;
    auto& trigger = field->AddComponent<engine::EventTrigger>();

    engine::Node* labelParent = Fill(*field, "TextLayoutParent");
    engine::Node* labelNode = Place(*labelParent, "TextLayout", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, 0}, {400, 50});
    auto& labelImage = AddPicture(*labelNode, "");
    // The backing of the floating label has the screen's colour and not the field's, so it stands
    // out from the field it lies over.
    labelImage.color = kScreenColor;
    auto& labelText = AddLabel(*Fill(*labelNode, "Name"), 32, "language_input");

    engine::Node* flag = Place(*field, "Flag", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, -12}, {72, 48});
    auto& flagImage = AddPicture(*flag, "");
    // In the 900 by 140 field the value comes out 640 by 100 and starts 200 from the left, past
    // the flag, which ends at 102. Both sit 12 below the middle.
    engine::Node* valueNode = Place(*field, "Value", {0, 0}, {1, 1}, {0.5f, 0.5f}, {70, -12}, {-260, -40});
    auto& valueText = AddLabel(*valueNode, 44);
    engine::Node* holder = Place(*field, "IconHolder", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {90, 90});
    auto& holderImage = AddPicture(*holder, "dropdown_icon_holder");
    auto& arrow = AddPicture(*PlaceAt(*holder, "Arrow", {0.5f, 0.5f}, {48, 48}), "icon_dropdown_arrow");
    // Hung by its top edge from the field's bottom edge, 8 lower, so a message appears under the
    // field and takes no room from the value.
    engine::Node* error = Place(*field, "Error", {0, 0}, {1, 0}, {0.5f, 1}, {0, -8}, {0, 48});
    auto& errorText = AddLabel(*error, 30);

    // The picker holds the choices and their flags, while the view added after it holds the texts,
    // images and timings. They share the field's node, which lets Build fetch both from it.
    auto& picker = field->AddComponent<UI_LanguageInput>();
    picker._languages = LanguageRows();
    picker._localizationFlags = &LanguageScreen::Flags();
    picker._countryFlag = engine::RefTo(&flagImage);

    auto& view = field->AddComponent<UI_DropdownInput>();
    view._textLayout = engine::RefTo(&labelImage);
    view._textLayoutParent = labelParent->SelfRef();
    view._inputNameText = engine::RefTo(&labelText);
    view._outlineImage = engine::RefTo(&outline);
    view._inputText = engine::RefTo(&valueText);
    view._errorText = engine::RefTo(&errorText);
    // Called whenever the view wants a row, possibly long after this function has returned, so it
    // captures nothing from here.
    view._elementTemplate = [](engine::Node* parent) { return MakeLanguageRow(parent); };
    AddDropdownList(*field, view, kFieldColor);
    view._dropdownIconHolder = engine::RefTo(&holderImage);
    view._dropdownArrowIcon = engine::RefTo(&arrow);
    view._eventTrigger = engine::RefTo(&trigger);
    view._transitionDuration = 0.2f;
    view._openDuration = 0.25f;
}

}  // namespace

// Returned by reference from a static because the picker and the rows keep its address. A language
// has one picture, so one country stands for it: Portuguese shows flag_br and English flag_us.
const LocalizationFlags& LanguageScreen::Flags() {
    static const LocalizationFlags flags{{{SupportedLanguage::English, "flag_us"},
                                          {SupportedLanguage::German, "flag_de"},
                                          {SupportedLanguage::French, "flag_fr"},
                                          {SupportedLanguage::Spanish, "flag_es"},
                                          {SupportedLanguage::Portuguese, "flag_br"},
                                          {SupportedLanguage::Italian, "flag_it"},
                                          {SupportedLanguage::Korean, "flag_kr"},
                                          {SupportedLanguage::Japanese, "flag_jp"},
                                          {SupportedLanguage::Dutch, "flag_nl"},
                                          {SupportedLanguage::Polish, "flag_pl"},
                                          {SupportedLanguage::Indonesian, "flag_id"},
                                          {SupportedLanguage::Filipino, "flag_ph"},
                                          {SupportedLanguage::Russian, "flag_ru"}}};
    return flags;
}

engine::Node* LanguageScreen::Build(engine::World& world, AppUIStates& states) {
    engine::Node* canvasNode = world.CreateObject("LanguageScreen");
    auto& canvas = canvasNode->AddComponent<engine::Canvas>();
    canvasNode->AddComponent<engine::GraphicRaycaster>();
    engine::Node* content = Fill(*canvasNode, "Content");
    Fill(*content, "Background")->AddComponent<engine::Image>().color = kScreenColor;
    auto& behaviour = canvasNode->AddComponent<UIBehaviour>();
    // The behaviour sits on the canvas node, above the content it is given, and keeps the address
    // of the language state.
    behaviour._activeState = &states.language;
    behaviour._uiStateData = UIStateData(content, &canvas);

    AddLabel(*PlaceAt(*content, "Title", {0.5f, 0.9f}, {900, 120}), 64, "language_title");
    // Closing goes through the back-button components on this node, while Cancel below goes
    // through the controller.
    engine::Node* close = PlaceAt(*content, "CloseButton", {0.9f, 0.95f}, {120, 120});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    close->AddComponent<BackButtonObject>();

    // Has to run before the lookup of the field further down, which uses the result without a test
    // for null.
    MakeLanguageInput(*content);
    auto& save = MakeTextButton(*content, "SaveButton", {0.5f, 0.2f}, kSaveColor, "save");
    auto& cancel = MakeTextButton(*content, "CancelButton", {0.5f, 0.12f}, kCancelColor, "cancel");

    engine::Node* field = content->Find("LanguageInput");
    auto& controller = content->AddComponent<UI_LanguageController>();
    controller._languageInput = engine::RefTo(field->GetComponent<UI_LanguageInput>());
    controller._dropdownInput = engine::RefTo(field->GetComponent<UI_DropdownInput>());
    controller._saveButton = engine::RefTo(&save);
    controller._cancelButton = engine::RefTo(&cancel);
    // The click handlers keep this reference and ask it for the controller at each click. When it
    // gives null, the click does nothing, where a raw pointer could be left dangling.
    auto controllerRef = engine::RefTo(&controller);
    save.onClick.Subscribe([controllerRef] {
        if (auto* live = controllerRef.Get()) live->Save();
    });
    cancel.onClick.Subscribe([controllerRef] {
        if (auto* live = controllerRef.Get()) live->Cancel();
    });
    // The root with the canvas is returned, not the content, so the caller holds the whole screen.
    return canvasNode;
}

}  // namespace trelvik
