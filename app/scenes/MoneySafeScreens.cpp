/*
 * Builds what the player sees of the money safe: its main screen, the reward screen that follows
 * opening it, and the section on the home screen that leads to it. A state in AppUIStates links
 * them: a button is given the address of the state that the target screen is built on. Mission
 * rows and flying diamonds meet in one shared reference, which a row fills with its icon's place
 * and the particles read as their start. Creation order matters on the main screen, because later
 * children are drawn over earlier ones and the keys bar relies on the mission list. Build
 * therefore adds the tap-swallowing layer after both screens are complete.
 */
#include "app/scenes/MoneySafeScreens.h"

#include <memory>
#include <string>

#include "app/earning/MoneySafeSystem.h"
#include "app/earning/moneysafe/MoneySafeConditions.h"
#include "app/earning/moneysafe/MoneySafeSection.h"
#include "app/earning/moneysafe/MoneySafeTexts.h"
#include "app/earning/moneysafe/UI_MoneySafeDiamondParticles.h"
#include "app/earning/moneysafe/UI_MoneySafeMainProgressBar.h"
#include "app/earning/moneysafe/UI_MoneySafeMission.h"
#include "app/earning/moneysafe/UI_MoneySafeMissionList.h"
#include "app/earning/moneysafe/UI_OpenMoneySafeButton.h"
#include "app/earning/sections/SectionSorter.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/conditional/UI_ConditionallyActive.h"
#include "app/ui/elements/ProgressBarElement.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/elements/UIButton_OpenState.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/layout/ClickInterceptor.h"
#include "app/ui/localization/LocalizedText.h"
#include "app/ui/widgets/UI_ContinousProgress.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::Box;
using scene_rects::Stretch;
using scene_rects::TopBand;

using scene_palette::kBackground;
constexpr engine::Color kPanel{0.12f, 0.15f, 0.24f, 1};
constexpr engine::Color kBarBack{0.2f, 0.22f, 0.3f, 1};
constexpr engine::Color kKeyColor{0.35f, 0.8f, 1.f, 1};
using scene_palette::kButtonColor;
constexpr engine::Color kClaimColor{0.2f, 0.75f, 0.35f, 1};
constexpr engine::Color kClaimedColor{0.3f, 0.32f, 0.4f, 1};
// One picture for the reward icon in a row, the flying diamonds and the icon at the keys bar, so
// the flight looks like the same thing moving from row to bar.
constexpr const char* kDiamondSprite = "money_safe_diamond";
constexpr float kSectionHeight = 220;

// Kept as ints because the row designs take masks, and one of them joins two states with |. Each
// state has to be a bit of its own for the masks to tell them apart.
constexpr int kInProgress = static_cast<int>(MoneySafeMissionState::InProgress);
constexpr int kPendingClaiming = static_cast<int>(MoneySafeMissionState::PendingClaiming);
constexpr int kClaimed = static_cast<int>(MoneySafeMissionState::Claimed);
constexpr int kClaiming = static_cast<int>(MoneySafeMissionState::Claiming);

// The conditions the safe's screens show their parts by, one set a run.
class MoneySafeConditionAssets {
public:
    explicit MoneySafeConditionAssets(engine::World&) {}
    // The screens store plain pointers to the conditions inside this object, so it has to live as
    // long as they do. Fetching it as a service of the world gives them one set that does not
    // belong to a single screen.
    static MoneySafeConditionAssets& Of(engine::World& world) { return world.GetService<MoneySafeConditionAssets>(); }

    Condition_MoneySafeState onCooldown{MoneySafeState::OnCooldown};
    Condition_CanOpenSafe canOpen;
};

// Where the row that claimed keys publishes its key icon for the diamonds.
struct MoneySafeReferences {
    explicit MoneySafeReferences(engine::World&) {}
    // Shared ownership, because the row template, the rows and the particles all hold this same
    // object. A row can hand over a position without knowing the particles, and neither side
    // depends on which goes first.
    std::shared_ptr<RectTransformReference> diamondSource = std::make_shared<RectTransformReference>();
};

// Text does not take raycasts, so a label stretched over a button leaves the tap to the button.
engine::Text& AddText(engine::Node& node, float fontSize) {
    auto& text = node.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.raycastTarget = false;
    return text;
}

