/*
 * Drives the message that opens a popup for a user's first coins, and checks when it opens, what
 * it says and what it leaves in storage. BuildWith makes the world and fills the store, Balance
 * feeds in an answer, and Show starts the message routine; the tests then read the active screen
 * state, the routine's handle, the stored flag and the funnel events. The stored flag is the
 * memory between attempts: it turns true once there are coins, whether or not a popup came.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/balance/CoinsCollectedMessageController.h"
#include "app/core/utils/TimeStamp.h"
#include "app/scenes/AppScreenDescriptions.h"
#include "tests/app/cashout/CashoutTestSupport.h"

namespace trelvik::testing {
namespace {

class CoinsCollectedMessageTest : public CashoutTest {
protected:
    // The world with the message as the main scene sets it up; the stored
    // values as the app finds them when its start-up ends.
    void BuildWith(int lastDisplayed, bool alreadyDisplayed) {
        BuildCashout(false, [this](engine::World& w) { AddMessage(w); });
        LoadStrings();
        storage->storedLastBalanceDisplayed.SetValue(lastDisplayed);
        storage->storedCoinsCollectedPopupDisplayed.SetValue(alreadyDisplayed);
        // A fresh installation's funnel (the data folder outlives a row).
        storage->storedTriggeredFunnelEvents.SetValue({});
        // Has to come last: the message component is already in the world by now, and the stored
        // values must be in place when the start-up is reported as finished.
        initialization->MarkInitialized();
    }

    void AddMessage(engine::World& w) {
        message = &w.CreateObject("CoinsCollectedMessageController")->AddComponent<CoinsCollectedMessageController>();
        // Takes the address of the world's own popup state, because PopupShown compares that same
        // address with the active state.
        message->_genericPopupState = &AppUIStates::Of(w).genericPopup;
        message->_collectedCoinsPopupDataAndroid = &AppScreenDescriptions::Of(w).coinsCollectedAndroid;
        message->_androidInfoKey = "coins_collected_info";
    }

    void Balance(int coins, float cash, const std::string& next) { cashout->SetData(Answer(coins, cash, next)); }

    // Gives the routine two frames, enough for the popup to open in these tests. The returned
    // handle tells whether the routine still waits on the popup or has ended.
    engine::RoutineHandle Show() {
        auto handle = message->StartRoutine(message->ShowMessage());
        world->RunFrames(2);
        return handle;
    }
    bool PopupShown() const { return ui->ActiveState() == &AppUIStates::Of(*world).genericPopup; }
    int Funnel(const std::string& step) const { return EventsNamed("funnel_event", "step", step); }

    CoinsCollectedMessageController* message = nullptr;
};

TEST_F(CoinsCollectedMessageTest, ThePopupComesOnceForTheFirstCoinsOfAUserWhoStartedWithNone) {
    // A last displayed balance of 0 or -1 counts as having started with none; 300 does not. The
    // cash limit lies at one cent: 0.0025 lets the popup open, 0.01 does not. The flag stays false
    // only in the row without coins.
    const struct {
        const char* name;
        int lastDisplayed;
        int balance;
        float cash;
        const char* next;
        bool alreadyDisplayed;
        bool shown;
        bool flagAfter;
    } rows[] = {
        {"first coins", 0, 500, 0, "2026-03-01T13:00:00Z", false, true, true},
        {"nothing stored yet", -1, 500, 0, "2026-03-01T13:00:00Z", false, true, true},
        {"started with coins", 300, 500, 0, "2026-03-01T13:00:00Z", false, false, true},
        {"no coins yet", 0, 0, 0, "2026-03-01T13:00:00Z", false, false, false},
        {"money to cash out", 0, 500, 0.5f, "2026-03-01T13:00:00Z", false, false, true},
        {"a cash value under a cent is none", 0, 250, 0.0025f, "2026-03-01T13:00:00Z", false, true, true},
        {"a cash value of one cent", 0, 1000, 0.01f, "2026-03-01T13:00:00Z", false, false, true},
        {"next cashout unknown", 0, 500, 0, "", false, false, true},
        {"shown before", 0, 500, 0, "2026-03-01T13:00:00Z", true, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // googletest has already run SetUp for this test, so each pass first tears that world down
        // and then makes a new one. The last world is left to googletest's own TearDown.
        TearDown();
        SetUp();
        logged.clear();
        BuildWith(row.lastDisplayed, row.alreadyDisplayed);
        Balance(row.balance, row.cash, row.next);
        auto shown = Show();
        EXPECT_EQ(PopupShown(), row.shown);
        EXPECT_EQ(world->Routines().IsRunning(shown), row.shown) << "the message waits while its popup is open";
        EXPECT_EQ(storage->storedCoinsCollectedPopupDisplayed.Value(), row.flagAfter);
        EXPECT_EQ(Funnel("coins_collected_popup_displayed"), row.shown ? 1 : 0);
        // Follows the flag's change, not the popup: "started with coins" gives 1 though nothing
        // opens, while "no coins yet" and "shown before" give 0.
        EXPECT_EQ(Funnel("trelvik_open_coins_collected"), row.flagAfter && !row.alreadyDisplayed ? 1 : 0);
    }
}

TEST_F(CoinsCollectedMessageTest, ThePopupTellsTheTimeToTheNextCashoutAndItsButtonEndsTheMessage) {
    BuildWith(0, false);
    // The start-up has taken a few seconds of the clock.
    Balance(500, 0, "2026-03-01T12:05:30Z");
    auto shown = Show();
    ASSERT_TRUE(PopupShown());
    const auto& data = AppUIStates::Of(*world).genericPopup.Data;
    // The answer's spare 30 seconds absorb the start-up. With the clock at 12:00:04, say, 5
    // minutes 26 seconds remain, and dropping the seconds leaves 0h 5m.
    EXPECT_EQ(data.overrideInfoText, "Your first coins are in your balance. Your next cashout is in 0h 5m.");
    EXPECT_EQ(data.genericScreenData.titleKey, "coins_collected_title");

    data.onClickMainButton();
    world->RunFor(1.0);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(world->Routines().IsRunning(shown));

    // Never again.
    Balance(0, 0, "2026-03-01T13:00:00Z");
    // Going from 0 to 700 repeats the rise from no coins within the same run, and the popup still
    // has to stay shut.
    Balance(700, 0, "2026-03-01T13:00:00Z");
    Show();
    EXPECT_FALSE(PopupShown());
}

TEST_F(CoinsCollectedMessageTest, TheTimeTextCountsWholeHoursAndMinutesAndNeverBelowZero) {
    using std::chrono::hours;
    using std::chrono::minutes;
    using std::chrono::seconds;
    // Both times are passed in, so the result does not hang on the world's clock. Hours do not
    // roll over into days, leftover seconds are dropped, and a time already past gives zero.
    const auto now = TimeStamp::ParseUtc("2026-03-01T12:00:00Z");
    const struct {
        CoinsCollectedMessageController::TimePoint next;
        const char* text;
    } rows[] = {
        {now + minutes(5), "0h 5m"},
        {now + hours(26) + minutes(59) + seconds(59), "26h 59m"},
        {now + seconds(59), "0h 0m"},
        {now, "0h 0m"},
        {now - hours(3), "0h 0m"},
    };
    for (const auto& row : rows) EXPECT_EQ(CoinsCollectedMessageController::RemainingTimeText(row.next, now), row.text);
}

TEST_F(CoinsCollectedMessageTest, SwitchedOnAfterTheStartUpItReadsTheStoredBalanceAtOnce) {
    BuildCashout(true);
    storage->storedLastBalanceDisplayed.SetValue(300);
    // The value is stored before the component exists, and no frame runs before the check, so the
    // component must have read it while being added.
    world->Build([&] { AddMessage(*world); });
    EXPECT_EQ(message->LastDisplayedBalance(), 300);
}

TEST_F(CoinsCollectedMessageTest, APopupThatCannotOpenDoesNotHoldUpTheMessage) {
    BuildWith(0, false);
    // Without its screen description the popup cannot open. The routine must then end by itself,
    // since no button press will ever come, and the flag is set all the same.
    message->_collectedCoinsPopupDataAndroid = nullptr;
    Balance(500, 0, "2026-03-01T13:00:00Z");
    auto shown = Show();
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(world->Routines().IsRunning(shown));
    EXPECT_TRUE(storage->storedCoinsCollectedPopupDisplayed.Value());
}

}  // namespace
}  // namespace trelvik::testing
