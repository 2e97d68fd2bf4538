/*
 * Feeds CashoutController with balance, status and payout answers, then checks its totals, the
 * values it stores, the screens it opens and the events it logs. The opened screen is read from
 * the commander's LastScreen and the logged events through EventsNamed. BuildCashout makes the
 * world and comes before any use of the controller; tests that loop over cases drop the world at
 * the end of a pass where the next one needs a clean start. The later tests set the configuration
 * and follow the cashout flow from screen to screen.
 */
#include <gtest/gtest.h>

#include "tests/app/cashout/CashoutTestSupport.h"

namespace trelvik::testing {
namespace {

class CashoutControllerTest : public CashoutTest {};

TEST_F(CashoutControllerTest, TotalsCountSuccessAndPendingPayoutsWithTheirFallbacks) {
    BuildCashout();
    const std::vector<Response_Payout> list = {Payout(5.00f, "success"), Payout(2.50f, "pending"),
                                               Payout(3.00f, "failed")};

    // Nothing stored, no list: the stored cash value alone, nothing cashed out.
    storage->storedCashout.SetValue(4.20f);
    EXPECT_FLOAT_EQ(cashout->GetTotalEarnings(), 4.20f);
    EXPECT_FLOAT_EQ(cashout->GetTotalCashedOut(), 0.0f);

    // A stored list and no list from this run: the stored list and cash value.
    storage->storedPayouts.MutableValue().payouts = list;
    // The list was edited in place through MutableValue, so it is saved explicitly.
    storage->storedPayouts.Save();
    // 4.20 stored cash plus 5.00 success plus 2.50 pending is 11.70; the failed 3.00 is left out.
    EXPECT_FLOAT_EQ(cashout->GetTotalEarnings(), 11.70f);
    EXPECT_FLOAT_EQ(cashout->GetTotalCashedOut(), 7.50f);

    // The controller's list and cash value.
    cashout->SetData(Answer(100, 1.25f));
    cashout->SetPayouts(list);
    // The controller's own cash of 1.25 now replaces the stored 4.20: 1.25 + 7.50 = 8.75.
    EXPECT_FLOAT_EQ(cashout->GetTotalEarnings(), 8.75f);
    EXPECT_EQ(cashout->TotalEarningsInCents(), 875);
    EXPECT_FLOAT_EQ(cashout->GetTotalCashedOut(), 7.50f);

    // An empty list from the backend counts as the list.
    cashout->SetPayouts(std::vector<Response_Payout>{});
    // With an empty list the payouts add 0 and only the cash of 1.25 remains. Falling back to an
    // older list here would give 8.75 again.
    EXPECT_FLOAT_EQ(cashout->GetTotalEarnings(), 1.25f);
    EXPECT_FLOAT_EQ(cashout->GetTotalCashedOut(), 0.0f);
}

TEST_F(CashoutControllerTest, PayoutsAreSavedAndAnAbsentListChangesNothing) {
    BuildCashout();
    cashout->SetPayouts(std::vector<Response_Payout>{Payout(5.00f, "success"), Payout(1.00f, "pending")});
    ASSERT_EQ(storage->storedPayouts.Value().payouts.size(), 2u);
    EXPECT_FLOAT_EQ(storage->storedPayouts.Value().payouts[1].amount, 1.00f);

    // nullopt means that no list came, which differs from an empty list: an empty one replaces the
    // payouts, an absent one leaves them. The total stays 5.00 + 1.00 = 6.00.
    cashout->SetPayouts(std::nullopt);
    EXPECT_EQ(storage->storedPayouts.Value().payouts.size(), 2u) << "an absent answer keeps what is stored";
    EXPECT_FLOAT_EQ(cashout->GetTotalCashedOut(), 6.00f);
}

TEST_F(CashoutControllerTest, CashoutAvailabilityIsDecidedInWholeCents) {
    BuildCashout();
    const struct {
        float cash;
        // Cash is rounded to the nearest cent: 0.009 becomes 1 cent and can be cashed out, 0.004
        // becomes 0 and cannot. Cutting off the fraction would make 0.009 unavailable, and a
        // negative value never counts.
        bool available;
    } cases[] = {{0.0f, false}, {0.004f, false}, {0.009f, true}, {0.01f, true}, {5.02f, true}, {-0.01f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash);
        cashout->SetData(Answer(0, c.cash));
        EXPECT_EQ(cashout->CashoutAvailable(), c.available);
    }
}

TEST_F(CashoutControllerTest, TheStartUpOpensTheCashoutScreenWhenTheValueMovedByACent) {
    const struct {
        float cash;
        float lastSeen;
        // The one-cent rows are the delicate ones. As floats, 5.02 and 5.01 lie slightly less than
        // 0.01 apart, so testing the raw difference against 0.01 would miss the change; in whole
        // cents it is 502 against 501.
        bool opens;
    } cases[] = {
        {5.00f, 0.00f, true},  {0.00f, 5.00f, true},   // a payout took the value back to 0
        {5.02f, 5.01f, true},  {5.01f, 5.02f, true},   // one cent, either way
        {5.02f, 5.02f, false}, {0.00f, 0.00f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cash) + " seen " + std::to_string(c.lastSeen));
        BuildCashout();
        OpenHome();
        // The last seen value has to be in storage before the call, because the controller
        // compares the current cash value with it.
        storage->storedLastCashoutScreenDisplayed.SetValue(c.lastSeen);
        cashout->SetData(Answer(100, c.cash));
        cashout->ShowCashoutScreenIfPossible();
        EXPECT_EQ(commander->LastScreen() == UICommander::kCashoutPopup, c.opens);
        world.reset();
    }
}

TEST_F(CashoutControllerTest, TheStartUpCashoutScreenWaitsForTheFirstScreenAndLogsReadinessOnce) {
    BuildCashout();
    cashout->SetData(Answer(100, 5.00f));
    OpenHome();
    // Putting another state on top means the first screen is no longer on show, which holds back
    // both the popup and the readiness event.
    ui->ChangeState(&otherState, false);
    cashout->ShowCashoutScreenIfPossible();
    EXPECT_EQ(commander->LastScreen(), "") << "another screen is on show";
    EXPECT_EQ(EventsNamed("funnel_event", "step", "trelvik_open_cashout_ready"), 0);

    ui->OnBack();
    cashout->ShowCashoutScreenIfPossible();
    // The second call in a row must not log readiness again, hence the count of 1 below.
    cashout->ShowCashoutScreenIfPossible();
    EXPECT_EQ(commander->LastScreen(), UICommander::kCashoutPopup);
    EXPECT_EQ(EventsNamed("funnel_event", "step", "trelvik_open_cashout_ready"), 1);
}

TEST_F(CashoutControllerTest, TheSeenCashoutValueIsRecordedWhenTheScreenOpens) {
    BuildCashout();
    cashout->SetData(Answer(100, 3.33f));
    LastCashoutDisplayed* seen = nullptr;
    world->Build([&] { seen = &Add<LastCashoutDisplayed>(); });
    // Activating the component is what copies the controller's cash value into storage. The
    // start-up check above compares against that stored value.
    seen->Activate();
    EXPECT_FLOAT_EQ(storage->storedLastCashoutScreenDisplayed.Value(), 3.33f);
}

TEST_F(CashoutControllerTest, TheFrequencyReadsInHoursOrMinutes) {
    BuildCashout();
    const struct {
        float hours;
        const char* text;
    } cases[] = {{24.0f, "24 hours"}, {1.5f, "90 minutes"}, {1.0f, "1 hour"}, {0.0f, "0 hours"}, {2.0f, "2 hours"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        StatusData status;
        status.cashout_frequency = c.hours;
        cashout->SetData(status);
        EXPECT_EQ(cashout->GetLocalizedCashoutFrequency(), c.text);
    }
}

TEST_F(CashoutControllerTest, ABalanceAnswerSetsTheTotalBeforeTheNewGoal) {
    BuildCashout();
    std::vector<int> goalsSeen;
    // The listener reads the goal while the total event is being raised, so it records what the
    // controller held at that moment. The first answer shows 0 and the second 500, the goal of the
    // answer before.
    auto seen = balance->OnTotalBalanceChanged.SubscribeScoped([&](std::int32_t) {
        goalsSeen.push_back(cashout->GoalTarget());
    });
    BalanceData first = Answer(100, 0.5f);
    first.coin_goal = 500;
    cashout->SetData(first);
    BalanceData second = Answer(200, 0.5f);
    second.coin_goal = 800;
    cashout->SetData(second);
    EXPECT_EQ(goalsSeen, (std::vector<int>{0, 500})) << "each total event saw the previous goal";
    EXPECT_EQ(cashout->GoalTarget(), 800);
    EXPECT_EQ(cashout->Balance(), 200);
}

// An empty, missing or malformed time gives no next cashout time; every other
// part of the answer still applies.
TEST_F(CashoutControllerTest, AnAnswerWithoutAReadableNextCashoutTimeStillApplies) {
    for (const char* next : {"", "not a time", "2026-03-01T13:00:00Z"}) {
        SCOPED_TRACE(next);
        BuildCashout();
        // A readable time is applied first. The unreadable one that follows must therefore clear a
        // value that was there, not merely fail to set one.
        cashout->SetData(Answer(100, 0.5f));
        ASSERT_TRUE(cashout->NextCashoutTimestamp().has_value());
        EXPECT_NO_THROW(cashout->SetData(Answer(300, 2.5f, next)));
        // Of the three strings only the last is a time that can be read, so only that pass keeps a
        // timestamp.
        EXPECT_EQ(cashout->NextCashoutTimestamp().has_value(), std::string(next) == "2026-03-01T13:00:00Z");
        EXPECT_EQ(cashout->Balance(), 300);
        EXPECT_FLOAT_EQ(cashout->Cashout(), 2.5f);
        EXPECT_FLOAT_EQ(storage->storedCashout.Value(), 2.5f);
        EXPECT_EQ(storage->storedFirstOpen.Value(), "2026-02-01T08:00:00Z");
        world.reset();
    }
}

// Through the backend client: a balance answer with an empty or missing time
// still reaches the listeners of the balance update.
TEST_F(CashoutControllerTest, TheBackendsBalanceAnswerWithoutATimeIsAppliedAndAnnounced) {
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "empty" : "missing");
        BuildCashout();
        nlohmann::json answer = BalanceAnswer(250);
        if (present)
            answer["next_cashout_timestamp"] = "";
        else
            answer.erase("next_cashout_timestamp");
        // The answer is edited before it is routed, so the backend replies with the empty or
        // missing field.
        RouteBalance(answer);
        int updates = 0;
        auto sub = server->OnBalanceUpdate.SubscribeScoped([&] { ++updates; });
        bool done = false;
        server->GetUserBalanceRequest([&](std::optional<BalanceData> data) { done = data.has_value(); });
        // The request completes through its callback while the world runs, so the test pumps until
        // data has arrived. A reply that could not be parsed would leave done false and stop the
        // test here.
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(cashout->Balance(), 250);
        EXPECT_FALSE(cashout->NextCashoutTimestamp().has_value());
        world.reset();
        // The second pass gets a new scripted client, so the reply routed for the first cannot
        // answer it.
        http = std::make_shared<engine::ScriptedHttpClient>();
    }
}

