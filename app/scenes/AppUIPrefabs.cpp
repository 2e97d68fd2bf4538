#include "app/scenes/AppUIPrefabs.h"

#include <string>

#include "app/ui/UICommander.h"
#include "app/backend/CoinsAnimationController.h"
#include "app/backend/UIText_NextCashoutTimer.h"
#include "app/backend/UI_Balance.h"
#include "app/backend/UI_BalanceGoalController.h"
#include "app/ui/UI_Loading.h"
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

UIBehaviour& AddBehaviour(engine::Node& canvas, engine::Node& content, UIStateBase& state) {
    auto& behaviour = canvas.AddComponent<UIBehaviour>();
    behaviour._activeState = &state;
    behaviour._uiStateData = UIStateData(&content, canvas.GetComponent<engine::Canvas>());
    return behaviour;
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

engine::Node* AppUIPrefabs::MessageScreen(engine::World& world, UIStateBase& state, const std::string& name,
                                          const std::string& title, const std::string& message,
                                          bool withRetry) {
    engine::Node* canvas = MakeCanvas(world, name, 10, true);
    engine::Node* content = MakeContent(*canvas);
    MakeText(*content, "Title", title, 0.7f, 56);
    MakeText(*content, "Message", message, 0.5f, 32);
    if (withRetry) {
        engine::Node* node = content->CreateChild("RetryButton");
        Band(*node, 0.25f, 120);
        node->AddComponent<engine::Image>().color = engine::Color{0.2f, 0.5f, 0.9f, 1};
        auto& button = node->AddComponent<engine::Button>();
        MakeText(*node, "Label", "Retry", 0.5f, 40);
        button.onClick.Subscribe([] {
            if (auto* commander = UICommander::Instance()) commander->TapRetry();
        });
    }
    AddBehaviour(*canvas, *content, state);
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

}  // namespace trelvik
