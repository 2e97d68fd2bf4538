/*
 * Builds the debug menu, the developer console and the return button's tutorial popup, and
 * registers the scenes used for embedded games. The menu and the console are created switched off,
 * and an invisible button on the home screen holds the reference to the menu. Embedded scenes are
 * only registered here; their nodes are made when the registered function runs, in the world it is
 * given. The sorting orders rank the layers: the embedded screen at 0, the menu at 900, the
 * console at 950 and the tutorial popup at 10000.
 */
#include "app/scenes/AppDevTools.h"

#include <string>

#include "app/ads/UI_OpenMaxMediationDebugger.h"
#include "app/earning/embed/EmbedSupportSettings.h"
#include "app/earning/embed/EmbedSupportTransitionController.h"
#include "app/earning/embed/ReturnToTrelvikButton.h"
#include "app/earning/embed/TrelvikEmbeddedTutorialHandler.h"
#include "app/earning/embed/TrelvikEmbeddedTutorialPopup.h"
#include "app/scenes/SceneRects.h"
#include "app/trust/devtools/DebugMenu_OpenButton.h"
#include "app/trust/devtools/DevUI.h"
#include "app/trust/devtools/UIButton_GenericDevButton.h"
#include "app/trust/devtools/UIButton_LaunchEmbeddedGame.h"
#include "app/trust/devtools/UIButton_ToggleDevConsole.h"
#include "app/trust/devtools/UI_DebugField.h"
#include "app/trust/devtools/UI_RCOpenPresetSelector.h"
#include "app/trust/devtools/UI_VersionText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::Box;
using scene_rects::Label;
using scene_rects::Stretch;

constexpr engine::Color kPanel{0.1f, 0.1f, 0.12f, 0.96f};
constexpr engine::Color kButton{0.2f, 0.55f, 0.95f, 1};
// Distance between two rows of the debug menu, as a fraction of the height of its content.
constexpr float kRow = 0.075f;

// Makes a top-level canvas that also takes pointer input. Inside this namespace the bare name
// Canvas means this function, so the component is written engine::Canvas.
engine::Node* Canvas(engine::World& world, const std::string& name, int order) {
    engine::Node* node = world.CreateObject(name);
    node->AddComponent<engine::Canvas>().sortingOrder = order;
    node->AddComponent<engine::GraphicRaycaster>();
    return node;
}

// Makes a labelled button row and adds T as the component that gives it its action. T comes last,
// when the Button and the label are already on the node, and is returned so that the caller can
// set its fields.
template <typename T>
T& Button(engine::Node& parent, const std::string& name, const std::string& label, float y) {
    engine::Node* node = Box(parent, name, {0.5f, y}, {900, 110});
    node->AddComponent<engine::Image>().color = kButton;
    node->AddComponent<engine::Button>();
    Label(*node, "Label", {0.5f, 0.5f}, {900, 110}, 36).text = label;
    return node->AddComponent<T>();
}

// A button row whose label shows a value: T's _text is pointed at the label that Button has just
// made. The search passes true to include inactive children. T must have a _text member that takes
// a text reference.
template <typename T>
void Field(engine::Node& parent, const std::string& name, float y) {
    auto& field = Button<T>(parent, name, "", y);
    field._text = engine::RefTo(field.Object().template GetComponentInChildren<engine::Text>(true));
}

