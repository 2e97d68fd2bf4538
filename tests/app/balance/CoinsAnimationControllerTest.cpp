/*
 * Plays coin bursts through the coin controller and checks when its events come, which times it
 * predicts and how it reuses its pooled effects. Bursts that overlap form a series with one
 * first-landing event, delayed by distance, while each played burst has a completion of its own.
 * The particles layer is on while a series flies. Time passes only when the world runs, so bursts
 * played between two runs start at the same moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/logging/LogUtils.h"
#include "engine/ui/ScreenText.h"
#include "tests/app/balance/LedgerTestSupport.h"

namespace trelvik::ledgertest {
namespace {

// The coin controller on its own: the queue is there but asked for nothing.
class CoinsAnimationControllerTest : public LedgerFixture {
protected:
    int firstLanded = 0;
    int completed = 0;
    // Game time of each first landing, for comparison with the time a burst was started.
    std::vector<double> firstLandedAt;
    std::vector<engine::ScopedSubscription> hooks;

    void SetUp() override {
        // The base fixture has to come first, because the hooks below need its coin controller.
        LedgerFixture::SetUp();
        hooks.push_back(coins->OnFirstParticleLanded.SubscribeScoped([this] {
            ++firstLanded;
            firstLandedAt.push_back(world->Time());
        }));
        hooks.push_back(coins->OnSingleParticleCompleted.SubscribeScoped([this] { ++completed; }));
    }
    void TearDown() override {
        // Ends the subscriptions while the controller they belong to still exists.
        hooks.clear();
        LedgerFixture::TearDown();
    }
    // A burst between two points the given distance apart, vertically.
    bool Burst(float distance) { return coins->PlayCoinsAnimation({500, 500, 0}, {500, 500 + distance, 0}); }
};

TEST_F(CoinsAnimationControllerTest, TheFirstLandingWaitsByDistanceWithinItsBounds) {
    struct Row {
        float distance;
        float delay;
    };
    // The delays fit 1250 units a second, held between 0.3 and 1.5 s: 1000 gives 0.8, 100 would
    // give 0.08 and is raised to 0.3, and 2500 would give 2.0 and is cut to 1.5.
    for (Row row : {Row{100, 0.3f}, Row{1000, 0.8f}, Row{2500, 1.5f}, Row{0, 0.3f}}) {
        SCOPED_TRACE(row.distance);
        EXPECT_NEAR(coins->FirstParticleLandDelay({0, 0, 0}, {0, row.distance, 0}), row.delay, 1e-5);
    }
}

TEST_F(CoinsAnimationControllerTest, ASeriesOfBurstsRaisesOneFirstLandingAndEndsWithTheLastBurst) {
    double start = world->Time();
    ASSERT_TRUE(Burst(500));  // lands first after 0.4 s
    EXPECT_TRUE(coinsLayer->Enabled()) << "the particles layer is switched on";
    world->RunFor(0.2);
    ASSERT_TRUE(Burst(500));
    // The second burst starts at 0.2 s, so its first coin lands at 0.6 s and its last at 1.6 s,
    // which is 1.4 s from now.
    EXPECT_NEAR(coins->GetTimeUntilLastParticleLands(), 0.4 + 1.0, 0.05) << "the later burst decides";
    // Measured from the first landing of the series at 0.4 s to the last at 1.6 s, which gives 1.2
    // s.
    EXPECT_NEAR(coins->GetExpectedTweenDuration(), 0.2 + 1.0, 0.05);
    world->RunFor(1.0);
    // The second burst's own first coin came down at about 0.6 s, inside this run, and raised no
    // second event.
    ASSERT_EQ(firstLanded, 1);
    EXPECT_NEAR(firstLandedAt[0] - start, 0.4, 0.05);
    world->RunFor(1.0);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(coins->IsAnimating());
    EXPECT_FALSE(coinsLayer->Enabled()) << "and off again when the last burst is back";
}

TEST_F(CoinsAnimationControllerTest, ACancelledFirstLandingNeverFires) {
    Burst(500);
    world->RunFor(0.1);
    // Cancels the event and not the burst: the coins fly on and the completion still comes.
    coins->CancelFirstParticleEvent();
    world->RunFor(2.0);
    EXPECT_EQ(firstLanded, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(CoinsAnimationControllerTest, AFirstLandingOfASeriesThatEndedEarlyDoesNotFireForTheNext) {
    Burst(2500);  // first landing 1.5 s away
    world->RunFor(1.0);
    coins->DeactivateCoinsAnimation();
    // The stopped series would have landed first at 1.5 s. The next one starts at 1.2 s and is due
    // at 2.7 s, so the run to 1.7 s passes the old time but not the new one.
    world->RunFor(0.2);
    double second = world->Time();
    Burst(2500);
    world->RunFor(0.5);
    EXPECT_EQ(firstLanded, 0) << "the first series' timer, due now, belongs to it alone";
    world->RunFor(1.2);
    ASSERT_EQ(firstLanded, 1);
    EXPECT_NEAR(firstLandedAt[0] - second, 1.5, 0.05);
}

TEST_F(CoinsAnimationControllerTest, TheTimeUntilTheLastLandingIsOneBeforeAnyBurstAndNeverBelowAThird) {
    EXPECT_FLOAT_EQ(coins->GetTimeUntilLastParticleLands(), 1.0f);
    EXPECT_FLOAT_EQ(coins->GetExpectedTweenDuration(), 1.0f);
    Burst(100);  // lands at +0.3 +1.0
    world->RunFor(0.3);
    EXPECT_NEAR(coins->GetTimeUntilLastParticleLands(), 1.0, 0.03);
    // Now 1.2 s in, with the last landing at 1.3 s: the 0.1 s left is raised to 0.3. The span from
    // first to last landing does not shrink with time and stays 1.0.
    world->RunFor(0.9);
    EXPECT_FLOAT_EQ(coins->GetTimeUntilLastParticleLands(), 0.3f);
    EXPECT_FLOAT_EQ(coins->GetExpectedTweenDuration(), 1.0f) << "first to last landing, at least 0.5";
}

TEST_F(CoinsAnimationControllerTest, APoolOfFiveDoesNotPlayASixthBurstAndGivesFiveCompletions) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Burst(500)) << i;
    // With all five objects in the air a burst is refused, not queued, so it brings no completion
    // later.
    EXPECT_FALSE(Burst(500));
    EXPECT_EQ(coins->ActiveCount(), 5);
    EXPECT_EQ(coins->Pool().size(), 5u);
    world->RunFor(2.0);
    EXPECT_EQ(completed, 5);
    EXPECT_TRUE(Burst(500)) << "a returned object plays again";
    EXPECT_EQ(coins->Pool().size(), 5u) << "objects are reused, not made";
}

// The sound system plays one sound a frame, so each burst starts in a frame of its own.
TEST_F(CoinsAnimationControllerTest, EveryBurstPlayedSoundsTheCoinSpawnAndADroppedOneIsSilent) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Burst(500)) << i;
        world->RunFrame();
        EXPECT_EQ(TimesPlayed("coin_spawn_sound"), i + 1);
    }
    EXPECT_FALSE(Burst(500));
    world->RunFrame();
    EXPECT_EQ(TimesPlayed("coin_spawn_sound"), 5);
}

// The product channel hears the counter go off and come back while coins fly.
TEST_F(CoinsAnimationControllerTest, ACounterSwitchedOffAndOnWhileCoinsFlyLogsItAndTurnsThem) {
    std::vector<std::string> lines;
    auto listening = LogUtils::OnLog().SubscribeScoped([&](const LogData& record) {
        // Keeps the lines that begin with the balance tag; rfind with position 0 looks at the
        // start of the text and nowhere else.
        if (record.channel == TrelvikLogger::Channel() && record.GetMessage().rfind("[UI_Balance]", 0) == 0)
            lines.push_back(record.GetMessage());
    });
    ASSERT_TRUE(Burst(500));
    counter->Deactivate();
    counter->Activate();
    // One line for switching off and two for switching on, the second being the redirect. The
    // check also guards the indexing below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[UI_Balance] Deactivate: Balance coinsAnimating=true screen=HomeState");
    EXPECT_EQ(lines[1].rfind("[UI_Balance] Activate: Balance dest=(", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("[UI_Balance] RedirectInFlightCoins: Balance dest=(", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find(" onScreen=true"), std::string::npos) << lines[2];
    world->RunFor(3);
    counter->Deactivate();
    counter->Activate();
    EXPECT_EQ(lines.back().find("RedirectInFlightCoins"), std::string::npos) << "nothing in the air: no redirect";
}

TEST_F(CoinsAnimationControllerTest, ARedirectMovesOnlyTheAttractorsOfBurstsInTheAir) {
    Burst(500);
    Burst(500);
    world->RunFor(1.5);  // both back in the pool
    // Takes one of the two returned objects, so the pool holds one in the air and one at rest,
    // whose attractor is still at 500 + 500 = 1000.
    Burst(500);
    coins->RedirectActiveParticlesToTarget({200, 1700, 0});
    const auto& pool = coins->Pool();
    int moved = 0;
    for (const auto& instance : pool) {
        auto* effect = instance.ParticleSystem.Get();
        ASSERT_NE(effect, nullptr);
        engine::Vector2 pull = effect->attractor->WorldPosition();
        if (instance.IsActive) {
            EXPECT_NEAR(pull.x, 200, 0.5);
            EXPECT_NEAR(pull.y, 1700, 0.5);
            ++moved;
        } else {
            EXPECT_NEAR(pull.y, 1000, 0.5) << "a free object keeps its old target";
        }
    }
    EXPECT_EQ(moved, 1);
}

TEST_F(CoinsAnimationControllerTest, EveryPlayedBurstCompletesOnceAlsoWhenStoppedAndReusedAtOnce) {
    Burst(500);
    Burst(500);
    coins->DeactivateCoinsAnimation();
    EXPECT_FALSE(coins->IsAnimating());
    EXPECT_EQ(completed, 0) << "no event inside the stop";
    // The stopped bursts still owe their completions when one of their objects is taken again.
    // Reuse must neither lose nor double them: two stopped and one new make three.
    Burst(500);  // takes a stopped object again in the same frame
    world->RunFor(2.0);
    EXPECT_EQ(completed, 3);
    // A long wait, so that a late second completion of a stopped burst would be counted.
    world->RunFor(11.0);
    EXPECT_EQ(completed, 3);
}

TEST_F(CoinsAnimationControllerTest, SwitchingTheControllerOffCompletesTheBurstsInTheAir) {
    Burst(500);
    Burst(500);
    // Unlike the stop, switching the object off raises the completions at once, before any frame
    // has run.
    coins->Object().SetActive(false);
    EXPECT_EQ(completed, 2);
    coins->Object().SetActive(true);
    world->RunFor(2.0);
    EXPECT_EQ(completed, 2);
}

TEST_F(CoinsAnimationControllerTest, TheScreenTextShowsTheCoinsWhileTheyFly) {
    Burst(1000);  // the coins fly for 0.8 s each, leaving over 1 s
    std::string leaving = engine::ScreenText::Render(*world);
    EXPECT_NE(leaving.find("CoinsLayer"), std::string::npos) << leaving;
    EXPECT_NE(leaving.find("Particles \"coin\" ×1 from 500,500 to 500,1500"), std::string::npos) << leaving;
    world->RunFor(0.7);
    std::string flying = engine::ScreenText::Render(*world);
    EXPECT_NE(flying.find("Particles \"coin\" ×9 from 500,500 to 500,1500"), std::string::npos) << flying;
    // Now 1.6 s in: coins that left before 0.8 s have landed, so what is still drawn is the tail
    // of the burst.
    world->RunFor(0.9);
    std::string landing = engine::ScreenText::Render(*world);
    EXPECT_NE(landing.find("Particles \"coin\" ×2 "), std::string::npos) << landing;
    // The first pooled object played the only burst, and the end point it recorded is the target,
    // 500 + 1000 = 1500.
    const auto& plays = coins->Pool()[0].ParticleSystem->Plays();
    ASSERT_EQ(plays.size(), 1u);
    ASSERT_TRUE(plays[0].to.has_value());
    EXPECT_FLOAT_EQ(plays[0].to->y, 1500);
    world->RunFor(2.0);
    std::string after = engine::ScreenText::Render(*world);
    EXPECT_EQ(after.find("Particles"), std::string::npos) << after;
}

}  // namespace
}  // namespace trelvik::ledgertest
