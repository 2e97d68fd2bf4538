/*
 * Builds the task screen, the system behind it and the home screen button that opens it, all three
 * tied to the same tasks state. The screen is a summary bar, a list of open and locked tasks and a
 * sliding balance counter. Cards and bar segments aren't made here directly: the list and the bar
 * are given template functions and call them for each item they need. A card's looks are switched
 * by events of its TaskView, to which its nodes are subscribed while the card is made.
 * AddHomeButton looks for the tasks tutorial in the world, so the tutorial must be there before
 * the button is added.
 */
#include "app/scenes/TasksScreen.h"

#include <string>

#include "app/ads/RewardedAdButton.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/tasks/TaskAdRewardHandler.h"
#include "app/earning/tasks/TasksTutorialMessage.h"
#include "app/earning/tasks/SlidingBalanceView.h"
#include "app/earning/tasks/TaskListView.h"
#include "app/earning/tasks/TaskTexts.h"
#include "app/earning/tasks/TaskView.h"
#include "app/earning/tasks/TasksProgressSummaryView.h"
#include "app/scenes/ConditionAssets.h"
#include "app/scenes/NavigationBarButton.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/ScenePopups.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/conditional/UI_ConditionallyActive.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/elements/UIButton_OpenState.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/layout/RectTransformReferenceSetter.h"
#include "app/ui/widgets/UI_Shake.h"
#include "app/ui/localization/LocalizedText.h"
#include "app/ui/widgets/UI_FilledSegment.h"
#include "app/ui/widgets/UI_NumberProgress.h"
#include "app/ui/widgets/UI_SegmentProgress.h"
#include "app/ui/widgets/UI_TimeDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::Box;
using scene_rects::Label;
using scene_rects::Stretch;

// Also the colour of the empty part of a card's progress bar, so that it stands out from the card.
constexpr engine::Color kScreenColor{0.08f, 0.1f, 0.16f, 1};
constexpr engine::Color kCardColor{0.12f, 0.15f, 0.24f, 1};
using scene_palette::kButtonColor;
constexpr engine::Color kBarColor{0.3f, 0.8f, 0.45f, 1};
// Used for the card itself, for its layout element and for the heights of both columns, so a
// change here carries through to all of them.
constexpr float kCardHeight = 240;
constexpr float kListTop = 500;

// The label and its LocalizedText share one node. The Text is returned so that callers can reach
// that node through Object().
engine::Text& TranslatedLabel(engine::Node& parent, const std::string& name, engine::Vector2 anchor,
                              engine::Vector2 size, float fontSize, const std::string& key) {
    auto& text = Label(parent, name, anchor, size, fontSize);
    text.Object().AddComponent<LocalizedText>()._localizationKey = key;
    return text;
}

// A horizontal bar whose fill's right anchor is the share done.
engine::Node* MakeFill(engine::Node& bar) {
    engine::Node* fill = bar.CreateChild("Fill");
    Stretch(*fill);
    // Pulling the right anchor back to 0 gives the fill no width, so the bar starts empty. At 0.25
    // on a card's 520 wide bar the fill would be 130 wide.
    fill->Rect().anchorMax = {0, 1};
    auto& image = fill->AddComponent<engine::Image>();
    image.color = kBarColor;
    image.raycastTarget = false;
    return fill;
}

// A node shown by one look of the card and hidden by the others.
void ShownBy(engine::Event<>& shows, engine::Event<>& hides, engine::Node& node) {
    // The handlers keep a reference object and look the node up at each event, so an event that
    // arrives after the node is gone does nothing. Subscribing doesn't change the node now: its
    // first look has to be set apart from this.
    auto part = node.SelfRef();
    shows.Subscribe([part] {
        if (auto* live = part.Get()) live->SetActive(true);
    });
    hides.Subscribe([part] {
        if (auto* live = part.Get()) live->SetActive(false);
    });
}

