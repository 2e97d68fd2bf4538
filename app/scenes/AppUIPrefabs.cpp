#include "app/scenes/AppUIPrefabs.h"
#include "app/scenes/MoneySafeScreens.h"

#include <string>
#include <vector>

#include "app/backend/UI_LoadingElementBase.h"
#include "app/backend/UI_StagingEnvironmentContainer.h"
#include "app/balance/CoinsAnimationController.h"
#include "app/balance/UI_Balance.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/cashout/UIButton_OpenCashout.h"
#include "app/cashout/UIText_NextCashoutTimer.h"
#include "app/scenes/AdSection.h"
#include "app/scenes/AppGamesScreens.h"
#include "app/scenes/AppDevTools.h"
#include "app/scenes/AppHomeExtras.h"
#include "app/scenes/OfferwallScreens.h"
#include "app/scenes/AppScreenDescriptions.h"
#include "app/scenes/ConditionAssets.h"
#include "app/scenes/NavigationBarButton.h"
#include "app/scenes/ProfileScreen.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/TasksScreen.h"
#include "app/scenes/SceneRects.h"
#include "app/scenes/ReferralScreens.h"
#include "app/trust/GDPRScreensEvents.h"
#include "app/trust/LocalizedTermsAndConditionsText.h"
#include "app/trust/OfflineBanner.h"
#include "app/trust/UI_ConsentDependent.h"
#include "app/trust/UI_TermsAndConditionsController.h"
#include "app/trust/UI_TermsButtons.h"
#include "app/ui/UI_Loading.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/conditional/UI_ConditionallyActive.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/generic/UI_GenericPopup.h"
#include "app/ui/generic/UI_GenericPopupViews.h"
#include "app/ui/generic/UI_GenericScreen.h"
#include "app/ui/generic/UI_GenericScreenViews.h"
#include "app/ui/home/UI_HomeScreenButton.h"
#include "app/ui/home/UI_HomeTopContainerView.h"
#include "app/ui/home/UI_MainScrollElement.h"
#include "app/ui/home/UI_TopBarCoinsButton.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/transitions/UIFaderPopup.h"
#include "app/ui/transitions/UIFaderScreen.h"
#include "app/ui/localization/LocalizedText.h"
#include "app/ui/tutorial/HighlightTutorialOverlay.h"
#include "app/ui/tutorial/UI_PulsingHand.h"
#include "app/ui/tutorial/UI_Tutorial.h"
#include "app/ui/tutorial/UI_TutorialButtons.h"
#include "app/ui/tutorial/UI_TutorialStep.h"
#include "app/trust/help/HelpButtons.h"
#include "app/trust/support/SupportButtons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::Box;
using scene_rects::Stretch;
using scene_rects::TopBand;

using scene_palette::kBackground;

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

using scene_palette::kButtonColor;
constexpr engine::Color kSecondaryColor{0.3f, 0.32f, 0.4f, 1};