// No string is set here: the node gets a key, and LocalizedText beside the Text supplies the
// words.
engine::Text& KeyedText(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
                        float fontSize, const std::string& key) {
    engine::Node* node = Box(parent, name, anchor, size);
    auto& text = AddText(*node, fontSize);
    node->AddComponent<LocalizedText>()._localizationKey = key;
    return text;
}

// A bar of the given size: its back, the fill that slides in from the left,
// and its "n/m" text when asked for.
UI_ContinousProgress& MakeBar(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                              engine::Vector2 size, bool withText) {
    engine::Node* bar = Box(parent, name, anchor, size);
    bar->AddComponent<engine::Image>().color = kBarBack;
    // Clips the fill to the bar. The fill is as large as the bar and slides in from the left, so
    // without the mask its unfilled part would show outside the bar.
    bar->AddComponent<engine::RectMask>();
    engine::Node* fill = bar->CreateChild("Fill");
    Stretch(*fill);
    auto& fillImage = fill->AddComponent<engine::Image>();
    fillImage.color = kKeyColor;
    fillImage.raycastTarget = false;
    // The fill is handed on twice: its image to the element, and its node to the progress
    // component, which moves it.
    auto& element = bar->AddComponent<ProgressBarElement>();
    element._fillBar = engine::RefTo(&fillImage);
    auto& progress = bar->AddComponent<UI_ContinousProgress>();
    progress._progressBarElement = engine::RefTo(&element);
    progress._barFill = fill->SelfRef();
    // Without a label the progress text reference stays unset.
    if (withText) {
        engine::Node* label = bar->CreateChild("ProgressText");
        Stretch(*label);
        progress._progressText = engine::RefTo(&AddText(*label, 36));
    }
    return progress;
}

// One mission row: icon, title, bar, keys reward, and the action button with
// a label for each look (play or install, claim, claiming, claimed).
UI_MoneySafeMission* MissionRow(engine::SceneObject* parent, std::shared_ptr<RectTransformReference> source) {
    // Runs once for each row the list asks for, so all rows get the same source object but nodes,
    // labels and designs of their own.
    engine::Node* row = parent->CreateChild("Mission");
    row->Rect().sizeDelta = {1000, 220};
    auto& background = row->AddComponent<engine::Image>();
    background.color = kPanel;
    background.raycastTarget = false;
    engine::Node* borderNode = Box(*row, "Border", {0.5f, 0.f}, {1000, 6});
    // No colour is given here; the border gets it from the button designs at the end, together
    // with the button.
    auto& border = borderNode->AddComponent<engine::Image>();
    border.raycastTarget = false;

    auto& mission = row->AddComponent<UI_MoneySafeMission>();
    engine::Node* icon = Box(*row, "TaskIcon", {0.1f, 0.5f}, {150, 150});
    icon->AddComponent<engine::RawImage>().raycastTarget = false;
    mission._taskIcon = engine::RefTo(&icon->AddComponent<UI_DownloadedTexture>());
    mission._titleText = engine::RefTo(&AddText(*Box(*row, "Title", {0.45f, 0.75f}, {560, 70}), 38));
    mission._progressBar = engine::RefTo(&MakeBar(*row, "ProgressBar", {0.45f, 0.4f}, {560, 50}, true));

    engine::Node* reward = Box(*row, "Reward", {0.45f, 0.12f}, {300, 50});
    mission._rewardText = engine::RefTo(&AddText(*reward, 34));
    engine::Node* diamond = Box(*row, "DiamondIcon", {0.62f, 0.12f}, {50, 50});
    auto& diamondImage = diamond->AddComponent<engine::Image>();
    diamondImage.sprite = kDiamondSprite;
    diamondImage.raycastTarget = false;
    // The icon's node goes to the mission next to the shared reference, so the row can publish its
    // own icon as the place where the diamonds start.
    mission._diamondIcon = diamond->SelfRef();
    mission._diamondAnimationReference = std::move(source);

    engine::Node* action = Box(*row, "ActionButton", {0.87f, 0.5f}, {220, 110});
    auto& actionImage = action->AddComponent<engine::Image>();
    actionImage.color = kButtonColor;
    mission._actionButton = engine::RefTo(&action->AddComponent<engine::Button>());
    // Makes one of four labels that all fill the button and so lie on top of each other. Each is
    // tied to a single state by its mask; if two masks overlapped, two texts would be drawn over
    // each other. It captures by reference, which holds because it is called only while MissionRow
    // runs.
    auto label = [&](const char* name, const std::string& key, int mask) {
        engine::Node* node = action->CreateChild(name);
        Stretch(*node);
        AddText(*node, 36);
        auto& text = node->AddComponent<LocalizedText>();
        text._localizationKey = key;
        auto shown = std::make_shared<MoneySafeConditionallyActive>();
        shown->State = mask;
        shown->Target = node->SelfRef();
        // Label conditions and colour designs go into the same list, so one pass over it can bring
        // the whole button in line with a state.
        mission._desigins.push_back(shown);
        return &text;
    };
    // Only this label's text is kept by the mission, since its wording has two forms: the play and
    // install keys are set below. It starts with the play key.
    mission._actionButtonPlayInstallText = engine::RefTo(label("PlayLabel", "money_safe_mission_play", kInProgress));
    label("ClaimLabel", "money_safe_mission_claim", kPendingClaiming);
    label("ClaimingLabel", "money_safe_mission_claiming", kClaiming);
    label("ClaimedLabel", "money_safe_mission_claimed", kClaimed);
    mission._playLocalizationKey = "money_safe_mission_play";
    mission._installLocalizationKey = "money_safe_mission_install";

    // Makes the colours for the states in the mask. The one colour goes into all three slots, so
    // the border and the button match.
    auto colours = [&](int mask, engine::Color colour) {
        auto design = std::make_shared<MoneySafeMissionButtonDesign>();
        design->State = mask;
        design->Border = engine::RefTo(&border);
        design->Background = engine::RefTo(&actionImage);
        design->ActionButtonBorderColor = colour;
        design->ActionButtonMainColor1 = colour;
        design->ActionButtonMainColor2 = colour;
        mission._desigins.push_back(design);
    };
    colours(kInProgress, kButtonColor);
    // Claiming shares the colour of a claim that is waiting, so a tap on claim changes the label
    // but not the button's colour. With this the three designs cover all four states, and a new
    // state would need both a colour and a label.
    colours(kPendingClaiming | kClaiming, kClaimColor);
    colours(kClaimed, kClaimedColor);
    return &mission;
}

