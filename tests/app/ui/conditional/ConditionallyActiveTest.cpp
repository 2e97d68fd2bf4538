/*
 * Checks a component that shows or hides its own object according to a list of condition pairs,
 * under either an all or an any rule. Add() builds one with the given pairs, and its visibility is
 * already decided when Add() returns. Changes to a fake then have to reach it at once, even while
 * the object is hidden, until destruction ends the subscriptions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ui/conditional/UI_ConditionallyActive.h"
#include "engine/scene/World.h"
#include "engine/ui/Node.h"
#include "tests/app/ui/conditions/FakeCondition.h"

namespace trelvik::testing {
namespace {

class ConditionallyActive : public ::testing::Test, public FakeConditions {
protected:
    // The pairs and the option are set within the build callback because the component evaluates
    // them when the build ends, without waiting for a frame.
    UI_ConditionallyActive& Add(std::vector<ConditionPair> pairs,
                                ConditionCheckOption option = ConditionCheckOption::AllConditionsMet) {
        UI_ConditionallyActive* made = nullptr;
        world.Build([&] {
            made = &world.CreateObject("Shown")->AddComponent<UI_ConditionallyActive>();
            made->_conditions = std::move(pairs);
            made->_checkOption = option;
        });
        return *made;
    }

    engine::World world;
};

// All of nothing is true and any of nothing is false. ConditionOR differs here: it counts an empty
// list as met.
TEST_F(ConditionallyActive, AnEmptyListShowsUnderAllAndHidesUnderAny) {
    EXPECT_TRUE(Add({}, ConditionCheckOption::AllConditionsMet).Object().ActiveSelf());
    EXPECT_FALSE(Add({}, ConditionCheckOption::AnyConditionsMet).Object().ActiveSelf());
}

// Hiding the object must not end its subscription, or nothing could ever show it again.
TEST_F(ConditionallyActive, AHiddenObjectComesBackWhenItsConditionChanges) {
    FakeCondition& condition = Fake(false);
    auto& shown = Add({{&condition, true}});
    EXPECT_EQ(condition.inits, 1);
    EXPECT_FALSE(shown.Object().ActiveSelf());
    condition.Set(true);
    EXPECT_TRUE(shown.Object().ActiveSelf());
    condition.Set(false);
    EXPECT_FALSE(shown.Object().ActiveSelf());
}

TEST_F(ConditionallyActive, FollowsTheCheckOptionOverNegatedPairs) {
    FakeCondition& met = Fake(true);
    FakeCondition& unmet = Fake(false);
    EXPECT_FALSE(Add({{&met, true}, {&unmet, true}}).Object().ActiveSelf());
    EXPECT_TRUE(Add({{&met, true}, {&unmet, false}}).Object().ActiveSelf());
    // The first two pairs fail, since one condition is met where false is expected and the other
    // is unmet where true is expected. The third expects false from the unmet one and matches,
    // which is enough under the any rule.
    EXPECT_TRUE(Add({{&met, false}, {&unmet, true}, {&unmet, false}}, ConditionCheckOption::AnyConditionsMet)
                    .Object()
                    .ActiveSelf());
    EXPECT_FALSE(Add({{&met, false}, {&unmet, true}}, ConditionCheckOption::AnyConditionsMet).Object().ActiveSelf());
}

// The conditional button skips a pair whose condition is inactive; this component counts it like
// the others.
TEST_F(ConditionallyActive, DoesNotLookAtWhetherItsConditionsAreActive) {
    FakeCondition& inactive = Fake(true);
    inactive.active = false;
    EXPECT_TRUE(Add({{&inactive, true}}).Object().ActiveSelf());
}

TEST_F(ConditionallyActive, LetsGoOfItsConditionsWhenDestroyed) {
    FakeCondition& condition = Fake(true);
    // Initialization and release are counted per pair and not per condition, so one condition
    // listed twice gives 2 of each.
    auto& shown = Add({{&condition, true}, {&condition, false}});
    EXPECT_EQ(condition.inits, 2);
    EXPECT_EQ(condition.OnChanged.ListenerCount(), 2u);
    world.Destroy(&shown.Object());
    world.RunFrame();
    EXPECT_EQ(condition.destroys, 2);
    EXPECT_EQ(condition.OnChanged.ListenerCount(), 0u);
    condition.Set(false);  // reaches nothing
}

TEST_F(ConditionallyActive, APairWithoutAConditionHidesInsteadOfCrashing) {
    FakeCondition& met = Fake(true);
    // The empty pair never matches, so all fails while any still succeeds through the first pair.
    // Under the default all rule the object is hidden.
    auto& shown = Add({{&met, true}, {nullptr, true}});
    EXPECT_FALSE(shown.Object().ActiveSelf());
    EXPECT_FALSE(shown.AllConditionsMet());
    EXPECT_TRUE(shown.AnyConditionsMet());
}

}  // namespace
}  // namespace trelvik::testing
