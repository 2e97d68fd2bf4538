#include "app/scenes/CashoutScreens.h"

#include <string>

#include "app/cashout/CashoutProcessSystem.h"
#include "app/cashout/TrelvikPlaces.h"
#include "app/cashout/UI_ProfileDataContinueButton.h"
#include "app/cashout/inputs/UI_AddressInput.h"
#include "app/cashout/inputs/UI_ProfileInputs.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/scenes/DropdownList.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/forms/UI_DropdownElement.h"
#include "app/ui/forms/UI_DropdownInput.h"
#include "app/ui/forms/UI_FormController.h"
#include "app/ui/forms/UI_TextInput.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::Box;
using scene_rects::Stretch;

constexpr engine::Color kBackground{0.08f, 0.1f, 0.16f, 1};
constexpr engine::Color kFieldColor{0.12f, 0.15f, 0.24f, 1};
constexpr engine::Color kButtonColor{0.2f, 0.55f, 0.95f, 1};

engine::Node* MakeCanvas(engine::World& world, const std::string& name) {
    engine::Node* node = world.CreateObject(name);
    node->AddComponent<engine::Canvas>();
    node->AddComponent<engine::GraphicRaycaster>();
    return node;
}

void AddBehaviour(engine::Node& canvas, engine::Node& content, UIStateBase& state) {
    auto& behaviour = canvas.AddComponent<UIBehaviour>();
    behaviour._activeState = &state;
    behaviour._uiStateData = UIStateData(&content, canvas.GetComponent<engine::Canvas>());
}

engine::Text& AddLabel(engine::Node& node, float fontSize, const std::string& key = {}) {
    auto& text = node.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.raycastTarget = false;
    if (!key.empty()) node.AddComponent<LocalizedText>()._localizationKey = key;
    return text;
}

