/*
 * Builds the cashout screens in code: the form screens, the loading overlay, the PayPal screens,
 * the main cashout screen and the voucher popups, and also supplies popup texts and wires two
 * systems. Small helpers make canvases, fields, tiles and scroll views, and larger builders
 * combine them and assign component fields right after adding each component. Screens, buttons and
 * systems meet in one AppUIStates, whose members are kept by address, so it must outlive them.
 * Build makes the screens, while AddProcessSystem and WirePaypalSystem separately give the systems
 * the same states. Tiles and rows come from stored functions that run when a view asks.
 */
#include "app/scenes/CashoutScreens.h"

#include <string>

#include "app/balance/UI_BalanceText.h"
#include "app/cashout/CashoutController.h"
#include "app/cashout/CashoutProcessSystem.h"
#include "app/cashout/UIText_NextCashoutTimer.h"
#include "app/cashout/inputs/UI_EmailInput.h"
#include "app/cashout/screen/UI_CashHolders.h"
#include "app/cashout/screen/UI_CashoutScreenViews.h"
#include "app/cashout/screen/UI_CashoutTexts.h"
#include "app/cashout/screen/UI_ProviderOptionViews.h"
#include "app/cashout/TrelvikPlaces.h"
#include "app/cashout/UI_ProfileDataContinueButton.h"
#include "app/cashout/UI_CashoutDataWidgets.h"
#include "app/cashout/PaypalSystem.h"
#include "app/cashout/inputs/UI_PaymentProviderInput.h"
#include "app/cashout/inputs/UI_AddressInput.h"
#include "app/cashout/inputs/UI_ProfileInputs.h"
#include "app/scenes/AppEventAssets.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/scenes/DropdownList.h"
#include "app/scenes/FormFieldViews.h"
#include "app/scenes/HistoryScreens.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/elements/UIButton_OpenState.h"
#include "app/ui/forms/UI_DropdownElement.h"
#include "app/ui/forms/UI_DropdownInput.h"
#include "app/ui/forms/UI_FormController.h"
#include "app/ui/forms/UI_TextInput.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;
using scene_rects::Stretch;

using scene_palette::kBackground;
// One palette colour serves the input fields, the unselected drop-down rows and the tiles, so
// changing it alters all three.
constexpr engine::Color kFieldColor = scene_palette::kPanelColor;
using scene_palette::kButtonColor;

// Every screen in this namespace starts from its own root object. The raycaster is what lets the
// buttons below the canvas receive taps. No scaler is added here; the two builders that read a
// reference resolution add one themselves.
engine::Node* MakeCanvas(engine::World& world, const std::string& name) {
    engine::Node* node = world.CreateObject(name);
    node->AddComponent<engine::Canvas>();
    node->AddComponent<engine::GraphicRaycaster>();
    return node;
}

// Binds a screen to the state that governs it. The canvas node must already carry its Canvas
// component, because it is looked up here; MakeCanvas sees to that. The content node must exist
// too, so builders call this after creating it.
void AddBehaviour(engine::Node& canvas, engine::Node& content, UIStateBase& state) {
    auto& behaviour = canvas.AddComponent<UIBehaviour>();
    behaviour._activeState = &state;
    behaviour._uiStateData = UIStateData(&content, canvas.GetComponent<engine::Canvas>());
}

// The outline, the floating label, the value and the error line of a field.
template <typename TView>
TView& WireFieldView(engine::Node& field, const std::string& labelKey) {
    // Text fields and drop-downs both pass through here, which keeps their colours and layout
    // arguments the same.
    return form_fields::WireFieldView<TView>(field, labelKey, kFieldColor, kBackground, 420, -0.3f);
}

// A text field with its controller on the same object.
template <typename TController>
TController& MakeTextField(engine::Node& content, const std::string& name, float y, const std::string& labelKey,
                           engine::ContentType type, UI_TextInput*& view) {
    // The controller is returned and the view comes back through the pointer parameter, because
    // callers need both: the controller goes into a form's input list, the view into links such as
    // the address's _input. The pointer may be null on entry, since it is overwritten without
    // being read.
    engine::Node* node = Box(content, name, {0.5f, y}, {900, 120});
    auto& field = node->AddComponent<engine::InputField>();
    auto& controller = node->AddComponent<TController>();
    view = &WireFieldView<UI_TextInput>(*node, labelKey);
    view->_inputField = engine::RefTo(&field);
    // The content type is stored on the view and not on the input field, so the view is the place
    // to change what kind of text is accepted.
    view->_contentType = type;
    return controller;
}

// Makes one row of a drop-down list. Despite the name it serves each drop-down made by
// MakeDropdownField, the payment provider's as well as the title's.
engine::Node* MakeTitleRow(engine::Node* parent) {
    engine::Node* row = parent->CreateChild("TitleRow");
    row->Rect().sizeDelta = {0, 96};
    // The height of 96 is stated twice, once for the rect and once for a layout group that asks
    // for a preferred height. Change both together.
    row->AddComponent<engine::LayoutElement>().preferredHeight = 96;
    row->AddComponent<engine::Image>();
    row->AddComponent<engine::Button>();
    engine::Node* label = row->CreateChild("Label");
    Stretch(*label);
    auto& text = AddLabel(*label, 40);
    auto& element = row->AddComponent<UI_DropdownElement>();
    element._text = engine::RefTo(&text);
    // The row's image gets no colour of its own above; the element component holds the two colours
    // between which the selection decides.
    element._selectedColor = kButtonColor;
    element._normalColor = kFieldColor;
    return row;
}