// One task card: its game's picture, what it asks for, its progress, its
// reward and its button (play or watch); the locked look with its
// countdown, and the claimed look.
TaskView* MakeTaskCard(engine::SceneObject* parent) {
    engine::Node* card = parent->CreateChild("TaskView");
    // The width is left at 0 because the column's layout group sets it; the height goes into the
    // layout element as well, since the column controls that too.
    card->Rect().sizeDelta = {0, kCardHeight};
    card->AddComponent<engine::LayoutElement>().preferredHeight = kCardHeight;
    card->AddComponent<engine::Image>().color = kCardColor;
    auto& view = card->AddComponent<TaskView>();

    engine::Node* picture = Box(*card, "GamePicture", {0.12f, 0.5f}, {200, 200});
    picture->AddComponent<engine::RawImage>().raycastTarget = false;
    view._texture = engine::RefTo(&picture->AddComponent<UI_DownloadedTexture>());
    engine::Node* adIcon = Box(*card, "WatchAdIcon", {0.12f, 0.5f}, {160, 160});
    auto& adImage = adIcon->AddComponent<engine::Image>();
    adImage.sprite = "icon_task_video";
    adImage.raycastTarget = false;
    // The icon has the same anchor as the game picture and comes later among the children, so it
    // covers the picture while both are active. The view gets the whole node, so it can switch it
    // as one piece.
    view._watchAdObject = adIcon->SelfRef();
    engine::Node* gameBadge = Box(*card, "GameBadge", {0.2f, 0.25f}, {60, 60});
    auto& badge = gameBadge->AddComponent<engine::Image>();
    badge.sprite = "icon_task_game";
    badge.raycastTarget = false;
    view._dynamicImage = gameBadge->SelfRef();

    auto& description = Label(*card, "Description", {0.5f, 0.78f}, {520, 80}, 40);
    view._infoText = engine::RefTo(&description.Object().AddComponent<UI_TaskDescription>());

    engine::Node* progress = Box(*card, "Progress", {0.5f, 0.45f}, {520, 50});
    progress->AddComponent<engine::Image>().color = kScreenColor;
    engine::Node* fill = MakeFill(*progress);
    auto& progressText = Label(*progress, "ProgressText", {0.5f, 0.5f}, {520, 50}, 32);
    auto& bar = progress->AddComponent<UI_NumberProgress>();
    bar._text = engine::RefTo(&progressText);
    bar._progressBar = fill->SelfRef();
    view._progressBar = engine::RefTo(&bar);

    view._rewardText = engine::RefTo(&Label(*card, "Reward", {0.5f, 0.15f}, {520, 60}, 36));
    // An empty node that only marks a place: coins start from the middle of the reward line.
    view._coinAnimationSourcePosition = Box(*card, "CoinsSource", {0.5f, 0.15f}, {80, 80})->SelfRef();

    engine::Node* playButton = Box(*card, "PlayButton", {0.86f, 0.5f}, {240, 120});
    playButton->AddComponent<engine::Image>().color = kButtonColor;
    view._playButton = engine::RefTo(&playButton->AddComponent<engine::Button>());
    // The play and watch texts fill the same rectangle on the button. The view holds both nodes,
    // so it can show the one that fits the task.
    view._playText = TranslatedLabel(*playButton, "PlayText", {0.5f, 0.5f}, {240, 120}, 40, "task_play").Object().SelfRef();
    view._watchText =
        TranslatedLabel(*playButton, "WatchText", {0.5f, 0.5f}, {240, 120}, 40, "task_watch").Object().SelfRef();
    // Over the play button on the ad task's card: one video of the ad offer.
    engine::Node* watchAd = playButton->CreateChild("WatchAdButton");
    Stretch(*watchAd);
    // Fully transparent: the image gives the button an area to tap without hiding the text
    // underneath.
    watchAd->AddComponent<engine::Image>().color = {0, 0, 0, 0};
    auto& watchButton = watchAd->AddComponent<engine::Button>();
    auto& adButton = watchAd->AddComponent<RewardedAdButton>();
    adButton._button = engine::RefTo(&watchButton);
    adButton.Placement = "task_ad";
    watchAd->AddComponent<TaskAdRewardHandler>();
    // Off from the start, because while active it lies over the play button and takes its taps.
    // The view holds the reference that switches it on for an ad task.
    watchAd->SetActive(false);
    view._watchAdButton = watchAd->SelfRef();

    // Locked and claimed share the play button's anchor, so they stand in the button's place when
    // it is hidden.
    engine::Node* lockedLook = Box(*card, "Locked", {0.86f, 0.5f}, {300, 200});
    auto& lockIcon = Box(*lockedLook, "LockIcon", {0.5f, 0.75f}, {70, 70})->AddComponent<engine::Image>();
    lockIcon.sprite = "icon_lock";
    lockIcon.raycastTarget = false;
    auto& countdown = Label(*lockedLook, "UnlockTime", {0.5f, 0.3f}, {300, 60}, 30);
    auto& timer = countdown.Object().AddComponent<UI_TimeDisplay>();
    timer._key = "task_unlocks_in";
    timer._timeText = engine::RefTo(&countdown);
    view._unlockTime = engine::RefTo(&timer);

    engine::Node* claimedLook = Box(*card, "Claimed", {0.86f, 0.5f}, {300, 200});
    TranslatedLabel(*claimedLook, "ClaimedText", {0.5f, 0.7f}, {300, 60}, 36, "task_claimed");
    view._claimedRewardText = engine::RefTo(&Label(*claimedLook, "ClaimedReward", {0.5f, 0.3f}, {300, 60}, 32));

    // The looks: normal shows the play parts; locked and claimed replace the button.
    ShownBy(view._normalState, view._lockedState, *playButton);
    ShownBy(view._normalState, view._claimedState, *playButton);
    ShownBy(view._normalState, view._lockedState, *progress);
    ShownBy(view._normalState, view._lockedState, *adIcon);
    ShownBy(view._normalState, view._lockedState, *gameBadge);
    ShownBy(view._lockedState, view._normalState, *lockedLook);
    ShownBy(view._claimedState, view._normalState, *claimedLook);
    // No event has fired yet, so both special looks are hidden by hand and the card starts out as
    // normal.
    lockedLook->SetActive(false);
    claimedLook->SetActive(false);
    return &view;
}