// The outline, the floating label, the value and the error line of a field.
template <typename TView>
TView& WireFieldView(engine::Node& field, const std::string& labelKey) {
    auto& outline = field.AddComponent<engine::Image>();
    outline.color = kFieldColor;
    engine::Node* labelParent = field.CreateChild("TextLayoutParent");
    Stretch(*labelParent);
    engine::Node* label = Box(*labelParent, "TextLayout", {0.3f, 0.5f}, {420, 50});
    auto& labelImage = label->AddComponent<engine::Image>();
    labelImage.color = kBackground;
    labelImage.raycastTarget = false;
    engine::Node* name = label->CreateChild("Name");
    Stretch(*name);
    auto& labelText = AddLabel(*name, 32, labelKey);
    engine::Node* valueNode = field.CreateChild("Value");
    Stretch(*valueNode);
    auto& valueText = AddLabel(*valueNode, 40);
    engine::Node* error = Box(field, "Error", {0.5f, -0.3f}, {860, 48});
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

// A text field with its controller on the same object.
template <typename TController>
TController& MakeTextField(engine::Node& content, const std::string& name, float y, const std::string& labelKey,
                           engine::ContentType type, UI_TextInput*& view) {
    engine::Node* node = Box(content, name, {0.5f, y}, {900, 120});
    auto& field = node->AddComponent<engine::InputField>();
    auto& controller = node->AddComponent<TController>();
    view = &WireFieldView<UI_TextInput>(*node, labelKey);
    view->_inputField = engine::RefTo(&field);
    view->_contentType = type;
    return controller;
}

engine::Node* MakeTitleRow(engine::Node* parent) {
    engine::Node* row = parent->CreateChild("TitleRow");
    row->Rect().sizeDelta = {0, 96};
    row->AddComponent<engine::LayoutElement>().preferredHeight = 96;
    row->AddComponent<engine::Image>();
    row->AddComponent<engine::Button>();
    engine::Node* label = row->CreateChild("Label");
    Stretch(*label);
    auto& text = AddLabel(*label, 40);
    auto& element = row->AddComponent<UI_DropdownElement>();
    element._text = engine::RefTo(&text);
    element._selectedColor = kButtonColor;
    element._normalColor = kFieldColor;
    return row;
}

UI_TitleInput& MakeTitleField(engine::Node& content, float y) {
    engine::Node* field = Box(content, "TitleInput", {0.5f, y}, {900, 120});
    auto& trigger = field->AddComponent<engine::EventTrigger>();
    auto& controller = field->AddComponent<UI_TitleInput>();
    auto& view = WireFieldView<UI_DropdownInput>(*field, "title_input");
    engine::Node* holder = Box(*field, "IconHolder", {0.92f, 0.5f}, {90, 90});
    auto& holderImage = holder->AddComponent<engine::Image>();
    holderImage.sprite = "dropdown_icon_holder";
    holderImage.raycastTarget = false;
    auto& arrow = Box(*holder, "Arrow", {0.5f, 0.5f}, {48, 48})->AddComponent<engine::Image>();
    arrow.sprite = "icon_dropdown_arrow";
    arrow.raycastTarget = false;
    AddDropdownList(*field, view, kFieldColor);
    view._elementTemplate = [](engine::Node* parent) { return MakeTitleRow(parent); };
    view._dropdownIconHolder = engine::RefTo(&holderImage);
    view._dropdownArrowIcon = engine::RefTo(&arrow);
    view._eventTrigger = engine::RefTo(&trigger);
    return controller;
}

void MakeCloseButton(engine::Node& content) {
    engine::Node* close = Box(content, "CloseButton", {0.9f, 0.95f}, {120, 120});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    close->AddComponent<BackButtonObject>();
}

// The profile data a payout needs: the full name, the address (picked
// through the place search), the age and the title; continue once all are in.
engine::Node* MakeProfileData(engine::World& world, UIStateBase& state, const std::string& name, engine::Vector2 size) {
    engine::Node* canvas = MakeCanvas(world, name);
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, size);
    if (size.x == 0) Stretch(*content);
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour(*canvas, *content, state);
    MakeCloseButton(*content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.88f}, {860, 100}), 52, "profile_data_title");
    AddLabel(*Box(*content, "Info", {0.5f, 0.8f}, {860, 90}), 34, "profile_data_info");

    UI_TextInput* nameView = nullptr;
    UI_TextInput* addressView = nullptr;
    UI_TextInput* ageView = nullptr;
    auto& fullName =
        MakeTextField<UI_FullNameInput>(*content, "FullNameInput", 0.68f, "full_name_input", engine::ContentType::Name,
                                        nameView);
    auto& address = MakeTextField<UI_AddressInput>(*content, "AddressInput", 0.55f, "address_input",
                                                   engine::ContentType::Standard, addressView);
    address._input = engine::RefTo(addressView);
    auto& age = MakeTextField<UI_AgeInput>(*content, "AgeInput", 0.42f, "age_input",
                                           engine::ContentType::IntegerNumber, ageView);
    auto& title = MakeTitleField(*content, 0.29f);

    auto& form = content->AddComponent<UI_FormController>();
    form._inputs = {engine::RefTo<UI_InputController>(&fullName), engine::RefTo<UI_InputController>(&address),
                    engine::RefTo<UI_InputController>(&age), engine::RefTo<UI_InputController>(&title)};
    engine::Node* button = Box(*content, "ContinueButton", {0.5f, 0.1f}, {640, 130});
    auto& image = button->AddComponent<engine::Image>();
    image.color = kButtonColor;
    button->AddComponent<engine::Button>();
    engine::Node* label = button->CreateChild("Label");
    Stretch(*label);
    AddLabel(*label, 44, "continue");
    auto& submit = button->AddComponent<UI_ProfileDataContinueButton>();
    submit._formController = engine::RefTo(&form);
    submit._buttonImage = engine::RefTo(&image);
    return canvas;
}

// The overlay while a verification or a request runs.
engine::Node* MakeInGameLoading(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "InGameLoading");
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, {520, 320});
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour(*canvas, *content, states.ingameLoading);
    auto& spinner = Box(*content, "Spinner", {0.5f, 0.62f}, {120, 120})->AddComponent<engine::Image>();
    spinner.sprite = "loading_spinner";
    spinner.raycastTarget = false;
    AddLabel(*Box(*content, "Text", {0.5f, 0.25f}, {480, 80}), 40, "loading");
    return canvas;
}

