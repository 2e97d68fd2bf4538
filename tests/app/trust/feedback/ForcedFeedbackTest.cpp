// The forced feedback prompt: when it may show, what showing it stores, and
// what the app losing focus clears.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/ads/TR_AdsSystem.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/cashout/CashoutController.h"
#include "app/trust/feedback/FeedbackSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/states/UIState.h"
#include "app/ui/states/UIStatePopup.h"
#include "tests/app/ui/conditions/RemoteConfigFixture.h"

namespace trelvik::testing {
namespace {

class ForcedFeedback : public RemoteConfigFixture {
protected:
    void SetUp() override {
        RemoteConfigFixture::SetUp();
        world->Build([&] {
            ui = &world->CreateObject("TR_UISystem")->AddComponent<TR_UISystem>();
            // The UI system and the feedback system are handed the addresses of the fixture's own
            // home and popup states, which therefore have to stay alive while those systems use
            // them.
            ui->_homeState = &home;
            cashout = &world->CreateObject("CashoutController")->AddComponent<CashoutController>();
            ads = &world->CreateObject("TR_AdsSystem")->AddComponent<TR_AdsSystem>();
            feedback = &world->CreateObject("FeedbackSystem")->AddComponent<FeedbackSystem>();
            feedback->_feedbackStatePopup = &popup;
        });
        MakeReady();
        // Home is made the active state first, so there is a state beneath the popup for OnBack to
        // return to.
        home.Activate(false);
        world->RunFrame();
    }

    // The switches and stored values one row of the table sets.
    void Set(bool disableFeedback, bool watchedAd, int balance, int lastBalance, int shown,
             std::optional<int> maxShows) {
        // Builds a small JSON object such as {"disable_feedback":true} and loads it the way a
        // configured value would be loaded.
        remoteConfig->ios_skin_settings.LoadFromString(std::string(R"({"disable_feedback":)") +
                                                       (disableFeedback ? "true" : "false") + "}");
        if (maxShows)
            remoteConfig->feedback_max_shows.LoadFromString(std::to_string(*maxShows));
        else
            remoteConfig->feedback_max_shows.value = 0;
        ads->RecentlyWatchedAd = watchedAd;
        cashout->SetBalance(balance);
        storage->storedLastFeedbackBalance.SetValue(lastBalance);
        storage->storedFeedbackDisclaimerShown.SetValue(shown);
    }