// One piece of the summary bar, made on request by UI_SegmentProgress. The segment's own image is
// the empty track, the fill covers it, and the highlight is the last child so that it is drawn on
// top of both.
UI_FilledSegment* MakeSegment(engine::SceneObject* parent) {
    engine::Node* segment = parent->CreateChild("Segment");
    // Only the height matters here; the bar's layout group shares out the width.
    segment->Rect().sizeDelta = {0, 30};
    segment->AddComponent<engine::Image>().color = kCardColor;
    engine::Node* filledNode = segment->CreateChild("Filled");
    Stretch(*filledNode);
    auto& filled = filledNode->AddComponent<engine::Image>();
    filled.color = kBarColor;
    filled.raycastTarget = false;
    engine::Node* highlightNode = segment->CreateChild("Highlight");
    Stretch(*highlightNode);
    auto& highlight = highlightNode->AddComponent<engine::Image>();
    highlight.raycastTarget = false;
    auto& component = segment->AddComponent<UI_FilledSegment>();
    component._filled = engine::RefTo(&filled);
    component._highlight = engine::RefTo(&highlight);
    return &component;
}

// The group's bar, its task count, its bonus and the way coins leave it.
void MakeSummary(engine::Node& content) {
    engine::Node* summary = Box(content, "TasksSummary", {0.5f, 0.82f}, {1000, 220});
    summary->AddComponent<engine::Image>().color = kCardColor;
    auto& view = summary->AddComponent<TasksProgressSummaryView>();
    auto& info = Label(*summary, "SummaryInfo", {0.35f, 0.78f}, {640, 60}, 36);
    auto& infoText = info.Object().AddComponent<UI_TaskProgressSummaryInfo>();
    infoText._androidLocalizationKey = "tasks_summary_info";
    view._taskProgressSummaryInfo = engine::RefTo(&infoText);
    Label(*summary, "GroupReward", {0.85f, 0.78f}, {260, 60}, 40).Object().AddComponent<UIText_TasksReward>();

    engine::Node* bar = Box(*summary, "SummaryBar", {0.5f, 0.35f}, {900, 40});
    auto& layout = bar->AddComponent<engine::HorizontalLayoutGroup>();
    // The segments split what the gaps leave. With three segments on the 900 wide bar, each gets
    // (900 - 2 * 8) / 3, about 295.
    layout.spacing = 8;
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    auto& segments = bar->AddComponent<UI_SegmentProgress>();
    segments._target = bar;
    segments._segmentTemplate = MakeSegment;
    // A raw pointer works here because the bar is a child of the summary that holds the view, so
    // the two belong to the same tree.
    view._progressBar = &segments;
    view._coinAnimationSourcePosition = Box(*summary, "CoinsSource", {0.5f, 0.35f}, {80, 80})->SelfRef();
    // The screen itself shows the group as seen: no red dot here.
    view.CanShowRedDot = false;
    view._redDot = Box(*summary, "RedDot", {0.98f, 0.95f}, {30, 30})->SelfRef();
    view._timer = Box(*summary, "Timer", {0.85f, 0.1f}, {200, 40})->SelfRef();
}

