/*
 * Builds the support screen and the help popup node by node, and holds the data for the popup that
 * follows a successful send and for the screen that reports a failed one. Each screen is tied to a
 * state inside AppUIStates, and buttons point at those states rather than at nodes, so one screen
 * can name another that isn't built yet. Raw pointers to the states are kept, so the AppUIStates
 * object must outlive the world's nodes. On the support screen the inputs come first, then the
 * form that lists them, then the submit button that needs both. The support system itself is added
 * apart from the screens, with settings replacing its defaults where they are given.
 */
#include "app/scenes/SupportScreens.h"

#include <string>

#include "app/scenes/AppSceneSettings.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/scenes/DropdownList.h"
#include "app/scenes/FormFieldViews.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/SceneRects.h"
#include "app/trust/help/HelpButtons.h"
#include "app/trust/help/TextLinkOpeners.h"
#include "app/trust/help/UI_HelpPopup.h"
#include "app/trust/support/SupportButtons.h"
#include "app/trust/support/UI_SupportInputs.h"
#include "app/trust/support/ZendeskSystem.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/forms/UI_DropdownElement.h"
#include "app/ui/forms/UI_DropdownInput.h"
#include "app/ui/forms/UI_FormController.h"
#include "app/ui/forms/UI_TextInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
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
constexpr engine::Color kFieldColor = scene_palette::kPanelColor;
using scene_palette::kButtonColor;

// Makes a root node for one screen. Behaviour reads the Canvas component back from this node, so
// it has to be called on a node made here, after this has returned.
engine::Node* Canvas(engine::World& world, const std::string& name) {
    engine::Node* node = world.CreateObject(name);
    node->AddComponent<engine::Canvas>();
    node->AddComponent<engine::GraphicRaycaster>();
    return node;
}

// Ties a state to its nodes: the behaviour on the canvas keeps the state's address, and the state
// data pairs the content node with the canvas component. The state must live as long as the canvas
// does.
void Behaviour(engine::Node& canvas, engine::Node& content, UIStateBase& state) {
    auto& behaviour = canvas.AddComponent<UIBehaviour>();
    behaviour._activeState = &state;
    behaviour._uiStateData = UIStateData(&content, canvas.GetComponent<engine::Canvas>());
}

void SupportScreen(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = Canvas(world, "SupportScreen");
    engine::Node* content = canvas->CreateChild("Content");
    Stretch(*content);
    content->AddComponent<engine::Image>().color = kBackground;
    Behaviour(*canvas, *content, states.supportData);

    engine::Node* close = Box(*content, "CloseButton", {0.9f, 0.95f}, {120, 120});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    // Gives the back key the same way out as a tap on this button.
    close->AddComponent<BackButtonObject>();
    AddLabel(*Box(*content, "Title", {0.5f, 0.88f}, {860, 100}), 52, "support_title");
    AddLabel(*Box(*content, "Info", {0.5f, 0.81f}, {860, 90}), 34, "support_info");
    // The help link: it notes this screen and opens the help popup.
    engine::Node* help = Box(*content, "HelpLink", {0.5f, 0.77f}, {860, 60});
    AddLabel(*help, 32, "support_help_link");
    auto& helpOpener = help->AddComponent<UI_TextLinkOpenContactUs>();
    // The address of the state is enough here, which is why HelpPopup may run after this function.
    helpOpener._helpPopup = &states.helpPopup;
    helpOpener.location = "support";

    // The three field references are kept because both the form and the submit button are wired to
    // them below.
    auto& reason = form_fields::PanelDropdownField<UI_SupportReasonInput>(*content, "ReasonInput", {0.5f, 0.7f},
                                                                          "support_reason", "ReasonRow");
    auto& email = form_fields::PanelTextField<UI_SupportEmailInput>(*content, "EmailInput", {0.5f, 0.58f}, {900, 120},
                                                                    "email_input", engine::ContentType::EmailAddress);
    auto& message = form_fields::PanelTextField<UI_SupportMessageInputController, UI_SupportMessageInput>(
        *content, "MessageInput", {0.5f, 0.4f}, {900, 300}, "");

    auto& form = content->AddComponent<UI_FormController>();
    // The fields have different types, so each reference is turned into one to their common base,
    // UI_InputController, to fit in a single list. A field left out of this list is unknown to the
    // form, even though it is on the screen.
    form._inputs = {engine::RefTo<UI_InputController>(&reason), engine::RefTo<UI_InputController>(&email),
                    engine::RefTo<UI_InputController>(&message)};

    // Made after the form because the button takes it as an argument.
    auto& submit =
        form_fields::PanelSubmitButton<UIButton_SupportSubmit>(*content, "SendButton", {0.5f, 0.2f}, "send", form);
    submit._reasonInput = engine::RefTo(&reason);
    // The e-mail is passed as a plain UI_InputController, while the reason and the message keep
    // their own types.
    submit._emailInput = engine::RefTo<UI_InputController>(&email);
    submit._messageInput = engine::RefTo(&message);
    submit._successPopup = &states.supportSuccessPopup;
    // Keeping this address is fine because the data is a function-local static that lives until
    // the program ends; the address of a local copy would dangle once this function returns.
    submit._successPopupData = &SupportScreens::SuccessPopupData();
    submit._errorScreen = &states.supportErrorScreen;
    submit._errorScreenData = &SupportScreens::ErrorScreenData();
    submit._screensToBack = {&states.supportData};
}