// A drop-down field with its controller on the same object.
template <typename TController>
TController& MakeDropdownField(engine::Node& content, const std::string& name, float y, const std::string& labelKey) {
    engine::Node* field = Box(content, name, {0.5f, y}, {900, 120});
    // The field itself carries an EventTrigger instead of a Button, and the view gets a reference
    // to it further down.
    auto& trigger = field->AddComponent<engine::EventTrigger>();
    auto& controller = field->AddComponent<TController>();
    auto& view = WireFieldView<UI_DropdownInput>(*field, labelKey);
    // The holder is centred at 0.92 of the 900 unit width, at 828, and spans 783 to 873, which
    // leaves 27 units to the field's right edge. Holder and arrow are both left out of ray casts,
    // so a tap on them reaches the field behind.
    engine::Node* holder = Box(*field, "IconHolder", {0.92f, 0.5f}, {90, 90});
    auto& holderImage = holder->AddComponent<engine::Image>();
    holderImage.sprite = "dropdown_icon_holder";
    holderImage.raycastTarget = false;
    auto& arrow = Box(*holder, "Arrow", {0.5f, 0.5f}, {48, 48})->AddComponent<engine::Image>();
    arrow.sprite = "icon_dropdown_arrow";
    arrow.raycastTarget = false;
    // The list is attached before the row template is assigned, so no row can be built from that
    // template during this call. The view has to exist first because the list is wired to it.
    AddDropdownList(*field, view, kFieldColor);
    view._elementTemplate = [](engine::Node* parent) { return MakeTitleRow(parent); };
    view._dropdownIconHolder = engine::RefTo(&holderImage);
    view._dropdownArrowIcon = engine::RefTo(&arrow);
    view._eventTrigger = engine::RefTo(&trigger);
    return controller;
}

UI_TitleInput& MakeTitleField(engine::Node& content, float y) {
    return MakeDropdownField<UI_TitleInput>(content, "TitleInput", y, "title_input");
}

void MakeCloseButton(engine::Node& content) {
    // The place is a fraction of the panel, so the button lands at the top right of full screens
    // and popups alike. In a panel of 960 by 1500 its centre is at 864 by 1425, which leaves 36
    // units on the right and 15 above.
    engine::Node* close = Box(content, "CloseButton", {0.9f, 0.95f}, {120, 120});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    close->AddComponent<BackButtonObject>();
}

// A form's continue button, interactable once every field has a value.
template <typename TButton>
void MakeContinueButton(engine::Node& content, UI_FormController& form, float y) {
    // The button type must offer _formController and _buttonImage, which are set below. Both
    // callers fill the form's input list before they call this.
    engine::Node* button = Box(content, "ContinueButton", {0.5f, y}, {640, 130});
    auto& image = button->AddComponent<engine::Image>();
    image.color = kButtonColor;
    button->AddComponent<engine::Button>();
    engine::Node* label = button->CreateChild("Label");
    Stretch(*label);
    AddLabel(*label, 44, "continue");
    auto& submit = button->AddComponent<TButton>();
    submit._formController = engine::RefTo(&form);
    submit._buttonImage = engine::RefTo(&image);
}

// The profile data a payout needs: the full name, the address (picked
// through the place search), the age and the title; continue once all are in.
engine::Node* MakeProfileData(engine::World& world, UIStateBase& state, const std::string& name, engine::Vector2 size) {
    engine::Node* canvas = MakeCanvas(world, name);
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, size);
    // A zero width is the sign for a full screen: the screen version passes {0, 0} and is
    // stretched over its canvas, while the popup passes {960, 1500} and keeps that size. The
    // height is not tested.
    if (size.x == 0) Stretch(*content);
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour(*canvas, *content, state);
    MakeCloseButton(*content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.88f}, {860, 100}), 52, "profile_data_title");
    AddLabel(*Box(*content, "Info", {0.5f, 0.8f}, {860, 90}), 34, "profile_data_info");

    // The pointers are filled by the MakeTextField calls below and must not be read before them.
    UI_TextInput* nameView = nullptr;
    UI_TextInput* addressView = nullptr;
    UI_TextInput* ageView = nullptr;
    // The four fields are 0.13 apart, from 0.68 down to 0.29. In the popup, 1500 units high, that
    // is 195 units from centre to centre; with fields 120 high, 75 units remain between two of
    // them for the error line and the next label.
    auto& fullName =
        MakeTextField<UI_FullNameInput>(*content, "FullNameInput", 0.68f, "full_name_input", engine::ContentType::Name,
                                        nameView);
    auto& address = MakeTextField<UI_AddressInput>(*content, "AddressInput", 0.55f, "address_input",
                                                   engine::ContentType::Standard, addressView);
    // The address controller needs its own text view, which does not exist until MakeTextField has
    // returned. The other controllers get no such link from here.
    address._input = engine::RefTo(addressView);
    auto& age = MakeTextField<UI_AgeInput>(*content, "AgeInput", 0.42f, "age_input",
                                           engine::ContentType::IntegerNumber, ageView);
    auto& title = MakeTitleField(*content, 0.29f);

    auto& form = content->AddComponent<UI_FormController>();
    // The form knows just the inputs listed here, so a new field has to be added to this list or
    // the continue button will not wait for it. Drop-downs and text fields fit together because
    // both have controllers derived from UI_InputController.
    form._inputs = {engine::RefTo<UI_InputController>(&fullName), engine::RefTo<UI_InputController>(&address),
                    engine::RefTo<UI_InputController>(&age), engine::RefTo<UI_InputController>(&title)};
    MakeContinueButton<UI_ProfileDataContinueButton>(*content, form, 0.1f);
    return canvas;
}