// Returns the content node and not the canvas, because callers hang their parts on it. The state
// is kept by address and has to outlive the screen.
engine::Node* MakeScreenCanvas(engine::World& world, const char* name, UIStateBase& state) {
    engine::Node* canvas = world.CreateObject(name);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::Node* content = canvas->CreateChild("Content");
    Stretch(*content);
    content->AddComponent<engine::Image>().color = kBackground;
    auto& behaviour = canvas->AddComponent<UIBehaviour>();
    behaviour._activeState = &state;
    behaviour._uiStateData = UIStateData(content, canvas->GetComponent<engine::Canvas>());
    return content;
}

void BackButton(engine::Node& content) {
    engine::Node* close = Box(content, "CloseButton", {0.9f, 0.95f}, {120, 120});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    close->AddComponent<BackButtonObject>();
}

// Returns its content so that Build can lay the tap-swallowing layer over everything made here.
engine::Node* MoneySafeScreen(engine::World& world, AppUIStates& states) {
    auto& conditions = MoneySafeConditionAssets::Of(world);
    auto source = world.GetService<MoneySafeReferences>().diamondSource;
    engine::Node* content = MakeScreenCanvas(world, "MoneySafeScreen", states.moneySafe);
    KeyedText(*content, "Title", {0.5f, 0.95f}, {800, 100}, 60, "money_safe_title");
    BackButton(*content);

    // The list comes before the keys bar, so that the viewed copy is stored
    // before the bar reads it.
    engine::Node* missions = content->CreateChild("Missions");
    // The band starts 700 from the top and is 720 high. Three rows of 220 with two gaps of 20 take
    // 700, so three missions fit; a fourth would need 940.
    TopBand(*missions, 700, 720);
    auto& layout = missions->AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 20;
    auto& list = missions->AddComponent<UI_MoneySafeMissionList>();
    // The list's content is its own node, so new rows become children of the node with the layout
    // group and are stacked by it.
    list.content = missions;
    // Captures the shared pointer by value, which keeps the reference alive as long as the
    // template, and passes a copy to each row.
    list._itemTemplate = [source](engine::SceneObject* parent) { return MissionRow(parent, source); };

    engine::Node* keys = Box(*content, "KeysBar", {0.5f, 0.8f}, {900, 100});
    auto& bar = keys->AddComponent<UI_MoneySafeMainProgressBar>();
    bar._progressBar = engine::RefTo(&MakeBar(*keys, "Bar", {0.5f, 0.5f}, {760, 70}, true));
    engine::Node* keyIcon = Box(*keys, "KeyIcon", {0.95f, 0.5f}, {90, 90});
    auto& keyImage = keyIcon->AddComponent<engine::Image>();
    keyImage.sprite = kDiamondSprite;
    keyImage.raycastTarget = false;

    engine::Node* progress = Box(*content, "ProgressText", {0.5f, 0.73f}, {900, 70});
    AddText(*progress, 36);
    // This text has a component of its own in place of plain LocalizedText, so the node is put
    // together by hand and not with KeyedText.
    progress->AddComponent<LocalizedMoneySafeProgressText>()._localizationKey = "money_safe_progress";

    // Label and number are separate nodes, so the count can change without touching the translated
    // text.
    engine::Node* claimable = Box(*content, "ClaimableCount", {0.5f, 0.68f}, {900, 60});
    KeyedText(*claimable, "Label", {0.35f, 0.5f}, {560, 60}, 34, "money_safe_claimable");
    engine::Node* number = Box(*claimable, "Number", {0.8f, 0.5f}, {120, 60});
    AddText(*number, 34);
    number->AddComponent<UI_MSPendingClaimNumber>();

    engine::Node* timer = Box(*content, "UnlockTimer", {0.5f, 0.2f}, {900, 120});
    KeyedText(*timer, "Label", {0.5f, 0.75f}, {900, 50}, 34, "money_safe_unlocks_in");
    engine::Node* countdown = Box(*timer, "Countdown", {0.5f, 0.25f}, {900, 60});
    AddText(*countdown, 44);
    countdown->AddComponent<UI_MoneySafeUnlockTimer>();
    // Set on the parent, so the label and the countdown appear and vanish together. An entry pairs
    // a condition with the answer wanted from it.
    timer->AddComponent<UI_ConditionallyActive>()._conditions = {{&conditions.onCooldown, true}};

    engine::Node* open = Box(*content, "OpenButton", {0.5f, 0.1f}, {640, 140});
    open->AddComponent<engine::Image>().color = kClaimColor;
    open->AddComponent<engine::Button>();
    // The same state that RewardScreen is built on, which is how opening the safe leads there.
    open->AddComponent<UI_OpenMoneySafeButton>()._safeRewardState = &states.moneySafeReward;
    KeyedText(*open, "Label", {0.5f, 0.5f}, {640, 140}, 44, "money_safe_open");
    // Wants the opposite answer from the onCooldown condition that shows the timer, so the button
    // and the countdown do not go by the same answer.
    open->AddComponent<UI_ConditionallyActive>()._conditions = {{&conditions.canOpen, true},
                                                                  {&conditions.onCooldown, false}};

    // Last, so the diamonds are drawn over the rows and the bar.
    engine::Node* diamonds = content->CreateChild("Diamonds");
    Stretch(*diamonds);
    auto& particles = diamonds->AddComponent<UI_MoneySafeDiamondParticles>();
    // Makes one diamond under the parent it is given. It takes no raycasts, so a diamond in flight
    // does not catch a tap meant for what lies below.
    particles._diamondTemplate = [](engine::SceneObject* parent) {
        engine::Node* node = parent->CreateChild("Diamond");
        node->Rect().sizeDelta = {60, 60};
        auto& image = node->AddComponent<engine::Image>();
        image.sprite = kDiamondSprite;
        image.raycastTarget = false;
        return &image;
    };
    // The start is the shared reference, filled when a row publishes its icon; the target is
    // fixed, the icon at the keys bar.
    particles._sourcePosition = source;
    particles._targetPosition = keyIcon->SelfRef();

    return content;
}