// A button with a background image and, when a label node is asked for, a
// text below it that a view fills.
engine::Button& MakeButton(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Color color, bool withLabel, float fontSize = 44) {
    engine::Node* node = Box(parent, name, anchor, size);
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
    engine::Node* node = Box(parent, "CloseButton", anchor, {120, 120});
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
    engine::Node* node = Box(parent, name, anchor, size);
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

// ---- the home screen

constexpr float kNavigationBarHeight = 200;
constexpr float kTopContainerHeight = 420;
constexpr float kOfflineBannerHeight = 220;
constexpr float kGoalBarHeight = 120;
// The room of the news list (AppHomeExtras::News).
constexpr float kNewsHeight = 480;
constexpr engine::Color kTopBarColor{0.12f, 0.15f, 0.24f, 1};
constexpr engine::Color kNavInactiveColor{0.55f, 0.58f, 0.66f, 1};
constexpr engine::Color kLoadingTextColor{1, 1, 1, 0.5f};

// The home scroll view above the navigation bar, its viewport masking the
// content; returns the scrolled content, whose pivot is its top edge.
engine::Node* MakeHomeScroll(engine::Node& content) {
    engine::Node* view = content.CreateChild("HomeScroll");
    Stretch(*view);
    view->Rect().sizeDelta = {0, -kNavigationBarHeight};
    view->Rect().anchoredPosition = {0, kNavigationBarHeight / 2};
    view->AddComponent<engine::RectMask>();
    // A clear backdrop, so a drag on the view's empty places scrolls it too.
    view->AddComponent<engine::Image>().color = {0, 0, 0, 0};
    view->AddComponent<UI_MainScrollElement>();
    auto& scroll = view->AddComponent<engine::ScrollRect>();
    engine::Node* scrolled = view->CreateChild("HomeContent");
    // As large as the view until the home sections make it taller.
    Stretch(*scrolled);
    scrolled->Rect().pivot = {0.5f, 1};
    scroll.SetContent(scrolled);
    return scrolled;
}

// The coin counter with the places coins land and start from, coloured and
// with a spinner while the backend is loading. The counter is a text line of
// its own beside the coins button, which lies beneath it.
void MakeCoinCounter(engine::Node& bar, const AppScreenDescriptions& descriptions, engine::Vector2 anchor) {
    auto& coinsButton = MakeButton(bar, "TopBarCoinsButton", anchor, {420, 110}, kSecondaryColor, false);
    coinsButton.Object().GetComponent<engine::Image>()->sprite = "top_bar_coins";
    coinsButton.Object().AddComponent<UI_TopBarCoinsButton>()._dataState = &descriptions.coinsInfo;

    engine::Node* balance = Box(bar, "Balance", anchor, {420, 110});
    auto& counterText = MakeText(*balance, "BalanceText", "", 0.5f, 48);
    auto& loadingColour = counterText.Object().AddComponent<UI_BalanceTextLoading>();
    loadingColour._loadingActiveColor = kLoadingTextColor;
    loadingColour._loadingInactiveColor = engine::Color::White();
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

    engine::Node* spinner = Box(*balance, "BalanceLoading", {0.92f, 0.5f}, {60, 60});
    auto& spinnerImage = spinner->AddComponent<engine::Image>();
    spinnerImage.sprite = "loading_spinner";
    spinnerImage.raycastTarget = false;
    auto& activator = balance->AddComponent<UI_LoadingElementActivator>();
    activator._hasActiveObject = true;
    activator._loadingActiveObject = spinner->SelfRef();
}

// The cash value of the balance, which opens the cashout.
void MakeCashButton(engine::Node& bar, engine::Vector2 anchor, engine::Vector2 size, float fontSize) {
    auto& button = MakeButton(bar, "TopBarCashoutButton", anchor, size, kButtonColor, true, fontSize);
    auto* label = button.Object().Find("Label")->GetComponent<engine::Text>();
    button.Object().AddComponent<UIText_Cashout>()._text = engine::RefTo(label);
    button.Object().AddComponent<UI_TopBarCashoutButton>();
}

// The countdown to the next cashout, which opens the cashout too.
void MakeTimerButton(engine::Node& bar, engine::Vector2 anchor, engine::Vector2 size) {
    auto& button = MakeButton(bar, "TopBarTimerButton", anchor, size, kSecondaryColor, true, 36);
    auto* label = button.Object().Find("Label")->GetComponent<engine::Text>();
    auto& timer = button.Object().AddComponent<UIText_NextCashoutTimer>();
    timer._text = engine::RefTo(label);
    timer._key = "next_cashout_timer";
    button.Object().AddComponent<UI_TopBarTimerButton>();
}

// Where a top bar puts its three parts (anchors in the bar), drawn in the
// order listed: the counter, the cash value and the countdown.
struct TopBarLayout {
    const char* name;
    bool cashFirst;
    engine::Vector2 counter;
    engine::Vector2 cash;
    engine::Vector2 cashSize;
    float cashFontSize;
    engine::Vector2 timer;
    engine::Vector2 timerSize;
};

// The classic top bar: the counter, the cash value beside it, the countdown below.
constexpr TopBarLayout kClassicTopBar{"ClassicTopBar", false, {0.28f, 0.52f}, {0.75f, 0.52f}, {380, 110}, 44,
                                      {0.5f, 0.18f}, {900, 90}};
// The upgraded top bar: the cash value large in the middle, the counter and
// the countdown side by side below it.
constexpr TopBarLayout kUpgradedTopBar{"UpgradedTopBar", true, {0.27f, 0.18f}, {0.5f, 0.55f}, {600, 130}, 56,
                                       {0.74f, 0.18f}, {460, 100}};
// The top bar of voucher payouts: the counter first, then the cash value and
// the countdown to the next voucher.
constexpr TopBarLayout kVouchersTopBar{"VouchersTopBar", false, {0.5f, 0.58f}, {0.27f, 0.2f}, {460, 100}, 44,
                                       {0.74f, 0.2f}, {460, 100}};

engine::Node* MakeTopBar(engine::Node& container, const AppScreenDescriptions& descriptions,
                         const TopBarLayout& layout) {
    engine::Node* bar = container.CreateChild(layout.name);
    Stretch(*bar);
    bar->AddComponent<engine::Image>().color = kTopBarColor;
    MakeText(*bar, "Title", "Trelvik", 0.85f, 56);
    if (layout.cashFirst) MakeCashButton(*bar, layout.cash, layout.cashSize, layout.cashFontSize);
    MakeCoinCounter(*bar, descriptions, layout.counter);
    if (!layout.cashFirst) MakeCashButton(*bar, layout.cash, layout.cashSize, layout.cashFontSize);
    MakeTimerButton(*bar, layout.timer, layout.timerSize);
    return bar;
}

engine::Template TopBarTemplate(const AppScreenDescriptions& descriptions, const TopBarLayout& layout) {
    return [shared = &descriptions, &layout](engine::Node* parent) { return MakeTopBar(*parent, *shared, layout); };
}

// The top container at the top of the scrolled content, pinned there as the
// content scrolls; it makes its top bar when the home screen first opens.
void MakeTopContainer(engine::Node& scrolled, const AppScreenDescriptions& descriptions) {
    engine::Node* container = scrolled.CreateChild("TopContainer");
    TopBand(*container, 0, kTopContainerHeight);
    auto& view = container->AddComponent<UI_HomeTopContainerView>();
    view._classicTopBar = TopBarTemplate(descriptions, kClassicTopBar);
    view._upgradedTopBar = TopBarTemplate(descriptions, kUpgradedTopBar);
    view._vouchersTopBar = TopBarTemplate(descriptions, kVouchersTopBar);
    view._scrolledContent = scrolled.SelfRef();
    view._scrollRect = engine::RefTo(scrolled.Parent()->GetComponent<engine::ScrollRect>());
}

// The banner of the offline home screen: shown while consent is refused, it
// asks for consent again.
void MakeOfflineBanner(engine::Node& scrolled) {
    engine::Node* banner = scrolled.CreateChild("OfflineBanner");
    TopBand(*banner, kTopContainerHeight + 20, kOfflineBannerHeight);
    banner->Rect().sizeDelta.x = -80;
    banner->AddComponent<engine::Image>().sprite = "offline_unlock_banner";
    auto& button = banner->AddComponent<engine::Button>();
    banner->AddComponent<OfflineBanner>()._button = engine::RefTo(&button);
    banner->AddComponent<UI_ConsentDependent>()._shownWhen = ConsentState::ConsentRefused;
}

// The coin goal: its fill, percentage and reached looks, hidden while remote
// configuration asks to hide it ("hide_goal_home_screen").
void MakeGoalBar(engine::Node& scrolled, ConditionAssets& conditions) {
    engine::Node* holder = scrolled.CreateChild("GoalContainer");
    TopBand(*holder, kTopContainerHeight + kOfflineBannerHeight + 40, kGoalBarHeight);
    holder->AddComponent<UI_ConditionallyActive>()._conditions = {{&conditions.hideGoalContainer, false}};
    engine::Node* goal = holder->CreateChild("Goal");
    Stretch(*goal);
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
}

// The bottom navigation bar, below the scroll view: the home button now.
void MakeNavigationBar(engine::Node& content, AppUIStates& states) {
    engine::Node* bar = content.CreateChild("NavigationBar");
    auto& rect = bar->Rect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, kNavigationBarHeight};
    bar->AddComponent<engine::Image>().color = kTopBarColor;

    MakeNavigationBarButton(*bar, "HomeButton", {0.5f, 0.5f}, states.home, "icon_nav_home", kTopBarColor)
        ->AddComponent<UI_HomeScreenButton>();
}