// The cashout data screen of the layout without vouchers: the provider
// (unless it is fixed), the e-mail, the profile data, the legal text and the
// option's terms; continue once every field has a value.
engine::Node* MakeCashoutData(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "CashoutDataScreen");
    engine::Node* content = canvas->CreateChild("Content");
    Stretch(*content);
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour(*canvas, *content, states.cashoutData);
    MakeCloseButton(*content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.93f}, {860, 100}), 52, "cashout_data_title");
    engine::Node* info = Box(*content, "Info", {0.5f, 0.87f}, {860, 80});
    AddLabel(*info, 32);
    // The component sits on the label's own node and reads the cashout data, so the label is
    // created without a fixed text key.
    info->AddComponent<UI_CashoutDonationText>()._stateCashoutData = &states.cashoutData;

    // The provider field is built first because the e-mail caption, the terms text and the legal
    // toggler below each keep a reference to it.
    auto& provider = MakeDropdownField<UI_PaymentProviderInput>(*content, "ProviderInput", 0.79f, "provider_input");
    provider._genericPopupState = &states.genericPopup;
    provider._cashoutDataState = &states.cashoutData;
    UI_TextInput* emailView = nullptr;
    UI_TextInput* nameView = nullptr;
    UI_TextInput* addressView = nullptr;
    UI_TextInput* ageView = nullptr;
    auto& email = MakeTextField<UI_EmailInput>(*content, "EmailInput", 0.69f, {}, engine::ContentType::EmailAddress,
                                               emailView);
    // This link waits until the e-mail view exists. It points to the view, typed as UI_Input,
    // whereas the form's list further down takes the controllers.
    provider._emailInput = engine::RefTo<UI_Input>(emailView);
    // The e-mail field's caption, which names the account the option pays to.
    engine::Node* emailLabel = Box(*content, "EmailLabel", {0.5f, 0.74f}, {900, 40});
    AddLabel(*emailLabel, 30);
    // The caption needs both the cashout data and the provider field. It lies at 0.74, halfway
    // between the provider at 0.79 and the e-mail at 0.69.
    auto& placeholder = emailLabel->AddComponent<UI_CashoutEmailPlaceholder>();
    placeholder._cashoutDataState = &states.cashoutData;
    placeholder._paymentProviderInput = engine::RefTo(&provider);
    auto& fullName = MakeTextField<UI_FullNameInput>(*content, "FullNameInput", 0.59f, "full_name_input",
                                                     engine::ContentType::Name, nameView);
    auto& address = MakeTextField<UI_AddressInput>(*content, "AddressInput", 0.49f, "address_input",
                                                   engine::ContentType::Standard, addressView);
    address._input = engine::RefTo(addressView);
    auto& age = MakeTextField<UI_AgeInput>(*content, "AgeInput", 0.39f, "age_input",
                                           engine::ContentType::IntegerNumber, ageView);
    auto& title = MakeTitleField(*content, 0.29f);
    auto& donation = content->AddComponent<UI_CashoutDonationObjectToggler>();
    donation._stateCashoutData = &states.cashoutData;
    // The target is the whole provider field, so its box, icon and controller are switched
    // together. The toggler sits on the content node and is not affected by what it switches.
    donation._targets = {provider.Object().SelfRef()};
    auto& ageGender = content->AddComponent<UI_CashoutAgeGenderView>();
    ageGender._ageField = age.Object().SelfRef();
    // The slot named for the gender is filled with the title drop-down; there is no separate
    // gender field on this screen.
    ageGender._genderField = title.Object().SelfRef();

    // The general disclaimer, or the chosen provider's text with its terms.
    engine::Node* legal = Box(*content, "Legal", {0.5f, 0.17f}, {900, 300});
    // The disclaimer and the provider's text both stretch over the same legal box. The toggler
    // below receives the two containers so that one can take the other's place.
    engine::Node* disclaimer = legal->CreateChild("DisclaimerText");
    Stretch(*disclaimer);
    AddLabel(*disclaimer, 26, "cashout_data_disclaimer");
    engine::Node* providerText = legal->CreateChild("ProviderText");
    Stretch(*providerText);
    // The layout group stacks the provider's legal line above the terms, so the terms need a
    // layout element to state their height.
    providerText->AddComponent<engine::VerticalLayoutGroup>();
    AddLabel(*providerText->CreateChild("ProviderLegal"), 26, "cashout_data_provider_legal");
    engine::Node* terms = providerText->CreateChild("ProviderDescription");
    terms->Rect().sizeDelta = {900, 300};
    AddLabel(*terms, 26);
    auto& termsLayout = terms->AddComponent<engine::LayoutElement>();
    // This matches the rect's height of 300 set above. The description component gets a reference
    // to the layout element and can reach the height through it when the text changes.
    termsLayout.preferredHeight = 300;
    auto& description = terms->AddComponent<UIText_CashoutDataProviderDescription>();
    description._cashoutDataState = &states.cashoutData;
    description._paymentProviderInput = engine::RefTo(&provider);
    description._layoutElement = engine::RefTo(&termsLayout);
    auto& toggler = content->AddComponent<UI_CashoutDataLegalTextToggler>();
    toggler._cashoutDataState = &states.cashoutData;
    toggler._paymentProviderInput = engine::RefTo(&provider);
    toggler._disclaimerTextContainer = disclaimer->SelfRef();
    toggler._providerTextContainer = providerText->SelfRef();

    auto& form = content->AddComponent<UI_FormController>();
    // Six inputs are listed, the four of the profile form plus the provider and the e-mail. The
    // order follows the screen from top to bottom.
    form._inputs = {engine::RefTo<UI_InputController>(&provider), engine::RefTo<UI_InputController>(&email),
                    engine::RefTo<UI_InputController>(&fullName), engine::RefTo<UI_InputController>(&address),
                    engine::RefTo<UI_InputController>(&age),      engine::RefTo<UI_InputController>(&title)};
    MakeContinueButton<UI_CashoutContinueButton>(*content, form, 0.05f);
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

// The result is a button with a look and a text but no action. Callers add the component that acts
// to the returned node.
engine::Node* MakeButtonWithLabel(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                                  engine::Vector2 size, const std::string& key) {
    engine::Node* button = Box(parent, name, anchor, size);
    button->AddComponent<engine::Image>().color = kButtonColor;
    button->AddComponent<engine::Button>();
    engine::Node* label = button->CreateChild("Label");
    Stretch(*label);
    AddLabel(*label, 44, key);
    return button;
}

// The PayPal screens of the layout without vouchers: the sign-in the PayPal
// option asks for first, and the cashout to the account signed in with.
engine::Node* MakePaypalScreen(engine::World& world, UIStateBase& state, const std::string& name,
                               const std::string& titleKey, const std::string& infoKey) {
    // Both PayPal screens share this frame. The content node is returned, not the canvas as in the
    // other screen builders, because the caller still has to place its own children in it.
    engine::Node* canvas = MakeCanvas(world, name);
    engine::Node* content = canvas->CreateChild("Content");
    Stretch(*content);
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour(*canvas, *content, state);
    MakeCloseButton(*content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.8f}, {860, 100}), 52, titleKey);
    AddLabel(*Box(*content, "Info", {0.5f, 0.7f}, {860, 120}), 34, infoKey);
    return content;
}

