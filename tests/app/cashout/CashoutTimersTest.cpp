/*
 * Checks the countdown to the next cashout, first as plain text and number helpers, then as
 * components in a simulated world. The world tests follow one path: BuildCashout makes the world,
 * AddTimer puts a timer and its label in it, SetData supplies the next cashout time, Activate
 * switches the timer on, and running frames lets it write. Tests about an expired countdown also
 * route the backend's answers and count the status requests that follow. The fixture holds a
 * single label, so after a second AddTimer it refers to the second timer's text.
 */
#include <gtest/gtest.h>

#include "app/balance/BalanceExtensions.h"
#include "app/cashout/UIText_NextCashoutTimer.h"
#include "engine/ui/Text.h"
#include "tests/app/cashout/CashoutTestSupport.h"

namespace trelvik::testing {
namespace {

using namespace std::chrono;

// Hours are a running total and don't wrap into days, so a day plus two hours reads 26h. Fractions
// of a second are cut off, not rounded: 999 ms gives 0s. A negative duration gives zeros instead
// of minus signs.
TEST(CashoutCountdownText, ShowsWholeTotalHoursMinutesAndSeconds) {
    const struct {
        system_clock::duration remaining;
        const char* text;
    } cases[] = {
        {hours(24) + hours(2) + minutes(3) + seconds(4), "26h 3m 4s"},
        {hours(50), "50h 0m 0s"},
        {minutes(5), "0h 5m 0s"},
        {milliseconds(999), "0h 0m 0s"},
        {seconds(-1), "0h 0m 0s"},
        {hours(-30), "0h 0m 0s"},
    };
    for (const auto& c : cases) EXPECT_EQ(CashoutCountdown::TimeText(c.remaining), c.text);
    // The second argument wraps the whole text in bold tags; 61 seconds split into 1m 1s.
    EXPECT_EQ(CashoutCountdown::TimeText(seconds(61), true), "<b>0h 1m 1s</b>");
}

TEST(CashoutCountdownText, FormatsReplaceOnlyTheirArguments) {
    EXPECT_EQ(CashoutCountdown::Format("Next cashout in {0}", {"1h 0m 0s"}), "Next cashout in 1h 0m 0s");
    EXPECT_EQ(CashoutCountdown::Format("{1} / {0}", {"a", "b"}), "b / a");
    // One argument fills index 0 alone, so {2} has nothing to replace it and stays. A name that
    // isn't a number and a brace that doesn't close stay as they are too.
    EXPECT_EQ(CashoutCountdown::Format("{2} {x} {", {"a"}), "{2} {x} {");
}

// Rounding comes before grouping: 999.999 becomes 1000.00 and then needs a comma that 999 didn't.
// Half a cent rounds up to 0.01.
TEST(CashValueText, IsTheSignAndTwoGroupedDecimals) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {{1234.5, "1,234.50"}, {0.0, "0.00"}, {0.005, "0.01"}, {999.999, "1,000.00"},
                 {1234567.25, "1,234,567.25"}, {-3.1, "-3.10"}};
    for (const auto& c : cases) EXPECT_EQ(BalanceExtensions::FormatAmount(c.amount, "F2"), c.text);
}

// The share is the seconds left divided by the period in seconds, held between 0 and 1: 43,200 of
// 86,400 gives 0.5, and 48 hours of a 24-hour period is cut to 1. A period of zero or fewer hours
// gives 0, so there is no division by it.
TEST(CashoutTimerBar, SharesThePeriodLeft) {
    const struct {
        std::int64_t seconds;
        double hours;
        float share;
    } cases[] = {{24 * 3600, 24, 1.0f}, {12 * 3600, 24, 0.5f}, {0, 24, 0.0f}, {-50, 24, 0.0f},
                 {48 * 3600, 24, 1.0f}, {3600, 0, 0.0f},       {3600, -1, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + "s of " + std::to_string(c.hours) + "h");
        EXPECT_FLOAT_EQ(UI_NextCashoutTimerBar::RemainingShare(c.seconds, c.hours), c.share);
    }
}

class CashoutTimersTest : public CashoutTest {
protected:
    // Puts the timer and its label on one object and points the fixture's label at it. The timer
    // is returned without a call to Activate, so a test can choose when it starts.
    template <typename T>
    T& AddTimer(const std::string& key = {}) {
        T* timer = nullptr;
        world->Build([&] {
            timer = &Add<T>();
            label = &timer->Object().template AddComponent<engine::Text>();
            // A marker no timer writes, so a test can tell "nothing was written" from a countdown
            // that wrote zeros.
            label->SetText("untouched");
            timer->_text = engine::RefTo(label);
            // The key is set just for timer types that have one; for the others this line is
            // dropped at compile time, which lets one template serve them all.
            if constexpr (requires { timer->_key; }) timer->_key = key;
        });
        return *timer;
    }

