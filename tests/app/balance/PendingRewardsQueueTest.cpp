/*
 * Drives the reward queue on the virtual clock and checks the coin ledger from request to landing:
 * what is reserved, when a reward flies, waits, times out or is dropped, and that nothing stays
 * reserved afterwards. A typical test starts at a settled 1000, raises the total, requests the
 * reward, runs the clock and compares balance, counter text, particle bursts and recorded events.
 * Rewards whose source the queue does not reserve for need a ReserveCoins call before the request.
 * Opening the second screen, which has no counter, keeps rewards waiting until the home screen
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/balance/LedgerTestSupport.h"

namespace trelvik::ledgertest {
namespace {

class PendingRewardsQueueTest : public LedgerFixture {
protected:
    // Adds up the plays of each pooled effect rather than counting pool entries, so an effect
    // reused for a second burst counts twice. Entries whose effect reference is empty are skipped.
    int BurstsPlayed() const {
        int played = 0;
        for (const auto& instance : coins->Pool())
            if (auto* effect = instance.ParticleSystem.Get()) played += static_cast<int>(effect->Plays().size());
        return played;
    }
};

TEST_F(PendingRewardsQueueTest, OnlySourcesNotYetInTheBalanceAreReservedByTheQueue) {
    struct Row {
        RewardSource source;
        int reserved;
    };
    // A 0 means the caller must have reserved the coins already; reserving them again in the queue
    // would hold back the same coins twice.
    const std::vector<Row> rows = {{RewardSource::Ads, 50},      {RewardSource::Daily, 50},
                                   {RewardSource::IAP, 50},      {RewardSource::Other, 50},
                                   {RewardSource::Task, 0},      {RewardSource::Goal, 0},
                                   {RewardSource::Offerwall, 0}, {RewardSource::Backend, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(RewardSourceExtensions::Name(row.source)));
        // Each row needs a fresh world, because the reservation and queued reward of the previous
        // row would otherwise carry over. The framework's own TearDown then handles the world of
        // the last row.
        TearDown();
        SetUp();
        StartAt(1000);
        queue->RequestReward(50, &source, row.source, "m");
        // No frame has run since the request, so the reservation has to happen inside
        // RequestReward itself.
        EXPECT_EQ(balance->Reserved(), row.reserved);
        ASSERT_EQ(events.requested.size(), 1u);
        EXPECT_EQ(events.requested[0], std::make_pair(50, row.source));
    }
}

TEST_F(PendingRewardsQueueTest, ARequestWithoutCoinsOrWithoutASourceChangesNothing) {
    StartAt(1000);
    queue->RequestReward(0, &source, RewardSource::Ads);
    queue->RequestReward(-5, &source, RewardSource::Ads);
    queue->RequestReward(50, nullptr, RewardSource::Ads);
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_EQ(queue->QueueSize(), 0);
    EXPECT_TRUE(events.requested.empty());
    EXPECT_FALSE(queue->IsBusy());
}

TEST_F(PendingRewardsQueueTest, AnAdRewardIsHeldBackUntilItFliesThenCountedUpOnce) {
    StartAt(1000);
    AdContainerView::SetPendingAdReward(50);  // as the ad's claim does before the credit arrives
    balance->SetTotal(1050);
    queue->RequestReward(50, &source, RewardSource::Ads, "rewarded_home");
    AdContainerView::ClearPendingAdReward();
    EXPECT_EQ(balance->Reserved(), 50);
    // The total is 1050 with 50 reserved, so the displayed balance stays at 1000 until the coins
    // are released.
    EXPECT_EQ(balance->Displayed(), 1000);
    world->RunFor(0.1);
    EXPECT_EQ(BurstsPlayed(), 1);
    EXPECT_EQ(CounterText(), Coins(1000)) << "nothing shows before the first coin lands";
    // While the coins fly, the counter never shows more than the total.
    while (!Quiet() && world->Time() < 100) {
        world->RunFrame();
        EXPECT_LE(balance->CurrentAnimatedValue(), 1050);
        EXPECT_GE(balance->CurrentAnimatedValue(), 1000);
    }
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(CounterText(), Coins(1050));
    EXPECT_EQ(events.completed, (std::vector<std::pair<int, RewardSource>>{{50, RewardSource::Ads}}));
    EXPECT_EQ(events.analytics, 1);
    EXPECT_EQ(source.starts, 1);
    EXPECT_EQ(source.completes, 1);
    // The stored last-displayed balance has to follow the counter to its final value, not stay at
    // the 1000 it started from.
    EXPECT_EQ(storage->storedLastBalanceDisplayed.Value(), 1050);
    ExpectLedgerSettled("after the flight");
}

// The counter sound plays with the steps of the count-up, as often as its
// length lets it (it does not play over itself), and never before.
TEST_F(PendingRewardsQueueTest, AFlightSoundsTheCoinSpawnAndItsCountUpTheCounter) {
    StartAt(1000);
    world->RunFor(1);
    const int atRest = TimesPlayed("coin_counter_update_sound");  // the counter's set-up step
    const double start = world->Time();
    balance->SetTotal(1500);
    queue->RequestReward(500, &source, RewardSource::Ads, "rewarded_home");
    world->RunFrame();
    EXPECT_EQ(TimesPlayed("coin_spawn_sound"), 1);
    EXPECT_EQ(TimesPlayed("coin_counter_update_sound"), atRest) << "nothing counts before the first coin lands";
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(CounterText(), Coins(1500));
    const int counted = TimesPlayed("coin_counter_update_sound");
    EXPECT_GE(counted - atRest, 5) << "a count-up of about a second";
    double last = -1;
    for (const auto& played : speaker->PlayedClips()) {
        // Plays from before the reward are left out, so the gap is measured only between sounds of
        // this count-up. The first one has no predecessor, which the -1 in last marks.
        if (played.clip != "coin_counter_update_sound" || played.time < start) continue;
        if (last >= 0) {
            // The small tolerance absorbs floating-point rounding in the summed clock times.
            EXPECT_GE(played.time - last, 0.08 - 1e-6) << "not over itself";
        }
        last = played.time;
    }
    world->RunFor(2);
    EXPECT_EQ(TimesPlayed("coin_counter_update_sound"), counted) << "silent at rest";
}

TEST_F(PendingRewardsQueueTest, ARewardThatArrivesWhileCoinsFlyJoinsAtOnce) {
    StartAt(1000);
    // The total holds both rewards from the start, 1000 + 50 + 20, although the second is
    // requested only in mid-flight.
    balance->SetTotal(1070);
    queue->RequestReward(50, &source, RewardSource::Ads);
    world->RunFor(0.1);
    ASSERT_GT(queue->PendingParticleAnimations(), 0);
    queue->RequestReward(20, &source, RewardSource::Ads);
    EXPECT_EQ(queue->QueueSize(), 0) << "not queued behind the flight";
    // Completion is raised when a reward is handed to its flight, not when its coins land: both
    // are counted here with no time passed since the first flight was seen pending.
    EXPECT_EQ(events.completed.size(), 2u);
    EXPECT_EQ(BurstsPlayed(), 2);
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(CounterText(), Coins(1070));
    ExpectLedgerSettled("after both flights");
}

TEST_F(PendingRewardsQueueTest, CoinsWaitingFor60SecondsOffScreenAppearWithoutFlightOrAnalytics) {
    StartAt(1000);
    Open(other);
    balance->SetTotal(1100);
    queue->RequestReward(70, &source, RewardSource::Ads);
    // The queue reserves the 70 ad coins itself but not backend coins, so these 30 are reserved by
    // hand; together they make the 100 checked below.
    balance->ReserveCoins(30);
    queue->RequestReward(30, &source, RewardSource::Backend);
    // The two runs bracket the 60-second limit: at 59 s the coins must still be held, at 60.5 s
    // they must be released.
    world->RunFor(59.0);
    EXPECT_EQ(balance->Reserved(), 100) << "still waiting for the counter";
    world->RunFor(1.5);
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_EQ(events.completed.size(), 2u);
    // A timed-out reward still raises its completion event, but it is neither logged to analytics
    // nor given a burst.
    EXPECT_EQ(events.analytics, 0);
    EXPECT_EQ(BurstsPlayed(), 0);
    Open(home);
    EXPECT_EQ(CounterText(), Coins(1100)) << "the counter shows them when it comes back";
    ASSERT_TRUE(RunToQuiet());
    ExpectLedgerSettled("after the time-out");
}

TEST_F(PendingRewardsQueueTest, CoinsReleasedBehindAPopupShowOnTheCounterAtOnce) {
    StartAt(1000);
    Open(popup);
    ASSERT_FALSE(queue->IsBalanceViewReady()) << "a popup covers the counter";
    AdContainerView::SetPendingAdReward(40);
    balance->SetTotal(1040);
    queue->RequestReward(40, &source, RewardSource::Ads);
    AdContainerView::ClearPendingAdReward();
    world->RunFor(61);
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_EQ(CounterText(), Coins(1040)) << "the counter behind the popup is still up and shows them";
    EXPECT_EQ(BurstsPlayed(), 0);
}

TEST_F(PendingRewardsQueueTest, AGoalRewardWaitsForItsBarAndFliesSoonAfterTheBarShows) {
    StartAt(1000);
    TestSource goalBar;
    // Both passes share one world, so the second starts from the 1040 the first left behind. That
    // is why the total is raised relative to its current value and the source's start count is
    // reset.
    for (bool withStateChange : {false, true}) {
        SCOPED_TRACE(withStateChange ? "the bar comes with a screen change" : "the bar comes on screen by itself");
        goalBar.activated = false;
        goalBar.starts = 0;
        balance->ReserveCoins(40);
        balance->SetTotal(balance->Total() + 40);
        queue->RequestReward(40, &goalBar, RewardSource::Goal, "goal_bonus");
        world->RunFor(2.0);
        EXPECT_EQ(queue->QueueSize(), 1) << "put back, its source is not on screen";
        EXPECT_FALSE(queue->IsProcessing());
        goalBar.activated = true;
        if (withStateChange) {
            ui->ChangeState(&other, false);
            ui->ChangeState(&home, true);
        }
        // One full recheck interval is the longest the queue should need to notice the bar without
        // a screen change; the extra 0.2 s is margin.
        world->RunFor(PendingRewardsQueue::SourceRecheckInterval + 0.2);
        EXPECT_EQ(queue->QueueSize(), 0);
        EXPECT_EQ(goalBar.starts, 1) << "it flew from the goal bar";
        ASSERT_TRUE(RunToQuiet());
        ExpectLedgerSettled("after the goal bonus");
    }
}

TEST_F(PendingRewardsQueueTest, AGoalRewardWhoseBarNeverShowsFliesFromTheCounterAfterAMinute) {
    StartAt(1000);
    TestSource goalBar;
    goalBar.activated = false;
    balance->ReserveCoins(40);
    balance->SetTotal(1040);
    queue->RequestReward(40, &goalBar, RewardSource::Goal, "goal_bonus");
    // Brackets the one-minute deadline as above, but here the home counter is ready throughout and
    // only the reward's own source is off screen.
    world->RunFor(59.0);
    EXPECT_EQ(queue->QueueSize(), 1);
    world->RunFor(1.5);
    EXPECT_EQ(queue->QueueSize(), 0) << "retried at its deadline without any screen change";
    EXPECT_EQ(BurstsPlayed(), 1);
    // The burst is counted while the inactive source is never told of a start, so the flight did
    // not use it as its origin.
    EXPECT_EQ(goalBar.starts, 0);
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(CounterText(), Coins(1040));
    ExpectLedgerSettled("after the fallback flight");
}

TEST_F(PendingRewardsQueueTest, ATaskWhoseCardIsOffScreenFliesFromTheCounter) {
    StartAt(1000);
    TestSource card;
    card.activated = false;
    balance->ReserveCoins(30);
    balance->SetTotal(1030);
    queue->RequestReward(30, &card, RewardSource::Task, "task_7");
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(BurstsPlayed(), 1);
    // An inactive card gets no start callback, although the coins still fly once.
    EXPECT_EQ(card.starts, 0);
    ExpectLedgerSettled("after the task");
}

TEST_F(PendingRewardsQueueTest, ClearQueueReleasesTheQueuedCoins) {
    StartAt(1000);
    Open(other);
    balance->SetTotal(1050);
    queue->RequestReward(20, &source, RewardSource::Ads);
    queue->RequestReward(30, &source, RewardSource::Ads);
    EXPECT_EQ(balance->Reserved(), 50);
    queue->ClearQueue();
    EXPECT_EQ(balance->Reserved(), 0);
    EXPECT_EQ(queue->QueueSize(), 0);
    EXPECT_FALSE(queue->IsProcessing());
    // Clearing drops the flights, not the coins: the total was already 1050, so with the 50 no
    // longer reserved the counter shows all of it.
    Open(home);
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(CounterText(), Coins(1050));
    ExpectLedgerSettled("after clearing");
}

TEST_F(PendingRewardsQueueTest, CancelBySourceRemovesOnlyThatSourceAndReleasesIt) {
    StartAt(1000);
    Open(other);
    balance->SetTotal(1060);
    queue->RequestReward(20, &source, RewardSource::Ads);
    balance->ReserveCoins(10);
    queue->RequestReward(10, &source, RewardSource::Backend);
    queue->RequestReward(30, &source, RewardSource::Ads);
    // The ad rewards sit on either side of the backend one, so removal has to work past an entry
    // it keeps. Of the 60 reserved coins, 20 and 30 are released and 10 stay.
    EXPECT_EQ(queue->CancelBySource(RewardSource::Ads), 2);
    EXPECT_EQ(balance->Reserved(), 10);
    ASSERT_EQ(queue->QueueSize(), 1);
    EXPECT_EQ(queue->Entries().front().Source, RewardSource::Backend);
}

TEST_F(PendingRewardsQueueTest, ASourceThatThrowsDoesNotStopTheQueue) {
    StartAt(1000);
    Open(other);
    TestSource broken;
    // The source counts the completion before it throws, so a count of 1 below proves the callback
    // was reached and not repeated. The intact reward is queued behind it to show that processing
    // goes on.
    broken.throwOnComplete = true;
    balance->SetTotal(1030);
    queue->RequestReward(10, &broken, RewardSource::Ads);
    queue->RequestReward(20, &source, RewardSource::Ads);
    Open(home);
    ASSERT_TRUE(RunToQuiet());
    EXPECT_EQ(events.completed.size(), 2u);
    EXPECT_EQ(broken.completes, 1);
    EXPECT_EQ(source.completes, 1);
    ExpectLedgerSettled("after the broken source");
}

TEST_F(PendingRewardsQueueTest, TheMessageEntryNeverRunsASecondRoutineBesideTheFirst) {
    StartAt(1000);
    Open(other);
    balance->SetTotal(1010);
    queue->RequestReward(10, &source, RewardSource::Ads);
    ASSERT_TRUE(queue->IsProcessing()) << "the routine waits for the counter";
    EXPECT_FALSE(queue->ShouldShowMessage());
    bool shown = false;
    // The lambda takes pointers as parameters instead of capturing: parameters are kept in the
    // coroutine frame, while captures would die with the temporary lambda at the end of this
    // statement. The flag itself is a local and must outlive the routine.
    world->Routines().Start([](PendingRewardsQueue* q, bool* done) -> engine::Routine {
        co_await q->ShowMessage();
        *done = true;
    }(queue, &shown));
    Open(home);
    ASSERT_TRUE(RunToQuiet());
    EXPECT_TRUE(shown);
    EXPECT_EQ(events.completed.size(), 1u) << "processed once";
    ExpectLedgerSettled("after the message");
}

TEST_F(PendingRewardsQueueTest, WaitUntilDrainedEndsWhenNothingIsLeft) {
    StartAt(1000);
    balance->SetTotal(1020);
    queue->RequestReward(20, &source, RewardSource::Ads);
    bool drained = false;
    world->Routines().Start([](bool* done) -> engine::Routine {
        co_await PendingRewardsQueue::WaitUntilDrained();
        *done = true;
    }(&drained));
    EXPECT_FALSE(drained);
    // Quiet does not look at the waiting routine, but RunToQuiet runs another half second after
    // the ledger comes to rest, which gives the wait time to end and set the flag.
    ASSERT_TRUE(RunToQuiet());
    EXPECT_TRUE(drained);
}

}  // namespace
}  // namespace trelvik::ledgertest