// The buttons get no state pointers here. The states involved reach the PayPal system through
// WirePaypalSystem instead, and that is where to look when the flow between the two screens has to
// change.
void MakePaypalScreens(engine::World& world, AppUIStates& states) {
    engine::Node* auth =
        MakePaypalScreen(world, states.paypalAuth, "PaypalAuthScreen", "paypal_sign_in_title", "paypal_sign_in_info");
    MakeButtonWithLabel(*auth, "PaypalAuthLoginButton", {0.5f, 0.3f}, {560, 130}, "paypal_sign_in")
        ->AddComponent<UIButton_PaypalLogin>();
    engine::Node* cashout = MakePaypalScreen(world, states.cashoutPaypal, "CashoutPaypalScreen",
                                             "cashout_paypal_title", "cashout_paypal_info");
    engine::Node* email = Box(*cashout, "PaypalEmail", {0.5f, 0.55f}, {860, 80});
    AddLabel(*email, 40);
    // The e-mail text is filled by this component, so the label above is made without a key.
    email->AddComponent<UI_PaypalEmailText>();
    MakeButtonWithLabel(*cashout, "PaypalCashoutButton", {0.5f, 0.3f}, {560, 130}, "cash_out_paypal")
        ->AddComponent<UIButton_ConfirmCashout>();
}

// The gift icon beside a discount label.
engine::Node* MakeGiftIcon(engine::Node& tile, engine::Vector2 anchor) {
    // Each caller passes the anchor of its discount label, so icon and label share one spot, and
    // gives both to the same component. That component has to choose between them.
    engine::Node* icon = Box(tile, "GiftIcon", anchor, {80, 80});
    auto& image = icon->AddComponent<engine::Image>();
    image.sprite = "icon_gift";
    image.raycastTarget = false;
    return icon;
}

// Returns the texture component and not the node, since that is what the tiles and the option
// popup store. The image ignores ray casts, so a tap on a logo still counts for the tile behind
// it.
UI_DownloadedTexture& MakeLogo(engine::Node& tile, engine::Vector2 anchor, engine::Vector2 size) {
    engine::Node* logo = Box(tile, "Logo", anchor, size);
    logo->AddComponent<engine::RawImage>().raycastTarget = false;
    return logo->AddComponent<UI_DownloadedTexture>();
}

// A scroll view filling its parent below a title, with its content.
engine::Node* MakeScroll(engine::Node& parent, const std::string& name, bool horizontal, engine::Vector2 contentSize,
                         engine::ScrollRect*& scroll) {
    engine::Node* view = parent.CreateChild(name);
    // The view covers the lower 85 percent of its parent, which fits the title band of MakeSection
    // that starts at 0.85. A cash section 440 high gives 374 to the scroll view and 66 to the
    // title. Move both limits together.
    view->Rect().anchorMin = {0, 0};
    view->Rect().anchorMax = {1, 0.85f};
    view->Rect().sizeDelta = {0, 0};
    view->AddComponent<engine::Image>().color = kBackground;
    view->AddComponent<engine::RectMask>();
    scroll = &view->AddComponent<engine::ScrollRect>();
    // Exactly one axis scrolls: the flag selects the horizontal one and its negation the vertical
    // one.
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    engine::Node* content = view->CreateChild("Content");
    // Pinned to the top left corner, the content extends to the right and downwards when its size
    // grows, and its start stays in view.
    content->Rect().anchorMin = content->Rect().anchorMax = {0, 1};
    content->Rect().pivot = {0, 1};
    content->Rect().sizeDelta = contentSize;
    scroll->SetContent(content);
    return content;
}

// A grid is built from such rows inside a vertical layout. After the padding, 1040 of the 1080
// units remain, enough for four vendor tiles of 240 with three gaps, 1020 in all, or three voucher
// tiles of 280 with two gaps, 880. The layout group is returned, not the row node.
engine::HorizontalLayoutGroup* MakeGridRow(engine::Node* parent, float height) {
    engine::Node* row = parent->CreateChild("Row");
    row->Rect().anchorMin = row->Rect().anchorMax = {0, 1};
    row->Rect().pivot = {0, 1};
    row->Rect().sizeDelta = {1080, height};
    auto& layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout.padding.left = 20;
    layout.padding.right = 20;
    layout.spacing = 20;
    return &layout;
}

// The common base of the cash, coming-soon, vendor and voucher tiles. It has a button but no
// action; the component that gives the tile its meaning is added by the caller.
engine::Node* MakeTile(engine::Node* parent, const std::string& name, engine::Vector2 size) {
    engine::Node* tile = parent->CreateChild(name);
    tile->Rect().anchorMin = tile->Rect().anchorMax = {0, 1};
    tile->Rect().pivot = {0, 1};
    tile->Rect().sizeDelta = size;
    tile->AddComponent<engine::Image>().color = kFieldColor;
    tile->AddComponent<engine::Button>();
    tile->AddComponent<UI_Shake>();
    return tile;
}

// A cash tile: the brand, the coins and cash or what it opens from, and the
// Amazon disclaimer's info button.
UI_CashoutOption* MakeCashTile(engine::Node* parent, AppUIStates& states) {
    engine::Node* tile = MakeTile(parent, "CashoutOption", {320, 330});
    auto& option = tile->AddComponent<UI_CashoutOption>();
    option._genericPopupState = &states.genericPopup;
    option._brandNameText = engine::RefTo(&AddLabel(*Box(*tile, "Brand", {0.5f, 0.88f}, {300, 60}), 36));
    option._logoImage = engine::RefTo(&MakeLogo(*tile, {0.5f, 0.68f}, {120, 80}));
    option._priceText = engine::RefTo(&AddLabel(*Box(*tile, "Price", {0.5f, 0.45f}, {300, 50}), 32));
    option._cashPriceText = engine::RefTo(&AddLabel(*Box(*tile, "CashPrice", {0.5f, 0.3f}, {300, 50}), 40));
    // The label and the lock are stored as nodes, not as text or image, so each can be switched as
    // a whole. They share the bottom strip: the label spans 30 to 290 across the tile and the lock
    // 247 to 297, so they would overlap if shown together.
    engine::Node* label = Box(*tile, "CashoutLabel", {0.5f, 0.1f}, {260, 50});
    AddLabel(*label, 30, "cash_out");
    option._label = label->SelfRef();
    engine::Node* locked = Box(*tile, "Locked", {0.85f, 0.1f}, {50, 50});
    auto& lockImage = locked->AddComponent<engine::Image>();
    lockImage.sprite = "icon_lock";
    lockImage.raycastTarget = false;
    option._lockedImage = locked->SelfRef();
    // A button of its own on top of the tile's button. Its image still takes ray casts, unlike the
    // lock and the logo, so a tap in this corner goes to the info button and not to the tile.
    engine::Node* info = Box(*tile, "InfoButton", {0.9f, 0.9f}, {60, 60});
    info->AddComponent<engine::Image>().sprite = "icon_info";
    info->AddComponent<engine::Button>();
    info->AddComponent<UIButton_CashoutOptionInfo>()._option = engine::RefTo(&option);
    option._infoButton = info->SelfRef();
    return &option;
}

