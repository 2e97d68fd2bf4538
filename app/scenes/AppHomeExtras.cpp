/*
 * Builds node trees in code for the home screen's event banner, its popup, the news list and the
 * testers' preset selector, then hands the parts of each tree to the component that drives it. The
 * banner and its popup are tied together by states.eventBannerPopup, whose address both receive.
 * News rows and preset rows are passed on as template functions, so no row is built while the
 * lists are set up. Nodes are handed over through SelfRef and components through RefTo, once the
 * parts exist.
 */
#include "app/scenes/AppHomeExtras.h"

#include "app/scenes/ScenePopups.h"
#include "app/scenes/SceneRects.h"
#include "app/trust/devtools/TR_RCConfigObject.h"
#include "app/trust/devtools/TR_RCConfigsController.h"
#include "app/trust/devtools/UI_RCOpenPresetSelector.h"
#include "app/ui/banners/EventBanner.h"
#include "app/ui/banners/EventBannerPopupController.h"
#include "app/ui/diagnostics/ScrollRectDiagnostics.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/elements/UIButton_OpenState.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/localization/LocalizedText.h"
#include "app/ui/news/NewsEntry.h"
#include "app/ui/news/NewsEntryImage.h"
#include "app/ui/news/NewsScrollView.h"
#include "app/ui/widgets/UI_TimeDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::Box;
using scene_rects::Label;
using scene_rects::Stretch;
using scene_rects::TopBand;

// Shared by the banner, its popup's frame and the preset selector, so a change here recolours all
// three.
constexpr engine::Color kPanel{0.08f, 0.1f, 0.16f, 1};
constexpr engine::Color kButton{0.2f, 0.55f, 0.95f, 1};

// With raycastTarget off the plate does not catch taps itself, so one on a title or timer plate
// can reach what lies below, such as the banner's own button. The colour is left to the caller.
engine::Image& Background(engine::Node& node) {
    auto& image = node.AddComponent<engine::Image>();
    image.raycastTarget = false;
    return image;
}

// Returns the timer and passes its plate back through `background`, as the banner and the popup
// each keep a reference to both. Callers start with a null pointer, which is set before this
// returns, so it may be used only after the call.
UI_TimeDisplay& Countdown(engine::Node& parent, engine::Vector2 anchor, engine::Image*& background) {
    engine::Node* holder = Box(parent, "Timer", anchor, {360, 70});
    background = &Background(*holder);
    auto& text = Label(*holder, "Time", {0.5f, 0.5f}, {360, 70}, 34);
    auto& timer = holder->AddComponent<UI_TimeDisplay>();
    timer._timeText = engine::RefTo(&text);
    return timer;
}

// The label is a child of the button's node and takes the full button size. Only the button is
// returned, so a caller that needs the text has to look it up below button.Object(), as
// EventBannerPopup does. No click handler is attached here.
engine::Button& TextButton(engine::Node& parent, const std::string& name, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 size) {
    engine::Node* node = Box(parent, name, anchor, size);
    node->AddComponent<engine::Image>().color = kButton;
    auto& button = node->AddComponent<engine::Button>();
    auto& text = Label(*node, "Label", {0.5f, 0.5f}, size, 40);
    text.text = label;
    return button;
}

// One news entry: its picture on the left, the text and the ticker line.
engine::Node* NewsEntryTemplate(engine::Node* parent) {
    engine::Node* root = parent->CreateChild("NewsEntry");
    // The children's anchors and sizes are tuned to this size. The picture is centred at 0.12 *
    // 1040, about 125, and ends near 195, while the texts are centred at 624 and start at 244. The
    // two 60 high lines are centred at 105 and 45, so they just meet at 75.
    root->Rect().sizeDelta = {1040, 150};
    auto& entry = root->AddComponent<NewsEntry>();
    engine::Node* picture = Box(*root, "Picture", {0.12f, 0.5f}, {140, 140});
    picture->AddComponent<engine::RawImage>().raycastTarget = false;
    picture->AddComponent<UI_DownloadedTexture>();
    picture->AddComponent<NewsEntryImage>();
    const auto localized = [root](const char* name, float anchorY, float fontSize) {
        engine::Node* node = Box(*root, name, {0.6f, anchorY}, {760, 60});
        auto& text = node->AddComponent<engine::Text>();
        text.fontSize = fontSize;
        text.raycastTarget = false;
        return &node->AddComponent<LocalizedText>();
    };
    entry._newsText = engine::RefTo(localized("Text", 0.7f, 36));
    entry._newsTicker = engine::RefTo(localized("Ticker", 0.3f, 28));
    return root;
}

