/*
 * Runs particle effects and a double-precision tween on simulated time and checks the counts and
 * values reached. The fixture places an effect and its attractor on one canvas; Play starts the
 * emission, RunFor advances it, and counts, play records and the screen text are read afterwards.
 * The sampling times mostly lie a little past an emission, such as 0.42 s, so that frame rounding
 * does not change the count.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenText.h"

namespace {

class ParticleEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Of(world).SetSize(1000, 2000);
        engine::Node* canvas = world.CreateObject("Layer");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* node = canvas->CreateChild("Coins");
        node->Rect().anchoredPosition = {0, -500};  // world 500, 500
        effect = &node->AddComponent<engine::ParticleEffect>();
        effect->particleName = "coin";
        // Ten particles over one second make one every 0.1 s, at 0, 0.1 and so on to 0.9; with a
        // life of half a second, about five fly at once. The counts in the tests follow from these
        // three values.
        effect->duration = 1.0;
        effect->particleLifetime = 0.5;
        effect->maxParticles = 10;
        engine::Node* pull = canvas->CreateChild("Pull");
        pull->Rect().anchoredPosition = {0, 800};  // world 500, 1800
        effect->attractor = engine::RefTo(&pull->AddComponent<engine::ParticleAttractor>());
    }
    engine::World world;
    engine::ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, APlayEmitsOverItsDurationAndEachParticleLivesItsLifetime) {
    EXPECT_FALSE(effect->IsAlive());
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->ParticleCount(), 1) << "the first leaves at once";
    world.RunFor(0.42);
    // Emitted at 0, 0.1, 0.2, 0.3 and 0.4 s, and none has reached its half second yet.
    EXPECT_EQ(effect->ParticleCount(), 5);
    world.RunFor(0.4);  // 0.82 s: 9 out, the first 4 gone
    EXPECT_EQ(effect->ParticleCount(), 5);
    world.RunFor(0.3);  // 1.12 s: emission over
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_GT(effect->ParticleCount(), 0) << "the last ones still fly";
    // At 1.57 s even the last particle, emitted at 0.9 s, is past its end at 1.4 s. The effect
    // counts as alive until then, although it stopped playing earlier.
    world.RunFor(0.45);
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(ParticleEffectTest, StopEndsTheEmissionAndClearRemovesTheParticles) {
    effect->Play();
    world.RunFor(0.22);
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    int flying = effect->ParticleCount();
    EXPECT_EQ(flying, 3);
    // The total is now 0.42 s, short of the 0.5 s at which the first particle would expire, so the
    // count can change only through new emission.
    world.RunFor(0.2);
    EXPECT_EQ(effect->ParticleCount(), flying) << "no new ones, the old ones still fly";
    effect->Clear();
    EXPECT_EQ(effect->ParticleCount(), 0);
    effect->Play();
    EXPECT_EQ(effect->ParticleCount(), 1) << "a new play starts afresh";
}

TEST_F(ParticleEffectTest, EveryPlayIsRecordedAndALivingEffectIsOnTheScreenText) {
    effect->Play();
    world.RunFor(0.3);
    ASSERT_EQ(effect->Plays().size(), 1u);
    const auto& play = effect->Plays()[0];
    EXPECT_FLOAT_EQ(play.from.x, 500);
    EXPECT_FLOAT_EQ(play.from.y, 500);
    ASSERT_TRUE(play.to.has_value());
    EXPECT_FLOAT_EQ(play.to->y, 1800);
    // The record holds the number the play is set to emit, not the four that have left so far and
    // appear in the screen text.
    EXPECT_EQ(play.particles, 10);
    std::string screen = engine::ScreenText::Render(world);
    EXPECT_NE(screen.find("Particles \"coin\" ×4 from 500,500 to 500,1800"), std::string::npos) << screen;
    world.RunFor(2.0);
    EXPECT_EQ(engine::ScreenText::Render(world).find("Particles"), std::string::npos);
}

TEST(DoubleTweenTest, ADoubleTweenReachesItsEndExactlyAndMovesInFineSteps) {
    engine::World world;
    double value = 1e12;
    double last = value;
    bool monotonic = true;
    // The lambdas hold references to locals of the test, so the tween must not be run after they
    // are gone; it ends at 1 s, within the 1.1 s run below.
    engine::TweenManager::Of(world).ToDouble([&] { return value; },
                                             [&](double v) {
                                                 if (v < last) monotonic = false;
                                                 last = v;
                                                 value = v;
                                             },
                                             1e12 + 100, 1.0).SetEase(engine::Ease::Linear);
    world.RunFor(0.5);
    // Near 1e12 neighbouring floats are 65536 apart, so a float tween would jump over the whole
    // distance of 100. The tolerance of 2 allows 0.02 s of frame rounding at 100 units a second.
    EXPECT_NEAR(value, 1e12 + 50, 2.0) << "a float could not tell these apart";
    world.RunFor(0.6);
    // Compared exactly: the last step has to land on the end value itself, without a rounding
    // remainder.
    EXPECT_EQ(value, 1e12 + 100);
    EXPECT_TRUE(monotonic);
}

}  // namespace
