/*
 * Drives the balance service, which keeps a total, a reserved amount and an animated counter, and
 * checks its values and the events it raises. The displayed balance is the total less the reserve,
 * with a floor of 0; it changes at once, while a count-up needs the world to run frames. Most
 * tests start from a total of 100 and compare an event log attached after that setup. The later
 * fixture stores a balance through StorageSystem in one world and loads it in another, with the
 * storage made ready before or after the service exists.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/balance/BalanceService.h"
#include "app/core/storage/StorageSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "kits/KitRegistry.h"
#include "kits/crash/SimulatedCrashReportKit.h"

namespace trelvik {
namespace {

// Every event of the service as one line, in the order raised.
struct ServiceLog {
    std::vector<std::string> lines;
    // Declared after lines and therefore destroyed before it, so no handler is left that could
    // write to a dead list.
    std::vector<engine::ScopedSubscription> subscriptions;

    void Attach(BalanceService& s) {
        // It captures this, so the log must stay at its address while the subscriptions live. Each
        // handler keeps its own copy of add.
        auto add = [this](std::string line) { lines.push_back(std::move(line)); };
        subscriptions.push_back(s.OnTotalBalanceChanging.SubscribeScoped(
            [add](int from, int to) { add("TotalChanging(" + std::to_string(from) + "," + std::to_string(to) + ")"); }));
        subscriptions.push_back(
            s.OnTotalBalanceChanged.SubscribeScoped([add](int to) { add("TotalChanged(" + std::to_string(to) + ")"); }));
        subscriptions.push_back(s.OnDisplayedBalanceChanging.SubscribeScoped([add](int from, int to) {
            add("DisplayedChanging(" + std::to_string(from) + "," + std::to_string(to) + ")");
        }));
        subscriptions.push_back(s.OnDisplayedBalanceChanged.SubscribeScoped(
            [add](int to) { add("DisplayedChanged(" + std::to_string(to) + ")"); }));
        subscriptions.push_back(
            s.OnAnimatedValueChanged.SubscribeScoped([add](int v) { add("Animated(" + std::to_string(v) + ")"); }));
        subscriptions.push_back(
            s.OnReservedChanged.SubscribeScoped([add](int v) { add("Reserved(" + std::to_string(v) + ")"); }));
    }
};

class BalanceServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        kits::Registry::CrashReports.Install(std::make_shared<kits::SimulatedCrashReportKit>());
        world = std::make_unique<engine::World>();
        service = &world->CreateObject("BalanceService")->AddComponent<BalanceService>();
    }
    void TearDown() override {
        // The subscriptions end before the service they listen to. The lines stay, since AtHundred
        // clears them before the next use.
        log.subscriptions.clear();
        world.reset();
        kits::Registry::Reset();
    }
    // Total 100 at rest, and an empty log.
    void AtHundred() {
        // Going from 0 to 100 raises events of its own, so the log is attached after it. The clear
        // drops what an earlier table row left behind, because the log outlives the world that is
        // rebuilt for each row.
        service->SetTotal(100);
        log.lines.clear();
        log.Attach(*service);
    }
    // Runs frames until the game time has passed the seconds.
    void Run(double seconds) { world->RunFor(seconds); }

    std::unique_ptr<engine::World> world;
    BalanceService* service = nullptr;
    ServiceLog log;
};

// ---- reserve, release, new totals ------------------------------------------------------

struct LedgerRow {
    const char* name;
    // Runs against a service whose total is 100 with nothing reserved.
    std::function<void(BalanceService&)> act;
    int displayed;
    int reserved;
    // Compared as a whole list, so an extra, a missing or a reordered event fails the row.
    std::vector<std::string> events;
};

TEST_F(BalanceServiceTest, ReserveReleaseAndNewTotalsGiveTheDisplayedBalanceAndTheirExactEvents) {
    // Displayed follows from total and reserve: 100 - 30 shows 70, and 100 - 150 would be -50 but
    // shows 0. Where a release raises displayed events, the Reserved event comes before them.
    const std::vector<LedgerRow> rows = {
        {"more reserved than the total shows 0, never below",
         [](BalanceService& s) { s.ReserveCoins(150); }, 0, 150, {"Reserved(150)"}},
        {"a reserve lowers Displayed silently",
         [](BalanceService& s) { s.ReserveCoins(30); }, 70, 30, {"Reserved(30)"}},
        {"its release shows the coins",
         [](BalanceService& s) {
             s.ReserveCoins(30);
             s.ReleaseCoins(30);
         },
         100, 0, {"Reserved(30)", "Reserved(0)", "DisplayedChanging(70,100)", "DisplayedChanged(100)"}},
        {"the same total raises nothing", [](BalanceService& s) { s.SetTotal(100); }, 100, 0, {}},
        {"a decrease with nothing reserved shows at once",
         [](BalanceService& s) { s.SetTotal(80); }, 80, 0,
         {"TotalChanging(100,80)", "TotalChanged(80)", "DisplayedChanging(100,80)", "DisplayedChanged(80)",
          "Animated(80)"}},
        {"an increase with nothing reserved raises the displayed events but leaves the counter to a count-up",
         [](BalanceService& s) { s.SetTotal(125); }, 125, 0,
         {"TotalChanging(100,125)", "TotalChanged(125)", "DisplayedChanging(100,125)", "DisplayedChanged(125)"}},
        {"a new total while coins are reserved changes Displayed silently",
         [](BalanceService& s) {
             // Displayed drops to 50 with the reserve and returns to 100 with the new total (150 -
             // 50), yet neither step raises a displayed event. The coins are announced when they
             // are released.
             s.ReserveCoins(50);
             s.SetTotal(150);
         },
         100, 50, {"Reserved(50)", "TotalChanging(100,150)", "TotalChanged(150)"}},
        {"a release of more than is reserved stops at 0",
         [](BalanceService& s) {
             // With 20 reserved, a release of 50 gives back 20. Displayed goes from 80 to 100, not
             // to 130.
             s.ReserveCoins(20);
             s.ReleaseCoins(50);
         },
         100, 0, {"Reserved(20)", "Reserved(0)", "DisplayedChanging(80,100)", "DisplayedChanged(100)"}},
        {"amounts of 0 or less are ignored",
         [](BalanceService& s) {
             s.ReserveCoins(0);
             s.ReserveCoins(-5);
             s.ReleaseCoins(0);
             s.ReleaseCoins(-5);
         },
         100, 0, {}},
        {"a delta of 0 does nothing", [](BalanceService& s) { s.ApplyDelta(0); }, 100, 0, {}},
        {"a delta is a new total",
         [](BalanceService& s) { s.ApplyDelta(-40); }, 60, 0,
         {"TotalChanging(100,60)", "TotalChanged(60)", "DisplayedChanging(100,60)", "DisplayedChanged(60)",
          "Animated(60)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The test framework has already run SetUp once, so each row first takes down the world it
        // finds. The world of the last row is left for the framework's own TearDown.
        TearDown();
        SetUp();
        AtHundred();
        row.act(*service);
        EXPECT_EQ(service->Displayed(), row.displayed);
        EXPECT_EQ(service->Reserved(), row.reserved);
        EXPECT_EQ(log.lines, row.events);
    }
}

TEST_F(BalanceServiceTest, SumsThatWouldOverflowStopAtTheLimit) {
    service->SetTotal(INT_MAX - 1);
    // INT_MAX - 1 + 10 does not fit in an int, and signed overflow is undefined behaviour, so the
    // sum has to be limited before it is stored.
    service->ApplyDelta(10);
    EXPECT_EQ(service->Total(), INT_MAX);
    service->ReserveCoins(INT_MAX);
    // The second reserve would double a value that is already at the limit; it stays at INT_MAX,
    // and INT_MAX - INT_MAX shows 0.
    service->ReserveCoins(INT_MAX);
    EXPECT_EQ(service->Reserved(), INT_MAX);
    EXPECT_EQ(service->Displayed(), 0);
    // The reserve is still INT_MAX here, so total less reserve lies below INT_MIN and plain int
    // arithmetic could not hold it. The release then empties the reserve and leaves -50, which the
    // floor turns into 0.
    service->SetTotal(-50);
    service->ReleaseCoins(INT_MAX);
    EXPECT_EQ(service->Displayed(), 0) << "a negative total shows 0";
}

TEST_F(BalanceServiceTest, ABatchSilencesDisplayedChangesAndClosingItRaisesNothing) {
    AtHundred();
    service->ReserveCoins(40);
    // Drops the event of the reserve, so the log checked at the end covers the batch alone.
    log.lines.clear();
    {
        auto outer = service->CreateAnimationBatch();
        auto inner = service->CreateAnimationBatch();
        EXPECT_EQ(service->AnimationBatchDepth(), 2);
        // Displayed goes from 60 to 100. Without a batch this would also raise
        // DisplayedChanging(60,100) and DisplayedChanged(100).
        service->ReleaseCoins(40);
        EXPECT_EQ(service->Displayed(), 100) << "the value changes";
        // The first dispose takes the depth from 2 to 1. The second must not take away the level
        // that outer holds, or displayed events would return while outer is still open. When the
        // scope ends inner is destroyed too, and the depth must still come out at 0.
        inner.Dispose();
        inner.Dispose();
        EXPECT_EQ(service->AnimationBatchDepth(), 1) << "a second dispose does nothing";
    }
    EXPECT_EQ(service->AnimationBatchDepth(), 0);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Reserved(0)"}) << "no displayed event inside or on closing";
}

// ---- the count-up -------------------------------------------------------------------------------

TEST_F(BalanceServiceTest, ACountUpStartsFromDisplayedThenFromWhereARunningOneStands) {
    AtHundred();
    // The target belongs to the counter alone: the total stays 100 while the count runs to 200.
    service->AnimateDisplayedBalance(200, 1.0f, engine::Ease::Linear);
    EXPECT_TRUE(service->IsTweening());
    EXPECT_EQ(service->CurrentAnimatedValue(), 100) << "from Displayed";
    Run(0.5);
    int midway = service->CurrentAnimatedValue();
    // The count moves 100 coins a second, so a tolerance of 3 covers 0.03 s of frame rounding.
    EXPECT_NEAR(midway, 150, 3);

    // The restart replaces a tween that is still running. The old one is killed on the way, and
    // that must not clear the state of the new one.
    service->AnimateDisplayedBalance(300, 1.0f, engine::Ease::Linear);
    EXPECT_TRUE(service->IsTweening()) << "the old tween's kill callback does not end the new one";
    EXPECT_EQ(service->CurrentAnimatedValue(), midway) << "a restart continues from where it stood";
    world->RunFrame();
    EXPECT_GE(service->CurrentAnimatedValue(), midway);
    // From about 150 to 300 in one second is 150 coins a second, so 5 coins leave room for a frame
    // of up to a thirtieth of a second.
    EXPECT_LE(service->CurrentAnimatedValue(), midway + 5);

    Run(1.1);
    EXPECT_FALSE(service->IsTweening());
    EXPECT_EQ(service->CurrentAnimatedValue(), 300) << "completion writes the exact target";
}

TEST_F(BalanceServiceTest, AGivenStartWinsAndTheStartValueIsAnnouncedOnce) {
    AtHundred();
    // The last argument takes the place of Displayed as the start, so the first event carries 40
    // and not 100.
    service->AnimateDisplayedBalance(200, 1.0f, engine::Ease::Linear, 40);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), "Animated(40)");
    Run(1.1);
    EXPECT_EQ(service->CurrentAnimatedValue(), 200);
}

TEST_F(BalanceServiceTest, CompletionRefreshesTheDisplayedBalanceAndEndsTheTween) {
    AtHundred();
    service->ReserveCoins(50);
    {
        auto batch = service->CreateAnimationBatch();
        // Inside the batch the release brings Displayed back to 100 without a displayed event,
        // which leaves showing those 50 coins to the count-up that follows.
        service->ReleaseCoins(50);
    }
    service->AnimateDisplayedBalance(100, 0.5f, engine::Ease::Linear, 50);
    // The start value was already announced by the call above; from here on the log holds the
    // running count and its end.
    log.lines.clear();
    Run(0.6);
    EXPECT_FALSE(service->IsTweening());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), "Animated(100)");
}

TEST_F(BalanceServiceTest, AListenerMayStartANewCountUpFromTheCompletionOfTheLastOne) {
    AtHundred();
    bool restarted = false;
    auto hook = service->OnAnimatedValueChanged.SubscribeScoped([&](int value) {
        // The value 150 may also come from a frame just before the end, so IsTweening tells the
        // completion apart from a running count. The flag limits the hook to one restart.
        if (value == 150 && !restarted && !service->IsTweening()) {
            restarted = true;
            service->AnimateDisplayedBalance(180, 0.5f, engine::Ease::Linear);
        }
    });
    service->AnimateDisplayedBalance(150, 0.5f, engine::Ease::Linear);
    // The first count ends at about 0.5 s and its successor at about 1.0 s. This run stops inside
    // the second count, and the next run goes past its end.
    Run(0.6);
    EXPECT_TRUE(restarted);
    EXPECT_TRUE(service->IsTweening()) << "the finished tween's own kill does not end its successor";
    Run(0.6);
    EXPECT_EQ(service->CurrentAnimatedValue(), 180);
    EXPECT_FALSE(service->IsTweening());
}

TEST_F(BalanceServiceTest, CompleteTweenImmediatelyJumpsToTheTargetAndDoesNothingWithoutATween) {
    AtHundred();
    service->CompleteTweenImmediately();
    EXPECT_TRUE(log.lines.empty());
    // Ten seconds against one second of running: the count is far from 400 when it is cut short,
    // so reaching 400 can come from the jump alone.
    service->AnimateDisplayedBalance(400, 10.0f, engine::Ease::Linear);
    Run(1.0);
    service->CompleteTweenImmediately();
    EXPECT_FALSE(service->IsTweening());
    EXPECT_EQ(service->CurrentAnimatedValue(), 400);
    // Cleared after the jump, so a late write by the killed tween would be the only thing to show
    // up.
    log.lines.clear();
    Run(1.0);
    EXPECT_TRUE(log.lines.empty()) << "the killed tween writes nothing more";
}

TEST_F(BalanceServiceTest, ANewTargetIsReachedSmoothlyOverTheTimeLeft) {
    AtHundred();
    service->AnimateDisplayedBalance(200, 1.0f, engine::Ease::Linear);
    Run(0.5);
    int before = service->CurrentAnimatedValue();
    // The count stands near 150 with about 0.5 s left. Covering 250 coins in that time is about
    // 500 a second, or roughly 8 in a sixtieth of a second, well inside the bound of 20 below.
    service->UpdateTweenTarget(400);
    EXPECT_TRUE(service->IsTweening());
    world->RunFrame();
    EXPECT_GE(service->CurrentAnimatedValue(), before) << "no jump back";
    EXPECT_LE(service->CurrentAnimatedValue(), before + 20) << "no jump ahead";
    // With the half second and the single frame before it, this stops just short of the full
    // second. The next 0.1 s passes it; a tween started afresh with one second would still be
    // running then.
    Run(0.45);
    EXPECT_TRUE(service->IsTweening());
    Run(0.1);
    EXPECT_FALSE(service->IsTweening()) << "the time left was kept";
    EXPECT_EQ(service->CurrentAnimatedValue(), 400);

    // The count-up has ended, so there is nothing to steer and neither call may start a new one.
    service->UpdateTweenTarget(900);
    service->RestartTweenWithNewDuration(900, 1.0f, engine::Ease::Linear);
    EXPECT_FALSE(service->IsTweening()) << "the steering calls do nothing without a tween";
}

TEST_F(BalanceServiceTest, RestartWithANewDurationGoesOnFromWhereTheCountStands) {
    AtHundred();
    service->AnimateDisplayedBalance(1100, 10.0f, engine::Ease::Linear);
    Run(1.0);
    int before = service->CurrentAnimatedValue();
    // At 100 coins a second the count has reached about 200 and would need nine more seconds. The
    // new duration covers the remaining 900 or so in one.
    service->RestartTweenWithNewDuration(1100, 1.0f, engine::Ease::Linear);
    EXPECT_EQ(service->CurrentAnimatedValue(), before);
    Run(1.05);
    EXPECT_EQ(service->CurrentAnimatedValue(), 1100);
}

TEST_F(BalanceServiceTest, TheCountUpKeepsEveryCoinAboveTheRangeOfAFloat) {
    // 2^27: a float can only tell values 16 apart here.
    const int start = 134'217'728;
    service->SetTotal(start);
    service->CompleteTweenImmediately();
    // 50 coins in one second. In steps of 16 the counter could show only about five different
    // values, which is why more than 20 are required below.
    service->AnimateDisplayedBalance(start + 50, 1.0f, engine::Ease::Linear, start);
    std::set<int> seen;
    int last = start;
    bool monotonic = true;
    // Subscribed after the count has started, so the announcement of the start value is not seen;
    // last begins at that value instead.
    auto hook = service->OnAnimatedValueChanged.SubscribeScoped([&](int v) {
        if (v < last) monotonic = false;
        last = v;
        seen.insert(v);
    });
    Run(1.1);
    EXPECT_TRUE(monotonic);
    EXPECT_GT(seen.size(), 20u) << "the count moves coin by coin, not in steps of 16";
    EXPECT_EQ(service->CurrentAnimatedValue(), start + 50);
}

TEST_F(BalanceServiceTest, ADecreaseDuringACountUpLeavesTheCountToTheTween) {
    AtHundred();
    service->AnimateDisplayedBalance(200, 1.0f, engine::Ease::Linear);
    Run(0.2);
    log.lines.clear();
    // With no tween running this would also raise DisplayedChanging(100,50), DisplayedChanged(50)
    // and Animated(50). Here the value of Displayed changes, but the counter stays with the tween.
    service->SetTotal(50);
    EXPECT_EQ(service->Displayed(), 50);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"TotalChanging(100,50)", "TotalChanged(50)"}))
        << "silent while the tween runs, and no jump of the animated value";
}

// ---- the stored balance ----------------------------------------------------------------------------

namespace fs = std::filesystem;

class BalanceLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        kits::Registry::CrashReports.Install(std::make_shared<kits::SimulatedCrashReportKit>());
        // The process id and the test name keep runs side by side out of each other's directory.
        // Removing it first clears what a crashed run with the same id may have left.
        dir = fs::temp_directory_path() / ("trelvik-balance-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        kits::Registry::Reset();
        // The worlds are locals of the tests and are gone by now, so no storage is still using the
        // directory.
        fs::remove_all(dir);
    }
    // One start of the app on the shared directory. The storage is created but not initialized, so
    // each test decides whether the service or the ready storage comes first.
    std::unique_ptr<engine::World> Launch() {
        engine::WorldOptions options;
        options.dataDir = dir;
        auto world = std::make_unique<engine::World>(options);
        storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
        return world;
    }
    void StoreBalance(int value) {
        auto world = Launch();
        storage->Initialize();
        // The world ends with this function, so the value has to reach the directory by then. The
        // storage pointer dangles until the next Launch sets it again.
        storage->storedLastBalanceDisplayed.SetValue(value);
    }
    fs::path dir;
    StorageSystem* storage = nullptr;
};

TEST_F(BalanceLoadTest, TheStoredBalanceLoadsWhenTheStorageIsReadyWithoutTotalEvents) {
    StoreBalance(250);
    auto world = Launch();
    auto* service = &world->CreateObject("BalanceService")->AddComponent<BalanceService>();
    EXPECT_EQ(service->Total(), 0) << "storage not ready yet";
    // Declared after the world, so its subscriptions end before the service is destroyed.
    ServiceLog log;
    log.Attach(*service);
    storage->Initialize();
    EXPECT_EQ(service->Total(), 250);
    EXPECT_EQ(service->Displayed(), 250);
    EXPECT_EQ(service->CurrentAnimatedValue(), 250);
    // The animated value has moved to 250 as well, but without an Animated event: loading is not a
    // count-up.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"DisplayedChanging(0,250)", "DisplayedChanged(250)"}));
    EXPECT_FALSE(storage->OnInitialized.HasListeners()) << "it unsubscribed";
}

TEST_F(BalanceLoadTest, AReadyStorageLoadsAtOnceAndANeverWrittenBalanceIsZero) {
    StoreBalance(777);
    {
        // The inner scope ends this world before its directory is deleted below.
        auto world = Launch();
        storage->Initialize();
        auto* service = &world->CreateObject("BalanceService")->AddComponent<BalanceService>();
        EXPECT_EQ(service->Total(), 777);
    }
    fs::remove_all(dir);
    auto world = Launch();
    storage->Initialize();
    // Makes sure the case is the intended one: had an old value survived, the zero below would
    // prove nothing about -1.
    ASSERT_EQ(storage->storedLastBalanceDisplayed.Value(), -1);
    auto* service = &world->CreateObject("BalanceService")->AddComponent<BalanceService>();
    EXPECT_EQ(service->Total(), 0) << "-1 (never written) counts as 0";
    EXPECT_EQ(service->Displayed(), 0);
}

}  // namespace
}  // namespace trelvik
