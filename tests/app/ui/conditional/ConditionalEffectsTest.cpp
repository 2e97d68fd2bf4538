/*
 * Checks components that change the height, the layout padding or the edge offsets of a rectangle
 * according to a condition. Add() builds a parent and a target node, lets the test prepare the
 * node, and attaches the component with one condition, so the first result can be read as soon as
 * it returns. A test then flips the condition and reads the rectangle again without running a
 * frame. The shared rule is that a side which is not enabled leaves the present value alone; it
 * does not bring back the original one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/conditional/UI_ConditionalHeight.h"
#include "app/ui/conditional/UI_ConditionalLayoutPadding.h"
#include "app/ui/conditional/UI_ConditionalOffset.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectUtility.h"
#include "tests/app/ui/conditions/FakeCondition.h"

namespace trelvik::testing {
namespace {

// A 400 × 300 node stretched nowhere, inside a 1000 × 1000 parent.
class ConditionalEffects : public ::testing::Test, public FakeConditions {
protected:
    // addFirst prepares the node before the component exists, for example by adding a layout group
    // or stretching the anchors, because the component acts on the node as soon as the build ends.
    // wire runs after the condition is set and fills in the component's own values. The world owns
    // the result.
    template <typename T>
    T& Add(FakeCondition& condition, const std::function<void(T&)>& wire,
           const std::function<void(engine::Node&)>& addFirst = {}) {
        T* made = nullptr;
        world.Build([&] {
            engine::Node* parent = world.CreateObject("Parent");
            parent->Rect().sizeDelta = {1000, 1000};
            engine::Node* node = parent->CreateChild("Target");
            node->Rect().sizeDelta = {400, 300};
            if (addFirst) addFirst(*node);
            made = &node->AddComponent<T>();
            made->_conditions = {{&condition, true}};
            wire(*made);
        });
        return *made;
    }

    // A member is destroyed before the base classes, so the components in this world are gone
    // before anything FakeConditions holds.
    engine::World world;
};

// One row: the enable flags, the condition's answer at creation and after a
// change, and the heights expected then.
struct HeightCase {
    // Becomes part of the test's name, so it may contain only letters, digits and underscores.
    const char* name;
    bool trueEnabled;
    bool falseEnabled;
    bool metFirst;
    // 300 here means untouched, as that is the height Add() gives the node. The sides themselves
    // set 120 when met and 40 when not.
    float heightFirst;
    float heightAfterChange;
};

class ConditionalHeightTable : public ConditionalEffects, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ConditionalHeightTable, SetsOnlyTheEnabledSidesHeight) {
    const auto& row = GetParam();
    FakeCondition& condition = Fake(row.metFirst);
    auto& height = Add<UI_ConditionalHeight>(condition, [&](UI_ConditionalHeight& c) {
        c._isTrueEnabled = row.trueEnabled;
        c._heightWhenTrue = 120;
        c._isFalseEnabled = row.falseEnabled;
        c._heightWhenFalse = 40;
    });
    engine::Node& node = height.Object();
    EXPECT_FLOAT_EQ(engine::RectUtility::Size(node).y, row.heightFirst);
    // Each row crosses from one side to the other, so both enable flags take part in its two
    // expectations.
    condition.Set(!row.metFirst);
    EXPECT_FLOAT_EQ(engine::RectUtility::Size(node).y, row.heightAfterChange);
    EXPECT_FLOAT_EQ(engine::RectUtility::Size(node).x, 400) << "the width stays";
}

// In TrueOnlyMet the height becomes 120 at creation and is still 120 after the change, because the
// disabled false side does not restore 300. In TrueOnlyUnmet it stays 300 until the condition is
// met and then becomes 120. BothEnabled starts unmet at 40 and goes to 120.
INSTANTIATE_TEST_SUITE_P(Heights, ConditionalHeightTable,
                         ::testing::Values(HeightCase{"NeitherEnabled", false, false, true, 300, 300},
                                           HeightCase{"TrueOnlyMet", true, false, true, 120, 120},
                                           HeightCase{"TrueOnlyUnmet", true, false, false, 300, 120},
                                           HeightCase{"FalseOnlyMet", false, true, true, 300, 40},
                                           HeightCase{"FalseOnlyUnmet", false, true, false, 40, 40},
                                           HeightCase{"BothEnabled", true, true, false, 40, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConditionalEffects, TheHeightOfAStretchedRectangleIsItsWholeHeight) {
    FakeCondition& condition = Fake(true);
    auto& height = Add<UI_ConditionalHeight>(
        condition,
        [](UI_ConditionalHeight& c) {
            c._isTrueEnabled = true;
            c._heightWhenTrue = 250;
        },
        [](engine::Node& node) {
            // Anchored to the parent's full extent, the node starts at the parent's height of
            // 1000.
            node.Rect().anchorMin = {0, 0};
            node.Rect().anchorMax = {1, 1};
            node.Rect().sizeDelta = {0, 0};
        });
    EXPECT_FLOAT_EQ(engine::RectUtility::Size(height.Object()).y, 250);
    // sizeDelta is counted against the span of the anchors, so a height of 250 in a span of 1000
    // is stored as 250 - 1000 = -750. Writing 250 straight into it would give a height of 1250.
    EXPECT_FLOAT_EQ(height.Object().Rect().sizeDelta.y, -750);
}

TEST_F(ConditionalEffects, ThePaddingFollowsTheSameRule) {
    const engine::RectOffset original{1, 2, 3, 4};
    const engine::RectOffset whenTrue{10, 20, 30, 40};
    const engine::RectOffset whenFalse{5, 6, 7, 8};
    // Turns the four sides into a vector, which can be compared in one step and is printed side by
    // side on a failure.
    auto padding = [](const engine::RectOffset& p) { return std::vector<float>{p.left, p.right, p.top, p.bottom}; };
    for (bool trueEnabled : {false, true}) {
        for (bool falseEnabled : {false, true}) {
            // Names the flag combination in a failure message, as all four share the same
            // expectations below.
            SCOPED_TRACE(std::to_string(trueEnabled) + "/" + std::to_string(falseEnabled));
            // The condition starts unmet, so the false side acts first and the true side after the
            // change. Each pass has its own condition and its own node.
            FakeCondition& condition = Fake(false);
            auto& component = Add<UI_ConditionalLayoutPadding>(
                condition,
                [&](UI_ConditionalLayoutPadding& c) {
                    c._isTrueEnabled = trueEnabled;
                    c._paddingWhenTrue = whenTrue;
                    c._isFalseEnabled = falseEnabled;
                    c._paddingWhenFalse = whenFalse;
                },
                [&](engine::Node& node) { node.AddComponent<engine::VerticalLayoutGroup>().padding = original; });
            auto& group = *component.Object().GetComponent<engine::VerticalLayoutGroup>();
            EXPECT_EQ(padding(group.padding), padding(falseEnabled ? whenFalse : original));
            condition.Set(true);
            // With the true side disabled the padding keeps what it had before the change:
            // whenFalse if that side was enabled, otherwise the original.
            const auto& expectedAfter = trueEnabled ? whenTrue : falseEnabled ? whenFalse : original;
            EXPECT_EQ(padding(group.padding), padding(expectedAfter));
        }
    }
}

TEST_F(ConditionalEffects, TheOffsetInsetsOnlyTheChosenEdgesAndOnlyWhileAllMatch) {
    FakeCondition& condition = Fake(false);
    auto& offset = Add<UI_ConditionalOffset>(
        condition,
        [](UI_ConditionalOffset& c) {
            c._applyTop = true;
            c._top = 20;
            c._right = 99;  // not applied
            c._left = 99;   // not applied
        },
        [](engine::Node& node) {
            node.Rect().anchorMin = {0, 0};
            node.Rect().anchorMax = {1, 1};
            // The node is 10 smaller than its parent in both directions, split evenly between
            // opposite edges, which is why the upper offset begins at -5.
            node.Rect().sizeDelta = {-10, -10};
        });
    engine::Node& node = offset.Object();
    // Taken before the condition is met, so the three edges that were not chosen can be compared
    // with their former places.
    const auto minBefore = engine::RectUtility::OffsetMin(node);
    const auto maxBefore = engine::RectUtility::OffsetMax(node);
    EXPECT_FLOAT_EQ(maxBefore.y, -5) << "not all met: untouched";

    condition.Set(true);
    EXPECT_EQ(engine::RectUtility::OffsetMin(node), minBefore);
    EXPECT_FLOAT_EQ(engine::RectUtility::OffsetMax(node).x, maxBefore.x);
    // The top inset replaces the old offset and is not added to it: -5 becomes -20, not -25.
    EXPECT_FLOAT_EQ(engine::RectUtility::OffsetMax(node).y, -20) << "20 below the top of its anchors";

    // Unlike the height and the padding there is no value for the unmet case, so the last offset
    // remains.
    condition.Set(false);
    EXPECT_FLOAT_EQ(engine::RectUtility::OffsetMax(node).y, -20) << "nothing is put back";
}

TEST_F(ConditionalEffects, TheOffsetSetsAllFourEdges) {
    FakeCondition& condition = Fake(true);
    auto& offset = Add<UI_ConditionalOffset>(condition, [](UI_ConditionalOffset& c) {
        c._applyTop = c._applyBottom = c._applyLeft = c._applyRight = true;
        c._top = 1;
        c._bottom = 2;
        c._left = 3;
        c._right = 4;
    });
    // Left and bottom go into the lower corner as they are, giving (3, 2). Right and top point
    // inwards from the upper corner and are therefore negated, giving (-4, -1).
    EXPECT_EQ(engine::RectUtility::OffsetMin(offset.Object()), (engine::Vector2{3, 2}));
    EXPECT_EQ(engine::RectUtility::OffsetMax(offset.Object()), (engine::Vector2{-4, -1}));
}

}  // namespace
}  // namespace trelvik::testing