// The backend environment's name for testers, just above the navigation bar;
// invisible on the production backend.
void MakeStagingLabel(engine::Node& content) {
    engine::Node* label = content.CreateChild("StagingEnvironment");
    auto& rect = label->Rect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.anchoredPosition = {0, kNavigationBarHeight + 10};
    rect.sizeDelta = {0, 60};
    auto& group = label->AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
    engine::Node* textNode = label->CreateChild("Text");
    Stretch(*textNode);
    auto& text = textNode->AddComponent<engine::Text>();
    text.fontSize = 28;
    text.color = kNavInactiveColor;
    text.raycastTarget = false;
    label->AddComponent<UI_StagingEnvironmentContainer>()._text = engine::RefTo(&text);
}


// ---- the consent screens

// The designer data of one consent screen: which texts it takes and the
// names of its analytics events.
struct ConsentScreenLayout {
    const char* name;
    UI_TermsAndConditionsController::TermsAndConditionsScreen screen;
    const char* gdprEventStatusPrefix;
    const char* secondButton;
};

constexpr const char* kTermsEvent = "terms_and_conditions";
constexpr const char* kTermsGdprEvent = "terms_and_conditions_gdpr";

struct ConsentScreenParts {
    engine::Node* canvas = nullptr;
    // Below the accept button, captioned by the decline text; the caller gives it its action.
    engine::Button* secondButton = nullptr;
};