engine::Node* PresetRowTemplate(engine::Node* parent) {
    engine::Node* row = parent->CreateChild("Preset");
    auto& rect = row->Rect();
    // Anchored to both top corners, so the row follows its parent's width; the -40 leaves 20 free
    // on each side, and a 1000 wide list gives a 960 wide row. The top pivot makes the row's
    // position count from its upper edge.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {-40, 150};
    auto& background = row->AddComponent<engine::Image>();
    row->AddComponent<engine::Button>();
    auto& name = Label(*row, "Name", {0.5f, 0.5f}, {900, 150}, 40);
    name.color = engine::Color::Black();
    auto& object = row->AddComponent<TR_RCConfigObject>();
    object._configNameText = engine::RefTo(&name);
    object._background = engine::RefTo(&background);
    return row;
}

}  // namespace

void AppHomeExtras::EventBanner(engine::Node& content, engine::Node& scroll, engine::Node& scrolled,
                                AppUIStates& states) {
    engine::Node* banner = content.CreateChild("EventBanner");
    // The class needs its namespace here, because inside this method the bare name EventBanner
    // finds the method itself.
    TopBand(*banner, 0, trelvik::EventBanner::kFullHeight);
    banner->AddComponent<engine::Image>().color = kPanel;
    banner->AddComponent<engine::Button>();
    banner->AddComponent<UIButton_OpenState>()._uiState = &states.eventBannerPopup;

    engine::Node* header = banner->CreateChild("Header");
    Stretch(*header);
    engine::Node* picture = header->CreateChild("Picture");
    Stretch(*picture);
    auto& image = picture->AddComponent<engine::RawImage>();

    engine::Node* titleContainer = Box(*banner, "TitleContainer", {0.5f, 0.62f}, {600, 90});
    auto& titleBackground = Background(*titleContainer);
    titleBackground.color = {0.18f, 0.49f, 0.2f, 1};
    auto& title = Label(*titleContainer, "Title", {0.5f, 0.5f}, {600, 90}, 52);
    engine::Node* subtitleHolder = Box(*banner, "Subtitle", {0.5f, 0.4f}, {900, 70});
    auto& subtitleBackground = Background(*subtitleHolder);
    auto& subtitle = Label(*subtitleHolder, "Text", {0.5f, 0.5f}, {900, 70}, 36);
    engine::Image* timerBackground = nullptr;
    auto& timer = Countdown(*banner, {0.78f, 0.62f}, timerBackground);

    auto& view = banner->AddComponent<trelvik::EventBanner>();
    view._titleLabel = engine::RefTo(&title);
    view._subTitleLabel = engine::RefTo(&subtitle);
    // Both are plain nodes, so the compiler would not notice if `scrolled` and `scroll` were
    // swapped.
    view._scrolledContent = scrolled.SelfRef();
    view._mainContainer = scroll.SelfRef();
    view._titleContainer = titleContainer->SelfRef();
    view._timeDisplay = engine::RefTo(&timer);
    view._headerTransform = header->SelfRef();
    view._image = engine::RefTo(&image);
    view._titleBackground = engine::RefTo(&titleBackground);
    view._subTitleBackground = engine::RefTo(&subtitleBackground);
    view._timerBackground = engine::RefTo(timerBackground);
}

void AppHomeExtras::News(engine::Node& scrolled, float top) {
    engine::Node* list = scrolled.CreateChild("News");
    // Room for three entries of 150 with two gaps of 10, which take 470; a fourth would need 630.
    // HomeSections content placed below depends on this height through its own `top`.
    TopBand(*list, top, 480);
    auto& layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 10;
    auto& news = list->AddComponent<NewsScrollView>();
    // The list is its own entry parent, so that the entries become children of the node with the
    // layout group and are stacked by it.
    news._newsParent = list->SelfRef();
    news._newsEntryTemplate = NewsEntryTemplate;
}

void AppHomeExtras::ScrollDiagnostics(engine::Node& canvas) { canvas.AddComponent<ScrollRectDiagnostics>(); }

void AppHomeExtras::PresetsButton(engine::Node& content) {
    auto& button = TextButton(content, "PresetsButton", "Presets", {0.85f, 0.16f}, {260, 100});
    button.Object().AddComponent<UI_RCOpenPresetSelector>();
}