engine::Node* MakeComingSoonEntry(engine::Node* parent) {
    // The size equals that of a cash tile, so the entry lines up with them in the same row. It has
    // no option component and needs no states.
    engine::Node* tile = MakeTile(parent, "PaypalComingSoon", {320, 330});
    AddLabel(*Box(*tile, "Label", {0.5f, 0.5f}, {300, 120}), 36, "paypal_coming_soon");
    tile->AddComponent<UIButton_PaypalComingSoon>();
    return tile;
}

// A vendor tile: its name, logo, lowest price and best discount.
UI_DiscountOption* MakeVendorTile(engine::Node* parent, AppUIStates& states) {
    engine::Node* tile = MakeTile(parent, "VoucherVendor", {240, 300});
    auto& group = tile->AddComponent<engine::CanvasGroup>();
    auto& vendor = tile->AddComponent<UI_DiscountOption>();
    // Mind the two similar names: a vendor tile leads to providerOptions, the popup with the
    // vendor's vouchers, while a voucher tile leads to providerOption, the popup of a single
    // voucher.
    vendor._providerOptionsState = &states.providerOptions;
    // The canvas group acts on the tile together with its children, so the component can treat
    // name, logo and price as one.
    vendor._canvasGroup = engine::RefTo(&group);
    vendor._providerNameText = engine::RefTo(&AddLabel(*Box(*tile, "Name", {0.5f, 0.88f}, {230, 50}), 30));
    vendor._logoImage = engine::RefTo(&MakeLogo(*tile, {0.5f, 0.65f}, {120, 80}));
    vendor._priceText = engine::RefTo(&AddLabel(*Box(*tile, "Price", {0.5f, 0.4f}, {230, 50}), 28));
    vendor._cashLabelText = engine::RefTo(&AddLabel(*Box(*tile, "Discount", {0.5f, 0.15f}, {230, 60}), 40));
    vendor._cashLabelGiftIcon = MakeGiftIcon(*tile, {0.5f, 0.15f})->SelfRef();
    return &vendor;
}

// A voucher tile of a vendor's popup: its discount, price and description.
UI_ProviderOption* MakeVoucherTile(engine::Node* parent, AppUIStates& states) {
    engine::Node* tile = MakeTile(parent, "VoucherOption", {280, 360});
    auto& group = tile->AddComponent<engine::CanvasGroup>();
    auto& voucher = tile->AddComponent<UI_ProviderOption>();
    // This is the singular state, bound to the popup that MakeProviderOptionPopup builds.
    voucher._providerOption = &states.providerOption;
    voucher._canvasGroup = engine::RefTo(&group);
    voucher._cashLabelText = engine::RefTo(&AddLabel(*Box(*tile, "Discount", {0.5f, 0.85f}, {260, 70}), 48));
    voucher._cashLabelGiftIcon = MakeGiftIcon(*tile, {0.5f, 0.85f})->SelfRef();
    voucher._logoImage = engine::RefTo(&MakeLogo(*tile, {0.5f, 0.62f}, {120, 80}));
    voucher._priceText = engine::RefTo(&AddLabel(*Box(*tile, "Price", {0.5f, 0.4f}, {260, 50}), 28));
    voucher._shortDescriptionText =
        engine::RefTo(&AddLabel(*Box(*tile, "Description", {0.5f, 0.15f}, {260, 80}), 26));
    return &voucher;
}

// A section of the cashout screen: its title above its scroll view.
engine::Node* MakeSection(engine::Node& parent, const std::string& name, float height, const std::string& titleKey) {
    // The section comes back with its title alone. The caller adds the scroll view, which
    // MakeScroll fits into the space below the title.
    engine::Node* section = parent.CreateChild(name);
    section->Rect().anchorMin = section->Rect().anchorMax = {0, 1};
    section->Rect().pivot = {0, 1};
    section->Rect().sizeDelta = {1080, height};
    engine::Node* title = section->CreateChild("Title");
    title->Rect().anchorMin = {0, 0.85f};
    title->Rect().anchorMax = {1, 1};
    title->Rect().sizeDelta = {0, 0};
    AddLabel(*title, 44, titleKey);
    return section;
}

