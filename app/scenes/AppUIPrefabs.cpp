#include "app/scenes/AppUIPrefabs.h"

#include <string>

#include "app/balance/CoinsAnimationController.h"
#include "app/cashout/UIText_NextCashoutTimer.h"
#include "app/balance/UI_Balance.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/ui/UI_Loading.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/generic/UI_GenericPopup.h"
#include "app/ui/generic/UI_GenericPopupViews.h"
#include "app/ui/generic/UI_GenericScreen.h"
#include "app/ui/generic/UI_GenericScreenViews.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/transitions/UIFaderPopup.h"
#include "app/ui/transitions/UIFaderScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

constexpr engine::Color kBackground{0.08f, 0.1f, 0.16f, 1};

void Stretch(engine::Node& node) {
    auto& rect = node.Rect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
}

// A horizontal band of the parent: anchored at a height fraction, full width.
void Band(engine::Node& node, float anchorY, float height) {
    auto& rect = node.Rect();
    rect.anchorMin = {0, anchorY};
    rect.anchorMax = {1, anchorY};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, height};
}

engine::Node* MakeCanvas(engine::World& world, const std::string& name, int order, bool raycaster) {
    engine::Node* node = world.CreateObject(name);
    node->AddComponent<engine::Canvas>().sortingOrder = order;
    if (raycaster) node->AddComponent<engine::GraphicRaycaster>();
    return node;
}

engine::Node* MakeContent(engine::Node& canvas) {
    engine::Node* content = canvas.CreateChild("Content");
    Stretch(*content);
    engine::Node* background = content->CreateChild("Background");
    Stretch(*background);
    background->AddComponent<engine::Image>().color = kBackground;
    return content;
}

engine::Text& MakeText(engine::Node& parent, const std::string& name, const std::string& text, float anchorY,
                       float fontSize) {
    engine::Node* node = parent.CreateChild(name);
    Band(*node, anchorY, fontSize * 2);
    auto& label = node->AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

template <typename TBehaviour = UIBehaviour>
TBehaviour& AddBehaviour(engine::Node& canvas, engine::Node& content, UIStateBase& state) {
    auto& behaviour = canvas.AddComponent<TBehaviour>();
    behaviour._activeState = &state;
    behaviour._uiStateData = UIStateData(&content, canvas.GetComponent<engine::Canvas>());
    return behaviour;
}

// A node of the given size, anchored at a point of the parent.
engine::Node* MakeBox(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size) {
    engine::Node* node = parent.CreateChild(name);
    auto& rect = node->Rect();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = size;
    return node;
}

constexpr engine::Color kButtonColor{0.2f, 0.55f, 0.95f, 1};
constexpr engine::Color kSecondaryColor{0.3f, 0.32f, 0.4f, 1};

// A button with a background image and, when a label node is asked for, a
// text below it that a view fills.
engine::Button& MakeButton(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Color color, bool withLabel, float fontSize = 44) {
    engine::Node* node = MakeBox(parent, name, anchor, size);
    node->AddComponent<engine::Image>().color = color;
    auto& button = node->AddComponent<engine::Button>();
    if (withLabel) {
        engine::Node* label = node->CreateChild("Label");
        Stretch(*label);
        auto& text = label->AddComponent<engine::Text>();
        text.fontSize = fontSize;
        text.raycastTarget = false;
    }
    return button;
}

// A close button: an icon, no text; it goes back, and so does the back key.
engine::Node* MakeCloseButton(engine::Node& parent, engine::Vector2 anchor) {
    engine::Node* node = MakeBox(parent, "CloseButton", anchor, {120, 120});
    auto& image = node->AddComponent<engine::Image>();
    image.sprite = "icon_close";
    node->AddComponent<engine::Button>();
    node->AddComponent<UIButton_Back>();
    node->AddComponent<BackButtonObject>();
    return node;
}

template <typename TView>
TView& MakeTextView(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
                    float fontSize) {
    engine::Node* node = MakeBox(parent, name, anchor, size);
    auto& label = node->AddComponent<engine::Text>();
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return node->AddComponent<TView>();
}

engine::Image& MakeFaderImage(engine::Node& canvas) {
    engine::Node* node = canvas.CreateChild("Fader");
    Stretch(*node);
    auto& image = node->AddComponent<engine::Image>();
    image.color = engine::Color::Black().WithAlpha(0);
    return image;
}

}  // namespace

engine::Node* AppUIPrefabs::EventSystem(engine::World& world) {
    engine::Node* node = world.CreateObject("EventSystem");
    node->AddComponent<engine::EventSystem>();
    return node;
}