TEST_F(CashoutControllerTest, AStatusAnswerWithARepeatedOptionIdIsTaken) {
    BuildCashout();
    StatusData status;
    status.currency = "EUR";
    status.facetec_checked = true;
    PayoutOptionData a;
    a.id = 7;
    PayoutOptionData b;
    b.id = 7;
    PayoutOptionData c;
    c.id = 9;
    status.payout_options = std::vector<PayoutOptionData>{a, b, c};
    EXPECT_NO_THROW(cashout->SetData(status));
    // Ids 7, 7 and 9 leave two options. The repeated id must neither throw nor keep the rest of
    // the answer, such as the currency, from being applied.
    EXPECT_EQ(cashout->PayoutOptions.size(), 2u);
    EXPECT_EQ(cashout->Currency(), "EUR");
    EXPECT_EQ(cashout->CurrencySymbol(), "€");
    EXPECT_TRUE(cashout->FacetecChecked);
}

class CashoutFlowTest : public CashoutTest {
protected:
    // The world is built first because the settings are written into its configuration afterwards;
    // the flow reads them when a test starts it. Objects that have to exist from the build on,
    // such as a message controller, come in through extra.
    void SetUpFlow(bool vouchers, bool comingSoon, bool messageOnCashout,
                   const std::function<void(engine::World&)>& extra = {}) {
        BuildCashout(true, extra);
        VoucherPayoutData data;
        data.enabled = vouchers;
        config->voucher_payout.value = data;
        config->show_coming_soon_paypal.value = comingSoon;
        if (messageOnCashout) {
            InGameMessageData message;
            message.active = true;
            message.show_on_cashout_screen = true;
            config->ingame_message.value = message;
        }
    }
};

