/*
 * Checks the on-screen views of the coin balance: the goal bar, the animated counter and the
 * balance, wallet and goal texts. Data goes in through Answer, which sets the cashout data and
 * fires the server's update event; the views pick it up when they are activated or when that event
 * arrives. Tests of the goal bonus follow Answer with Land, which records the total as shown and
 * refreshes the bar again. CountingDetector takes the real detector's place, so a bonus request is
 * recorded and not carried out.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/UI_Balance.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/balance/UI_BalanceText.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "tests/app/cashout/CashoutTestSupport.h"

namespace trelvik::testing {
namespace {

TEST(GoalPercentage, IsComputedInWholeNumbers) {
    // Whole-number arithmetic matters for cases such as 29/100, where 0.29 * 100 in doubles is
    // 28.999... and would be cut to 28. The 2147483647 case would overflow 32 bits when multiplied
    // by 100. Totals above the goal stop at 100; a negative total or a goal of 0 gives 0.
    const struct {
        std::int64_t total, goal;
        int percent;
    } cases[] = {{999, 1000, 99}, {53, 100, 53}, {29, 100, 29}, {1100, 1000, 100}, {1000, 1000, 100},
                 {0, 100, 0},     {-5, 100, 0},  {50, 0, 0},    {2147483647, 2147483647, 100}, {1, 3, 33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + "/" + std::to_string(c.goal));
        EXPECT_EQ(UI_BalanceGoalController::GoalPercentage(c.total, c.goal), c.percent);
    }
}

// Counts the goal bonus requests.
class CountingDetector : public BackendCoinsDetector {
public:
    // Does not call the base method, so a request reserves no coins and starts no wait. The
    // arguments are kept in call order.
    void RequestGoalBonusIfNeeded(std::int32_t goalTarget, std::int32_t goalReward) override {
        requests.emplace_back(goalTarget, goalReward);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> requests;
};

class BalanceDisplaysTest : public CashoutTest {
protected:
    void SetUp() override {
        CashoutTest::SetUp();
        BuildCashout(false, [](engine::World& w) { w.CreateObject("detector")->AddComponent<CountingDetector>(); });
        // Instance() gives the base type. The cast would yield null if some other detector were
        // registered.
        detector = dynamic_cast<CountingDetector*>(BackendCoinsDetector::Instance());
    }

    // Builds the bar with the parts a test inspects and leaves activation to the test, which can
    // set the balance first. The bar lives in the world, so the reference is good only until its
    // object is destroyed.
    UI_BalanceGoalController& AddGoalBar() {
        UI_BalanceGoalController* bar = nullptr;
        world->Build([&] {
            bar = &Add<UI_BalanceGoalController>();
            auto& root = bar->Object();
            engine::Node* container = root.CreateChild("Goal");
            bar->_goalContainer = container->SelfRef();
            bar->_goalReachedContainer = container->CreateChild("Reached")->SelfRef();
            bar->_goalNotReachedContainer = container->CreateChild("NotReached")->SelfRef();
            bar->_goalProgress = engine::RefTo(&container->CreateChild("Fill")->AddComponent<engine::Image>());
            bar->_goalProgressText = engine::RefTo(&container->CreateChild("Percent")->AddComponent<engine::Text>());
        });
        return *bar;
    }

    // A balance answer applied as the backend client applies it.
    void Answer(int coins, int goal) {
        // The base class has to be named: this method hides CashoutTest::Answer, and the plain
        // name would find the void method here.
        BalanceData answer = CashoutTest::Answer(coins, 0.5f);
        answer.coin_goal = goal;
        // The data goes in before the event, so that listeners find the new values when the event
        // reaches them.
        cashout->SetData(answer);
        server->FireUpdate();
    }

    // The coins of the answer have landed: the queue records the total as
    // shown, and the next balance update refreshes the bar.
    void Land() {
        storage->storedLastBalanceDisplayed.SetValue(balance->Total());
        server->FireUpdate();
    }

    // Sums the bar up in one string, such as 40% not-reached. If both looks were on at once, both
    // words would appear and the comparison would fail.
    static std::string Shown(const UI_BalanceGoalController& bar) {
        if (!bar._goalContainer->ActiveSelf()) return "hidden";
        return bar._goalProgressText->text + (bar._goalReachedContainer->ActiveSelf() ? " reached" : "") +
               (bar._goalNotReachedContainer->ActiveSelf() ? " not-reached" : "");
    }

    CountingDetector* detector = nullptr;
};

TEST_F(BalanceDisplaysTest, TheGoalBarShowsPercentageFillAndLook) {
    const struct {
        int balance, goal;
        const char* shown;
        float fill;
    } cases[] = {
        {999, 1000, "99% not-reached", 0.999f}, {53, 100, "53% not-reached", 0.53f},
        {29, 100, "29% not-reached", 0.29f},    {1100, 1000, "100% reached", 1.0f},
        {1000, 1000, "100% reached", 1.0f},     {0, 1000, "0% not-reached", 0.0f},
        {500, 0, "hidden", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + "/" + std::to_string(c.goal));
        auto& bar = AddGoalBar();
        // Sets the record back to never written, so no case starts from a balance stored by the
        // one before.
        storage->storedLastBalanceDisplayed.SetValue(-1);
        Answer(c.balance, c.goal);
        // The counter has arrived at the balance.
        balance->AnimateDisplayedBalance(c.balance, 0.01f, engine::Ease::Linear, c.balance);
        world->RunFor(0.1);
        bar.Activate();
        EXPECT_EQ(Shown(bar), c.shown);
        // A fill of -1 marks the hidden bar, whose fill is not checked. For 999/1000 the fill
        // keeps 0.999 although the text is cut to 99%.
        if (c.fill >= 0) {
            EXPECT_FLOAT_EQ(bar._goalProgress->fillAmount, c.fill);
        }
        bar.Deactivate();
        world->DestroyImmediate(&bar.Object());
    }
}

TEST_F(BalanceDisplaysTest, TheGoalBonusIsRequestedOnlyWhenTheGoalIsNewlyReached) {
    auto& bar = AddGoalBar();
    Answer(900, 1000);
    // The first refresh happens at 900, below the goal. The bar needs that earlier state to
    // recognise 1,200 as a crossing of 1,000.
    bar.Activate();
    Answer(1200, 1000);
    Land();
    ASSERT_EQ(detector->requests.size(), 1u);
    // 1000 is the goal. The 50 comes with the data from CashoutTest, as Answer changes only
    // coin_goal.
    EXPECT_EQ(detector->requests[0], (std::pair<std::int32_t, std::int32_t>{1000, 50}));

    Answer(1300, 1000);
    Land();
    EXPECT_EQ(detector->requests.size(), 1u) << "already above the goal";
}

TEST_F(BalanceDisplaysTest, AFirstRefreshAlreadyAboveTheGoalRequestsNothing) {
    storage->storedLastBalanceDisplayed.SetValue(-1);
    Answer(1500, 1000);
    auto& bar = AddGoalBar();
    // The first refresh already finds 1,500 above 1,000. With no earlier balance below the goal
    // there is no crossing, neither here nor at 1,600.
    bar.Activate();
    Answer(1600, 1000);
    Land();
    EXPECT_TRUE(detector->requests.empty());
}

TEST_F(BalanceDisplaysTest, AnUnchangedStoredBalanceIsNoWork) {
    auto& bar = AddGoalBar();
    Answer(400, 1000);
    bar.Activate();
    ASSERT_EQ(Shown(bar), "40% not-reached");
    // If the marker is still there after UpdateView, the update left the text alone; a real
    // refresh would have written a percentage over it.
    bar._goalProgressText->SetText("marker");
    bar.UpdateView();
    EXPECT_EQ(bar._goalProgressText->text, "marker");
}

TEST_F(BalanceDisplaysTest, APendingCallbackMeansTheBonusIsNotRequested) {
    auto& bar = AddGoalBar();
    Answer(900, 1000);
    bar.Activate();
    // The target of 5,000 is out of reach, so the callback is still pending when the balance
    // crosses 1,000, and the bar leaves the bonus to it.
    bar.EnsureVisualGoalTracking(5000, [] {});
    Answer(1200, 1000);
    Land();
    EXPECT_TRUE(detector->requests.empty());
}

TEST_F(BalanceDisplaysTest, VisualTrackingWaitsForTheCounterToPassTheGoal) {
    auto& bar = AddGoalBar();
    Answer(100, 1000);
    bar.Activate();
    std::vector<std::string> calls;
    bar.EnsureVisualGoalTracking(1000, [&] { calls.push_back("first"); });
    // A second callback for the same target joins the first and does not replace it. Both run
    // later, in the order they were added.
    bar.EnsureVisualGoalTracking(1000, [&] { calls.push_back("second"); });
    EXPECT_TRUE(bar.IsWaitingForVisualGoalReached());
    EXPECT_TRUE(bar.IsGoalRewardHandledByCallback());

    // The waiting state survives the bar going off screen.
    bar.Deactivate();
    // 999 is one short of the target, so the wait must go on.
    balance->AnimateDisplayedBalance(999, 0.5f, engine::Ease::Linear);
    world->RunFor(1);
    EXPECT_TRUE(bar.IsWaitingForVisualGoalReached());
    EXPECT_TRUE(calls.empty());

    balance->AnimateDisplayedBalance(1000, 0.5f, engine::Ease::Linear);
    world->RunFor(1);
    EXPECT_TRUE(calls.empty()) << "off screen it does not follow the counter";
    // Activation compares the counter with the target again, and a count of exactly 1,000 is
    // enough.
    bar.Activate();
    EXPECT_FALSE(bar.IsWaitingForVisualGoalReached());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(BalanceDisplaysTest, VisualTrackingEndsAsTheCountUpPassesTheTarget) {
    auto& bar = AddGoalBar();
    Answer(100, 1000);
    bar.Activate();
    int reached = 0;
    bar.EnsureVisualGoalTracking(1000, [&] { ++reached; });
    balance->AnimateDisplayedBalance(1200, 1.0f, engine::Ease::Linear, 100);
    // The count runs from 100 to 1,200 in one second. Half way it stands at about 650; it passes
    // 1,000 after about 0.82 seconds, which falls in the next run.
    world->RunFor(0.5);
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(bar._goalNotReachedContainer->ActiveSelf());
    world->RunFor(1);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(bar._goalReachedContainer->ActiveSelf());

    // Already reached: the callback runs at once.
    bar.EnsureVisualGoalTracking(1000, [&] { ++reached; });
    EXPECT_EQ(reached, 2);
    EXPECT_FALSE(bar.IsWaitingForVisualGoalReached());
}

TEST_F(BalanceDisplaysTest, OnlyTheLastGoalBarSwitchedOnIsActive) {
    auto& first = AddGoalBar();
    auto& second = AddGoalBar();
    first.Activate();
    second.Activate();
    EXPECT_EQ(UI_BalanceGoalController::Active, &second);
    EXPECT_FALSE(first.IsActive());
    // Switching the second one off leaves no active bar; the first does not come back by itself.
    second.Deactivate();
    EXPECT_EQ(UI_BalanceGoalController::Active, nullptr);
}

class BalanceCounterTest : public BalanceDisplaysTest {
protected:
    UI_Balance& AddCounter() {
        UI_Balance* counter = nullptr;
        world->Build([&] {
            counter = &Add<UI_Balance>();
            counter->_balanceText = engine::RefTo(&counter->Object().AddComponent<engine::Text>());
        });
        return *counter;
    }
    // Reads the figure out of a text such as 1,500 followed by the coin sprite: commas are dropped
    // and the scan ends at the space, giving 1500. A text without digits makes stoll throw, which
    // fails the test.
    static std::int64_t Number(const UI_Balance& counter) {
        std::string digits;
        for (char c : counter._balanceText->text) {
            if (c == ' ') break;
            if (c != ',') digits += c;
        }
        return std::stoll(digits);
    }
};

TEST_F(BalanceCounterTest, TheCounterFollowsACountUpWithinItsBounds) {
    auto& counter = AddCounter();
    balance->SetTotal(1000);
    counter.Activate();
    EXPECT_EQ(counter._balanceText->text, "1,000 <sprite name=\"coin\">");

    // Reserving comes first, so 1500 - 500 keeps the display at 1,000. In the opposite order the
    // displayed balance would be 1,500 for a moment.
    balance->ReserveCoins(500);
    balance->SetTotal(1500);
    EXPECT_EQ(Number(counter), 1000) << "reserved coins are not shown yet";
    balance->ReleaseCoins(500);
    // The start is given as 1,000 because releasing the coins has already raised the displayed
    // balance to 1,500.
    balance->AnimateDisplayedBalance(1500, 1.0f, engine::Ease::Linear, 1000);
    std::int64_t last = 1000;
    // The frames have to outlast the one-second count-up, or the last check would find less than
    // 1,500. The number of one frame is the lower bound for the next.
    for (int frame = 0; frame < 90; ++frame) {
        world->RunFrame();
        const std::int64_t shown = Number(counter);
        ASSERT_LE(shown, balance->Total());
        ASSERT_GE(shown, last) << "a count-up never goes back";
        last = shown;
    }
    EXPECT_EQ(Number(counter), 1500);
}

TEST_F(BalanceCounterTest, ADisplayedChangeDoesNotOverwriteARunningCountUp) {
    auto& counter = AddCounter();
    balance->SetTotal(100);
    counter.Activate();
    balance->AnimateDisplayedBalance(200, 1.0f, engine::Ease::Linear, 100);
    world->RunFor(0.5);
    const std::int64_t midway = Number(counter);
    // Raised by hand in the middle of the count; a counter that took the value would show 5. No
    // frame runs before the check, so the number must equal midway exactly.
    balance->OnDisplayedBalanceChanged.Raise(5);
    EXPECT_EQ(Number(counter), midway);
}

TEST_F(BalanceCounterTest, ASecondCounterTakesOver) {
    auto& first = AddCounter();
    auto& second = AddCounter();
    first.Activate();
    second.Activate();
    EXPECT_EQ(UI_Balance::Active, &second);
    EXPECT_FALSE(first.IsActive());
}

TEST_F(BalanceCounterTest, TheTextsShowBalanceWalletAndGoalReward) {
    // The strings have to be loaded before the goal text is activated, since it needs its key's
    // text by then.
    LoadStrings();
    BalanceData answer = CashoutTest::Answer(12345, 0.5f);
    answer.wallet_balance = 2500;
    answer.coin_goal_bonus = 1500;
    cashout->SetData(answer);
    UI_BalanceText* coins = nullptr;
    UI_WalletBalanceText* wallet = nullptr;
    UI_GoalText* goal = nullptr;
    world->Build([&] {
        coins = &Add<UI_BalanceText>();
        coins->_text = engine::RefTo(&coins->Object().AddComponent<engine::Text>());
        wallet = &Add<UI_WalletBalanceText>();
        wallet->_text = engine::RefTo(&wallet->Object().AddComponent<engine::Text>());
        goal = &Add<UI_GoalText>();
        goal->Object().AddComponent<engine::Text>();
        goal->_localizationKey = "goal_reward_text";
    });
    coins->Activate();
    wallet->Activate();
    goal->Activate();
    EXPECT_EQ(coins->_text->text, "12,345 <sprite name=\"coin\">");
    EXPECT_EQ(wallet->_text->text, "2,500 <sprite name=\"coin\">");
    EXPECT_EQ(goal->Component()->text, "Reach your goal and get 1,500 bonus coins");

    answer.wallet_balance = 3000;
    cashout->SetData(answer);
    // The wallet text is already on screen, so it takes the new balance from this event and not
    // from an activation.
    server->FireUpdate();
    EXPECT_EQ(wallet->_text->text, "3,000 <sprite name=\"coin\">");
}

// The goal text is a localized text: a change of language while it is on
// screen re-applies it, in its text case; once off screen it is left alone.
TEST_F(BalanceCounterTest, TheGoalTextFollowsTheLanguageInItsTextCase) {
    LoadStrings();
    BalanceData answer = CashoutTest::Answer(100, 0.5f);
    answer.coin_goal_bonus = 1500;
    cashout->SetData(answer);
    UI_GoalText* goal = nullptr;
    world->Build([&] {
        goal = &Add<UI_GoalText>();
        goal->Object().AddComponent<engine::Text>();
        goal->_localizationKey = "goal_reward_text";
        // The upper case applies to the finished sentence, so it has to hold after the change to
        // Spanish as well.
        goal->_textCase = TextCase::UPPERCASE;
    });
    goal->Activate();
    EXPECT_EQ(goal->Component()->text, "REACH YOUR GOAL AND GET 1,500 BONUS COINS");
    storage->storedCurrentLanguage.SetValue(SupportedLanguage::Spanish);
    EXPECT_EQ(goal->Component()->text, "ALCANZA TU META Y CONSIGUE 1,500 MONEDAS EXTRA");
    // The language changes back to English after this, yet the text must stay Spanish: an inactive
    // goal text no longer follows the setting.
    goal->Deactivate();
    storage->storedCurrentLanguage.SetValue(SupportedLanguage::English);
    EXPECT_EQ(goal->Component()->text, "ALCANZA TU META Y CONSIGUE 1,500 MONEDAS EXTRA");
}

}  // namespace
}  // namespace trelvik::testing