// The cashout screen: the cash and coin holders, the cash section (a row of
// tiles) and the voucher section (a grid of vendors), in the configured order.
engine::Node* MakeCashoutScreen(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "CashoutScreen");
    // The scaler must be added before the voucher view is set up, because its reference resolution
    // is looked up on this canvas further down.
    canvas->AddComponent<engine::CanvasScaler>();
    engine::Node* content = canvas->CreateChild("Content");
    Stretch(*content);
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour(*canvas, *content, states.cashoutScreen);
    MakeCloseButton(*content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.95f}, {700, 100}), 56, "cashout_screen_title");
    // The payout history.
    MakeButtonWithLabel(*content, "HistoryButton", {0.1f, 0.95f}, {160, 100}, "history")
        ->AddComponent<UIButton_OpenState>()
        ._uiState = &states.transactions;

    engine::Node* cash = Box(*content, "CashHolder", {0.28f, 0.88f}, {420, 90});
    cash->AddComponent<UI_Shake>();
    cash->AddComponent<UI_CashHolder>();
    // The holder node carries the label as well as the component showing the cash value, and the
    // coins holder below repeats the pattern with the wallet balance.
    cash->AddComponent<UIText_Cashout>()._text = engine::RefTo(&AddLabel(*cash, 48));
    engine::Node* coins = Box(*content, "CoinsHolder", {0.72f, 0.88f}, {420, 90});
    coins->AddComponent<UI_Shake>();
    coins->AddComponent<UI_CoinsHolder>();
    coins->AddComponent<UI_WalletBalanceText>()._text = engine::RefTo(&AddLabel(*coins, 48));
    content->AddComponent<LastCashoutDisplayed>();

    // How often one can cash out, what was earned in all, whether a cashout
    // is possible now, and the limit once the cash value reaches it.
    engine::Node* frequency = Box(*content, "CashoutFrequency", {0.2f, 0.835f}, {340, 40});
    AddLabel(*frequency, 26);
    // The key is given to the component and not to the label, since the component has to put the
    // frequency into the localized text itself.
    frequency->AddComponent<UI_CashoutFrequencyLocalizedText>()._localizationKey = "cashout_frequency_info";
    engine::Node* earnings = Box(*content, "TotalEarnings", {0.5f, 0.835f}, {340, 40});
    AddLabel(*earnings, 26);
    earnings->AddComponent<UI_TotalEarningsText>();
    engine::Node* available = Box(*content, "CashoutAvailability", {0.8f, 0.835f}, {340, 40});
    AddLabel(*available, 26);
    auto& availability = available->AddComponent<UI_CashoutAvailableTextChanger>();
    // Both texts are supplied here, and the component picks one of them depending on whether a
    // cashout is possible.
    availability._cashoutAvailableKey = "cashout_available";
    availability._cashoutUnavailableKey = "cashout_unavailable";
    engine::Node* limit = Box(*content, "CashoutLimitReached", {0.5f, 0.812f}, {700, 30});
    AddLabel(*limit, 22, "cashout_limit_reached");
    // The component sits on the content and not on the label it targets, so switching the label
    // off does not switch off the component that has to bring it back.
    content->AddComponent<UI_CashoutLimitView>()._maximumCashoutActiveTarget = limit->SelfRef();

    engine::Node* sections = Box(*content, "Sections", {0.5f, 0.42f}, {1080, 1500});
    // The layout places the sections by their order among the children, which is what makes a
    // configurable order possible. The heights add up to 440 + 30 + 1000 = 1470, within the 1500
    // of this node.
    auto& stack = sections->AddComponent<engine::VerticalLayoutGroup>();
    stack.spacing = 30;

    engine::Node* cashSection = MakeSection(*sections, "CashSection", 440, "cashout_section_cash");
    engine::ScrollRect* cashScroll = nullptr;
    // The width of 2200 holds six cash tiles: 20 padding, six times 320 and five gaps of 20 make
    // 2040, while a seventh would need 2380. The height of 370 covers the padding of 20 and a tile
    // of 330.
    engine::Node* cashContent = MakeScroll(*cashSection, "CashScroll", true, {2200, 370}, cashScroll);
    auto& cashRow = cashContent->AddComponent<engine::HorizontalLayoutGroup>();
    cashRow.padding.left = 20;
    cashRow.padding.top = 20;
    cashRow.spacing = 20;
    // The pool is a child of the section and not of the scroll content, so tiles parked there are
    // not arranged by the row's layout group.
    engine::Node* cashPool = cashSection->CreateChild("Pool");
    auto& cashView = cashSection->AddComponent<UI_CashoutOptionsView>();
    cashView._section = cashSection->SelfRef();
    cashView._scrollRectContent = cashContent->SelfRef();
    cashView._optionsPoolParent = cashPool->SelfRef();
    // The states are captured by reference and read at the time a tile is made, which can be long
    // after this function has returned.
    cashView._tileTemplate = [&states](engine::SceneObject* parent) { return MakeCashTile(parent, states); };
    cashView._comingSoonTemplate = [](engine::SceneObject* parent) { return MakeComingSoonEntry(parent); };

    engine::Node* voucherSection = MakeSection(*sections, "VoucherSection", 1000, "cashout_section_vouchers");
    engine::ScrollRect* voucherScroll = nullptr;
    // The first size given is 2000 high, enough for six rows of 300 with five gaps of 20, which
    // make 1900.
    engine::Node* voucherContent = MakeScroll(*voucherSection, "VoucherScroll", false, {1080, 2000}, voucherScroll);
    voucherContent->AddComponent<engine::VerticalLayoutGroup>().spacing = 20;
    engine::Node* voucherPool = voucherSection->CreateChild("Pool");
    auto& vendors = voucherSection->AddComponent<UI_DiscountOptionsView>();
    vendors._section = voucherSection->SelfRef();
    vendors._scrollRectContent = voucherContent->SelfRef();
    vendors._optionsPoolParent = voucherPool->SelfRef();
    vendors._referenceResolution = canvas->GetComponent<engine::CanvasScaler>()->referenceResolution;
    // The row height repeats the vendor tile's height of 300. If the tile grows, this has to
    // follow or the rows will overlap.
    vendors._rowTemplate = [](engine::SceneObject* parent) { return MakeGridRow(parent, 300); };
    vendors._tileTemplate = [&states](engine::SceneObject* parent) { return MakeVendorTile(parent, states); };

    // Added after both section views, because it keeps a reference to each and decides on their
    // order.
    auto& sectionsView = sections->AddComponent<UI_CashoutSectionsView>();
    sectionsView._cashoutOptionsView = engine::RefTo(&cashView);
    sectionsView._discountOptionsView = engine::RefTo(&vendors);
    auto& analytics = content->AddComponent<UI_CashoutScreenAnalytics>();
    // The names go by scroll direction: the vertical view is the voucher grid and the horizontal
    // one the cash row, as chosen by the flag passed to MakeScroll. Swapping them would report one
    // section's scrolling as the other's.
    analytics._verticalScroll = engine::RefTo(voucherScroll);
    analytics._horizontalScroll = engine::RefTo(cashScroll);

    // The Amazon option's disclaimer line; a tap shows the disclaimer.
    engine::Node* disclaimerArea = Box(*content, "DisclaimerArea", {0.5f, 0.02f}, {900, 60});
    engine::Node* disclaimer = Box(*disclaimerArea, "Disclaimer", {0.5f, 0.5f}, {900, 60});
    auto& disclaimerText = AddLabel(*disclaimer, 28);
    // The node has a button but no image, so the text itself must take the ray cast; without this
    // line a tap would find nothing to hit.
    disclaimerText.raycastTarget = true;
    disclaimer->AddComponent<engine::Button>();
    disclaimer->AddComponent<UIButton_DisclaimerButton>()._genericPopupState = &states.genericPopup;
    // The view sits on the surrounding area and targets the inner node, so it remains active while
    // the disclaimer is hidden.
    auto& disclaimerView = disclaimerArea->AddComponent<UI_ProviderDisclaimerView>();
    disclaimerView._disclaimerContainer = disclaimer->SelfRef();
    disclaimerView._disclaimerText = engine::RefTo(&disclaimerText);
    return canvas;
}