// Cards one under the other, as wide as the list.
engine::Node* MakeColumn(engine::Node& list, const std::string& name, float height) {
    engine::Node* column = list.CreateChild(name);
    auto& layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 20;
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;  // the cards span the list
    // Makes the column use each card's preferred height, which is why the card and the heading
    // carry layout elements.
    layout.childControlHeight = true;
    // The outer list controls heights as well, so the column has to state its own. It is fixed by
    // the caller and doesn't follow the number of cards.
    column->AddComponent<engine::LayoutElement>().preferredHeight = height;
    return column;
}

// The list: open tasks, then the locked ones under their heading.
void MakeTaskList(engine::Node& content) {
    engine::Node* list = content.CreateChild("TaskList");
    scene_rects::TopBand(*list, kListTop, 1400);
    auto& layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 20;
    layout.childControlWidth = true;
    layout.childForceExpandWidth = true;
    layout.childControlHeight = true;
    // Room for three cards and the two gaps between them: 3 * 240 + 2 * 20 = 760. The 20 repeats
    // the column's spacing and must change with it.
    engine::Node* open = MakeColumn(*list, "Tasks", 3 * kCardHeight + 2 * 20);
    // The heading, two cards and two gaps: 80 + 480 + 40 = 600. With the open column and the 20
    // between them that makes 760 + 20 + 600 = 1380, within the 1400 given to the band above.
    engine::Node* locked = MakeColumn(*list, "LockedTasks", 80 + 2 * kCardHeight + 2 * 20);
    // Made before the list view has any cards to add, so the heading is the column's first child
    // and the locked cards follow under it.
    engine::Node* heading = locked->CreateChild("LockedTitle");
    heading->AddComponent<engine::LayoutElement>().preferredHeight = 80;
    auto& headingText = heading->AddComponent<engine::Text>();
    headingText.fontSize = 40;
    headingText.raycastTarget = false;
    heading->AddComponent<LocalizedText>()._localizationKey = "tasks_locked_title";

    auto& view = list->AddComponent<TaskListView>();
    // The view calls this for each card it needs, whichever of the two containers the card goes
    // into.
    view._taskTemplate = MakeTaskCard;
    view._taskContainer = open->SelfRef();
    view._lockedContainer = locked->SelfRef();
}