// A stand-in of the voucher's redeem popup: the voucher is ready; use later.
engine::Node* MakeVoucherRedeemPopup(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "VoucherRedeemPopup");
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, {860, 700});
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour(*canvas, *content, states.voucherRedeemPopup);
    AddLabel(*Box(*content, "Title", {0.5f, 0.75f}, {760, 120}), 52, "voucher_redeem_title");
    engine::Node* later = Box(*content, "UseLaterButton", {0.5f, 0.2f}, {560, 130});
    later->AddComponent<engine::Image>().color = kButtonColor;
    later->AddComponent<engine::Button>();
    engine::Node* label = later->CreateChild("Label");
    Stretch(*label);
    AddLabel(*label, 44, "use_later");
    later->AddComponent<UI_VoucherUseLaterButton>();
    return canvas;
}

// A stand-in of the provider-option popup: the chosen brand and the
// cash-out button.
engine::Node* MakeProviderOptionPopup(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "ProviderOptionPopup");
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, {860, 700});
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour(*canvas, *content, states.providerOption);
    MakeCloseButton(*content);
    auto& title = AddLabel(*Box(*content, "Title", {0.5f, 0.7f}, {760, 120}), 52);
    content->AddComponent<UI_ProviderOptionTitle>()._text = engine::RefTo(&title);
    engine::Node* confirm = Box(*content, "CashoutButton", {0.5f, 0.2f}, {560, 130});
    confirm->AddComponent<engine::Image>().color = kButtonColor;
    confirm->AddComponent<engine::Button>();
    engine::Node* label = confirm->CreateChild("Label");
    Stretch(*label);
    AddLabel(*label, 44, "cash_out");
    confirm->AddComponent<UIButton_ConfirmCashout>();
    return canvas;
}

}  // namespace

const GenericPopupDataState& CashoutScreens::TransferRequestedData() {
    static const GenericPopupDataState data{{"transfer_requested_title", true, "transfer_requested_info", "ok", false,
                                             GenericPopupIconData{"icon_transfer", {200, 200}}}};
    return data;
}

const GenericPopupDataState& CashoutScreens::TremendousRequestedData() {
    static const GenericPopupDataState data{{"tremendous_requested_title", true, "tremendous_requested_info", "ok",
                                             false, GenericPopupIconData{"icon_tremendous", {200, 200}}}};
    return data;
}

void CashoutScreens::Build(engine::World& world, AppUIStates& states) {
    MakeInGameLoading(world, states);
    MakeProfileData(world, states.profileData, "ProfileDataScreen", {0, 0});
    MakeProfileData(world, states.profileDataPopup, "ProfileDataPopup", {960, 1500});
    AppUIPrefabs::GenericPopup(world, states.transferRequestedPopup, "TransferRequestedPopup");
    AppUIPrefabs::GenericPopup(world, states.tremendousRequestedPopup, "TremendousRequestedPopup");
    MakeVoucherRedeemPopup(world, states);
    MakeProviderOptionPopup(world, states);
    world.CreateObject("TrelvikPlaces")->AddComponent<TrelvikPlaces>();
}

CashoutProcessSystem& CashoutScreens::AddProcessSystem(engine::World& world, AppUIStates& states) {
    auto& process = world.CreateObject("CashoutProcessSystem")->AddComponent<CashoutProcessSystem>();
    process._cashoutDataState = &states.cashoutData;
    process._providerOptionState = &states.providerOption;
    process._profileDataState = &states.profileData;
    process._profileDataPopupState = &states.profileDataPopup;
    process._ingameLoadingState = &states.ingameLoading;
    process._genericPopupState = &states.genericPopup;
    process._transferRequestedPopup = &states.transferRequestedPopup;
    process._transferRequestedPopupData = &TransferRequestedData();
    process._tremendousRequestedPopup = &states.tremendousRequestedPopup;
    process._tremendousRequestedPopupData = &TremendousRequestedData();
    process._voucherRedeemPopup = &states.voucherRedeemPopup;
    process._homeState = &states.home;
    return process;
}

}  // namespace trelvik
