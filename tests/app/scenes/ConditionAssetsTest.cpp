/*
 * Checks that condition objects shared by a whole world drive several views at once. The fixture's
 * View helper attaches a new view to a given condition; the tests then change a remote config
 * value, raise OnInitialized and look at whether the objects are active. Destroying one view must
 * release only its own share of the condition.
 */
#include <gtest/gtest.h>

#include "app/scenes/ConditionAssets.h"
#include "app/ui/conditional/UI_ConditionallyActive.h"
#include "tests/app/ui/conditions/RemoteConfigFixture.h"

namespace trelvik::testing {
namespace {

class SharedConditions : public RemoteConfigFixture {
protected:
    // The view is active while the condition's value equals expected, so passing false for a
    // "hide" condition means shown until it turns true. The conditions are set inside the same
    // Build call that adds the component.
    UI_ConditionallyActive& View(const char* name, BaseCondition& condition, bool expected) {
        UI_ConditionallyActive* made = nullptr;
        world->Build([&] {
            made = &world->CreateObject(name)->AddComponent<UI_ConditionallyActive>();
            made->_conditions = {{&condition, expected}};
        });
        return *made;
    }
};

TEST_F(SharedConditions, TheRunHasOneInstanceOfEachCondition) {
    auto& assets = ConditionAssets::Of(*world);
    // Addresses are compared, since two equal copies would not share their subscribers.
    EXPECT_EQ(&assets, &ConditionAssets::Of(*world));
    EXPECT_EQ(&assets.hideGoalContainer, &ConditionAssets::Of(*world).hideGoalContainer);
}

TEST_F(SharedConditions, OneConditionDrivesTwoViewsAndOutlivesEither) {
    auto& hideGoal = ConditionAssets::Of(*world).hideGoalContainer;
    auto& goalBar = View("GoalBar", hideGoal, false);
    auto& goalHint = View("GoalHint", hideGoal, false);
    EXPECT_TRUE(goalBar.Object().ActiveSelf());
    EXPECT_TRUE(goalHint.Object().ActiveSelf());

    kit->SetServedValue("hide_goal_home_screen", "true");
    MakeReady();
    EXPECT_FALSE(goalBar.Object().ActiveSelf()) << "both follow the one condition";
    EXPECT_FALSE(goalHint.Object().ActiveSelf());

    world->Destroy(&goalHint.Object());
    world->RunFrame();
    // The value is changed before the event is raised, because the views follow the event and not
    // the assignment.
    remoteConfig->hide_goal_home_screen.value = false;
    remoteConfig->OnInitialized.Raise();
    EXPECT_TRUE(goalBar.Object().ActiveSelf()) << "the other view's Destroy did not silence it";
}

TEST_F(SharedConditions, ACountedConditionStaysSubscribedForTheRemainingView) {
    auto& news = ConditionAssets::Of(*world).disableNews;
    auto& first = View("First", news, false);
    auto& second = View("Second", news, false);
    // The count follows the views using the condition: 2 with both, 1 once the first is destroyed
    // and a frame has run.
    EXPECT_EQ(news.InitCount(), 2);
    world->Destroy(&first.Object());
    world->RunFrame();
    EXPECT_EQ(news.InitCount(), 1);

    IOSSkinSettings skin;
    skin.disable_news = true;
    MakeReady();
    remoteConfig->ios_skin_settings.value = skin;
    remoteConfig->OnInitialized.Raise();
    EXPECT_FALSE(second.Object().ActiveSelf());
}

}  // namespace
}  // namespace trelvik::testing