// The return button's tutorial popup: an overlay over everything with a panel
// and an arrow pointing at the button.
TrelvikEmbeddedTutorialPopup* TutorialPopup(engine::World& world, int sortingLayer) {
    engine::Node* canvas = Canvas(world, "TrelvikEmbeddedTutorialPopup", 10000);
    // The layer comes from whoever opens the popup, so that the order of 10000 counts within that
    // caller's layer.
    canvas->GetComponent<engine::Canvas>()->sortingLayer = sortingLayer;
    engine::Node* overlay = canvas->CreateChild("Overlay");
    Stretch(*overlay);
    overlay->AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.6f};
    engine::Node* panel = Box(*overlay, "Popup", {0.5f, 0.5f}, {600, 300});
    panel->AddComponent<engine::Image>().color = kPanel;
    Label(*panel, "Text", {0.5f, 0.65f}, {560, 120}, 32).text = "Tap here to go back to Trelvik";
    engine::Node* gotIt = Box(*panel, "TutorialGotItButton", {0.5f, 0.2f}, {300, 90});
    gotIt->AddComponent<engine::Image>().color = kButton;
    auto& gotItButton = gotIt->AddComponent<engine::Button>();
    Label(*gotIt, "Label", {0.5f, 0.5f}, {300, 90}, 32).text = "Got it";
    // The arrow is a child of the overlay and not of the panel, so the two can be placed
    // independently; both start at the centre.
    engine::Node* arrow = Box(*overlay, "Arrow", {0.5f, 0.5f}, {60, 40});
    arrow->AddComponent<engine::Image>().color = kButton;
    auto& popup = canvas->AddComponent<TrelvikEmbeddedTutorialPopup>();
    popup._popup = panel->SelfRef();
    popup._arrow = arrow->SelfRef();
    popup._overlayRect = overlay->SelfRef();
    // Closing goes through the popup component, and the reference is tested first, so a late click
    // on a destroyed popup has no effect.
    gotItButton.onClick.Subscribe([ref = engine::RefTo(&popup)] {
        if (ref) ref->Close();
    });
    return &popup;
}

// One handler for the whole run, made on the first call and kept until the program ends. The
// embedded screen stores its address, so it has to outlive each load of that scene, which a local
// or scene-owned handler would not.
TrelvikEmbeddedTutorialHandler& TutorialHandler() {
    static TrelvikEmbeddedTutorialHandler handler = [] {
        TrelvikEmbeddedTutorialHandler made;
        // The handler gets the function that builds the popup, not a popup, so no popup exists
        // until the handler calls it.
        made._popupTemplate = &TutorialPopup;
        return made;
    }();
    return handler;
}

}  // namespace

// Builds the menu first and the open spot last, because the spot needs a reference to the finished
// canvas. The canvas belongs to the world, while the spot is a child of the home content and goes
// away with it.
void AppDevTools::DebugMenu(engine::World& world, engine::Node& homeContent) {
    engine::Node* canvas = Canvas(world, "DebugMenu", 900);
    canvas->AddComponent<DevUI>();
    engine::Node* content = canvas->CreateChild("DebugMenuContent");
    Stretch(*content);
    content->AddComponent<engine::Image>().color = kPanel;

    // Rows are placed from the top down: each call below lowers y by kRow before using it. The
    // close button and version text share 0.95, the first field lands at 0.875 and the fifth at
    // 0.575. A row added in between moves all later rows down.
    float y = 0.95f;
    auto& close = *Box(*content, "DebugMenuClose", {0.9f, y}, {160, 90});
    close.AddComponent<engine::Image>().color = kButton;
    Label(close, "Label", {0.5f, 0.5f}, {160, 90}, 36).text = "Close";
    // Closes by switching off the whole canvas object, the same object that the open spot refers
    // to.
    close.AddComponent<engine::Button>().onClick.Subscribe([ref = canvas->SelfRef()] {
        if (ref) ref->SetActive(false);
    });
    auto& version = Label(*content, "VersionText", {0.2f, y}, {300, 60}, 32);
    version.Object().AddComponent<UI_VersionText>();

    Field<UI_IDFADebugField>(*content, "IDFAField", y -= kRow);
    Field<UI_IDFVDebugField>(*content, "IDFVField", y -= kRow);
    Field<UI_TrelvikUserIdDebugField>(*content, "UserIdField", y -= kRow);
    Field<UI_PushNotificationsTokenDebugField>(*content, "PushTokenField", y -= kRow);
    Field<UI_AttributionDataDebugField>(*content, "AttributionField", y -= kRow);

    auto& output = Label(*content, "DevOutput", {0.5f, 0.12f}, {1000, 220}, 28);
    // Points a request button at the shared output text. All four request buttons write to the
    // same text, so it is created before them. The lambda captures by reference and is used only
    // within this function.
    const auto request = [&](auto& button) { button._outputField = engine::RefTo(&output); };
    request(Button<UIButton_GetUserBalanceRequest>(*content, "BalanceRequestButton", "Balance", y -= kRow));
    request(Button<UIButton_GetUserStatusRequest>(*content, "StatusRequestButton", "Status", y -= kRow));
    request(Button<UIButton_SendPushTokenRequest>(*content, "PushTokenRequestButton", "Send push token", y -= kRow));
    request(Button<UIButton_NativeShare>(*content, "NativeShareButton", "Test share", y -= kRow));
    Button<UIButton_ToggleDevConsole>(*content, "DevConsoleButton", "Developer console", y -= kRow);
    Button<UI_RCOpenPresetSelector>(*content, "DebugPresetsButton", "Presets", y -= kRow);
    Button<UI_OpenMaxMediationDebugger>(*content, "MediationDebuggerButton", "Mediation debugger", y -= kRow);
    Button<UIButton_LaunchEmbeddedGame>(*content, "EmbeddedGameButton", "Embedded game: Plimsa", y -= kRow)._app =
        EmbeddedApp::Plimsa;
    // Closed, the menu's layer is off altogether, so it blocks nothing.
    canvas->SetActive(false);

    // The open spot: an invisible corner of the home screen.
    engine::Node* spot = Box(homeContent, "DebugMenuSpot", {0.04f, 0.985f}, {80, 60});
    // Alpha 0 keeps the spot out of sight while the node still has an image and a button.
    spot->AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0};
    spot->AddComponent<engine::Button>();
    spot->AddComponent<DebugMenu_OpenButton>()._content = canvas->SelfRef();
}

