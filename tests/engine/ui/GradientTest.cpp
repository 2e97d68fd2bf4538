/*
 * Checks that a gradient accepts unordered keys, holds the end colours outside them and is white
 * without keys; 0.5 lies halfway from 0.25 to 0.75, so red and blue mix equally.
 */
#include <gtest/gtest.h>

#include "engine/ui/Gradient.h"

namespace engine {
namespace {

TEST(Gradient, BlendsBetweenItsKeysAndHoldsTheEnds) {
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 0};
    Gradient gradient({{0.75f, blue}, {0.25f, red}});  // any order
    EXPECT_EQ(gradient.Evaluate(0), red);
    EXPECT_EQ(gradient.Evaluate(0.25f), red);
    EXPECT_EQ(gradient.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_EQ(gradient.Evaluate(0.75f), blue);
    EXPECT_EQ(gradient.Evaluate(2), blue);
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
}

}  // namespace
}  // namespace engine
