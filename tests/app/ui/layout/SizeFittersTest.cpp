/*
 * Gives nodes known layout sizes and checks what the size components make of them. LayoutFixture
 * provides a world with a 1000 by 2000 screen and a canvas; the tests hang their nodes below it
 * and set the component's fields. Where a rect has to change, a frame is run first and the rect is
 * read afterwards, while preferred sizes are read through LayoutUtility. Tables of cases cover the
 * combinations of limits, and separate tests cover enabling, disabling, opening and closing.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ui/layout/ClampedContentSizeFitter.h"
#include "app/ui/layout/DynamicViewportResizer.h"
#include "app/ui/layout/UI_ScrollMaxHeight.h"
#include "app/ui/layout/UI_TextConstrainPreferredSize.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace trelvik::testing {
namespace {

using engine::Axis;
using engine::DrivenRectTransformTracker;
using engine::DrivenTransformProperties;
using engine::LayoutUtility;
using engine::Node;
using engine::RectUtility;
using FitMode = ClampedContentSizeFitter::FitMode;

// Not a test class itself, so that it can be joined with either testing::Test or TestWithParam.
// The setup sits in the constructor, which means that the canvas exists before the constructor of
// a derived fixture runs.
class LayoutFixture {
protected:
    LayoutFixture() {
        engine::Screen::Of(world).SetSize(1000, 2000);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    engine::World world;
    Node* canvas = nullptr;
};

// ---- the clamped fitter ------------------------------------------------------------

struct ClampCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    std::string name;
    FitMode fit;
    bool clampMin;
    bool clampMax;
    // The limits are filled in even where their switch is off, to show that a limit without its
    // switch has no effect.
    engine::Vector2 minSize;
    engine::Vector2 maxSize;
    // The node's layout sizes are min 30 and preferred 200 on both axes.
    float expected;
};

class ClampedFitterTest : public LayoutFixture, public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampedFitterTest, FitsBothAxesWithinTheLimitsThatAreOn) {
    const ClampCase& c = GetParam();
    Node* node = canvas->CreateChild("Fitted");
    // Differs between the axes and from the layout sizes and limits in the table, so an untouched
    // size can be told from a fitted one.
    node->Rect().sizeDelta = {77, 66};
    auto& element = node->AddComponent<engine::LayoutElement>();
    element.minWidth = element.minHeight = 30;
    element.preferredWidth = element.preferredHeight = 200;
    auto& fitter = node->AddComponent<ClampedContentSizeFitter>();
    // Both axes get the same mode and the same layout sizes, which is why one expected number
    // serves for width and height.
    fitter._horizontalFit = fitter._verticalFit = c.fit;
    fitter._clampMinSize = c.clampMin;
    fitter._clampMaxSize = c.clampMax;
    fitter._minSize = c.minSize;
    fitter._maxSize = c.maxSize;
    world.RunFrame();

    engine::Vector2 size = RectUtility::Size(*node);
    // An unconstrained fitter must neither change the size nor mark it as driven, whatever its
    // clamps say. The expected number of the case is not used here.
    if (c.fit == FitMode::Unconstrained) {
        EXPECT_EQ(size, (engine::Vector2{77, 66})) << "an unconstrained axis keeps its size";
        EXPECT_EQ(DrivenRectTransformTracker::DrivenProperties(*node), DrivenTransformProperties::None);
        return;
    }
    EXPECT_FLOAT_EQ(size.x, c.expected);
    EXPECT_FLOAT_EQ(size.y, c.expected);
    EXPECT_EQ(DrivenRectTransformTracker::DrivenProperties(*node),
              DrivenTransformProperties::SizeDeltaX | DrivenTransformProperties::SizeDeltaY);
}

// With limits 50 and 150, the preferred 200 is cut to 150 and the minimum 30 is raised to 50; with
// only the other clamp on, they stay 200 and 30. Zero limits with both clamps on press 200 down to
// 0. When the limits cross, as with a minimum of 150 and a maximum of 50, the minimum wins and the
// result is 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampedFitterTest,
    ::testing::Values(
        ClampCase{"PreferredBothClamps", FitMode::PreferredSize, true, true, {50, 50}, {150, 150}, 150},
        ClampCase{"PreferredMinClampOnly", FitMode::PreferredSize, true, false, {50, 50}, {150, 150}, 200},
        ClampCase{"PreferredMaxClampOnly", FitMode::PreferredSize, false, true, {50, 50}, {150, 150}, 150},
        ClampCase{"PreferredNoClamp", FitMode::PreferredSize, false, false, {50, 50}, {150, 150}, 200},
        ClampCase{"MinBothClamps", FitMode::MinSize, true, true, {50, 50}, {150, 150}, 50},
        ClampCase{"MinMinClampOnly", FitMode::MinSize, true, false, {50, 50}, {150, 150}, 50},
        ClampCase{"MinMaxClampOnly", FitMode::MinSize, false, true, {50, 50}, {150, 150}, 30},
        ClampCase{"MinNoClamp", FitMode::MinSize, false, false, {50, 50}, {150, 150}, 30},
        ClampCase{"DefaultZeroLimitsGiveZero", FitMode::PreferredSize, true, true, {0, 0}, {0, 0}, 0},
        ClampCase{
            "CrossedLimitsGiveTheMinimum", FitMode::PreferredSize, true, true, {150, 150}, {50, 50}, 150},
        ClampCase{"UnconstrainedIsNotDriven", FitMode::Unconstrained, true, true, {0, 0}, {0, 0}, 0}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return info.param.name; });

class ClampedFitterLifeTest : public LayoutFixture, public ::testing::Test {};

TEST_F(ClampedFitterLifeTest, ADisabledFitterReleasesItsSizesAndStopsDrivingThem) {
    Node* node = canvas->CreateChild("Fitted");
    auto& element = node->AddComponent<engine::LayoutElement>();
    element.preferredWidth = 120;
    auto& fitter = node->AddComponent<ClampedContentSizeFitter>();
    // With the upper clamp off, the preferred width of 120 reaches the rect uncut, whatever
    // maximum the fitter starts with.
    fitter._clampMaxSize = false;
    // The vertical fit is left as it is; the last check expects SizeDeltaX alone, so the height
    // must not be driven.
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    world.RunFrame();
    EXPECT_FLOAT_EQ(RectUtility::Size(*node).x, 120);
    EXPECT_TRUE(DrivenRectTransformTracker::IsDrivenBy(*node, fitter));

    fitter.SetEnabled(false);
    // No frame lies between disabling and this check, so the release has to happen at once.
    EXPECT_EQ(DrivenRectTransformTracker::DrivenProperties(*node), DrivenTransformProperties::None);
    element.preferredWidth = 300;
    world.RunFrame();
    // Releasing gives up control but restores nothing: the width stays at the last fitted 120 and
    // ignores the new 300.
    EXPECT_FLOAT_EQ(RectUtility::Size(*node).x, 120);

    fitter.SetEnabled(true);
    world.RunFrame();
    EXPECT_FLOAT_EQ(RectUtility::Size(*node).x, 300);
    // Each horizontal pass releases and notes again, so the fields are noted once.
    EXPECT_EQ(DrivenRectTransformTracker::DrivenProperties(*node), DrivenTransformProperties::SizeDeltaX);
}

// ---- the text's constrained preferred size ---------------------------------------------

struct TextCase {
    std::string name;
    // Each of the four limits has its own switch; a limit whose switch is off is ignored, even if
    // its number would change the result.
    bool constrainMinWidth, constrainMaxWidth, constrainMinHeight, constrainMaxHeight;
    float minWidth, maxWidth, minHeight, maxHeight;
    // "hello" at size 20 measures 50 × 24.
    float width, height;
};

class TextConstrainTest : public LayoutFixture, public ::testing::TestWithParam<TextCase> {};

TEST_P(TextConstrainTest, TheTextsPreferredSizeWithinTheLimitsThatAreOnWinsTheLayout) {
    const TextCase& c = GetParam();
    Node* node = canvas->CreateChild("Label");
    auto& text = node->AddComponent<engine::Text>();
    text.text = "hello";
    text.fontSize = 20;
    auto& constrain = node->AddComponent<UI_TextConstrainPreferredSize>();
    // All eight fields are written each time, so no case depends on the component's defaults.
    constrain._constrainMinWidth = c.constrainMinWidth;
    constrain._constrainMaxWidth = c.constrainMaxWidth;
    constrain._constrainMinHeight = c.constrainMinHeight;
    constrain._constrainMaxHeight = c.constrainMaxHeight;
    constrain._minWidth = c.minWidth;
    constrain._maxWidth = c.maxWidth;
    constrain._minHeight = c.minHeight;
    constrain._maxHeight = c.maxHeight;
    // No frame has run, so the component has to give its sizes straight from the text and the
    // fields as they are now.
    EXPECT_FLOAT_EQ(constrain.PreferredWidth(), c.width);
    EXPECT_FLOAT_EQ(constrain.PreferredHeight(), c.height);
    // Priority 1 over the text's own measure (priority 0), even when smaller.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*node, Axis::Horizontal), c.width);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*node, Axis::Vertical), c.height);
}

// The text measures 50 by 24. Minimums of 80 and 40 raise it to 80 by 40, and maximums of 30 and
// 10 cut it to 30 by 10. With all four on, the limits cross on both axes and the minimums win,
// giving 80 by 40 again.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextConstrainTest,
    ::testing::Values(
        TextCase{"NoLimits", false, false, false, false, 80, 30, 40, 10, 50, 24},
        TextCase{"MinimumsRaise", true, false, true, false, 80, 30, 40, 10, 80, 40},
        TextCase{"MaximumsCut", false, true, false, true, 80, 30, 40, 10, 30, 10},
        TextCase{"LimitsThatHoldChangeNothing", true, true, true, true, 10, 100, 10, 100, 50, 24},
        TextCase{"CrossedLimitsGiveTheMinimum", true, true, true, true, 80, 30, 40, 10, 80, 40}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

class TextConstrainLifeTest : public LayoutFixture, public ::testing::Test {};

TEST_F(TextConstrainLifeTest, WithoutATextThePreferredSizesAreUnset) {
    Node* node = canvas->CreateChild("NoLabel");
    auto& constrain = node->AddComponent<UI_TextConstrainPreferredSize>();
    constrain._constrainMinWidth = true;
    constrain._minWidth = 80;
    // The minimum of 80 is switched on but is not applied when there is no text to measure; -1
    // stands for no preferred size.
    EXPECT_FLOAT_EQ(constrain.PreferredWidth(), -1);
    EXPECT_FLOAT_EQ(constrain.PreferredHeight(), -1);
    // The layout does not take the -1 as a size, so the node's preferred width comes out as 0.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*node, Axis::Horizontal), 0);
}

// ---- scroll views that follow their content ------------------------------------------

class ScrollSizeTest : public LayoutFixture, public ::testing::Test {
protected:
    // Builds a scroll view whose content carries a LayoutElement; the tests steer the content's
    // height through that element.
    ScrollSizeTest() {
        scrollNode = canvas->CreateChild("Scroll");
        auto& scroll = scrollNode->AddComponent<engine::ScrollRect>();
        content = scrollNode->CreateChild("Content");
        scroll.SetContent(content);
        contentSize = &content->AddComponent<engine::LayoutElement>();
    }
    // Reads the height the scroll view asks for from a layout, not the current height of its rect.
    float ScrollPreferredHeight() const {
        return LayoutUtility::GetPreferredSize(*scrollNode, Axis::Vertical);
    }

    Node* scrollNode = nullptr;
    Node* content = nullptr;
    engine::LayoutElement* contentSize = nullptr;
};

TEST_F(ScrollSizeTest, TheScrollViewGrowsWithItsContentUpToItsMaximumWhileItsScreenIsOpen) {
    auto& maxHeight = scrollNode->AddComponent<UI_ScrollMaxHeight>();
    maxHeight._maxHeight = 500;
    contentSize->preferredHeight = 300;
    world.RunFrame();
    // Adding the component and running a frame is not enough; it starts to follow the content only
    // with Activate.
    EXPECT_FLOAT_EQ(ScrollPreferredHeight(), 0) << "not yet opened";

    maxHeight.Activate();
    struct Step {
        float content;
        float expected;
    };
    // The order of the steps matters, as each starts from the height the one before left. 800 is
    // cut to the maximum of 500. After 450, the contents 450.05 and 449.95 differ by only 0.05 and
    // the height stays 450, while 450.2 is far enough away to be taken over.
    for (Step step : {Step{300, 300}, Step{800, 500}, Step{450, 450}, Step{450.05f, 450}, Step{449.95f, 450},
                      Step{450.2f, 450.2f}}) {
        SCOPED_TRACE(step.content);
        contentSize->preferredHeight = step.content;
        world.RunFrame();
        EXPECT_FLOAT_EQ(ScrollPreferredHeight(), step.expected);
    }

    maxHeight.Deactivate();
    contentSize->preferredHeight = 100;
    world.RunFrame();
    // Had it still followed, the content's 100 would show; the last height of 450.2 is kept
    // instead.
    EXPECT_FLOAT_EQ(ScrollPreferredHeight(), 450.2f) << "closed, it stops following";
}

TEST_F(ScrollSizeTest, AScrollViewWithoutContentIsLeftAlone) {
    // Takes away the content that the fixture has set, so the component meets a scroll view with
    // nothing to measure.
    scrollNode->GetComponent<engine::ScrollRect>()->SetContent(nullptr);
    auto& maxHeight = scrollNode->AddComponent<UI_ScrollMaxHeight>();
    maxHeight._maxHeight = 500;
    maxHeight.Activate();
    world.RunFrame();
    EXPECT_FLOAT_EQ(ScrollPreferredHeight(), 0);
}

struct ViewportCase {
    float content;
    float expected;
};

class ViewportResizerTest : public LayoutFixture, public ::testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportResizerTest, TheViewportTakesShortContentsHeightOneFrameAfterOpeningAndKeepsItOnReopening) {
    const ViewportCase& c = GetParam();
    Node* viewport = canvas->CreateChild("Viewport");
    viewport->Rect().sizeDelta = {400, 500};
    Node* content = viewport->CreateChild("Content");
    content->Rect().sizeDelta = {400, c.content};
    // The resizer sits on the canvas and reaches both rects through its references, so it need not
    // be on the viewport itself.
    auto& resizer = canvas->AddComponent<DynamicViewportResizer>();
    resizer.contentRectTransform = content->SelfRef();
    resizer.viewportRectTransform = viewport->SelfRef();
    // Equal to the viewport's starting height, and the most it may take: content of 800 still
    // gives 500.
    resizer.defaultSize = 500;

    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        resizer.Activate();
        // Read after Activate but before the frame, to show that opening alone does not change the
        // height yet.
        float before = RectUtility::Size(*viewport).y;
        world.RunFrame();  // the content is laid out first
        // The first opening starts from 500. Later ones start from the fitted height, since
        // closing does not put the default back: with content of 300 the values read here are 500,
        // 300 and 300.
        EXPECT_FLOAT_EQ(before, opening == 0 ? 500 : c.expected);
        EXPECT_FLOAT_EQ(RectUtility::Size(*viewport).y, c.expected);
        resizer.Deactivate();
    }
}

// The heights lie on both sides of the default of 500: 499 still shrinks the viewport, 500 and 800
// leave it at 500, and empty content brings it down to 0.
INSTANTIATE_TEST_SUITE_P(Heights, ViewportResizerTest,
                         ::testing::Values(ViewportCase{300, 300}, ViewportCase{499, 499},
                                           ViewportCase{500, 500}, ViewportCase{800, 500},
                                           ViewportCase{0, 0}));

}  // namespace
}  // namespace trelvik::testing