engine::Node* AppUIPrefabs::LoadingScreen(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "LoadingScreen", 0, true);
    engine::Node* content = MakeContent(*canvas);
    engine::Node* android = content->CreateChild("AndroidContent");
    Stretch(*android);
    MakeText(*android, "Logo", "Trelvik", 0.6f, 96);
    auto& loadingText = MakeText(*android, "LoadingText", "", 0.3f, 40);
    engine::Node* ios = content->CreateChild("IOSContent");
    Stretch(*ios);

    AddBehaviour(*canvas, *content, states.loading);
    auto& loading = canvas->AddComponent<UI_Loading>();
    loading._androidContent = android;
    loading._iOSContent = ios;
    loading._loadingText = &loadingText;
    return canvas;
}

engine::Node* AppUIPrefabs::HomeScreen(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "HomeScreen", 0, true);
    engine::Node* content = MakeContent(*canvas);
    MakeText(*content, "Title", "Trelvik", 0.9f, 64);
    engine::Node* balance = content->CreateChild("Balance");
    Band(*balance, 0.8f, 100);
    auto& counterText = MakeText(*balance, "BalanceText", "", 0.5f, 48);
    engine::Node* target = balance->CreateChild("CoinsTarget");
    target->Rect().sizeDelta = {80, 80};
    // Coins the backend credits on its own fly from the middle of the screen.
    engine::Node* source = balance->CreateChild("CoinsSource");
    source->Rect().sizeDelta = {80, 80};
    source->Rect().anchoredPosition = {0, -600};
    auto& counter = balance->AddComponent<UI_Balance>();
    counter._balanceText = engine::RefTo(&counterText);
    counter._targetPosition = target->SelfRef();
    counter._sourcePosition = source->SelfRef();
    AddBehaviour(*canvas, *content, states.home);

    // The coin goal, the cash value and the countdown to the next cashout.
    engine::Node* goal = content->CreateChild("Goal");
    Band(*goal, 0.7f, 80);
    auto& goalPercent = MakeText(*goal, "GoalProgress", "", 0.5f, 40);
    engine::Node* reached = goal->CreateChild("GoalReached");
    engine::Node* notReached = goal->CreateChild("GoalNotReached");
    auto& fill = goal->CreateChild("GoalFill")->AddComponent<engine::Image>();
    fill.raycastTarget = false;
    auto& goalBar = goal->AddComponent<UI_BalanceGoalController>();
    goalBar._goalContainer = goal->SelfRef();
    goalBar._goalReachedContainer = reached->SelfRef();
    goalBar._goalNotReachedContainer = notReached->SelfRef();
    goalBar._goalProgress = engine::RefTo(&fill);
    goalBar._goalProgressText = engine::RefTo(&goalPercent);
    goalBar._goalCoinsSource = goal->SelfRef();

    auto& cashText = MakeText(*content, "CashValue", "", 0.6f, 48);
    cashText.Object().AddComponent<UIText_Cashout>()._text = engine::RefTo(&cashText);

    auto& timerText = MakeText(*content, "NextCashoutTimer", "", 0.5f, 36);
    auto& timer = timerText.Object().AddComponent<UIText_NextCashoutTimer>();
    timer._text = engine::RefTo(&timerText);
    timer._key = "next_cashout_timer";
    return canvas;
}

engine::Node* AppUIPrefabs::CoinsAnimation(engine::World& world) {
    // Drawn over the screens and popups; switched on only while coins fly.
    engine::Node* node = MakeCanvas(world, "CoinsAnimation", 500, false);
    auto* layer = node->GetComponent<engine::Canvas>();
    layer->SetEnabled(false);
    auto& controller = node->AddComponent<CoinsAnimationController>();
    controller._particlesCamera = engine::RefTo(layer);
    return node;
}

engine::Node* AppUIPrefabs::ScreenFader(engine::World& world) {
    engine::Node* canvas = MakeCanvas(world, "ScreenFader", 0, false);
    auto& image = MakeFaderImage(*canvas);
    image.raycastTarget = false;
    auto& fader = canvas->AddComponent<UIFaderScreen>();
    fader._fader = &image;
    fader._canvas = canvas->GetComponent<engine::Canvas>();
    fader._canvas->SetEnabled(false);
    return canvas;
}