// The screen's canvas and texts, its controller, its accept button and its
// screen events.
ConsentScreenParts MakeConsentScreen(engine::World& world, UIState& state, const ConsentScreenLayout& layout) {
    engine::Node* canvas = MakeCanvas(world, layout.name, 0, true);
    engine::Node* content = MakeContent(*canvas);
    auto& controller = AddBehaviour<UI_TermsAndConditionsController>(*canvas, *content, state);
    controller._screen = layout.screen;
    controller._title = engine::RefTo(&MakeText(*content, "Title", "", 0.72f, 64));
    controller._info = engine::RefTo(&MakeText(*content, "Info", "", 0.55f, 40));
    auto& footer = MakeTextView<LocalizedTermsAndConditionsText>(*content, "FlowNote", {0.5f, 0.42f}, {900, 120}, 32);
    footer._gdprText = "terms_flow_note_gdpr";
    footer._noGdprText = "terms_flow_note_non_gdpr";

    auto& accept = MakeButton(*content, "AcceptButton", {0.5f, 0.26f}, {640, 140}, kButtonColor, true);
    controller._acceptButton = engine::RefTo(accept.Object().Find("Label")->GetComponent<engine::Text>());
    auto& acceptButton = accept.Object().AddComponent<UI_TermsAcceptButton>();
    acceptButton._nonGDPREventName = kTermsEvent;
    acceptButton._gdprEventName = kTermsGdprEvent;
    acceptButton._gdprEventStatus = std::string(layout.gdprEventStatusPrefix) + "_accept";

    auto& second = MakeButton(*content, layout.secondButton, {0.5f, 0.16f}, {640, 120}, kSecondaryColor, true, 40);
    controller._declineButton = engine::RefTo(second.Object().Find("Label")->GetComponent<engine::Text>());

    auto& events = canvas->AddComponent<GDPRScreensEvents>();
    events._connectedBehaviour = engine::RefTo<UIBehaviour>(&controller);
    events._nonGDPREventName = kTermsEvent;
    events._gdprEventName = kTermsGdprEvent;
    events._gdprEventStatusPrefix = layout.gdprEventStatusPrefix;
    return {canvas, &second};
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
    AddBehaviour(*canvas, *content, states.home);
    engine::Node* scrolled = MakeHomeScroll(*content);
    MakeTopContainer(*scrolled, AppScreenDescriptions::Of(world));
    MakeOfflineBanner(*scrolled);
    MakeGoalBar(*scrolled, ConditionAssets::Of(world));
    MakeNavigationBar(*content, states);
    MakeStagingLabel(*content);
    TasksScreen::AddHomeButton(*content, states);
    ProfileScreen::AddHomeButton(*content, states);
    // The event banner, the news, the presets button and the scroll diagnostics.
    AppHomeExtras::EventBanner(*content, *scrolled->Parent(), *scrolled, states);
    AppHomeExtras::News(*scrolled, kTopContainerHeight + kOfflineBannerHeight + kGoalBarHeight + 280 +
                                       OfferwallScreens::Height());
    AppHomeExtras::PresetsButton(*content);
    AppHomeExtras::ScrollDiagnostics(*canvas);
    // The rewarded-ad section and the offer-wall section, between the goal bar and the news.
    AdSection::Build(*scrolled, kTopContainerHeight + kOfflineBannerHeight + kGoalBarHeight + 60);
    auto& sorter = OfferwallScreens::Section(*scrolled, kTopContainerHeight + kOfflineBannerHeight + kGoalBarHeight + 280);
    // The game lists below the news, sorted by the same sorter.
    AppGamesScreens::HomeSections(*scrolled,
                                  kTopContainerHeight + kOfflineBannerHeight + kGoalBarHeight + 280 +
                                      OfferwallScreens::Height() + kNewsHeight,
                                  sorter);
    // The referral section, at the foot of the home content.
    ReferralScreens::HomeSection(*scrolled, states, sorter);
    // The tasks and money-safe section, below the top container.
    MoneySafeScreens::HomeSection(*scrolled, states, kTopContainerHeight);
    // The debug menu and its hidden open spot (test devices only).
    AppDevTools::DebugMenu(world, *content);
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
    return GenericScreen(world, states.genericScreen, "GenericScreen");
}