void RewardScreen(engine::World& world, AppUIStates& states) {
    engine::Node* content = MakeScreenCanvas(world, "MoneySafeRewardScreen", states.moneySafeReward);
    KeyedText(*content, "Title", {0.5f, 0.7f}, {900, 120}, 60, "money_safe_reward_title");
    engine::Node* reward = Box(*content, "Reward", {0.5f, 0.55f}, {900, 160});
    reward->AddComponent<UI_MoneySafeRewardText>()._rewardText = engine::RefTo(&AddText(*reward, 96));
    engine::Node* done = Box(*content, "ContinueButton", {0.5f, 0.25f}, {640, 140});
    done->AddComponent<engine::Image>().color = kButtonColor;
    done->AddComponent<engine::Button>();
    // Continue carries the same back-button components as the close button of the main screen, and
    // this screen has no close button besides it.
    done->AddComponent<UIButton_Back>();
    done->AddComponent<BackButtonObject>();
    KeyedText(*done, "Label", {0.5f, 0.5f}, {640, 140}, 44, "money_safe_reward_continue");
}

// The layer that swallows taps while the keys fly, over the money-safe
// screen where they fly; the interceptor is made after the screens, so it
// finds their scroll views. Another interceptor made first is kept.
void AddClickInterceptor(engine::World& world, engine::Node& content) {
    // Leaves before the layer is made, so a kept interceptor does not leave an unused layer in
    // this screen.
    if (ClickInterceptor::Instance()) return;
    engine::Node* layer = content.CreateChild("InvisibleLayer");
    Stretch(*layer);
    // Fully transparent, but still an image that can be hit, which is what stops the taps.
    layer->AddComponent<engine::Image>().color = engine::Color::Black().WithAlpha(0);
    // Starts inactive, otherwise it would block the screen from the moment it is built.
    layer->SetActive(false);
    // The interceptor has an object of its own, outside the screen and the layer, so switching the
    // layer off does not switch off the component that has to turn it on again.
    world.CreateObject("ClickInterceptor")->AddComponent<ClickInterceptor>()._invisibleLayer = layer->SelfRef();
}

}  // namespace