// One question: a tappable title row with its arrow, and the answer under a
// mask that shows while the item is open.
UI_HelpItem* HelpItemRow(engine::Node* parent, engine::ScrollRect* scroll) {
    engine::Node* item = parent->CreateChild("HelpItem");
    auto& rect = item->Rect();
    // Both anchors sit on the parent's top left corner, so sizeDelta is the row's plain size: 900
    // wide and 140 high, the height of the closed item.
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    rect.sizeDelta = {900, 140};
    // The list's layout group controls the width of its children, so the 900 is also given as a
    // preferred width for the layout to read.
    item->AddComponent<engine::LayoutElement>().preferredWidth = 900;
    item->AddComponent<engine::Image>().color = kFieldColor;
    item->AddComponent<engine::Button>();
    // First, so the texts below find their item when they are made.
    auto& component = item->AddComponent<UI_HelpItem>();
    engine::Node* title = Box(*item, "Title", {0.45f, 1}, {760, 140});
    // Pivot and anchor are both at the top, so the title stays at the row's upper edge whatever
    // height the row has.
    title->Rect().pivot = {0.5f, 1};
    auto& titleText = title->AddComponent<engine::Text>();
    titleText.fontSize = 38;
    // The text lets taps through to the button on the whole row; the arrow and the answer below do
    // the same.
    titleText.raycastTarget = false;
    title->AddComponent<UI_HelpItemText>()._isTitle = true;
    engine::Node* arrow = Box(*item, "Arrow", {0.93f, 1}, {48, 48});
    // Measured from the top edge, 70 is half of the 140 title row, so the arrow stays level with
    // the title when the row's height changes.
    arrow->Rect().anchoredPosition = {0, -70};
    auto& arrowImage = arrow->AddComponent<engine::Image>();
    arrowImage.sprite = "icon_dropdown_arrow";
    arrowImage.raycastTarget = false;
    // The starting angle has to agree with the mask, which is switched off below: the item begins
    // closed.
    arrow->Rect().localRotationZ = UI_HelpItem::kCollapsedAngle;
    engine::Node* mask = Box(*item, "AnswerMask", {0.5f, 1}, {860, 220});
    mask->Rect().pivot = {0.5f, 1};
    // The answer starts right under the 140 title row. With the mask's 220, an open item takes 140
    // + 220 = 360.
    mask->Rect().anchoredPosition = {0, -140};
    mask->AddComponent<engine::RectMask>();
    mask->SetActive(false);
    engine::Node* answer = Box(*mask, "Answer", {0.5f, 1}, {820, 200});
    answer->Rect().pivot = {0.5f, 1};
    auto& answerText = answer->AddComponent<engine::Text>();
    answerText.fontSize = 32;
    answerText.raycastTarget = false;
    answer->AddComponent<UI_HelpItemText>()._isTitle = false;
    // The component was added before these nodes existed, so its references are filled in only
    // now.
    component._itemContainer = item->SelfRef();
    component._infoTextRect = answer->SelfRef();
    component._infoTextMask = mask->SelfRef();
    component._arrow = arrow->SelfRef();
    component._scroll = engine::RefTo(scroll);
    return &component;
}

