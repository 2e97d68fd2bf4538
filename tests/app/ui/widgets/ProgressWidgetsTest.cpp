/*
 * Tests two progress displays, one made of separate segments and one with a number and a bar, both
 * set at once or animated over world time. Each fixture builds its widget with the smallest node
 * tree it needs, and the tests then compare flags, text and anchors. The segment display takes its
 * segments from a pool, so going to a smaller total hides segments and keeps them for later. A
 * bar's filled part is read from the x of its anchorMax, where 1 means full.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/ui/widgets/UI_FilledSegment.h"
#include "app/ui/widgets/UI_NumberProgress.h"
#include "app/ui/widgets/UI_SegmentProgress.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik::testing {
namespace {

using engine::Node;

class SegmentProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            Node* node = world.CreateObject("Progress");
            target = node->CreateChild("Segments");
            progress = &node->AddComponent<UI_SegmentProgress>();
            progress->_target = target;
            // Stands in for a designer's prefab: it builds a segment with its two images under the
            // given parent. The returned pointer stays valid only as long as that node does.
            progress->_segmentTemplate = [](engine::SceneObject* parent) {
                Node* segment = parent->CreateChild("Segment");
                auto& filled = segment->CreateChild("Filled")->AddComponent<engine::Image>();
                auto& highlight = segment->CreateChild("Highlight")->AddComponent<engine::Image>();
                auto& component = segment->AddComponent<UI_FilledSegment>();
                component._filled = engine::RefTo(&filled);
                component._highlight = engine::RefTo(&highlight);
                return &component;
            };
        });
    }

    // Reads the flags in display order, so one comparison covers both the number of segments and
    // which of them are filled.
    std::vector<bool> Filled() const {
        std::vector<bool> filled;
        for (auto* segment : progress->Segments()) filled.push_back(segment->IsFilled);
        return filled;
    }

    // Wraps the awaited fill so that a test can see its end. Being static, it takes what it needs
    // as parameters, and the flag behind done must outlive the routine because it is written after
    // the last wait.
    static engine::Routine Run(UI_SegmentProgress* progress, int from, int to, bool* done) {
        co_await progress->AnimateFill(from, to);
        *done = true;
    }

    engine::World world;
    Node* target = nullptr;
    UI_SegmentProgress* progress = nullptr;
};

TEST_F(SegmentProgressTest, ShowsTotalSegmentsWithTheFirstFilledAndReusesThePool) {
    progress->SetProgress(2, 5);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, false, false}));
    // The flag and the image have to agree, so both sides of the boundary between filled and empty
    // are checked.
    EXPECT_TRUE(progress->Segments()[1]->_filled->Enabled());
    EXPECT_FALSE(progress->Segments()[2]->_filled->Enabled());
    // The sibling order decides the drawing and layout order, so it must match the order of the
    // list.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(progress->Segments()[static_cast<std::size_t>(i)]->Object().SiblingIndex(), i);

    progress->SetProgress(1, 3);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(progress->PooledSegments(), 5u) << "two released, none made";
    int active = 0;
    // Released segments remain children of the target but inactive: five children, three of them
    // active.
    for (Node* child : target->Children()) active += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 3);

    progress->SetProgress(0, -2);
    EXPECT_TRUE(progress->Segments().empty()) << "a negative total shows none";
}

TEST_F(SegmentProgressTest, InvalidIndicesAreIgnored) {
    progress->SetProgress(0, 2);
    // With two segments the valid indices are 0 and 1, so 5 and -1 must change nothing.
    progress->FillSegment(5);
    progress->FillSegment(-1);
    EXPECT_EQ(Filled(), (std::vector<bool>{false, false}));
    // Index 2 is one past the end and yields the zero vector.
    EXPECT_EQ(progress->GetSegmentPosition(2), (engine::Vector2{0, 0}));
    // Fills this segment alone. Segment 0 before it stays empty, unlike SetProgress, which fills
    // from the front.
    progress->FillSegment(1);
    EXPECT_EQ(Filled(), (std::vector<bool>{false, true}));
}

TEST_F(SegmentProgressTest, AnimatedFillRunsSegmentBySegmentUpToTheEnd) {
    progress->SetProgress(0, 3);
    bool done = false;
    // Both ends lie outside the three segments, so the run must be cut to 0 to 2.
    world.Routines().Start(Run(progress, -1, 10, &done));
    // Each segment: 0.2 s fill, then 0.25 + 0.05 + 0.25 s highlight.
    world.RunFor(0.1);
    // Halfway through the first 0.2 s fill the flag is already true, so it marks the start of a
    // fill and not its end.
    EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(done);
    // Three segments at 0.75 s each take about 2.25 s, well within the limit of 5 s.
    ASSERT_TRUE(world.RunUntil([&] { return done; }, 5));
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true}));
    for (auto* segment : progress->Segments()) {
        EXPECT_FLOAT_EQ(segment->_filled->Object().Rect().anchorMax.x, 1);
        EXPECT_FALSE(segment->_highlight->Enabled()) << "the highlight is gone again";
        EXPECT_FLOAT_EQ(segment->_filled->color.a, 1);
    }
}

class NumberProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            Node* node = world.CreateObject("Number");
            text = &node->AddComponent<engine::Text>();
            // A child of its own, so that moving its anchor does not resize the text's node.
            bar = node->CreateChild("Bar");
            progress = &node->AddComponent<UI_NumberProgress>();
            progress->_text = engine::RefTo(text);
            progress->_progressBar = bar->SelfRef();
        });
    }

    engine::World world;
    engine::Text* text = nullptr;
    Node* bar = nullptr;
    UI_NumberProgress* progress = nullptr;
};

TEST_F(NumberProgressTest, ShowsTheFractionInTextAndBar) {
    progress->SetProgress(3, 4);
    EXPECT_EQ(text->text, "3/4");
    // 3 / 4 = 0.75 goes into x only; y stays 1 so the bar keeps its full height.
    EXPECT_EQ(bar->Rect().anchorMax, (engine::Vector2{0.75f, 1}));
}

TEST_F(NumberProgressTest, ATotalOfZeroOrLessShowsAnEmptyBar) {
    // Zero would divide to infinity and -5 would give -0.6; both must end as an empty bar, set
    // directly or animated.
    for (int total : {0, -5}) {
        progress->SetProgress(3, total);
        EXPECT_EQ(bar->Rect().anchorMax, (engine::Vector2{0, 1})) << total;
        progress->AnimateProgressBar(3, total);
        world.RunFor(0.5);
        EXPECT_TRUE(std::isfinite(bar->Rect().anchorMax.x));
        EXPECT_FLOAT_EQ(bar->Rect().anchorMax.x, 0) << total;
    }
}

TEST_F(NumberProgressTest, AnimationCountsInPlainNumbersAndMovesTheBar) {
    progress->SetProgress(0, 2000);
    // SetProgress shortens large numbers, so 2000 reads "2K", while the animation below writes all
    // digits.
    EXPECT_EQ(text->text, "0/2K");
    progress->AnimateProgressBar(1500, 2000);
    // Long enough for the default animation to end, so the text, the stored value and the bar are
    // all checked at their final state.
    world.RunFor(0.5);
    EXPECT_EQ(text->text, "1500/2000");
    EXPECT_EQ(progress->CurrentProgress(), 1500);
    EXPECT_FLOAT_EQ(bar->Rect().anchorMax.x, 0.75f);
}

}  // namespace
}  // namespace trelvik::testing