TEST_F(CashoutFlowTest, WithVouchersTheCashoutScreenOpensAndTheFlowStops) {
    SetUpFlow(true, false, true);
    cashout->StartCashoutUIFlow();
    EXPECT_EQ(commander->LastScreen(), UICommander::kCashoutScreen);
    // No attempt is logged, because with vouchers the flow ends at opening the screen.
    EXPECT_EQ(EventsNamed("cashout_process"), 0);
}

// The id is the remainder of the random number divided by 2147483647, so it runs from 0 to
// 2147483646. For example, 0xFFFFFFFF is 4294967295, twice the divisor plus 1, and gives 1.
TEST(CashoutId, StaysBelowTheLargest32BitInteger) {
    const struct {
        std::uint32_t random;
        std::int32_t id;
    } cases[] = {{0u, 0},
                 {1u, 1},
                 {0x7FFFFFFEu, 2147483646},
                 {0x7FFFFFFFu, 0},  // a mask would give 2147483647
                 {0x80000000u, 1},
                 {0xFFFFFFFFu, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.random);
        EXPECT_EQ(CashoutController::CashoutIdFrom(c.random), c.id);
    }
}

TEST_F(CashoutFlowTest, WithoutVouchersTheStartOpensThePopupAndTheButtonTheTypePopup) {
    SetUpFlow(false, false, false);
    cashout->StartCashoutUIFlow();
    EXPECT_EQ(commander->LastScreen(), UICommander::kCashoutPopup);

    const int before = cashout->CurrentCashoutId;
    cashout->ContinueCashoutUIFlow();
    EXPECT_EQ(commander->LastScreen(), UICommander::kCashoutTypePopup);
    // The attempt is logged when the flow continues, and the same step gives out the cashout id.
    EXPECT_EQ(EventsNamed("cashout_process", "status", "attempt"), 1);
    EXPECT_GE(cashout->CurrentCashoutId, 0);
    cashout->ContinueCashoutUIFlow();
    EXPECT_NE(cashout->CurrentCashoutId, before) << "each attempt has its own id";
}