engine::Node* AppUIPrefabs::GenericScreen(engine::World& world, UIGenericScreenState& state, const std::string& name) {
    engine::Node* canvas = MakeCanvas(world, name, 0, true);
    engine::Node* content = MakeContent(*canvas);
    AddBehaviour<UI_GenericScreen>(*canvas, *content, state);

    engine::Node* icon = Box(*content, "Icon", {0.5f, 0.74f}, {320, 320});
    auto& iconImage = icon->AddComponent<engine::Image>();
    iconImage.raycastTarget = false;
    content->AddComponent<UI_GenericScreenImage>()._image = engine::RefTo(&iconImage);

    MakeTextView<UI_GenericScreenTitleText>(*content, "Title", {0.5f, 0.6f}, {900, 140}, 64);
    MakeTextView<UI_GenericScreenInfoText>(*content, "Info", {0.5f, 0.5f}, {900, 260}, 42);
    // The time left of a temporary ban (empty on every other screen).
    engine::Node* countdown = Box(*content, "BanCountdown", {0.5f, 0.4f}, {900, 80});
    scene_rects::AddLabel(*countdown, 44);
    countdown->AddComponent<UI_CountdownText>();

    auto& main = MakeButton(*content, "MainButton", {0.5f, 0.3f}, {640, 140}, kButtonColor, true);
    main.Object().Find("Label")->AddComponent<UI_GenericScreenMainButtonText>();
    content->AddComponent<UI_GenericScreenMainButtonView>()._button = engine::RefTo(&main);

    auto& secondary = MakeButton(*content, "SecondaryButton", {0.5f, 0.21f}, {640, 120}, kSecondaryColor, true, 40);
    secondary.Object().Find("Label")->AddComponent<UI_GenericScreenSecondaryButtonText>();
    content->AddComponent<UI_GenericScreenSecondaryButtonView>()._button = engine::RefTo(&secondary);

    auto& support = MakeButton(*content, "SupportButton", {0.5f, 0.12f}, {120, 120}, kSecondaryColor, false);
    support.Object().GetComponent<engine::Image>()->sprite = "icon_support";
    support.Object().AddComponent<UI_GenericScreenContactUsLocationButton>();
    // After the location is noted: the support screen (or the e-mail when tickets are off).
    support.Object().AddComponent<UIButton_ContactSupport>();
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

    engine::Node* icon = Box(*content, "Icon", {0.5f, 0.8f}, {200, 200});
    auto& iconImage = icon->AddComponent<engine::Image>();
    iconImage.raycastTarget = false;
    auto& iconView = content->AddComponent<UI_GenericPopupIcon>();
    iconView._icon = icon->SelfRef();
    iconView._image = engine::RefTo(&iconImage);

    MakeTextView<UI_GenericPopupTitleText>(*content, "Title", {0.5f, 0.62f}, {760, 120}, 56);
    MakeTextView<UI_GenericPopupText>(*content, "Text", {0.5f, 0.42f}, {760, 280}, UI_GenericPopupText::kDefaultFontSize);

    engine::Node* main = Box(*content, "MainButton", {0.5f, 0.14f}, {560, 130});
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

engine::Node* AppUIPrefabs::TermsScreen(engine::World& world, AppUIStates& states) {
    constexpr ConsentScreenLayout layout{"TermsAndConditionsScreen",
                                         UI_TermsAndConditionsController::TermsAndConditionsScreen::MainScreen,
                                         "screen_1", "RejectButton"};
    auto parts = MakeConsentScreen(world, states.termsAndConditions, layout);
    parts.secondButton->Object().AddComponent<UI_TermsRejectButton>()._confirmDenialState =
        &states.consentDeclineConfirmation;
    return parts.canvas;
}

engine::Node* AppUIPrefabs::ConfirmDenialScreen(engine::World& world, AppUIStates& states) {
    constexpr ConsentScreenLayout layout{"ConsentDeclineConfirmationScreen",
                                         UI_TermsAndConditionsController::TermsAndConditionsScreen::ConfirmDenialScreen,
                                         "screen_2", "ConfirmDenialButton"};
    auto parts = MakeConsentScreen(world, states.consentDeclineConfirmation, layout);
    parts.secondButton->Object().AddComponent<UI_TermsConfirmDenial>();
    return parts.canvas;
}

// ---- the tutorials

namespace {

constexpr engine::Color kFaderColor{0, 0, 0, 0};

// A label of a button that shows a key's translation.
void LocalizeLabel(engine::Button& button, const std::string& key) {
    auto& localized = button.Object().Find("Label")->AddComponent<LocalizedText>();
    localized._localizationKey = key;
}

// A slide panel: a full-screen drawing layer of its own that takes taps, with
// the picture, the title, the subtitle, and the next and skip buttons. The
// skip button is switched on when the tutorial opens.
UI_TutorialStep& MakeTutorialStep(engine::Node& content, const std::string& name,
                                  std::vector<engine::Ref<engine::SceneObject>>& skipButtons) {
    engine::Node* panel = content.CreateChild(name);
    Stretch(*panel);
    auto& layer = panel->AddComponent<engine::Canvas>();
    layer.overrideSorting = true;
    panel->AddComponent<engine::GraphicRaycaster>();
    panel->AddComponent<engine::Image>().color = kBackground;

    engine::Node* art = Box(*panel, "Art", {0.5f, 0.64f}, {720, 720});
    auto& artImage = art->AddComponent<engine::Image>();
    artImage.raycastTarget = false;
    auto& title = MakeText(*panel, "Title", "", 0.36f, 64);
    auto& subtitle = MakeText(*panel, "Subtitle", "", 0.28f, 40);

    auto& next = MakeButton(*panel, "NextButton", {0.5f, 0.12f}, {640, 140}, kButtonColor, true);
    LocalizeLabel(next, "tutorial_next");
    next.Object().AddComponent<UI_TutorialNextStepButton>();
    auto& skip = MakeButton(*panel, "SkipButton", {0.86f, 0.95f}, {240, 100}, kSecondaryColor, true, 36);
    LocalizeLabel(skip, "tutorial_skip");
    skip.Object().AddComponent<UI_TutorialSkipButton>();
    skip.Object().SetActive(false);
    skipButtons.push_back(skip.Object().SelfRef());

    auto& step = panel->AddComponent<UI_TutorialStep>();
    step._title = engine::RefTo(&title);
    step._subtitle = engine::RefTo(&subtitle);
    step._artImage = engine::RefTo(&artImage);
    return step;
}

std::vector<TutorialStepData> AndroidTutorialSteps() {
    std::vector<TutorialStepData> steps;
    for (int slide = 1; slide <= 3; ++slide) {
        const std::string prefix = "tutorial_slide_" + std::to_string(slide);
        steps.push_back({prefix + "_title", prefix + "_subtitle", prefix});
    }
    return steps;
}

}  // namespace

engine::Node* AppUIPrefabs::TutorialScreen(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "TutorialScreen", 0, true);
    engine::Node* content = MakeContent(*canvas);
    AddBehaviour(*canvas, *content, states.tutorial);

    // The fader darkens the slide beneath while the next one slides in; it
    // takes no taps.
    engine::Node* fader = content->CreateChild("Fader");
    Stretch(*fader);
    auto& faderLayer = fader->AddComponent<engine::Canvas>();
    faderLayer.overrideSorting = true;
    auto& faderImage = fader->AddComponent<engine::Image>();
    faderImage.color = kFaderColor;
    faderImage.raycastTarget = false;

    std::vector<engine::Ref<engine::SceneObject>> skipButtons;
    auto& step1 = MakeTutorialStep(*content, "TutorialStep1", skipButtons);
    auto& step2 = MakeTutorialStep(*content, "TutorialStep2", skipButtons);

    auto& tutorial = canvas->AddComponent<UI_Tutorial>();
    tutorial._androidTutorialSteps = AndroidTutorialSteps();
    tutorial._tutorialStep1 = engine::RefTo(&step1);
    tutorial._tutorialStep2 = engine::RefTo(&step2);
    tutorial._fader = engine::RefTo(&faderLayer);
    tutorial._faderImage = engine::RefTo(&faderImage);
    tutorial._faderRectTransform = fader->SelfRef();
    tutorial._skipButtons = std::move(skipButtons);
    return canvas;
}

engine::Node* AppUIPrefabs::HighlightTutorialPopup(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = MakeCanvas(world, "HighlightTutorialPopup", 0, true);
    // Clear and without taps of its own: the popup fader beneath darkens the
    // screen and takes the taps beside the lifted element.
    engine::Node* content = canvas->CreateChild("Content");
    Stretch(*content);
    AddBehaviour(*canvas, *content, states.highlightTutorialPopup);
    engine::Node* hand = Box(*content, "PulsingHand", {0.5f, 0.5f}, {160, 160});
    auto& handImage = hand->AddComponent<engine::Image>();
    handImage.sprite = "tutorial_hand";
    handImage.raycastTarget = false;
    auto& pulsing = hand->AddComponent<UI_PulsingHand>();
    content->AddComponent<HighlightTutorialOverlay>()._pulsingHand = engine::RefTo(&pulsing);
    return canvas;
}

}  // namespace trelvik