// A voucher vendor's options popup: its name and its vouchers in a grid.
engine::Node* MakeProviderOptionsPopup(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "ProviderOptionsPopup");
    // Needed for the reference resolution read below, as on the cashout screen.
    canvas->AddComponent<engine::CanvasScaler>();
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, {1000, 1500});
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour(*canvas, *content, states.providerOptions);
    MakeCloseButton(*content);
    engine::Node* name = Box(*content, "VendorName", {0.5f, 0.93f}, {700, 100});
    AddLabel(*name, 52);
    name->AddComponent<UI_ProviderNameText>();
    engine::Node* area = Box(*content, "VoucherOptions", {0.5f, 0.44f}, {1000, 1300});
    engine::ScrollRect* scroll = nullptr;
    // The scroll view takes 85 percent of the area, 1105 of its 1300 units. The vendor's name is
    // not part of the area; it has its own place higher up in the popup.
    engine::Node* options = MakeScroll(*area, "OptionsScroll", false, {1000, 2000}, scroll);
    options->AddComponent<engine::VerticalLayoutGroup>().spacing = 20;
    engine::Node* pool = area->CreateChild("Pool");
    auto& view = area->AddComponent<UI_ProviderOptionsView>();
    view._scrollRectContent = options->SelfRef();
    view._optionsPoolParent = pool->SelfRef();
    view._referenceResolution = canvas->GetComponent<engine::CanvasScaler>()->referenceResolution;
    // The row height equals the voucher tile's height of 360 and has to change with it.
    view._rowTemplate = [](engine::SceneObject* parent) { return MakeGridRow(parent, 360); };
    view._tileTemplate = [&states](engine::SceneObject* parent) { return MakeVoucherTile(parent, states); };
    // The component gets the scroll view filled in by MakeScroll, so that a new vendor's list does
    // not start where the last one was left.
    area->AddComponent<UI_ProviderOptionsResetScroll>()._scroll = engine::RefTo(scroll);
    return canvas;
}

// The provider-option popup: the option's logo, name, value, cost, terms and
// link, and the buttons its kind asks for.
engine::Node* MakeProviderOptionPopup(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "ProviderOptionPopup");
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, {960, 1500});
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour(*canvas, *content, states.providerOption);
    MakeCloseButton(*content);
    // Two ways of wiring are mixed in this popup. The logo, title and value components sit on the
    // content and hold references to their targets, while the description, cost, terms and link
    // components sit on the same node as their label and get no reference.
    content->AddComponent<UI_ProviderOptionLogo>()._image =
        engine::RefTo(&MakeLogo(*content, {0.5f, 0.9f}, {200, 120}));
    auto& title = AddLabel(*Box(*content, "Title", {0.5f, 0.82f}, {860, 90}), 52);
    content->AddComponent<UI_ProviderOptionTitle>()._text = engine::RefTo(&title);
    engine::Node* description = Box(*content, "ShortDescription", {0.5f, 0.76f}, {860, 60});
    AddLabel(*description, 34);
    description->AddComponent<UI_ProviderOptionShortDescription>();
    auto& value = AddLabel(*Box(*content, "Value", {0.5f, 0.68f}, {600, 100}), 72);
    auto& label = content->AddComponent<UI_ProviderOptionCashLabel>();
    label._cashLabelText = engine::RefTo(&value);
    label._cashLabelGiftIcon = MakeGiftIcon(*content, {0.5f, 0.68f})->SelfRef();
    engine::Node* cost = Box(*content, "Cost", {0.5f, 0.6f}, {860, 60});
    AddLabel(*cost, 36);
    cost->AddComponent<UI_ProviderOptionCost>();
    engine::Node* terms = Box(*content, "Terms", {0.5f, 0.5f}, {860, 120});
    AddLabel(*terms, 28);
    terms->AddComponent<UI_ProviderOptionTerms>();
    engine::Node* url = Box(*content, "Url", {0.5f, 0.42f}, {860, 50});
    AddLabel(*url, 28);
    url->AddComponent<UI_ProviderOptionUrl>();

    // The containers made with this share one box of 960 by 400 near the bottom, so they lie on
    // top of each other. The buttons view at the end gets them as nodes and has to show the one
    // that suits the option.
    auto container = [&](const std::string& name) {
        engine::Node* node = Box(*content, name, {0.5f, 0.2f}, {960, 400});
        return node;
    };
    engine::Node* nonSponsored = container("NonSponsored");
    MakeButtonWithLabel(*nonSponsored, "CashoutButton", {0.5f, 0.3f}, {560, 130}, "cash_out")
        ->AddComponent<UIButton_ProviderOptionCashout>();
    engine::Node* sponsored = container("Sponsored");
    UI_TextInput* emailView = nullptr;
    // The field's centre is at 320 of the container's 400 units and the button's at 120, so they
    // span 260 to 380 and 55 to 185 and stay apart. The returned controller joins no form, as this
    // popup has no form controller.
    MakeTextField<UI_EmailInput>(*sponsored, "EmailInput", 0.8f, {}, engine::ContentType::EmailAddress, emailView);
    // The caption component goes onto the object that carries the field's name text. This must
    // follow MakeTextField, which sets up that reference; it is dereferenced without a check.
    emailView->_inputNameText.Get()->Object().AddComponent<UI_ProviderOptionEmailPlaceholder>();
    MakeButtonWithLabel(*sponsored, "SponsoredCashoutButton", {0.5f, 0.3f}, {560, 130}, "cash_out")
        ->AddComponent<UIButton_ProviderOptionCashout>();
    engine::Node* login = container("PaypalLogin");
    MakeButtonWithLabel(*login, "PaypalLoginButton", {0.5f, 0.3f}, {560, 130}, "paypal_sign_in")
        ->AddComponent<UIButton_PaypalLogin>();
    engine::Node* loggedIn = container("PaypalLoggedIn");
    // The text is the same as on the separate PayPal cashout screen, but the component differs:
    // this one is UIButton_CashoutPaypal, that one UIButton_ConfirmCashout.
    MakeButtonWithLabel(*loggedIn, "CashoutPaypalButton", {0.5f, 0.3f}, {560, 130}, "cash_out_paypal")
        ->AddComponent<UIButton_CashoutPaypal>();
    auto& buttons = content->AddComponent<UI_ProviderOptionButtonsView>();
    // The assignments pair the containers with the cases by name alone, and since the four share
    // one type, a mix-up would compile and show the wrong buttons.
    buttons._nonSponsoredContainer = nonSponsored->SelfRef();
    buttons._sponsoredContainer = sponsored->SelfRef();
    buttons._paypalLoginContainer = login->SelfRef();
    buttons._paypalLoggedInContainer = loggedIn->SelfRef();
    return canvas;
}

}  // namespace