// The main screen comes first because its content carries the tap layer, and the interceptor comes
// last so that both screens exist when it is made.
void MoneySafeScreens::Build(engine::World& world, AppUIStates& states) {
    engine::Node* content = MoneySafeScreen(world, states);
    RewardScreen(world, states);
    AddClickInterceptor(world, *content);
}

// Adds the section to a container that already has its top part as first child, since the section
// takes the place after it. It also adds a SectionSorter to that container, so it is meant to be
// called once for each container.
void MoneySafeScreens::HomeSection(engine::Node& scrolled, AppUIStates& states, float top) {
    engine::Node* container = scrolled.CreateChild("MoneySafeSection");
    // The section takes 220 from the given top: with a top of 300 it ends at 520, where the next
    // part can start.
    TopBand(*container, top, kSectionHeight);
    container->AddComponent<engine::Image>().color = kPanel;
    auto& section = container->AddComponent<MoneySafeSection>();
    section._container = container->SelfRef();
    KeyedText(*container, "Title", {0.3f, 0.5f}, {560, 80}, 48, "money_safe_section_title");
    engine::Node* open = Box(*container, "OpenSafeButton", {0.78f, 0.5f}, {360, 130});
    open->AddComponent<engine::Image>().color = kButtonColor;
    open->AddComponent<engine::Button>();
    // Opens the main screen through the state it is built on, so this section needs no reference
    // to that screen.
    open->AddComponent<UIButton_OpenState>()._uiState = &states.moneySafe;
    KeyedText(*open, "Label", {0.5f, 0.5f}, {360, 130}, 40, "money_safe_section_open");
    auto& sorter = scrolled.AddComponent<SectionSorter>();
    // The sorter keeps a plain pointer to the section, which works because both live under the
    // same scrolled node.
    sorter._sections = {&section};
    // Drawn below what comes after the top container, so the offline banner,
    // which takes the same place while the app is offline, covers it.
    container->SetSiblingIndex(1);
    // Matches the sibling index set just above, so sorting leaves the first child alone and keeps
    // the section in the place after it.
    sorter._siblingIndexOffset = 1;
}

}  // namespace trelvik