// The counter parked above the screen's top edge, sliding down into view
// while coins fly to it.
void MakeSlidingBalance(engine::Node& content) {
    engine::Node* holder = content.CreateChild("SlidingBalance");
    scene_rects::TopBand(*holder, 0, 140);
    engine::Node* part = Box(*holder, "SlidingPart", {0.5f, 0.5f}, {420, 120});
    part->AddComponent<engine::Image>().color = kCardColor;
    auto& text = Label(*part, "BalanceText", {0.5f, 0.5f}, {420, 120}, 48);
    engine::Node* target = Box(*part, "CoinsTarget", {0.5f, 0.5f}, {80, 80});
    // The view sits on the holder, which stays where it is, and moves the part inside it.
    auto& view = holder->AddComponent<SlidingBalanceView>();
    view._balanceText = engine::RefTo(&text);
    // The target is a child of the moving part, so coins aim at the counter wherever it is in its
    // slide.
    view._targetPosition = target->SelfRef();
    view._slidingAnimationTarget = part->SelfRef();
    // Offsets from the holder's middle, with y growing upwards, so the slide covers 350. The part
    // is 120 high: at +200 its lower edge is 140 above the middle, clear of the 140 high holder,
    // whose upper edge is at 70.
    view._enabledPosition = {0, -150};
    view._disabledPosition = {0, 200};
}

}  // namespace

// The system gets the same state that Build ties to the screen and that the home button opens; a
// different one would leave the system working on a screen nobody sees.
void TasksScreen::AddSystem(engine::World& world, AppUIStates& states) {
    world.CreateObject("TasksSystem")->AddComponent<TasksSystem>().State = &states.tasks;
}

// Returns the canvas, not the content. The sliding balance is added last so that it is drawn over
// the title, the summary and the list.
engine::Node* TasksScreen::Build(engine::World& world, AppUIStates& states) {
    const auto frame = scene_popups::MakeScreenFrame(world, "TasksScreen", states.tasks, kScreenColor);
    engine::Node* content = frame.content;

    TranslatedLabel(*content, "Title", {0.5f, 0.93f}, {700, 120}, 64, "tasks_title");
    engine::Node* close = Box(*content, "CloseButton", {0.92f, 0.93f}, {120, 120});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    close->AddComponent<BackButtonObject>();

    MakeSummary(*content);
    MakeTaskList(*content);
    MakeSlidingBalance(*content);
    return frame.canvas;
}

engine::Node* TasksScreen::AddHomeButton(engine::Node& homeContent, AppUIStates& states) {
    auto& conditions = ConditionAssets::Of(homeContent.GetWorld());
    engine::Node* bar = homeContent.Find("NavigationBar");
    // Without a navigation bar the button goes straight onto the home content, at the same
    // relative place.
    engine::Node* node = MakeNavigationBarButton(bar ? *bar : homeContent, "TasksButton", {0.25f, 0.5f},
                                                 states.tasks, "icon_nav_tasks", kCardColor);
    node->AddComponent<UIButton_OpenState>()._uiState = &states.tasks;
    // The addresses of the shared conditions are kept, each paired with the value it must have for
    // the node to show.
    node->AddComponent<UI_ConditionallyActive>()._conditions = {{&conditions.tasksEnabled, true}};
    // Found by name, so it has to match the child that MakeNavigationBarButton creates. The
    // tutorial's hand is aimed at it below.
    engine::Node* icon = node->Find("Icon");
    engine::Node* dot = Box(*node, "RedDot", {0.8f, 0.8f}, {36, 36});
    auto& dotImage = dot->AddComponent<engine::Image>();
    dotImage.sprite = "red_dot";
    dotImage.raycastTarget = false;
    // The dot has its own condition but is a child of the button, so it is seen only while the
    // button is shown too.
    dot->AddComponent<UI_ConditionallyActive>()._conditions = {{&conditions.tasksRedDotEnabled, true}};
    // The tasks tutorial points at the button, its hand at the icon, and shakes the button.
    node->AddComponent<UI_Shake>();
    // Looked up once, at this moment. With no tutorial in the world the button works as usual and
    // just gets no reference setters.
    if (auto* tutorial = homeContent.GetWorld().FindFirst<TasksTutorialMessage>(true)) {
        // The setter and the tutorial share one reference, so the tutorial can find the button
        // without knowing the home screen.
        node->AddComponent<RectTransformReferenceSetter>()._rectTransformReference =
            tutorial->_tutorialHighlightElementReference;
        icon->AddComponent<RectTransformReferenceSetter>()._rectTransformReference =
            tutorial->_tutorialHandTapPositionReference;
    }
    return node;
}

}  // namespace trelvik
