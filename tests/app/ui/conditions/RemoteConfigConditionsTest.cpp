/*
 * Tests the UI conditions that answer from the remote configuration: how their users share
 * subscriptions, when they announce a change and when a flag is read. The tests drive the
 * fixture's systems by hand, raising events and writing values directly, while CountChanges counts
 * what a condition passes on. No component owns the conditions here, so the tests call Init and
 * Destroy themselves, and IsMet also where Init was never called. The last tests cover systems
 * that are absent or already destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/ui/conditions/RemoteConfigConditions.h"
#include "tests/app/ui/conditions/FakeCondition.h"
#include "tests/app/ui/conditions/RemoteConfigFixture.h"

namespace trelvik::testing {
namespace {

// An empty subclass that gives the tests their suite name. The plain TEST further down needs
// another suite name, because gtest does not let TEST and TEST_F share one.
class RemoteConfigConditions : public RemoteConfigFixture {};

// Two users of one condition: the remote-configuration-dependent ones hold
// one subscription between them, the others one each; either way the first
// user's Destroy leaves the second hearing the initialisation.
TEST_F(RemoteConfigConditions, TwoUsersKeepHearingUntilTheLastLetsGo) {
    UI_IOS_DisableNewsCondition counted;
    Condition_NewTopBarEnabled perInit;
    struct Row {
        BaseCondition* condition;
        std::size_t subscriptionsForTwo;
    };
    // The row's number serves twice: as the listeners expected after two Inits and as the changes
    // one Raise then causes. For the counted condition both are 1, for the other both are 2.
    for (const Row& row : {Row{&counted, 1}, Row{&perInit, 2}}) {
        SCOPED_TRACE(row.subscriptionsForTwo);
        BaseCondition& condition = *row.condition;
        int raised = 0;
        // The subscription writes to raised by reference, so it is declared after it and is
        // released first at the end of each round.
        auto counting = CountChanges(condition, raised);
        condition.Init();
        condition.Init();
        if (&condition == &counted) {
            EXPECT_EQ(counted.InitCount(), 2);
        }
        EXPECT_EQ(remoteConfig->OnInitialized.ListenerCount(), row.subscriptionsForTwo);
        remoteConfig->OnInitialized.Raise();
        EXPECT_EQ(raised, static_cast<int>(row.subscriptionsForTwo));

        condition.Destroy();
        // Counting starts afresh, so the 1 expected below comes from a single Raise, whichever row
        // is running.
        raised = 0;
        remoteConfig->OnInitialized.Raise();
        EXPECT_EQ(raised, 1) << "the other user still hears it";
        condition.Destroy();
        condition.Destroy();  // one too many: nothing happens
        // Nobody is subscribed any more, so raised keeps the 1 it had before the last two Destroy
        // calls.
        remoteConfig->OnInitialized.Raise();
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(remoteConfig->OnInitialized.ListenerCount(), 0u);

        condition.Init();
        EXPECT_EQ(remoteConfig->OnInitialized.ListenerCount(), 1u) << "a later user subscribes again";
        condition.Destroy();
    }
    // Shows that the surplus Destroy was not counted: with two Inits, three Destroys and one more
    // pair, a count allowed to go below zero would end at -1.
    EXPECT_EQ(counted.InitCount(), 0);
}

// The attribution subscription follows the first and the last user: a second Init does not double
// it, going from two users to one keeps it, and going to none drops it.
TEST_F(RemoteConfigConditions, TheDependentOnesListenForAttributionOnceWhileTheyHaveUsers) {
    UI_IOS_DisableNewsCondition condition;
    condition.Init();
    condition.Init();
    EXPECT_EQ(attribution->OnConversionDataUpdated.ListenerCount(), 1u);
    condition.Destroy();
    EXPECT_EQ(attribution->OnConversionDataUpdated.ListenerCount(), 1u);
    condition.Destroy();
    EXPECT_EQ(attribution->OnConversionDataUpdated.ListenerCount(), 0u);
}

// The flag carried by the event decides: false leads to no change, true to exactly one, held back
// until a frame has run.
TEST_F(RemoteConfigConditions, ASuccessfulAttributionAnswerNotifiesOnTheNextFrameAndAFailureNever) {
    UI_IOS_UseAndroidTextsCondition condition;
    int raised = 0;
    auto counting = CountChanges(condition, raised);
    condition.Init();

    attribution->OnConversionDataUpdated.Raise(false);
    // Several frames pass, so that a notification arriving late would be counted too.
    world->RunFrames(3);
    EXPECT_EQ(raised, 0);

    attribution->OnConversionDataUpdated.Raise(true);
    EXPECT_EQ(raised, 0) << "not in the same frame";
    world->RunFrame();
    EXPECT_EQ(raised, 1);
    world->RunFrames(3);
    EXPECT_EQ(raised, 1);
    condition.Destroy();
}

// The stored flag has to be set before Init. The condition then takes no attribution subscription
// but still listens for the initialisation, which alone brings raised from 0 to 1.
TEST_F(RemoteConfigConditions, AConversionAnswerStoredBeforeTheFirstInitIsNotListenedFor) {
    storage->storedAppsflyerConversionData.SetValue(true);
    UI_IOS_ChangeCoinsToStarsCondition condition;
    int raised = 0;
    auto counting = CountChanges(condition, raised);
    condition.Init();
    EXPECT_EQ(attribution->OnConversionDataUpdated.ListenerCount(), 0u);
    attribution->OnConversionDataUpdated.Raise(true);
    world->RunFrames(2);
    EXPECT_EQ(raised, 0);
    remoteConfig->OnInitialized.Raise();
    EXPECT_EQ(raised, 1);
    condition.Destroy();
}

// The event arrives first and the condition goes before the frame that would deliver the
// notification. There is no expectation to check: the test passes when the frames run through
// without reaching the deleted object.
TEST_F(RemoteConfigConditions, AConditionGoneBeforeItsNextFrameIsNotTouched) {
    auto condition = std::make_unique<UI_IOS_HistoryAsCashoutCondition>();
    condition->Init();
    attribution->OnConversionDataUpdated.Raise(true);
    condition->Destroy();
    condition.reset();
    world->RunFrames(2);  // would touch freed memory under the sanitizers
}

// Apart from hideGoal, which is initialised to count its change, these conditions are asked
// without Init: IsMet depends on the configuration's state and not on a subscription.
TEST_F(RemoteConfigConditions, ReadTheirValuesOnlyOnceTheConfigurationIsReady) {
    Condition_HideGoalContainer hideGoal;
    Condition_NewTopBarEnabled newTopBar;
    UI_IOS_ChangeCoinsToStarsCondition stars;
    UI_IOS_KeepHistoryButtonActiveCondition keepHistory;
    remoteConfig->hide_goal_home_screen.value = true;
    remoteConfig->top_bar_ui_upgrade.value = true;
    remoteConfig->change_coins_to_stars.value = true;
    EXPECT_FALSE(hideGoal.IsMet()) << "not before the configuration is initialised";
    EXPECT_FALSE(newTopBar.IsMet());
    EXPECT_FALSE(stars.IsMet());

    int raised = 0;
    auto counting = CountChanges(hideGoal, raised);
    hideGoal.Init();
    MakeReady();
    EXPECT_EQ(raised, 1) << "the initialisation announces a change";
    // The flags are written again after MakeReady, so the answers below do not depend on what the
    // initialisation leaves in them.
    remoteConfig->hide_goal_home_screen.value = true;
    remoteConfig->top_bar_ui_upgrade.value = true;
    remoteConfig->change_coins_to_stars.value = true;
    EXPECT_TRUE(hideGoal.IsMet());
    EXPECT_TRUE(newTopBar.IsMet());
    EXPECT_TRUE(stars.IsMet());
    // The flag is read at every question: the same condition that just answered true answers false
    // without any event.
    remoteConfig->hide_goal_home_screen.value = false;
    EXPECT_FALSE(hideGoal.IsMet());

    EXPECT_FALSE(keepHistory.IsMet()) << "no skin settings read false";
    IOSSkinSettings skin;
    skin.keep_history_button_active = true;
    remoteConfig->ios_skin_settings.value = skin;
    EXPECT_TRUE(keepHistory.IsMet());
    EXPECT_FALSE(UI_IOS_ShowFeedbackButtonCondition().IsMet()) << "each reads its own flag";
    hideGoal.Destroy();
}

// Temporaries are enough, as neither IsActive nor IsMet needs Init. Being active and being met are
// separate answers: UI_ConditionIsIOS is active and yet not met.
TEST_F(RemoteConfigConditions, TheIOSConditionsAreInactiveAndTheOthersActive) {
    EXPECT_TRUE(Condition_HideGoalContainer().IsActive());
    EXPECT_TRUE(Condition_NewTopBarEnabled().IsActive());
    EXPECT_TRUE(UI_ConditionIsIOS().IsActive());
    EXPECT_FALSE(UI_ConditionIsIOS().IsMet());
    EXPECT_FALSE(UI_ConditionSlidingBalanceShowCashoutContainer().IsActive());
    EXPECT_FALSE(UI_IOS_ChangeCoinsToStarsCondition().IsActive());
    EXPECT_FALSE(UI_IOS_DisableNewsCondition().IsActive());
    EXPECT_FALSE(UI_IOS_HistoryAsCashoutCondition().IsActive());
    EXPECT_FALSE(UI_IOS_KeepHistoryButtonActiveCondition().IsActive());
    EXPECT_FALSE(UI_IOS_ShowFeedbackButtonCondition().IsActive());
    EXPECT_FALSE(UI_IOS_ShowRedeemButtonInProfileCondition().IsActive());
    EXPECT_FALSE(UI_IOS_UseAndroidTextsCondition().IsActive());
}

// A bare world takes the fixture's place, so Init finds no system to subscribe to and Destroy has
// nothing to release.
TEST(RemoteConfigConditionsWithoutSystems, AnswerFalseAndLetGoQuietly) {
    engine::World world;
    Condition_HideGoalContainer hideGoal;
    UI_IOS_DisableNewsCondition news;
    hideGoal.Init();
    news.Init();
    EXPECT_FALSE(hideGoal.IsMet());
    EXPECT_FALSE(news.IsMet());
    hideGoal.Destroy();
    news.Destroy();
}

TEST_F(RemoteConfigConditions, LetGoQuietlyOfASystemDestroyedSince) {
    Condition_HideGoalContainer hideGoal;
    UI_IOS_DisableNewsCondition news;
    hideGoal.Init();
    news.Init();
    world->Destroy(&remoteConfig->Object());
    world->Destroy(&attribution->Object());
    // The frame lets the requested destruction take effect before the conditions let go. From here
    // on the fixture's remoteConfig and attribution pointers must not be used.
    world->RunFrame();
    hideGoal.Destroy();
    news.Destroy();
    EXPECT_FALSE(hideGoal.IsMet());
}

}  // namespace
}  // namespace trelvik::testing