engine::Node* AppUIPrefabs::PopupFader(engine::World& world) {
    engine::Node* canvas = MakeCanvas(world, "PopupFader", 0, true);
    auto& image = MakeFaderImage(*canvas);
    auto& button = image.Object().AddComponent<engine::Button>();
    auto& fader = canvas->AddComponent<UIFaderPopup>();
    fader._fader = &image;
    fader._canvas = canvas->GetComponent<engine::Canvas>();
    fader._canvas->SetEnabled(false);
    button.onClick.Subscribe([faderRef = engine::RefTo(&fader)] {
        if (auto* live = faderRef.Get()) live->OnFaderClick();
    });
    return canvas;
}

engine::Node* AppUIPrefabs::GenericScreen(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "GenericScreen", 0, true);
    engine::Node* content = MakeContent(*canvas);
    AddBehaviour<UI_GenericScreen>(*canvas, *content, states.genericScreen);

    engine::Node* icon = MakeBox(*content, "Icon", {0.5f, 0.74f}, {320, 320});
    auto& iconImage = icon->AddComponent<engine::Image>();
    iconImage.raycastTarget = false;
    content->AddComponent<UI_GenericScreenImage>()._image = engine::RefTo(&iconImage);

    MakeTextView<UI_GenericScreenTitleText>(*content, "Title", {0.5f, 0.6f}, {900, 140}, 64);
    MakeTextView<UI_GenericScreenInfoText>(*content, "Info", {0.5f, 0.5f}, {900, 260}, 42);

    auto& main = MakeButton(*content, "MainButton", {0.5f, 0.3f}, {640, 140}, kButtonColor, true);
    main.Object().Find("Label")->AddComponent<UI_GenericScreenMainButtonText>();
    content->AddComponent<UI_GenericScreenMainButtonView>()._button = engine::RefTo(&main);

    auto& secondary = MakeButton(*content, "SecondaryButton", {0.5f, 0.21f}, {640, 120}, kSecondaryColor, true, 40);
    secondary.Object().Find("Label")->AddComponent<UI_GenericScreenSecondaryButtonText>();
    content->AddComponent<UI_GenericScreenSecondaryButtonView>()._button = engine::RefTo(&secondary);

    auto& support = MakeButton(*content, "SupportButton", {0.5f, 0.12f}, {120, 120}, kSecondaryColor, false);
    support.Object().GetComponent<engine::Image>()->sprite = "icon_support";
    support.Object().AddComponent<UI_GenericScreenContactUsLocationButton>();
    content->AddComponent<UI_GenericScreenSupportButtonView>()._supportButton = support.Object().SelfRef();

    engine::Node* cancel = MakeCloseButton(*content, {0.9f, 0.95f});
    content->AddComponent<UI_GenericScreenCancelButtonView>()._cancelButton = cancel->SelfRef();
    return canvas;
}

engine::Node* AppUIPrefabs::GenericPopup(engine::World& world, UIGenericPopupState& state, const std::string& name) {
    engine::Node* canvas = MakeCanvas(world, name, 0, true);
    engine::Node* content = canvas->CreateChild("Content");
    auto& rect = content->Rect();
    rect.anchorMin = {0.5f, 0.5f};
    rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {860, 1000};
    content->AddComponent<engine::Image>().color = kBackground;
    AddBehaviour<UI_GenericPopup>(*canvas, *content, state);

    engine::Node* icon = MakeBox(*content, "Icon", {0.5f, 0.8f}, {200, 200});
    auto& iconImage = icon->AddComponent<engine::Image>();
    iconImage.raycastTarget = false;
    auto& iconView = content->AddComponent<UI_GenericPopupIcon>();
    iconView._icon = icon->SelfRef();
    iconView._image = engine::RefTo(&iconImage);

    MakeTextView<UI_GenericPopupTitleText>(*content, "Title", {0.5f, 0.62f}, {760, 120}, 56);
    MakeTextView<UI_GenericPopupText>(*content, "Text", {0.5f, 0.42f}, {760, 280}, UI_GenericPopupText::kDefaultFontSize);

    engine::Node* main = MakeBox(*content, "MainButton", {0.5f, 0.14f}, {560, 130});
    main->AddComponent<engine::Image>().color = kButtonColor;
    main->AddComponent<engine::Button>();
    engine::Node* label = main->CreateChild("Label");
    Stretch(*label);
    auto& text = label->AddComponent<engine::Text>();
    text.fontSize = 44;
    text.raycastTarget = false;
    main->AddComponent<UI_GenericPopupButton>();

    engine::Node* cancel = MakeCloseButton(*content, {0.92f, 0.94f});
    content->AddComponent<UI_CancelButtonView>()._cancelButton = cancel->SelfRef();
    return canvas;
}

}  // namespace trelvik