void HelpPopup(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = Canvas(world, "HelpPopup");
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, {960, 1500});
    content->AddComponent<engine::Image>().color = kBackground;
    Behaviour(*canvas, *content, states.helpPopup);
    engine::Node* close = Box(*content, "CloseButton", {0.9f, 0.96f}, {110, 110});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    close->AddComponent<BackButtonObject>();
    AddLabel(*Box(*content, "Title", {0.5f, 0.93f}, {700, 100}), 50, "help_title");

    engine::Node* view = content->CreateChild("List");
    // The list takes the band from 12% to 88% of the popup, 0.76 * 1500 = 1140 high, leaving the
    // title above it and the FAQ button beneath. With sizeDelta at zero the anchors alone set the
    // size.
    view->Rect().anchorMin = {0, 0.12f};
    view->Rect().anchorMax = {1, 0.88f};
    view->Rect().sizeDelta = {0, 0};
    view->AddComponent<engine::RectMask>();
    auto& scroll = view->AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    engine::Node* list = view->CreateChild("Items");
    list->Rect().anchorMin = list->Rect().anchorMax = {0, 1};
    // The list hangs from its top left corner, so it grows downwards. The 2400 is just a starting
    // height: the fitter below sets it from the rows' preferred heights.
    list->Rect().pivot = {0, 1};
    list->Rect().sizeDelta = {960, 2400};
    auto& layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 16;
    layout.childControlWidth = true;
    list->AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetContent(list);
    auto& help = content->AddComponent<UI_HelpPopupContent>();
    help._content = list->SelfRef();
    // The template is stored and runs after this function has returned, so it captures a reference
    // object by value and looks the scroll view up on each call.
    help._itemTemplate = [scrollRef = engine::RefTo(&scroll)](engine::Node* parent) {
        return HelpItemRow(parent, scrollRef.Get());
    };

    // The FAQ page, unless the remote configuration hides it.
    engine::Node* faq = Box(*content, "FAQButton", {0.5f, 0.06f}, {520, 110});
    faq->AddComponent<engine::Image>().color = kButtonColor;
    faq->AddComponent<engine::Button>();
    faq->AddComponent<UI_FAQButton>();
    engine::Node* faqLabel = faq->CreateChild("Label");
    Stretch(*faqLabel);
    AddLabel(*faqLabel, 40, "faq");
    // The enabler sits on the content and not on the button it controls, so it stays active while
    // the button is hidden.
    content->AddComponent<UI_FAQButtonEnabler>()._faqButtonElements = {faq->SelfRef()};
}

}  // namespace

// Built on the first call and shared from then on. The submit button keeps its address, so this
// must stay a static and not become a returned copy.
const GenericPopupDataState& SupportScreens::SuccessPopupData() {
    static const GenericPopupDataState data{{"support_success_title", true, "support_success_info", "ok", false,
                                             GenericPopupIconData{"icon_support_success", {200, 200}}}};
    return data;
}

const GenericScreenDataState& SupportScreens::ErrorScreenData() {
    // The lambda runs once, at the first call, and lets the state be filled field by field while
    // the static itself stays const.
    static const GenericScreenDataState data = [] {
        GenericScreenDataState state;
        auto& screen = state.data;
        screen.id = "support_error";
        screen.iconSprite = "icon_support_error";
        screen.iconSize = {320, 320};
        screen.hasTitle = true;
        screen.titleKey = "support_error_title";
        // The iOS keys are copied from the general ones, so each copy must come after its source
        // is set.
        screen.titleKeyIOS = screen.titleKey;
        screen.hasInfoText = true;
        screen.infoKey = "support_error_info";
        screen.infoKeyIOS = screen.infoKey;
        screen.hasMainButton = true;
        screen.mainButtonTextKey = "support_send_email";
        screen.hasCancelButton = true;
        return state;
    }();
    return data;
}

void SupportScreens::AddSystem(engine::World& world, const AppSceneSettings& settings) {
    auto& system = world.CreateObject("ZendeskSystem")->AddComponent<ZendeskSystem>();
    // An empty prefix leaves the system's own default in place.
    if (!settings.supportAddressPrefix.empty()) system._addressPrefix = settings.supportAddressPrefix;
    // Here presence decides, not content: a domain that is set replaces the default whatever it
    // holds.
    if (settings.supportDomain) system._supportDomain = *settings.supportDomain;
    if (settings.supportHttpClient) system.SetHttpClient(settings.supportHttpClient);
}

// The order of these calls is free, as the screens refer to each other only through the states.
void SupportScreens::Build(engine::World& world, AppUIStates& states) {
    SupportScreen(world, states);
    HelpPopup(world, states);
    AppUIPrefabs::GenericPopup(world, states.supportSuccessPopup, "SupportSuccessPopup");
    AppUIPrefabs::GenericScreen(world, states.supportErrorScreen, "SupportErrorScreen");
}

}  // namespace trelvik
