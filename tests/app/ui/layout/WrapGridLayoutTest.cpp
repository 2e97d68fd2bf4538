/*
 * Places children of given sizes in a grid that fills rows from the left and wraps, then checks
 * their positions, their unchanged sizes and the grid's own height. Each case of the table is
 * built by MakeGrid and AddChild and laid out by running one frame. A second fixture uses a grid
 * that counts its layout passes, to show that an empty grid asks for one more layout but does not
 * keep asking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/layout/UI_WrapGridLayoutGroup.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Screen.h"

namespace trelvik::testing {
namespace {

using engine::Node;
using engine::Vector2;

struct Child {
    float width;
    float height;
    // Defaults to true, so the table names it only for the children that are switched off.
    bool active = true;
};

struct WrapCase {
    std::string name;
    float groupWidth;
    engine::RectOffset padding;
    Vector2 spacing;
    std::vector<Child> children;
    // The top-left corner of each active child from the group's top-left
    // corner (y up, so rows below the top are negative), in sibling order.
    std::vector<Vector2> positions;
    // The grid's whole height, including the top and bottom padding.
    float height;
};

class WrapGridTest : public ::testing::TestWithParam<WrapCase> {
protected:
    void SetUp() override { engine::Screen::Of(world).SetSize(1000, 2000); }

    // A grid hanging from the canvas's top-left corner, as wide as given.
    UI_WrapGridLayoutGroup& MakeGrid(float width) {
        Node* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Node* node = canvas->CreateChild("Grid");
        auto& r = node->Rect();
        // With both anchors on one point, sizeDelta is the size itself and does not depend on the
        // canvas. The height starts at 0 and is left to the grid.
        r.anchorMin = r.anchorMax = {0, 1};
        r.pivot = {0, 1};
        r.sizeDelta = {width, 0};
        return node->AddComponent<UI_WrapGridLayoutGroup>();
    }

    static Node* AddChild(UI_WrapGridLayoutGroup& grid, const Child& shape, int index) {
        Node* child = grid.Object().CreateChild("Child" + std::to_string(index));
        // With the pivot in the top-left corner, anchoredPosition gives that corner directly,
        // which is how the table states the positions.
        child->Rect().pivot = {0, 1};
        child->Rect().sizeDelta = {shape.width, shape.height};
        auto& element = child->AddComponent<engine::LayoutElement>();
        // The preferred size equals the rect's size, so a child that was resized would show up in
        // the size check.
        element.preferredWidth = shape.width;
        element.preferredHeight = shape.height;
        child->SetActive(shape.active);
        return child;
    }

    engine::World world;
};

TEST_P(WrapGridTest, PlacesTheActiveChildrenInRowsAndSizesItsHeight) {
    const WrapCase& c = GetParam();
    auto& grid = MakeGrid(c.groupWidth);
    grid.padding = c.padding;
    grid.spacingX = c.spacing.x;
    grid.spacingY = c.spacing.y;
    // The two lists grow together and leave out inactive children, so one index fits both of them
    // and the expected positions.
    std::vector<Node*> active;
    std::vector<Child> activeSpecs;
    for (std::size_t i = 0; i < c.children.size(); ++i) {
        Node* child = AddChild(grid, c.children[i], static_cast<int>(i));
        if (!c.children[i].active) continue;
        active.push_back(child);
        activeSpecs.push_back(c.children[i]);
    }
    // In a 250 wide grid with spacing 10, two children of 100 need 100 + 10 + 100 = 210 and fit. A
    // third would need 320, so it starts a new row at y = -(50 + 10) = -60. A row that is filled
    // exactly, 210 in 210, does not wrap.
    world.RunFrame();

    // Stops the test on a mismatch, because the loop below reads the positions by the index of the
    // active children.
    ASSERT_EQ(active.size(), c.positions.size());
    EXPECT_EQ(grid.RowElements(), active);
    for (std::size_t i = 0; i < active.size(); ++i) {
        SCOPED_TRACE(active[i]->Name());
        // A child too wide for the row wraps even when it comes first, and the empty row before it
        // still costs one spacing. The child of 300 by 40 in a width of 250 therefore lands at y =
        // -10, and the next one at -(10 + 40 + 10) = -60.
        EXPECT_FLOAT_EQ(active[i]->Rect().anchoredPosition.x, c.positions[i].x);
        EXPECT_FLOAT_EQ(active[i]->Rect().anchoredPosition.y, c.positions[i].y);
        EXPECT_EQ(active[i]->Rect().sizeDelta, (Vector2{activeSpecs[i].width, activeSpecs[i].height}))
            << "children keep their sizes";
    }
    // Padding counts towards the height: 7 at the top, two rows of 50 with 10 between them and 3
    // at the bottom make 120.
    EXPECT_FLOAT_EQ(engine::RectUtility::Size(grid.Object()).y, c.height);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapGridTest,
    ::testing::Values(
        // padding: left, right, top, bottom; a child: width, height (, active)
        //       name                                          width padding       spacing   children                                    positions                          height
        WrapCase{"TwoFitThenTheThirdWraps",                    250, {},           {10, 10}, {{100, 50}, {100, 50}, {100, 50}},        {{0, 0}, {110, 0}, {0, -60}},      110},
        WrapCase{"AnExactFitStaysInTheRow",                    210, {},           {10, 10}, {{100, 50}, {100, 50}},                   {{0, 0}, {110, 0}},                50},
        WrapCase{"TheRowIsAsHighAsItsHighestChild",            250, {},           {10, 10}, {{100, 50}, {100, 80}, {100, 20}},        {{0, 0}, {110, 0}, {0, -90}},      110},
        WrapCase{"AChildWiderThanTheRowStandsAloneEvenFirst",  250, {},           {10, 10}, {{300, 40}, {100, 20}},                   {{0, -10}, {0, -60}},              80},
        WrapCase{"InactiveChildrenAreSkipped",                 250, {},           {10, 10}, {{100, 50}, {100, 50, false}, {100, 30}}, {{0, 0}, {110, 0}},                50},
        WrapCase{"PaddingInsetsTheRowsAndAddsToTheHeight",     250, {5, 5, 7, 3}, {10, 10}, {{100, 50}, {100, 50}, {100, 50}},        {{5, -7}, {115, -7}, {5, -67}},    120},
        WrapCase{"TheRightPaddingWrapsEarlier",                250, {0, 50, 0, 0}, {10, 10}, {{100, 50}, {100, 50}},                  {{0, 0}, {0, -60}},                110},
        WrapCase{"SpacingPerAxis",                             250, {},           {0, 5},   {{100, 50}, {100, 50}, {100, 50}},        {{0, 0}, {100, 0}, {0, -55}},      105},
        WrapCase{"NoActiveChildrenGiveThePaddingAlone",        250, {0, 0, 4, 6}, {10, 10}, {{100, 50, false}},                       {},                                10},
        WrapCase{"AZeroWideGroupPutsEachChildOnItsOwnRow",     0,   {},           {10, 10}, {{100, 50}, {100, 50}},                   {{0, -10}, {0, -70}},              120}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });
// clang-format on

// Counts the layout passes that reach it (each pass lays out horizontally once).
class CountingWrapGrid : public UI_WrapGridLayoutGroup {
public:
    int passes = 0;
    void SetLayoutHorizontal() override {
        ++passes;
        UI_WrapGridLayoutGroup::SetLayoutHorizontal();
    }
};

class WrapGridRebuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Of(world).SetSize(1000, 2000);
        Node* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        node = canvas->CreateChild("Grid");
        node->Rect().sizeDelta = {250, 0};
        grid = &node->AddComponent<CountingWrapGrid>();
        child = node->CreateChild("Child");
        // Only a preferred height is given; the grid's height of 40 in the last test comes from
        // it.
        child->AddComponent<engine::LayoutElement>().preferredHeight = 40;
    }

    engine::World world;
    Node* node = nullptr;
    Node* child = nullptr;
    CountingWrapGrid* grid = nullptr;
};

TEST_F(WrapGridRebuildTest, AnEmptyGridAsksForOneMoreLayoutPerEnableNotOneEveryFrame) {
    // This is the only child, so without it the grid has no rows.
    child->SetActive(false);
    world.RunFrames(10);
    // One pass a frame, and one forced layout in the frame after the first empty pass.
    EXPECT_EQ(grid->passes, 10 + 1);
    EXPECT_FLOAT_EQ(engine::RectUtility::Size(*node).y, 0);

    grid->SetEnabled(false);
    grid->SetEnabled(true);
    // Reset after the toggling, so that only the passes of the next ten frames are counted.
    grid->passes = 0;
    world.RunFrames(10);
    EXPECT_EQ(grid->passes, 10 + 1) << "enabled again, it may ask once more";
}

TEST_F(WrapGridRebuildTest, AGridWithRowsAsksForNoExtraLayout) {
    world.RunFrames(10);
    // The counterpart to the empty grid: one pass per frame and no forced one on top.
    EXPECT_EQ(grid->passes, 10);
    EXPECT_FLOAT_EQ(engine::RectUtility::Size(*node).y, 40);
}

}  // namespace
}  // namespace trelvik::testing