// Builds the console with its canvas object left active. What is off is the Canvas component, the
// raycaster and the panel, so showing the console takes all three.
void AppDevTools::DevConsole(engine::World& world) {
    engine::Node* canvas = Canvas(world, "Canvas-DEV_CONSOLE", 950);
    engine::Node* panel = canvas->CreateChild("DevConsolePanel");
    Stretch(*panel);
    Label(*panel, "DevConsoleText", {0.5f, 0.9f}, {1000, 100}, 32).text = "Developer console";
    // Off until a tester switches it on, so it blocks nothing.
    canvas->GetComponent<engine::Canvas>()->SetEnabled(false);
    canvas->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    panel->SetActive(false);
}

// Fills the world's scene list without loading anything. The two embedded app names are looked up
// in EmbedSupportSettings, so that the names registered here match the ones used there.
void AppDevTools::RegisterEmbedScenes(engine::World& world, void (*loadAppScenes)(engine::World&)) {
    world.RegisterScene(EmbedSupportTransitionController::kSceneName, [](engine::World& w) {
        // Works on the world passed in at load time, not on the one captured at registration; the
        // other two scenes do the same.
        engine::Node* node = w.CreateObject(EmbedSupportTransitionController::kSceneName);
        node->AddComponent<EmbedSupportTransitionController>();
    });
    world.RegisterScene(EmbedSupportSettings::AppScenes().at(EmbeddedApp::Plimsa), [](engine::World& w) {
        // The game's scenes bring their own event system.
        w.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Node* canvas = Canvas(w, "PlimsaScreen", 0);
        engine::Node* content = canvas->CreateChild("Content");
        Stretch(*content);
        content->AddComponent<engine::Image>().color = engine::Color{0.95f, 0.8f, 0.3f, 1};
        Label(*content, "Title", {0.5f, 0.6f}, {900, 140}, 80).text = "Plimsa";
        // The handler is shared and static, so the pointer stays valid when this scene is unloaded
        // and loaded again.
        Button<ReturnToTrelvikButton>(*content, "ReturnToTrelvikButton", "Back to Trelvik", 0.9f)
            ._trelvikEmbeddedTutorialHandler = &TutorialHandler();
    });
    // The function pointer is captured by value, so it can be called long after this function has
    // returned; it must not be null when the scene loads.
    world.RegisterScene(EmbedSupportSettings::AppScenes().at(EmbeddedApp::Trelvik), [loadAppScenes](engine::World& w) {
        loadAppScenes(w);
    });
}

}  // namespace trelvik