    UIState home{"HomeState"};
    UIStatePopup popup{"FeedbackPopupState"};
    TR_UISystem* ui = nullptr;
    CashoutController* cashout = nullptr;
    TR_AdsSystem* ads = nullptr;
    FeedbackSystem* feedback = nullptr;
};

TEST_F(ForcedFeedback, ShowsOnlyForAChangedPositiveBalanceWithoutARecentAdBelowTheLimit) {
    struct Row {
        const char* why;
        bool disableFeedback;
        bool watchedAd;
        int balance;
        int lastBalance;
        int shown;
        std::optional<int> maxShows;
        bool expected;
    };
    // Each refused row breaks a single condition and meets the others, so a failure points to the
    // condition at fault. The limit is strict: 1 shown of 2 is allowed, 2 of 2 is not, and a limit
    // of 0 refuses even the first showing.
    const Row rows[] = {
        {"feedback switched off", true, false, 100, -1, 0, 2, false},
        {"an ad was watched in this run", false, true, 100, -1, 0, 2, false},
        {"a balance of 0", false, false, 0, -1, 0, 2, false},
        {"a negative balance", false, false, -5, -1, 0, 2, false},
        {"the balance of the last showing", false, false, 100, 100, 0, 2, false},
        {"a new balance below the limit", false, false, 100, 50, 1, 2, true},
        {"never shown, first balance", false, false, 100, -1, 0, 2, true},
        {"the limit reached", false, false, 100, 50, 2, 2, false},
        {"no limit configured", false, false, 100, 50, 0, std::nullopt, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Set(row.disableFeedback, row.watchedAd, row.balance, row.lastBalance, row.shown, row.maxShows);
        EXPECT_EQ(FeedbackSystem::CanShowForcedFeedback(), row.expected);
    }
}

TEST_F(ForcedFeedback, ShowingWaitsOneFrameThenStoresTheBalanceCountsAndOpensThePopup) {
    Set(false, false, 100, -1, 0, 2);
    // Starting the routine runs it up to its first wait. A caller therefore cannot count on the
    // popup or the stored values until a frame has passed.
    world->Routines().Start(feedback->ShowForcedFeedback(), feedback);
    EXPECT_EQ(storage->storedFeedbackDisclaimerShown.Value(), 0) << "nothing before the next frame";
    EXPECT_FALSE(FeedbackSystem::IsForcedFeedbackActive());

    world->RunFrame();
    EXPECT_EQ(storage->storedLastFeedbackBalance.Value(), 100);
    EXPECT_EQ(storage->storedFeedbackDisclaimerShown.Value(), 1);
    EXPECT_EQ(ui->ActiveState(), &popup);
    EXPECT_TRUE(FeedbackSystem::IsForcedFeedbackActive());
    // The count is 1 and the limit 2, so the limit is not what refuses here; the stored balance of
    // 100 now equals the current one.
    EXPECT_FALSE(FeedbackSystem::CanShowForcedFeedback()) << "the same balance does not ask again";

    ui->OnBack();
    world->RunFrame();
    EXPECT_FALSE(FeedbackSystem::IsForcedFeedbackActive()) << "only while the popup is the active state";
}

TEST_F(ForcedFeedback, WithALimitOfTwoThePopupOpensTwiceOverTheAppsLife) {
    Set(false, false, 100, -1, 0, 2);
    int opened = 0;
    // 100 and 200 each open the popup and raise the count to 2. At 300 the balance has changed,
    // but 2 is no longer below the limit, so nothing is stored and the last balance stays 200; 400
    // goes the same way.
    for (int balance : {100, 200, 300, 400}) {
        cashout->SetBalance(balance);
        if (!FeedbackSystem::CanShowForcedFeedback()) continue;
        world->Routines().Start(feedback->ShowForcedFeedback(), feedback);
        world->RunFrame();
        opened += FeedbackSystem::IsForcedFeedbackActive() ? 1 : 0;
        // The popup is closed before the next balance, so each round starts from home and an
        // opening is not counted twice.
        ui->OnBack();
        world->RunFrame();
    }
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(storage->storedFeedbackDisclaimerShown.Value(), 2);
    EXPECT_EQ(storage->storedLastFeedbackBalance.Value(), 200);
}

TEST_F(ForcedFeedback, WithoutAUISystemOrItsPopupTheFeedbackIsNeverActive) {
    // The two missing pieces are tried one at a time: first the popup with the UI system present,
    // then the UI system with the popup put back.
    feedback->_feedbackStatePopup = nullptr;
    EXPECT_FALSE(FeedbackSystem::IsForcedFeedbackActive());
    world->Destroy(&ui->Object());
    // A frame is run after Destroy so that the removal can take effect before the query; ui must
    // not be used from here on.
    world->RunFrame();
    feedback->_feedbackStatePopup = &popup;
    EXPECT_FALSE(FeedbackSystem::IsForcedFeedbackActive());
}

TEST_F(ForcedFeedback, LosingFocusClearsTheFlagsOfTheBalanceGoal) {
    feedback->HasShownTicks = true;
    feedback->HasLeftForcedFeedback = true;
    world->SetFocus(false);
    world->RunFrame();
    EXPECT_FALSE(feedback->HasShownTicks);
    EXPECT_FALSE(feedback->HasLeftForcedFeedback);
    // The flag is set again while the app is out of focus, so the next focus change would clear it
    // if the handler ignored the direction.
    feedback->HasShownTicks = true;
    world->SetFocus(true);
    world->RunFrame();
    EXPECT_TRUE(feedback->HasShownTicks) << "regaining focus leaves them";
}

}  // namespace
}  // namespace trelvik::testing
