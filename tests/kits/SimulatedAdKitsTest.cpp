/*
 * Drives the simulated ad kits through scripted loads, shows, initializations and bid requests,
 * and compares what their listeners hear with fixed expectations. Each test sets the outcome
 * first, makes the call, then lets time pass before looking at the result. For main-thread
 * delivery that means running the World, since the answers arrive while its frames run. The
 * exceptions are held shows, which the test steps by hand, and own-thread delivery, which it
 * awaits in real time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/World.h"
#include "kits/admediation/SimulatedAdMediationKit.h"
#include "kits/prebid/PreBidKit.h"

namespace {

using kits::AdFormat;
using kits::AdNotification;
using kits::AdNotificationKind;
using kits::ShowScript;

// The kinds of the notifications a listener heard, in order.
struct Heard {
    // Guards both vectors in Add and Size. The tests also read the vectors directly, which relies
    // on no notification being delivered at that moment.
    std::mutex mutex;
    std::vector<AdNotificationKind> kinds;
    // Entry i is the thread that delivered kinds[i]; both are pushed under one lock, so the two
    // vectors stay in step.
    std::vector<std::thread::id> threads;
    void Add(const AdNotification& notification) {
        std::lock_guard lock(mutex);
        kinds.push_back(notification.kind);
        threads.push_back(std::this_thread::get_id());
    }
    std::size_t Size() {
        std::lock_guard lock(mutex);
        return kinds.size();
    }
};

TEST(SimulatedAdMediationKitTest, EachScriptPlaysItsStepsInOrderOnTheMainThread) {
    using K = AdNotificationKind;
    struct Row {
        const char* name;
        ShowScript script;
        AdFormat format;
        std::vector<K> expected;
    };
    // Each expected list begins with Loaded because the listener is added before LoadAd. The last
    // row plays the same Watched script as the first, but for an interstitial, so ReceivedReward
    // drops out and the other four steps keep their order.
    const std::vector<Row> rows = {
        {"watched", ShowScript::Watched(), AdFormat::Rewarded,
         {K::Loaded, K::Displayed, K::RevenuePaid, K::ReceivedReward, K::Hidden}},
        {"skipped", ShowScript::Skipped(), AdFormat::Rewarded, {K::Loaded, K::Displayed, K::RevenuePaid, K::Hidden}},
        {"failing", ShowScript::FailingToDisplay(), AdFormat::Rewarded, {K::Loaded, K::DisplayFailed}},
        {"reward after hidden", ShowScript::RewardAfterHidden(), AdFormat::Rewarded,
         {K::Loaded, K::Displayed, K::RevenuePaid, K::Hidden, K::ReceivedReward}},
        {"no callback", ShowScript::NoCallback(), AdFormat::Rewarded, {K::Loaded}},
        {"interstitials earn no reward", ShowScript::Watched(), AdFormat::Interstitial,
         {K::Loaded, K::Displayed, K::RevenuePaid, K::Hidden}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new world, kit and listener for each row, so no notification, loaded ad or script
        // carries over from the row before.
        engine::World world;
        auto kit = std::make_shared<kits::SimulatedAdMediationKit>();
        Heard heard;
        kit->AddAdListener([&](const AdNotification& n) { heard.Add(n); });
        kit->LoadAd(row.format, "unit-1");
        world.RunFor(1);
        EXPECT_TRUE(kit->IsAdReady(row.format, "unit-1"));
        kit->SetNextShow(row.script);
        kit->ShowAd(row.format, "unit-1", "home");
        // Checked before the world runs again: ShowAd itself takes the ad, even in the rows where
        // the display fails or no callback follows.
        EXPECT_FALSE(kit->IsAdReady(row.format, "unit-1")) << "a shown ad is used up";
        world.RunFor(3);
        EXPECT_EQ(heard.kinds, row.expected);
        // The world runs on the test's own thread, so delivery from its frames gives this id. An
        // empty list would pass this loop unnoticed, but the comparison above already demands at
        // least Loaded.
        for (auto id : heard.threads) EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST(SimulatedAdMediationKitTest, ShowsWithoutALoadedAdFailAndNoFillFailsTheLoad) {
    engine::World world;
    auto kit = std::make_shared<kits::SimulatedAdMediationKit>();
    Heard heard;
    kit->AddAdListener([&](const AdNotification& n) { heard.Add(n); });
    kits::LoadOutcome noFill;
    noFill.fill = false;
    // The outcome belongs to the unit id and has to be in place before LoadAd asks for that unit.
    kit->SetLoadOutcome("empty", noFill);
    kit->LoadAd(AdFormat::Rewarded, "empty");
    world.RunFor(1);
    kit->ShowAd(AdFormat::Rewarded, "empty", "home");
    world.RunFor(1);
    // LoadFailed answers the load; DisplayFailed answers the show that was tried anyway. A show
    // without an ad is therefore reported to the listener, not dropped silently.
    EXPECT_EQ(heard.kinds, (std::vector<AdNotificationKind>{AdNotificationKind::LoadFailed,
                                                            AdNotificationKind::DisplayFailed}));
    // A unit whose load failed is still listed, once, with its flag false. The size is asserted
    // first because the next line indexes the list.
    ASSERT_EQ(kit->Units().size(), 1u);
    EXPECT_FALSE(kit->Units()[0].second);
}

TEST(SimulatedAdMediationKitTest, HeldStepsWaitAndABackgroundStepPausesTheAppAroundTheShow) {
    engine::World world;
    auto kit = std::make_shared<kits::SimulatedAdMediationKit>();
    Heard heard;
    kit->AddAdListener([&](const AdNotification& n) { heard.Add(n); });
    std::vector<std::pair<bool, double>> lifecycle;
    kit->SetAppLifecycleHook([&](bool paused, double seconds) { lifecycle.emplace_back(paused, seconds); });
    kit->LoadAd(AdFormat::Rewarded, "unit-1");
    world.RunFor(1);
    kit->HoldShows(true);
    kit->SetNextShow(ShowScript::Watched().WithBackground(30));
    kit->ShowAd(AdFormat::Rewarded, "unit-1", "home");
    // Longer than the 3 seconds in which the scripts of the first test play out, so a show that
    // ignored the hold would be heard here.
    world.RunFor(5);
    EXPECT_EQ(heard.Size(), 1u) << "only the load";
    EXPECT_TRUE(kit->DeliverNextShowStep());  // displayed
    EXPECT_TRUE(kit->DeliverNextShowStep());  // background
    // The single background step calls the hook twice, first paused and then resumed, both times
    // with the 30 seconds given to WithBackground.
    EXPECT_EQ(lifecycle, (std::vector<std::pair<bool, double>>{{true, 30}, {false, 30}}));
    // DeliverNextShowStep returns false once no step is left, which ends the loop. The remaining
    // steps run through to Hidden.
    while (kit->DeliverNextShowStep()) {
    }
    EXPECT_EQ(heard.kinds.back(), AdNotificationKind::Hidden);
}

TEST(SimulatedAdMediationKitTest, OwnThreadDeliveryAndARemovedListener) {
    engine::World world;
    auto kit = std::make_shared<kits::SimulatedAdMediationKit>();
    kit->SetDelivery(kits::KitDelivery::OwnThread);
    kit->AnswerInitialization(true, "FR", 0.01);
    // Only this flag is atomic. The listener sets it last, so once the test sees true, the plain
    // writes to answeredOn and country before it are visible too. Setting it earlier would make
    // reading them a data race.
    std::atomic<bool> answered{false};
    std::thread::id answeredOn;
    std::string country;
    const int id = kit->AddInitializedListener([&](const kits::AdSdkConfiguration& configuration) {
        answeredOn = std::this_thread::get_id();
        country = configuration.countryCode;
        answered = true;
    });
    kit->SetSdkKey("any-key");
    kit->InitializeSdk();
    // The answer comes from another thread, so running the world would not bring it. The wait uses
    // the real clock and gives up after 10 seconds; the ASSERT then leaves the test before the
    // unsynchronized variables are read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(answered);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(country, "FR");
    EXPECT_TRUE(kit->IsInitialized());
    kit->RemoveListener(id);
    EXPECT_EQ(kit->ListenerCount(), 0u);

    // Without a key the kit does not start.
    auto keyless = std::make_shared<kits::SimulatedAdMediationKit>();
    // Starts as true, so the check below passes only if the listener was really called with a
    // failure.
    bool success = true;
    keyless->AddInitializedListener([&](const kits::AdSdkConfiguration& c) { success = c.success; });
    keyless->InitializeSdk();
    world.RunFor(1);
    EXPECT_FALSE(success);
    EXPECT_FALSE(keyless->IsInitialized());
}

TEST(SimulatedPreBidKitTest, AVideoRequestIsAnsweredOrFailedOnTheMainThread) {
    engine::World world;
    kits::SimulatedPreBidKit kit;
    std::vector<std::string> results;
    // Sends one request and runs the world for a second, so its answer is in results before the
    // next request starts and the order of the entries is the order of the requests.
    const auto request = [&] {
        kit.LoadVideoAd(
            320, 480, "slot-1", [&](const kits::PreBidResponse& r) { results.push_back("ok " + r.slotId); },
            [&](const kits::PreBidError& e) { results.push_back("error " + std::to_string(e.code)); });
        world.RunFor(1);
    };
    request();  // before Initialize
    kit.Initialize("app-1");
    request();
    kit.FailWith({7, "no bid"});
    request();
    // One entry for each request: -1 before Initialize, then the success, then the code 7 set by
    // FailWith.
    EXPECT_EQ(results, (std::vector<std::string>{"error -1", "ok slot-1", "error 7"}));
    // Requests are recorded whether or not they succeed; entry 0 is the one made before
    // Initialize.
    ASSERT_EQ(kit.VideoRequests().size(), 3u);
    EXPECT_EQ(kit.VideoRequests()[0].width, 320);
}

}  // namespace
