/*
 * Checks three things a UI tree depends on: layout groups that place and size their children, the
 * measuring of rich text, and the order of component lifecycle calls. The layout tests build nodes
 * under a canvas, let a frame or a forced rebuild run the layout, and then compare world
 * rectangles, whose y grows upwards. The lifecycle test uses components that write their calls to
 * a shared log, which it compares and clears after each stage, so every expectation covers the
 * calls since the last clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Node;
using engine::RectUtility;

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::SetScreen(world);
        canvas = uitest::MakeCanvas(world, "Canvas", 0);
    }
    // The height goes in twice: preferredHeight is what a group with childControlHeight works
    // from, while sizeDelta is the node's own size, so a row has a sensible rectangle before any
    // layout has run.
    Node* Row(Node* parent, const std::string& name, float height) {
        Node* row = parent->CreateChild(name);
        row->AddComponent<engine::LayoutElement>().preferredHeight = height;
        row->Rect().sizeDelta = {50, height};
        return row;
    }
    // The world owns the nodes, so the raw node pointers in these tests stay usable while the
    // fixture lives.
    engine::World world;
    Node* canvas = nullptr;
};

TEST_F(LayoutTest, AVerticalGroupStacksActiveChildrenAndAFitterTakesItsPreferredHeight) {
    Node* list = canvas->CreateChild("List");
    // Anchored to the parent's top edge with the pivot on it, so the list keeps its top at 2000
    // and grows downwards when the fitter changes its height.
    list->Rect().anchorMin = {0, 1};
    list->Rect().anchorMax = {1, 1};
    list->Rect().pivot = {0.5f, 1};
    list->Rect().sizeDelta = {0, 0};
    auto& group = list->AddComponent<engine::VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the expectations below show: 10 is the x of a row,
    // 10 + 20 is taken from the width, 30 lies above the first row and 40 below the last.
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = true;
    list->AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    Node* a = Row(list, "A", 100);
    Node* b = Row(list, "B", 50);
    Node* hidden = Row(list, "Hidden", 70);
    Node* c = Row(list, "C", 20);
    hidden->SetActive(false);

    world.RunFrame();  // the layout pass runs once a frame
    // Three active rows make two gaps, so the sum is 250; the inactive row adds neither its 70 nor
    // a spacing.
    EXPECT_FLOAT_EQ(RectUtility::Size(*list).y, 30 + 100 + 5 + 50 + 5 + 20 + 40);
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 250);
    // Rows are placed from the top edge down, as wide as the list less the padding.
    engine::Rect ra = RectUtility::WorldRect(*a);
    EXPECT_FLOAT_EQ(ra.yMax(), 2000 - 30);
    EXPECT_FLOAT_EQ(ra.x, 10);
    EXPECT_FLOAT_EQ(ra.width, 1000 - 30);
    EXPECT_FLOAT_EQ(RectUtility::WorldRect(*b).yMax(), 2000 - 30 - 100 - 5);
    EXPECT_FLOAT_EQ(RectUtility::WorldRect(*c).yMax(), 2000 - 30 - 100 - 5 - 50 - 5);

    // Once active and first among its siblings, the row pushes A down by its height and one gap,
    // and the list grows by the same 75, from 250 to 325. The forced rebuild makes this readable
    // without running a frame.
    hidden->SetActive(true);
    hidden->SetSiblingIndex(0);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    EXPECT_FLOAT_EQ(RectUtility::WorldRect(*a).yMax(), 2000 - 30 - 70 - 5);
    EXPECT_FLOAT_EQ(RectUtility::Size(*list).y, 325);
}

TEST_F(LayoutTest, AHorizontalGroupAlignsUncontrolledChildrenInItsFreeSpace) {
    Node* bar = canvas->CreateChild("Bar");
    // Centred on the 1000 wide screen, the bar spans x 200 to 800, which is where the 200 in the
    // expectations comes from.
    uitest::SetRect(*bar, {0, 0}, {600, 100});
    auto& group = bar->AddComponent<engine::HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childAlignment = engine::TextAnchor::MiddleCenter;
    Node* left = bar->CreateChild("Left");
    left->Rect().sizeDelta = {100, 40};
    Node* right = bar->CreateChild("Right");
    right->Rect().sizeDelta = {200, 60};
    engine::Canvas::ForceUpdateCanvases(world);
    // 310 wide in 600: 145 free on each side; each child centred vertically.
    engine::Rect l = RectUtility::WorldRect(*left), r = RectUtility::WorldRect(*right);
    EXPECT_FLOAT_EQ(l.x, 200 + 145);
    // The right child starts after the left one's width and the spacing, 100 + 10 past the left
    // child's x. The group does not control sizes here, so both keep their sizeDelta.
    EXPECT_FLOAT_EQ(r.x, 200 + 145 + 110);
    EXPECT_FLOAT_EQ(l.Center().y, 1000);
    EXPECT_FLOAT_EQ(r.Center().y, 1000);
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 310);
}

TEST_F(LayoutTest, TheFramesLayoutFollowsTheFramesTweens) {
    Node* list = canvas->CreateChild("List");
    uitest::SetRect(*list, {0, 0}, {400, 1000});
    auto& group = list->AddComponent<engine::VerticalLayoutGroup>();
    group.childControlHeight = true;
    Node* growing = Row(list, "Growing", 0);
    Node* below = Row(list, "Below", 100);
    auto* element = growing->GetComponent<engine::LayoutElement>();
    // The tween reads and writes through the captured element pointer, so the growing node has to
    // live for as long as the tween runs.
    engine::TweenManager::Of(world)
        .To([element] { return element->preferredHeight; }, [element](float h) { element->preferredHeight = h; },
            300.f, 0.5)
        .SetEase(engine::Ease::Linear);
    // Forty frames outlast the half-second tween. If layout ran before the tweens, the lower row
    // would lag by one frame's growth and the check inside the loop would fail while the height is
    // still changing.
    for (int frame = 0; frame < 40; ++frame) {
        world.RunFrame();
        SCOPED_TRACE(frame);
        // The list's top is at 1500; the row below starts where the growing one ends, in the same frame.
        EXPECT_NEAR(RectUtility::WorldRect(*below).yMax(), 1500 - element->preferredHeight, 1e-3);
    }
    EXPECT_FLOAT_EQ(element->preferredHeight, 300);
}

TEST(TextLayoutTest, RichTextLengthsAndPreferredSize) {
    engine::World world;
    Node* node = world.CreateObject("Label");
    auto& text = node->AddComponent<engine::Text>();
    text.text = "<color=#ff0>Win</color> <sprite name=\"coin\"> 5<br>now";
    text.fontSize = 20;
    // Counted as 3 + 1 + 1 + 2 + 1 + 3: colour tags count nothing, while a sprite and a line break
    // count one each.
    EXPECT_EQ(text.CharacterCount(), 11);  // "Win", " ", sprite, " 5", break, "now"
    EXPECT_EQ(text.DisplayText(), "Win (coin) 5\nnow");
    // Five characters are the three letters, the blank and the sprite, so the cut falls right
    // after the sprite, which is shown whole as its name in brackets.
    text.maxVisibleCharacters = 5;
    EXPECT_EQ(text.DisplayText(), "Win (coin)");
    text.maxVisibleCharacters = engine::Text::kAllCharacters;
    // The widest line decides: seven characters at half the font size give 70. The height below is
    // two lines at 1.2 times the font size, 48.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 7 * 0.5f * 20);  // "Win (coin) 5": the sprite is one character
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 2 * 1.2f * 20);
    text.text = "12,500<space=7px><sprite name=\"coin\">";
    EXPECT_EQ(text.DisplayText(), "12,500 (coin)") << "a horizontal space reads as one blank";
    text.text = "a < b and c > d <unknown>";
    EXPECT_EQ(text.DisplayText(), "a < b and c > d <unknown>") << "what is not a tag stays text";
    text.text = "héllo";
    // Characters are counted, not bytes: the accented letter takes two bytes in UTF-8 but counts
    // once.
    EXPECT_EQ(text.CharacterCount(), 5);
}

// ---- lifecycle of built subtrees -------------------------------------------------

std::vector<std::string>* gLog = nullptr;

class Probe : public engine::Component {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Writes through gLog without a null check, so a test must point it at a living vector before
    // the first probe gets a call and keep it there until the last probe is gone.
    void Note(const char* what) { gLog->push_back(name_ + "." + what); }
    std::string name_;
};

// A list entry template: its root sees its child during Awake.
class Entry : public Probe {
public:
    Entry() : Probe("entry") {}
    bool sawIcon = false;

protected:
    void Awake() override {
        // The lookup runs before the base class logs the call; it finds the icon only if Awake
        // waits until the builder has finished the subtree.
        sawIcon = Object().Find("Icon") != nullptr;
        Probe::Awake();
    }
};

// The Entry is added before its Icon child exists, on purpose for the check: a component woken the
// moment it was added would not find the child.
engine::Node* BuildEntry(engine::Node* parent) {
    Node* root = parent->CreateChild("NewsEntry");
    root->AddComponent<Entry>();
    root->CreateChild("Icon")->AddComponent<Probe>("icon");
    return root;
}

TEST(TemplateLifecycleTest, ABuiltSubtreeGetsItsCallsWhenAttachedActivatedDeactivatedAndDestroyed) {
    std::vector<std::string> log;
    gLog = &log;
    {
        // The inner block ends the world before gLog is reset, so probes still have a valid log
        // while the world is torn down.
        engine::World world;
        Node* list = world.CreateObject("List");
        Node* entry = engine::Instantiate(world, BuildEntry, list);
        EXPECT_EQ(entry->Name(), "NewsEntry");
        EXPECT_EQ(entry->Parent(), list);
        EXPECT_TRUE(entry->GetComponent<Entry>()->sawIcon);
        EXPECT_EQ(log, (std::vector<std::string>{"entry.Awake", "entry.OnEnable", "icon.Awake", "icon.OnEnable"}));
        log.clear();

        list->SetActive(false);
        EXPECT_EQ(log, (std::vector<std::string>{"entry.OnDisable", "icon.OnDisable"}));
        log.clear();
        // Built under an inactive parent: nothing until it is activated.
        engine::Instantiate(world, BuildEntry, list);
        EXPECT_TRUE(log.empty());
        list->SetActive(true);
        // The first entry was already awake and is just enabled again; the second gets its Awake
        // now, node by node, with OnEnable directly after it.
        EXPECT_EQ(log, (std::vector<std::string>{"entry.OnEnable", "icon.OnEnable", "entry.Awake", "entry.OnEnable",
                                                 "icon.Awake", "icon.OnEnable"}));
        log.clear();
        world.RunFrame();
        // Start waits for a frame. The first entry was disabled before any frame ran, so its Start
        // is still due and both entries get theirs here, parent before child.
        EXPECT_EQ(log, (std::vector<std::string>{"entry.Start", "icon.Start", "entry.Start", "icon.Start"}));
        log.clear();

        world.Destroy(entry);
        EXPECT_EQ(list->Children().size(), 2u) << "a destroyed child counts until the end of the frame";
        world.RunFrame();
        // The whole subtree is disabled before any of it is destroyed, so OnDisable can still
        // count on the other nodes being there.
        EXPECT_EQ(log, (std::vector<std::string>{"entry.OnDisable", "icon.OnDisable", "entry.OnDestroy",
                                                 "icon.OnDestroy"}));
        EXPECT_EQ(list->Children().size(), 1u);
    }
    gLog = nullptr;
}

}  // namespace
