/*
 * Compares easing functions and keyframe curves with values worked out from their formulas. One
 * test walks a table of points and then checks that several eases begin at 0 and finish at 1.
 * Another scans the overshoot of the back ease, and the last samples cubic curves between, at and
 * beyond their keys.
 */
#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::Easing;

struct EaseCase {
    Ease ease;
    const char* name;
    float t;
    float expected;
};

// The values follow from the formulas: out-quad at 0.25 is 1 - 0.75² = 0.4375, and in-out sine at
// 0.25 is (1 - cos 45°) / 2 = 0.14644661.
const EaseCase kCases[] = {
    {Ease::Linear, "linear", 0.25f, 0.25f},
    {Ease::Linear, "linear", 0.8f, 0.8f},
    {Ease::OutQuad, "out-quad", 0.25f, 0.4375f},
    {Ease::OutQuad, "out-quad", 0.5f, 0.75f},
    {Ease::InQuad, "in-quad", 0.5f, 0.25f},
    {Ease::InOutSine, "in-out sine", 0.25f, 0.14644661f},
    {Ease::InOutSine, "in-out sine", 0.5f, 0.5f},
    {Ease::InOutSine, "in-out sine", 0.75f, 0.85355339f},
    {Ease::OutBack, "back-out", 0.5f, 1.0876975f},
    {Ease::OutBack, "back-out", 0.25f, 0.8174097f},
    {Ease::InOutQuad, "in-out quad", 0.75f, 0.875f},
    {Ease::OutCubic, "out-cubic", 0.5f, 0.875f},
};

TEST(EaseTest, EachEaseAtAFewPoints) {
    for (const auto& c : kCases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5) << c.name << " at " << c.t;
    }
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::InBack, Ease::InOutBack}) {
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6);
    }
}

TEST(EaseTest, BackOutOvershootsByItsConstantBeforeSettling) {
    float peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 1000.f));
    EXPECT_NEAR(peak, 1.1, 0.002) << "the standard 1.70158 overshoots by about 10 %";
    // The optional third argument is the overshoot: at 0.5 a value of 3 gives 1.25 against 1.0877
    // by default.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.5f, 3.f), Easing::Evaluate(Ease::OutBack, 0.5f));
}

TEST(AnimationCurveTest, HermiteSegmentsBetweenKeysAndHeldEnds) {
    auto line = engine::AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_NEAR(line.Evaluate(0.5f), 2.5f, 1e-5);
    EXPECT_NEAR(line.Evaluate(-1), 0, 1e-6);
    EXPECT_NEAR(line.Evaluate(3), 10, 1e-6);
    auto smooth = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6);
    // With flat tangents the segment is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6);
    engine::AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_NEAR(bump.Evaluate(0.5f), 1, 1e-6);
    EXPECT_NEAR(bump.Evaluate(0.75f), 0.5f, 1e-6);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(engine::AnimationCurve().Evaluate(0.3f), 0);
}

}  // namespace
