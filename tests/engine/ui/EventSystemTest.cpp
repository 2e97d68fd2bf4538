/*
 * Sends taps and drags through the event system to canvases, buttons, text fields and toggles, and
 * checks who receives them. A tap is aimed at a node's place on the screen, but goes to whatever
 * lies on top there, so the tests arrange sorting orders, sibling order and groups and then look
 * at the recorded clicks. Further cases follow the selection a press moves, and the typing that
 * depends on it. The last part records, frame by frame, the touch that a drag produces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Button;
using engine::Node;

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen is set before any canvas is made. The event system belongs to the world, and
        // the fixture only borrows a pointer to it.
        uitest::SetScreen(world);
        events = uitest::MakeEventSystem(world)->GetComponent<engine::EventSystem>();
    }

    // Counts the clicks of the button under its name.
    void Count(Node* button) {
        button->GetComponent<Button>()->onClick.Subscribe([this, button] { clicks.push_back(button->Name()); });
    }

    engine::World world;
    engine::EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, AHigherSortingOrderCoversTheButtonBelowUntilItLetsRaysThrough) {
    Node* screen = uitest::MakeCanvas(world, "Screen", 10);
    Node* play = uitest::MakeButton(screen, "Play", "Play", {0, 0});
    Count(play);
    Node* popup = uitest::MakeCanvas(world, "Popup", 13);
    uitest::MakeImage(popup, "Dim", {0, 0}, {1000, 2000});  // a full-screen graphic over the screen
    Node* ok = uitest::MakeButton(popup, "Ok", "Ok", {0, -500});
    Count(ok);

    // The popup's order 13 beats the screen's 10, and its full-screen image covers the button. A
    // tap aimed at the button therefore reports the image as its hit.
    EXPECT_FALSE(events->IsReachable(*play));
    EXPECT_EQ(events->TapNode(*play).hit->Name(), "Dim");
    events->TapNode(*ok);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));

    auto& group = popup->AddComponent<engine::CanvasGroup>();
    // Set on the popup's root, this lets rays through its whole content, the dimming image
    // included.
    group.blocksRaycasts = false;
    events->TapNode(*play);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Play"})) << "a group that lets rays through uncovers it";

    group.blocksRaycasts = true;
    // Order 9 is below the screen's 10, so the popup no longer covers the button although it
    // blocks rays again.
    popup->GetComponent<engine::Canvas>()->sortingOrder = 9;
    events->TapNode(*play);
    EXPECT_EQ(clicks.back(), "Play") << "the popup now lies below the screen";

    popup->GetComponent<engine::Canvas>()->sortingOrder = 13;
    popup->GetComponent<engine::Canvas>()->SetEnabled(false);
    events->TapNode(*play);
    // The count so far is one click on Ok and three on Play.
    EXPECT_EQ(clicks.size(), 4u) << "a switched-off canvas neither draws nor blocks";

    popup->GetComponent<engine::Canvas>()->SetEnabled(true);
    popup->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    events->TapNode(*play);
    EXPECT_EQ(clicks.size(), 5u) << "without an enabled raycaster a canvas is not hit";
}

TEST_F(EventSystemTest, HitsAreOrderedBySortingOrderThenDrawOrder) {
    Node* low = uitest::MakeCanvas(world, "Low", 0);
    Node* back = uitest::MakeImage(low, "Back", {0, 0}, {500, 500});
    Node* front = uitest::MakeImage(low, "Front", {0, 0}, {300, 300});
    Node* high = uitest::MakeCanvas(world, "High", 2);
    uitest::MakeImage(high, "Top", {0, 0}, {100, 100});
    // Shares order 0 with the first canvas but is created later, so its image is hit before both
    // of that canvas's images.
    Node* same = uitest::MakeCanvas(world, "SameOrderLater", 0);
    uitest::MakeImage(same, "Later", {0, 0}, {100, 100});
    auto names = [&] {
        std::vector<std::string> out;
        // The images are centred on (500, 1000), so this point lies in all of them. The point (10,
        // 10) used at the end lies in none: the largest spans 250 – 750 across.
        for (auto& hit : events->RaycastAll({500, 1000})) out.push_back(hit.node->Name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Top", "Later", "Front", "Back"}));
    auto hits = events->RaycastAll({500, 1000});
    EXPECT_EQ(hits[0].sortingOrder, 2);
    // Depth tells apart hits within one canvas: Front is drawn after Back and so lies deeper in
    // the draw order.
    EXPECT_GT(hits[2].depth, hits[3].depth);

    front->SetSiblingIndex(0);  // drawn first now, so under Back
    EXPECT_EQ(names(), (std::vector<std::string>{"Top", "Later", "Back", "Front"}));
    // An image that is no raycast target drops out of the hits, as does everything on an inactive
    // canvas.
    back->GetComponent<engine::Image>()->raycastTarget = false;
    high->SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Later", "Front"}));
    EXPECT_TRUE(events->RaycastAll({10, 10}).empty());
}

TEST_F(EventSystemTest, NestedCanvasesDrawWithTheirParentUnlessTheyOverrideTheSorting) {
    Node* root = uitest::MakeCanvas(world, "Root", 0);
    Node* top = uitest::MakeCanvas(world, "Top", 5);
    uitest::MakeImage(top, "Cover", {0, 0}, {1000, 2000});
    Node* lifted = root->CreateChild("Lifted");
    uitest::Stretch(*lifted);
    auto& nested = lifted->AddComponent<engine::Canvas>();
    lifted->AddComponent<engine::GraphicRaycaster>();
    Node* button = uitest::MakeButton(lifted, "Highlighted", "Tap me", {0, 0});
    Count(button);

    events->TapNode(*button);
    // Without the override the nested canvas's own order plays no part. It takes the root's 0 and
    // lies under the cover's 5; with the override its 6 lifts it above.
    EXPECT_TRUE(clicks.empty()) << "inherits the root's order 0, under the cover";
    nested.overrideSorting = true;
    nested.sortingOrder = 6;
    EXPECT_EQ(nested.EffectiveSortingOrder(), 6);
    events->TapNode(*button);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Highlighted"}));
}

TEST_F(EventSystemTest, DisabledButtonsAndNonInteractableGroupsSwallowTheTap) {
    Node* canvas = uitest::MakeCanvas(world, "Canvas", 0);
    Node* outer = uitest::MakeButton(canvas, "Outer", "", {0, 0}, {600, 600});
    Count(outer);
    // The inner button is a child of the outer one and lies on top of it, so a tap that were
    // passed on would show up as a click on Outer.
    Node* inner = uitest::MakeButton(outer, "Inner", "Inner", {0, 0});
    Count(inner);

    inner->GetComponent<Button>()->interactable = false;
    events->TapNode(*inner);
    EXPECT_TRUE(clicks.empty()) << "the nearest click handler takes the tap, even when it cannot act";

    inner->GetComponent<Button>()->interactable = true;
    auto& group = outer->AddComponent<engine::CanvasGroup>();
    // The group sits on the outer button but reaches down the hierarchy, so the inner button stops
    // being interactable while its own flag is still true.
    group.interactable = false;
    EXPECT_FALSE(inner->GetComponent<Button>()->IsInteractable());
    events->TapNode(*inner);
    EXPECT_TRUE(clicks.empty());

    group.interactable = true;
    events->TapNode(*inner);
    // Invoking clicks the button without a tap, hence two entries from one tap and one call.
    inner->GetComponent<Button>()->Invoke();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inner", "Inner"}));
}

TEST_F(EventSystemTest, AListenerExceptionIsReportedAndTheNextTapStillWorks) {
    std::vector<std::string> errors;
    // The handler receives the name of the event during which the listener threw. The exception
    // itself must not leave the tap.
    world.SetErrorHandler([&](const std::string& where, std::exception_ptr) { errors.push_back(where); });
    Node* canvas = uitest::MakeCanvas(world, "Canvas", 0);
    Node* button = uitest::MakeButton(canvas, "Broken", "Broken", {0, 0});
    button->GetComponent<Button>()->onClick.Subscribe([] { throw std::runtime_error("view failed"); });
    Count(button);
    events->TapNode(*button);
    EXPECT_EQ(errors, (std::vector<std::string>{"OnPointerClick"}));
    EXPECT_NO_THROW(events->TapNode(*button));
}

TEST_F(EventSystemTest, SelectionMovesOnPressAndTheDeselectCarriesThePressOrigin) {
    Node* canvas = uitest::MakeCanvas(world, "Canvas", 0);
    Node* field = uitest::MakeImage(canvas, "Email", {0, 300}, {600, 100});
    auto& input = field->AddComponent<engine::InputField>();
    input.contentType = engine::ContentType::EmailAddress;
    input.characterLimit = 12;
    std::vector<std::string> log;
    input.onSelect.Subscribe([&](const std::string&) { log.push_back("select"); });
    input.onValueChanged.Subscribe([&](const std::string& v) { log.push_back("value " + v); });
    input.onEndEdit.Subscribe([&](const std::string& v) { log.push_back("end " + v); });
    input.onDeselect.Subscribe([&](const std::string&) { log.push_back("deselect"); });

    Node* list = uitest::MakeImage(canvas, "List", {0, -300}, {600, 100});
    auto& trigger = list->AddComponent<engine::EventTrigger>();
    Node* pressedFrom = nullptr;
    trigger.onDeselect.Subscribe([&](const engine::SelectionEventData& data) {
        // The pointer is null when no press caused the change, so it has to be tested before it is
        // read.
        pressedFrom = data.pointer ? data.pointer->pressRaycast : nullptr;
    });
    Node* background = uitest::MakeImage(canvas, "Background", {0, -800}, {1000, 200});

    EXPECT_EQ(input.Type("x"), 0) << "no typing without the focus";
    events->TapNode(*field);
    EXPECT_TRUE(input.IsFocused());
    EXPECT_EQ(events->CurrentSelected(), field);
    input.Type("a@b@c.d..e");
    EXPECT_EQ(input.Text(), "a@bc.d.e") << "a second '@' and a double dot are refused";
    input.Type("12345");
    EXPECT_EQ(input.Text(), "a@bc.d.e1234") << "the character limit holds";

    // The background cannot be selected, so pressing it clears the selection. The field then ends
    // its edit before it reports the deselect.
    events->TapNode(*background);
    EXPECT_EQ(events->CurrentSelected(), nullptr);
    EXPECT_FALSE(input.IsFocused());
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "select");
    EXPECT_EQ(log[log.size() - 2], "end a@bc.d.e1234");
    EXPECT_EQ(log.back(), "deselect");

    events->SetSelected(list);
    events->TapNode(*background);
    EXPECT_EQ(pressedFrom, background) << "the deselect knows which tap caused it";
    // Selected again so that there is something to deselect. The earlier press on the background
    // must not be carried over into this change.
    events->SetSelected(list);
    events->SetSelected(nullptr);
    EXPECT_EQ(pressedFrom, nullptr) << "a selection change by code carries no tap";
}

TEST_F(EventSystemTest, ContentTypesFilterTypedCharacters) {
    Node* canvas = uitest::MakeCanvas(world, "Canvas", 0);
    Node* field = uitest::MakeImage(canvas, "Field", {0, 0}, {600, 100});
    auto& input = field->AddComponent<engine::InputField>();
    struct Case {
        engine::ContentType type;
        const char* typed;
        const char* kept;
    };
    // Characters are judged one by one against the text so far. In "-12-3a4" the first minus may
    // stand, while the second and the letter are dropped. In "3.1.4,5" the second point and the
    // comma go. The name loses its digit but keeps the space before it.
    const Case cases[] = {
        {engine::ContentType::IntegerNumber, "-12-3a4", "-1234"},
        {engine::ContentType::DecimalNumber, "3.1.4,5", "3.145"},
        {engine::ContentType::Pin, "12ab34", "1234"},
        {engine::ContentType::Alphanumeric, "ab c!9", "abc9"},
        {engine::ContentType::Name, "Jo-Ann O'Neil 2", "Jo-Ann O'Neil "},
        {engine::ContentType::Standard, "any\tthing", "anything"},
    };
    // One selection serves all cases: setting the text or the content type does not take the focus
    // away.
    input.Select();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied first, because what is already in the field decides whether a further minus or
        // point is accepted.
        input.SetText("");
        input.contentType = c.type;
        input.Type(c.typed);
        EXPECT_EQ(input.Text(), c.kept);
    }
    input.contentType = engine::ContentType::Password;
    input.SetText("");
    input.Type("héllo");
    // The mask has one star per character and not per byte: "é" takes two bytes in UTF-8 but shows
    // as one star.
    EXPECT_EQ(input.DisplayText(), "*****");
    // Read-only refuses typing even though the field still has the focus.
    input.readOnly = true;
    EXPECT_EQ(input.Type("x"), 0);
}

TEST_F(EventSystemTest, TogglesFlipOnTapAndDestroyedSelectionsReadAsNone) {
    Node* canvas = uitest::MakeCanvas(world, "Canvas", 0);
    Node* node = uitest::MakeImage(canvas, "Sound", {0, 0}, {100, 100});
    auto& toggle = node->AddComponent<engine::Toggle>();
    std::vector<bool> values;
    toggle.onValueChanged.Subscribe([&](bool on) { values.push_back(on); });
    events->TapNode(*node);
    events->TapNode(*node);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    // Tapping the toggle also selected it. Once it is destroyed, the selection must read as none
    // and not as a stale pointer.
    EXPECT_EQ(events->CurrentSelected(), node);
    world.DestroyImmediate(node);
    EXPECT_EQ(events->CurrentSelected(), nullptr);
}

}  // namespace

namespace {

// What each frame's first touch was, as a component reads it during the frame.
class TouchRecorder : public engine::Component {
public:
    // Gets one entry per frame in which the component is updated; an empty entry means that no
    // finger was down.
    std::vector<std::optional<engine::TouchPoint>> seen;

protected:
    void Update() override { seen.push_back(GetWorld().GetInput().FirstTouch()); }
};

TEST_F(EventSystemTest, ADragIsSeenAsTheFirstTouchDownThenMovedOnTheFramesThatFollow) {
    Node* screen = uitest::MakeCanvas(world, "Screen", 10);
    Node* play = uitest::MakeButton(screen, "Play", "Play", {0, 0});
    auto& recorder = world.CreateObject("Recorder")->AddComponent<TouchRecorder>();
    // The press is expected at the button's centre, and the later positions are measured from
    // there.
    const engine::Vector2 start = engine::RectUtility::WorldCenter(*play);
    // The drag plays out over the frames that follow: the first sees the finger go down, the
    // second sees it 60 further left, and the third sees none.
    events->DragNode(*play, {-60, 0});
    world.RunFrames(3);
    ASSERT_EQ(recorder.seen.size(), 3u);
    // Asserted and not merely expected, since the lines below dereference both entries.
    ASSERT_TRUE(recorder.seen[0] && recorder.seen[1]);
    EXPECT_EQ(recorder.seen[0]->phase, engine::TouchPhase::Began);
    EXPECT_EQ(recorder.seen[0]->position.x, start.x);
    EXPECT_EQ(recorder.seen[1]->phase, engine::TouchPhase::Moved);
    EXPECT_EQ(recorder.seen[1]->position.x, start.x - 60);
    EXPECT_EQ(recorder.seen[1]->position.y, start.y);
    EXPECT_FALSE(recorder.seen[2].has_value()) << "the finger is gone after the drag";
    EXPECT_EQ(world.GetInput().TouchCount(), 0);
}

}  // namespace