engine::Node* AppHomeExtras::EventBannerPopup(engine::World& world, AppUIStates& states) {
    const auto [canvas, content] = scene_popups::MakePopupFrame(world, "EventBannerPopup", {900, 1300}, kPanel);
    // The controller is added before the widgets exist, so its state and frame are set now and the
    // references to the widgets follow at the end.
    auto& controller = canvas->AddComponent<EventBannerPopupController>();
    controller._activeState = &states.eventBannerPopup;
    controller._uiStateData = UIStateData(content, canvas->GetComponent<engine::Canvas>());

    // The anchors space the parts over the 1300 high frame. The title is centred at 0.6 * 1300 =
    // 780 and spans 730 to 830, and the subtitle at 676 spans 636 to 716, so a taller part needs
    // its neighbours moved too.
    auto& image = Box(*content, "Picture", {0.5f, 0.8f}, {860, 360})->AddComponent<engine::RawImage>();
    image.raycastTarget = false;
    engine::Node* titleHolder = Box(*content, "Title", {0.5f, 0.6f}, {760, 100});
    auto& titleBackground = Background(*titleHolder);
    auto& title = Label(*titleHolder, "Text", {0.5f, 0.5f}, {760, 100}, 56);
    engine::Node* subtitleHolder = Box(*content, "Subtitle", {0.5f, 0.52f}, {760, 80});
    auto& subtitleBackground = Background(*subtitleHolder);
    auto& subtitle = Label(*subtitleHolder, "Text", {0.5f, 0.5f}, {760, 80}, 40);
    auto& body = Label(*content, "Body", {0.5f, 0.38f}, {760, 200}, 38);
    engine::Image* timerBackground = nullptr;
    auto& timer = Countdown(*content, {0.5f, 0.26f}, timerBackground);
    auto& button = TextButton(*content, "MainButton", "", {0.5f, 0.12f}, {560, 130});
    button.Object().AddComponent<UIButton_Back>();
    scene_popups::AddCloseButton(*content);

    controller._titleLabel = engine::RefTo(&title);
    controller._subtitleLabel = engine::RefTo(&subtitle);
    controller._bodyLabel = engine::RefTo(&body);
    // TextButton returns just the button, so its label is fetched from the child node; the true
    // argument includes inactive children in the search.
    controller._buttonLabel = engine::RefTo(button.Object().GetComponentInChildren<engine::Text>(true));
    controller._image = engine::RefTo(&image);
    controller._timer = engine::RefTo(&timer);
    controller._titleBackground = engine::RefTo(&titleBackground);
    controller._subTitleBackground = engine::RefTo(&subtitleBackground);
    controller._timerBackground = engine::RefTo(timerBackground);
    return canvas;
}

engine::Template AppHomeExtras::PresetSelector(engine::World& world) {
    // Nothing is built until the template is called. It holds the world by reference, so the world
    // must outlive it, and it ignores the parent it is given because the selector is a canvas of
    // its own.
    return [&world](engine::Node*) {
        engine::Node* canvas = world.CreateObject("PresetSelector");
        canvas->AddComponent<engine::Canvas>().sortingOrder = 900;
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::Node* content = canvas->CreateChild("Content");
        Stretch(*content);
        content->AddComponent<engine::Image>().color = kPanel;
        Label(*content, "Title", {0.5f, 0.95f}, {900, 100}, 56).text = "Presets";
        engine::Node* search = Box(*content, "Search", {0.5f, 0.88f}, {900, 110});
        search->AddComponent<engine::Image>().color = engine::Color::White();
        auto& input = search->AddComponent<engine::InputField>();

        engine::Node* view = Box(*content, "PresetList", {0.5f, 0.5f}, {1000, 1200});
        view->AddComponent<engine::RectMask>();
        auto& scroll = view->AddComponent<engine::ScrollRect>();
        engine::Node* list = view->CreateChild("Content");
        // Starts one row high, matching the 150 of PresetRowTemplate.
        TopBand(*list, 0, 150);
        scroll.SetContent(list);

        auto& remove = TextButton(*content, "DeleteSavedButton", "Delete saved", {0.27f, 0.1f}, {440, 120});
        auto& restart = TextButton(*content, "KillAppButton", "Restart", {0.73f, 0.1f}, {440, 120});
        auto& closeButton = TextButton(*content, "CloseButton", "Close", {0.5f, 0.03f}, {300, 90});

        auto& controller = canvas->AddComponent<TR_RCConfigsController>();
        controller._configObjectTemplate = PresetRowTemplate;
        controller._content = list->SelfRef();
        controller._scrollRect = engine::RefTo(&scroll);
        controller._searchInput = engine::RefTo(&input);
        // The handlers hold this reference instead of a raw pointer, so a click that comes after
        // the controller is gone finds null and does nothing.
        auto live = engine::RefTo(&controller);
        remove.onClick.Subscribe([live] {
            if (auto* c = live.Get()) c->DeleteSavedConfigs();
        });
        restart.onClick.Subscribe([live] {
            if (auto* c = live.Get()) c->KillApp();
        });
        closeButton.onClick.Subscribe([live] {
            // The controller sits on the canvas, so this hides the whole selector without
            // destroying it.
            if (auto* c = live.Get()) c->Object().SetActive(false);
        });
        return canvas;
    };
}

// The games system's "qa_devices" variable is built with this list.
std::vector<QADevice> AppHomeExtras::QADevices() {
    return {QADevice{"Trelvik test phone", "Android 14", "7e57de71-ce11-4a11-8000-000000000001"}};
}

}  // namespace trelvik