// The in-game message comes first; the state opens on the frame after it closed.
class ClosingMessages : public CountingMessages {
public:
    // Keeps the completion callback instead of running it, so the message stays open until the
    // test calls pending.
    void ShowInGameMessage(std::function<void()> onComplete) override {
        ++shown;
        pending = std::move(onComplete);
    }
    int shown = 0;
    std::function<void()> pending;
};

TEST_F(CashoutFlowTest, AnInGameMessageForTheCashoutScreenComesFirst) {
    SetUpFlow(false, false, true, [](engine::World& w) { w.CreateObject("messages")->AddComponent<ClosingMessages>(); });
    // The flow finds the messages through the singleton. The cast confirms that the object added
    // during the build is the one in use, since any other would leave the test without a callback
    // to call.
    auto* shownMessages = dynamic_cast<ClosingMessages*>(InGameMessageController::Instance());
    ASSERT_NE(shownMessages, nullptr);

    cashout->ContinueCashoutUIFlow();
    EXPECT_EQ(shownMessages->shown, 1);
    EXPECT_EQ(commander->LastScreen(), "") << "nothing opens before the message closes";
    // Calling an empty std::function throws, so a missing callback has to stop the test before the
    // next line.
    ASSERT_TRUE(shownMessages->pending);
    shownMessages->pending();
    EXPECT_EQ(commander->LastScreen(), "") << "not in the same frame";
    // Closing the message only schedules the next screen, so frames have to run before the type
    // popup appears.
    world->RunFrames(2);
    EXPECT_EQ(commander->LastScreen(), UICommander::kCashoutTypePopup);
}

TEST_F(CashoutFlowTest, VouchersWithComingSoonOpenTheScreenAndGoOn) {
    SetUpFlow(true, true, false);
    cashout->ContinueCashoutUIFlow();
    // With both settings on, continuing leads to the cashout screen instead of the type popup, and
    // no attempt is logged.
    EXPECT_EQ(commander->LastScreen(), UICommander::kCashoutScreen);
    EXPECT_EQ(EventsNamed("cashout_process"), 0);
}

}  // namespace
}  // namespace trelvik::testing
