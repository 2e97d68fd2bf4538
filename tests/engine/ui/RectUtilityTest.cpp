/*
 * Checks the arithmetic that turns anchors, pivot, position and size into rectangles, and the
 * setters that work backwards from a wanted result to those fields. A table of cases is laid out
 * under a root canvas as large as the screen; further tests add scale, nesting and roots without a
 * canvas. Local positions are measured from the parent's pivot, here the screen's middle, while
 * world rectangles start at the screen's lower-left corner.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RectUtility.h"

namespace {

using engine::Rect;
using engine::RectUtility;
using engine::Vector2;

// A failure is reported at the lines in here, not at the caller, so the label and the caller's
// trace are what tell which check and which case broke.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

struct RectCase {
    const char* name;
    // The inputs, in the order the table's initialisers rely on; moving a field here shifts the
    // meaning of every row without a compile error, as most are of the same type.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The expected results. Size is the anchor span times the parent's size plus sizeDelta: the
    // bottom bar is 1000 - 100 = 900 wide and 0 + 80 high. The offsets are the distances of the
    // lower-left and upper-right corners from their anchors: the bar's anchoredPosition.x 0 less
    // half of -100 gives 50.
    Vector2 size, localPosition, offsetMin, offsetMax;
    // The lower-left corner and size on the screen. For the top-left case the anchor is at y 2000
    // and offsetMin.y is -120, hence 1880.
    Rect world;
};

// The parent is a root canvas: the 1000×2000 screen, pivot in its middle.
const RectCase kCases[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50},
     {100, 50}, {0, 0}, {-50, -25}, {50, 25}, {450, 975, 100, 50}},
    {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40},
     {980, 1960}, {0, 0}, {10, 20}, {-10, -20}, {10, 20, 980, 1960}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100},
     {200, 100}, {-490, 980}, {10, -120}, {210, -20}, {10, 1880, 200, 100}},
    {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {-100, 80},
     {900, 80}, {0, -970}, {50, 30}, {-50, 110}, {50, 30, 900, 80}},
    {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100},
     {100, 100}, {490, -990}, {-110, 10}, {-10, 110}, {890, 10, 100, 100}},
};

class RectUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::SetScreen(world);
        canvas = uitest::MakeCanvas(world, "Canvas", 0);
    }
    engine::World world;
    engine::Node* canvas = nullptr;
};

TEST_F(RectUtilityTest, RootCanvasCoversTheScreenWhateverItsFields) {
    // Values that would give a small, shifted rectangle if they were used; a root canvas takes its
    // rectangle from the screen instead.
    canvas->Rect().sizeDelta = {5, 5};
    canvas->Rect().anchoredPosition = {300, 300};
    EXPECT_EQ(RectUtility::WorldRect(*canvas), (Rect{0, 0, 1000, 2000}));
    ExpectNear(RectUtility::WorldCenter(*canvas), {500, 1000}, "centre");
}

TEST_F(RectUtilityTest, SizePositionOffsetsAndWorldRectFollowAnchorsAndPivot) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = canvas->CreateChild(c.name);
        auto& r = node->Rect();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.anchoredPosition;
        r.sizeDelta = c.sizeDelta;
        ExpectNear(RectUtility::Size(*node), c.size, "size");
        ExpectNear(RectUtility::LocalPosition(*node), c.localPosition, "local position");
        ExpectNear(RectUtility::OffsetMin(*node), c.offsetMin, "offsetMin");
        ExpectNear(RectUtility::OffsetMax(*node), c.offsetMax, "offsetMax");
        Rect w = RectUtility::WorldRect(*node);
        ExpectNear(w.Min(), c.world.Min(), "world min");
        ExpectNear(w.Size(), c.world.Size(), "world size");

        // Setting the offsets it reports changes nothing; moving them moves the edges.
        RectUtility::SetOffsetMin(*node, RectUtility::OffsetMin(*node));
        RectUtility::SetOffsetMax(*node, RectUtility::OffsetMax(*node));
        ExpectNear(RectUtility::WorldRect(*node).Min(), c.world.Min(), "unchanged min");
        // The corners move separately, so the size changes too: the centred 100 by 50 case becomes
        // 92 by 45, from (455, 982) to (547, 1027).
        RectUtility::SetOffsetMin(*node, RectUtility::OffsetMin(*node) + Vector2{5, 7});
        RectUtility::SetOffsetMax(*node, RectUtility::OffsetMax(*node) + Vector2{-3, 2});
        Rect moved = RectUtility::WorldRect(*node);
        ExpectNear(moved.Min(), c.world.Min() + Vector2{5, 7}, "moved min");
        ExpectNear(moved.Max(), c.world.Max() + Vector2{-3, 2}, "moved max");

        // A local position set is read back, and the size set with the anchors holds.
        RectUtility::SetLocalPosition(*node, {12, -34});
        ExpectNear(RectUtility::LocalPosition(*node), {12, -34}, "local position set");
        // Works on one axis at a time and leaves the anchors alone, so sizeDelta has to absorb the
        // difference to the parent.
        RectUtility::SetSizeWithCurrentAnchors(*node, engine::Axis::Horizontal, 321);
        RectUtility::SetSizeWithCurrentAnchors(*node, engine::Axis::Vertical, 123);
        ExpectNear(RectUtility::Size(*node), {321, 123}, "size with current anchors");
        // With stretched anchors the span is the full 1000, so sizeDelta.x becomes -679; with both
        // anchors at one x it is 321 itself.
        EXPECT_NEAR(node->Rect().sizeDelta.x, 321 - 1000 * (c.anchorMax.x - c.anchorMin.x), 1e-3);
    }
}

TEST_F(RectUtilityTest, ScaleAndNestingComposeAndPointsConvertBothWays) {
    engine::Node* panel = canvas->CreateChild("Panel");
    uitest::SetRect(*panel, {100, 200}, {400, 400});
    // Scaling works about the pivot, which is the panel's centre, so the panel shrinks towards
    // (600, 1200) and its lower-left corner moves from (400, 1000) to (500, 1100).
    panel->Rect().localScale = {0.5f, 0.5f};
    engine::Node* child = panel->CreateChild("Child");
    child->Rect().anchorMin = {0, 0};
    child->Rect().anchorMax = {0, 0};
    child->Rect().pivot = {0, 0};
    child->Rect().anchoredPosition = {0, 0};
    child->Rect().sizeDelta = {100, 100};
    // The panel is 200×200 on screen, centred at (600, 1200); the child sits in its lower-left corner.
    EXPECT_EQ(RectUtility::WorldRect(*panel), (Rect{500, 1100, 200, 200}));
    EXPECT_EQ(RectUtility::WorldRect(*child), (Rect{500, 1100, 50, 50}));
    ExpectNear(RectUtility::LossyScale(*child), {0.5f, 0.5f}, "lossy scale");
    // The point lies 25 screen units from the child's corner, and half scale makes that 50 local
    // units. Local coordinates start at the pivot, which is the lower-left corner here.
    Vector2 local = RectUtility::InverseTransformPoint(*child, {525, 1125});
    ExpectNear(local, {50, 50}, "screen to local");
    ExpectNear(RectUtility::TransformPoint(*child, local), {525, 1125}, "local to screen");
    auto corners = RectUtility::WorldCorners(*child);
    ExpectNear(corners[0], {500, 1100}, "bottom-left");
    // Index 2 is the corner diagonally opposite index 0.
    ExpectNear(corners[2], {550, 1150}, "top-right");
}

TEST_F(RectUtilityTest, ARootWithoutCanvasIsLaidOutAgainstTheScreen) {
    engine::Node* root = world.CreateObject("Loose");
    uitest::Stretch(*root);
    // Under stretched anchors a negative sizeDelta is a margin, split by the centred pivot: 100
    // less in width leaves 50 on either side.
    root->Rect().sizeDelta = {-100, -100};
    EXPECT_EQ(RectUtility::WorldRect(*root), (Rect{50, 50, 900, 1900}));
    engine::Screen::Of(world).SetSize(500, 500);
    // No frame runs between the resize and this check, so the rectangle must be worked out from
    // the current screen size when asked.
    EXPECT_EQ(RectUtility::WorldRect(*canvas), (Rect{0, 0, 500, 500}));
    EXPECT_EQ(engine::Screen::Of(world).SafeArea(), (Rect{0, 0, 500, 500}));
}

}  // namespace