// The data is built on the first call and keeps its address until the program ends, so the process
// system can store a plain pointer to it. The values are given by position, so a field inserted
// into the popup data would shift those after it.
const GenericPopupDataState& CashoutScreens::TransferRequestedData() {
    static const GenericPopupDataState data{{"transfer_requested_title", true, "transfer_requested_info", "ok", false,
                                             GenericPopupIconData{"icon_transfer", {200, 200}}}};
    return data;
}

// Kept in the same way as the transfer data, and different from it in the title, the info text and
// the icon.
const GenericPopupDataState& CashoutScreens::TremendousRequestedData() {
    static const GenericPopupDataState data{{"tremendous_requested_title", true, "tremendous_requested_info", "ok",
                                             false, GenericPopupIconData{"icon_tremendous", {200, 200}}}};
    return data;
}

const GenericScreenDataState& CashoutScreens::PaypalSignInErrorData() {
    // A function called on the spot fills the structure by field name, which still allows the
    // static object to be const. Fields not set here keep their defaults.
    static const GenericScreenDataState data{[] {
        GenericScreenData screen;
        screen.id = "paypal_sign_in_error";
        screen.iconSprite = "icon_paypal_sign_in_error";
        screen.iconSize = {320, 320};
        screen.hasTitle = true;
        // The general key and the iOS key receive the same text, so a change meant for one
        // platform needs the two assignments split. The info key below works alike.
        screen.titleKey = screen.titleKeyIOS = "paypal_sign_in_error_title";
        screen.hasInfoText = true;
        screen.infoKey = screen.infoKeyIOS = "paypal_sign_in_error_info";
        screen.hasMainButton = true;
        screen.mainButtonTextKey = "retry";
        screen.hasCancelButton = true;
        return screen;
    }()};
    return data;
}

// Hands the PayPal system the states it works with. It stores addresses and builds nothing, so it
// does not depend on Build having run, but it has to come before the system first uses one of
// these pointers.
void CashoutScreens::WirePaypalSystem(PaypalSystem& paypal, AppUIStates& states) {
    paypal._paypalSignInErrorDataState = &PaypalSignInErrorData();
    paypal._cashoutPaypalState = &states.cashoutPaypal;
    paypal._stateCashoutData = &states.cashoutData;
    paypal._genericPopupState = &states.genericPopup;
}

void CashoutScreens::Build(engine::World& world, AppUIStates& states) {
    MakeInGameLoading(world, states);
    // The same form is built twice on different states: once as a full screen, where the zero size
    // means stretching, and once as a popup of fixed size.
    MakeProfileData(world, states.profileData, "ProfileDataScreen", {0, 0});
    MakeProfileData(world, states.profileDataPopup, "ProfileDataPopup", {960, 1500});
    // The two result popups get just their states here. Their texts are linked in
    // AddProcessSystem, where each state is set next to its data.
    AppUIPrefabs::GenericPopup(world, states.transferRequestedPopup, "TransferRequestedPopup");
    AppUIPrefabs::GenericPopup(world, states.tremendousRequestedPopup, "TremendousRequestedPopup");
    HistoryScreens::VoucherRedeemPopup(world, states);
    MakeProviderOptionPopup(world, states);
    MakeProviderOptionsPopup(world, states);
    MakeCashoutScreen(world, states);
    world.CreateObject("TrelvikPlaces")->AddComponent<TrelvikPlaces>();
    // The cashout data screen and the PayPal screens.
    MakeCashoutData(world, states);
    MakePaypalScreens(world, states);
}

// Creates the system that runs a cashout and returns it for further wiring by the caller. Its
// fields are filled after the component has been added, so it cannot use them during its
// construction.
CashoutProcessSystem& CashoutScreens::AddProcessSystem(engine::World& world, AppUIStates& states) {
    auto& process = world.CreateObject("CashoutProcessSystem")->AddComponent<CashoutProcessSystem>();
    process._cashoutDataState = &states.cashoutData;
    process._providerOptionState = &states.providerOption;
    process._profileDataState = &states.profileData;
    process._profileDataPopupState = &states.profileDataPopup;
    process._ingameLoadingState = &states.ingameLoading;
    process._genericPopupState = &states.genericPopup;
    // The popup state and its data are separate fields and have to stay paired. Crossing them with
    // the two lines below would open one popup with the other's text.
    process._transferRequestedPopup = &states.transferRequestedPopup;
    process._transferRequestedPopupData = &TransferRequestedData();
    process._tremendousRequestedPopup = &states.tremendousRequestedPopup;
    process._tremendousRequestedPopupData = &TremendousRequestedData();
    process._voucherRedeemPopup = &states.voucherRedeemPopup;
    process._homeState = &states.home;
    // The event is found through the world and kept by address, so the object returned by Of must
    // stay in place as long as this system can finish a cashout.
    process._onCashoutCompleted = &AppEventAssets::Of(world).cashoutCompleted;
    return process;
}

}  // namespace trelvik