    // Routes a refresh chain whose balance answer carries the next time.
    void RouteChain(const std::string& next) {
        RouteStatus(StatusAnswer());
        nlohmann::json answer = BalanceAnswer(100);
        answer["next_cashout_timestamp"] = next;
        RouteBalance(answer);
        RoutePayouts();
    }

    // Status answers whose server time is the device's at the moment of the answer.
    void RouteStatusFollowingTheDevice() {
        http->On(engine::HttpMethod::Post, Api("/user/check_status")).ReplyWith([](const engine::HttpRequest&) {
            // Built anew for each request. A body made once, outside the handler, would freeze the
            // server time at the moment of routing.
            nlohmann::json answer = StatusAnswer();
            answer["server_time"] = TimeStamp::FormatRoundTrip(TimeUtility::DeviceUtcNow());
            return engine::HttpResponse::FromStatus(200, answer.dump());
        });
    }

    // A running total: no test here clears it between two expiries, so a second round of four is
    // expected as 8.
    int StatusRequests() const { return static_cast<int>(RequestsTo(Api("/user/check_status")).size()); }

    engine::Text* label = nullptr;
};

// The world starts at 12:00:00 (server time = device time).
TEST_F(CashoutTimersTest, TheCountdownFollowsTheNextCashoutTime) {
    // From 12:00:00 to 14:03:04.5 the next day is 26h 3m 4.5s. The extra half second leaves room
    // for the time the frame takes, so the seconds still read 4. A past time shows zeros, while an
    // empty one leaves the label alone.
    const struct {
        const char* next;
        const char* text;
    } cases[] = {
        {"2026-03-02T14:03:04.5Z", "26h 3m 4s"},
        {"2026-03-01T11:00:00Z", "0h 0m 0s"},
        {"", "untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        BuildCashout(false);
        auto& timer = AddTimer<UIText_NextCashoutTimer>();
        cashout->SetData(Answer(100, 0.5f, c.next));
        timer.Activate();
        world->RunFrame();
        EXPECT_EQ(label->text.substr(0, std::string(c.text).size()), c.text);
        // Ends this case's world before the next one is built. The timer and the label belong to
        // it and can't be used after this line.
        world.reset();
    }
}

TEST_F(CashoutTimersTest, ASwitchedOffTimerWritesNothing) {
    BuildCashout(false);
    auto& timer = AddTimer<UIText_NextCashoutTimer>();
    cashout->SetData(Answer(100, 0.5f));
    // The data is already there while this frame runs, so an unchanged label shows that the timer
    // being off is what stops it.
    world->RunFrame();
    EXPECT_EQ(label->text, "untouched");
    timer.Activate();
    world->RunFrame();
    EXPECT_NE(label->text, "untouched");
}

TEST_F(CashoutTimersTest, AKeyGivesTheTranslatedFormat) {
    BuildCashout(false);
    LoadStrings();
    auto& timer = AddTimer<UIText_NextCashoutTimer>("next_cashout_timer");
    cashout->SetData(Answer(100, 0.5f, "2026-03-01T13:00:00Z"));
    timer.Activate();
    world->RunFrame();
    // One hour minus the frame's time is just under an hour, hence 59m. The seconds depend on how
    // long the frame took, so the text is compared up to the minutes.
    EXPECT_EQ(label->text.rfind("Next cashout in 0h 59m ", 0), 0u) << label->text;
}

TEST_F(CashoutTimersTest, AnExpiredCountdownAsksForFreshDataAtMostFourTimes) {
    BuildCashout();
    RouteChain("2026-03-01T11:00:00Z");  // the backend keeps answering a past time
    auto& timer = AddTimer<UIText_NextCashoutTimer>();
    cashout->SetData(Answer(100, 0.5f, "2026-03-01T11:00:00Z"));
    timer.Activate();
    // Each answer brings the same past time, so the countdown stays expired and the timer tries
    // again until it reaches its limit. Twenty seconds is enough for all four tries.
    world->RunFor(20);
    EXPECT_EQ(StatusRequests(), 4);
    EXPECT_EQ(timer.NumberOfRetries(), 4);
    EXPECT_EQ(label->text, "0h 0m 0s");

    // A future time resets the count; the next expiry asks again.
    RouteChain("2026-03-01T12:00:30Z");
    // Has to follow RouteChain, which routes the same address with a fixed server time; the later
    // route is the one that answers.
    RouteStatusFollowingTheDevice();
    // Thirty seconds after the world's start is still ahead after the 20 seconds already run, so
    // the next frame sees a future time and sets the count to zero.
    cashout->SetData(Answer(100, 0.5f, "2026-03-01T12:00:30Z"));
    world->RunFrame();
    EXPECT_EQ(timer.NumberOfRetries(), 0);
    world->RunFor(60);
    EXPECT_EQ(StatusRequests(), 8) << "four more for the second expiry";
}

// However long ago the countdown ran out, and however the server's clock
// moves between two answers, one expiry asks exactly four times. A status
// answer whose server time stands still pulls the synchronised clock back to
// it, so the countdown is again just a fraction of a second past its end.
TEST_F(CashoutTimersTest, AnExpiryAsksExactlyFourTimesWhateverItsAgeAndTheServersOffset) {
    const struct {
        const char* name;
        const char* next;
        bool serverTimeFollowsTheDevice;
    } rows[] = {
        {"just passed", "2026-03-01T11:59:59.5Z", true},
        {"an hour old", "2026-03-01T11:00:00Z", true},
        {"the offset changes with each answer", "2026-03-01T11:59:59.5Z", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BuildCashout();
        RouteChain(row.next);
        if (row.serverTimeFollowsTheDevice) RouteStatusFollowingTheDevice();
        auto& timer = AddTimer<UIText_NextCashoutTimer>();
        cashout->SetData(Answer(100, 0.5f, row.next));
        timer.Activate();
        // Far longer than four tries take, so a fifth would show up in the count.
        world->RunFor(60);
        EXPECT_EQ(StatusRequests(), 4);
        EXPECT_EQ(timer.NumberOfRetries(), 4);
        EXPECT_EQ(label->text, "0h 0m 0s");
        world.reset();
        // A new client has no recorded requests, so the next row counts from zero again.
        http = std::make_shared<engine::ScriptedHttpClient>();
    }
}

TEST_F(CashoutTimersTest, RefusedRefreshesDoNotCountAsTries) {
    BuildCashout(false);  // no consent: the backend client refuses every refresh
    auto& timer = AddTimer<UIText_NextCashoutTimer>();
    cashout->SetData(Answer(100, 0.5f, "2026-03-01T11:00:00Z"));
    timer.Activate();
    world->RunFor(2);
    // A try counts when its refresh is accepted. If refusals counted, a user could use up the four
    // tries before the backend was ever asked.
    EXPECT_EQ(timer.NumberOfRetries(), 0);
    EXPECT_EQ(StatusRequests(), 0);
    EXPECT_EQ(label->text, "0h 0m 0s");
}

TEST_F(CashoutTimersTest, WithoutANextCashoutTimeNothingIsAsked) {
    BuildCashout();
    RouteChain("2026-03-01T11:00:00Z");
    auto& timer = AddTimer<UIText_NextCashoutTimer>();
    // No time isn't the same as a past time: there is no expiry, so even the routed backend isn't
    // asked.
    cashout->SetData(Answer(100, 0.5f, ""));
    timer.Activate();
    world->RunFor(2);
    EXPECT_EQ(StatusRequests(), 0);
    EXPECT_EQ(label->text, "untouched");
}

TEST_F(CashoutTimersTest, EachTimerCountsForItself) {
    BuildCashout();
    RouteChain("2026-03-01T11:00:00Z");
    auto& first = AddTimer<UIText_NextCashoutTimer>();
    auto& second = AddTimer<UIText_PlatformDependentNextCashoutTimer>();
    cashout->SetData(Answer(100, 0.5f, "2026-03-01T11:00:00Z"));
    first.Activate();
    second.Activate();
    world->RunFor(30);
    // Four tries for each timer. A count shared between them would stop at 4 in total.
    EXPECT_EQ(first.NumberOfRetries() + second.NumberOfRetries(), 8);
    EXPECT_EQ(StatusRequests(), 8);
}

TEST_F(CashoutTimersTest, TheWalletTimerShowsTheBalanceAndTheBoldTime) {
    BuildCashout(false);
    LoadStrings();
    auto& timer = AddTimer<UIText_CoinsWalletUpdateTimer>("coins_wallet_update_timer");
    // The half second above nine keeps the text at 9s after the frame has used a little of it.
    const auto next = TimeStamp::FormatRoundTrip(Server::SynchedTimeUtcNow() + seconds(9) + milliseconds(500));
    cashout->SetData(Answer(1500, 0.5f, next));
    timer.Activate();
    world->RunFrame();
    EXPECT_EQ(label->text, "Coins <b>1,500 <sprite name=\"coin\"></b> go to your wallet in <b>0h 0m 9s</b>")
        << "the controller's balance";
    // With this flag on, the balance comes from SetBalance, so 42 replaces the controller's 1,500.
    timer._updateBalanceManually = true;
    timer.SetBalance(42);
    EXPECT_EQ(label->text.find("<b>42 <sprite name=\"coin\"></b>") != std::string::npos, true) << label->text;
}

TEST_F(CashoutTimersTest, TheBarShrinksTowardsTheDueCashout) {
    BuildCashout();
    nlohmann::json status = StatusAnswer();
    // The bar's full period in hours. With the world at 12:00, a cashout at 14:00 is the whole
    // period and gives the full width of 110. One at 13:00 is half of it: 10 + 0.5 * (110 - 10) =
    // 60. A past one leaves the minimum of 10.
    status["cashout_frequency"] = 2;
    RouteStatus(status);
    RequestStatus();
    ASSERT_TRUE(server->ResponseCheckStatus().has_value());
    ASSERT_FLOAT_EQ(server->ResponseCheckStatus()->cashout_frequency, 2.0f);
    UI_NextCashoutTimerBar* bar = nullptr;
    world->Build([&] { bar = &Add<UI_NextCashoutTimerBar>(); });
    bar->_minSize = {10, 4};
    bar->_maxSize = {110, 4};
    cashout->SetData(Answer(100, 0.5f, "2026-03-01T14:00:00Z"));
    bar->Activate();
    world->RunFrame();
    EXPECT_NEAR(bar->Object().Rect().sizeDelta.x, 110, 0.5);
    cashout->SetData(Answer(100, 0.5f, "2026-03-01T13:00:00Z"));
    world->RunFrame();
    EXPECT_NEAR(bar->Object().Rect().sizeDelta.x, 60, 0.5);
    cashout->SetData(Answer(100, 0.5f, "2026-03-01T11:00:00Z"));
    world->RunFrame();
    EXPECT_FLOAT_EQ(bar->Object().Rect().sizeDelta.x, 10);
}

TEST_F(CashoutTimersTest, TheLocalizedTimerTextTicksEverySecond) {
    BuildCashout(false);
    LoadStrings();
    UI_LocalizedTextWithCashoutTimer* timer = nullptr;
    world->Build([&] {
        timer = &Add<UI_LocalizedTextWithCashoutTimer>();
        label = &timer->Object().AddComponent<engine::Text>();
        timer->_text = engine::RefTo(label);
        timer->_key = "loading";
        // {0} takes the key's translation and {1} the countdown.
        timer->_context = "{0}: {1}";
    });
    cashout->SetData(Answer(100, 0.5f, TimeStamp::FormatRoundTrip(Server::SynchedTimeUtcNow() + milliseconds(10500))));
    timer->Activate();
    // No frame has run yet: Activate writes the first text itself. After 3.05 of the 10.5 seconds
    // 7.45 are left, which is cut to 7.
    EXPECT_EQ(label->text, "Loading: 0h 0m 10s");
    world->RunFor(3.05);
    EXPECT_EQ(label->text, "Loading: 0h 0m 7s");
    timer->Deactivate();
    world->RunFor(2);
    EXPECT_EQ(label->text, "Loading: 0h 0m 7s") << "stopped while off";
}

TEST_F(CashoutTimersTest, TheCashTextFollowsEachBalanceUpdate) {
    BuildCashout(false);
    UIText_Cashout* text = nullptr;
    world->Build([&] {
        text = &Add<UIText_Cashout>();
        label = &text->Object().AddComponent<engine::Text>();
        text->_text = engine::RefTo(label);
    });
    cashout->SetData(Answer(100, 1234.5f));
    text->Activate();
    EXPECT_EQ(label->text, "$1,234.50");
    cashout->SetData(Answer(100, 5.02f));
    // The text changes on the server's update event, so new data is followed by one. After
    // Deactivate the same event no longer reaches it and 5.02 stays.
    server->FireUpdate();
    EXPECT_EQ(label->text, "$5.02");
    text->Deactivate();
    cashout->SetData(Answer(100, 7.0f));
    server->FireUpdate();
    EXPECT_EQ(label->text, "$5.02");
}

}  // namespace
}  // namespace trelvik::testing
