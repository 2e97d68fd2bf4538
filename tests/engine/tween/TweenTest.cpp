/*
 * Runs single tweens frame by frame and checks values, callbacks and lifetime. At 60 frames a
 * second a frame count translates directly into a share of the duration, which is where the
 * expected numbers come from. The later tests tween nodes, images and groups through the
 * shortcuts, and cover their death, killing by target and the seeded shake. Handles are asked
 * after the end of their tween as well, since they stay usable then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

// The world runs at 60 frames a second on the virtual clock.
class TweenTest : public ::testing::Test {
protected:
    // Reads and writes the fixture's float. No ease is set here, so a test that expects
    // proportional values has to ask for the linear one.
    Tween FloatTween(float end, double duration) {
        return tweens().To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    engine::TweenManager& tweens() { return engine::TweenManager::Of(world); }
    void Frames(int n) { world.RunFrames(n); }

    engine::World world;
    float value = 0;
    std::vector<std::string> log;
};

TEST_F(TweenTest, AFloatTweenFollowsItsEaseOnTheVirtualClockAndCompletesOnce) {
    Tween t = FloatTween(10, 0.3).SetEase(Ease::Linear).OnComplete([this] { log.push_back("complete"); });
    t.OnKill([this] { log.push_back("kill"); });
    EXPECT_TRUE(t.IsPlaying());
    // Nine frames are 0.15 s, half of 0.3 s. The tween ends on frame 18, so after 17 frames the
    // log must still be empty.
    Frames(9);
    EXPECT_NEAR(value, 5, 1e-4);
    Frames(8);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(t.IsActive()) << "a completed tween kills itself";
    Frames(5);
    EXPECT_EQ(log.size(), 2u);
    t.Kill();  // a handle of a dead tween is harmless
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndTheStartIsReadAfterTheDelay) {
    // The delay takes the first 30 frames. Halfway through the tween itself out-quad gives 0.75,
    // so the value is 20 + 80 × 0.75 = 80.
    Tween t = FloatTween(100, 1).SetDelay(0.5);
    value = 20;  // changed during the delay: the tween starts from here
    Frames(30);
    EXPECT_FLOAT_EQ(value, 20);
    Frames(30);  // half of the tween
    EXPECT_NEAR(value, 20 + 80 * 0.75f, 1e-3);
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    Tween plain = FloatTween(10, 1).SetEase(Ease::Linear).SetId("plain");
    plain.OnComplete([this] { log.push_back("plain complete"); }).OnKill([this] { log.push_back("plain kill"); });
    float other = 0;
    int key = 0;
    // An id can be an address as well as a string; the value of key is never used.
    Tween completed = tweens().To([&] { return other; }, [&](float v) { other = v; }, 50, 1).SetId(&key);
    completed.OnComplete([this] { log.push_back("completed complete"); });
    completed.OnKill([this] { log.push_back("completed kill"); });
    Frames(30);
    float half = value;
    EXPECT_NEAR(half, 5, 1e-3);

    EXPECT_EQ(tweens().Kill("plain"), 1);
    EXPECT_EQ(tweens().Kill(&key, true), 1);
    // Killing without completion fires only the kill callback. With completion, the complete
    // callback comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"plain kill", "completed complete", "completed kill"}));
    EXPECT_FLOAT_EQ(value, half) << "killed without completion it stays where it was";
    EXPECT_FLOAT_EQ(other, 50) << "killed with completion it jumps to its end";
    EXPECT_FALSE(plain.IsActive());
    EXPECT_FALSE(completed.IsActive());
    EXPECT_EQ(tweens().Kill(&key), 0) << "killing what is gone is harmless";
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletingATweenInItsDelayStillStartsItFromItsStart) {
    value = 3;
    Tween t = FloatTween(9, 1).SetDelay(5).OnStart([this] { log.push_back("start"); });
    // Completing skips the remaining delay but not the start, so the start callback still runs,
    // once, before the value jumps to 9.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 9);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    Tween restart = FloatTween(10, 0.5).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    int steps = 0;
    // The step callback runs at the end of each loop, the last one included, which makes two calls
    // for two loops.
    restart.OnStepComplete([&] { ++steps; });
    Frames(45);  // 0.75 s: half of the second loop
    EXPECT_NEAR(value, 5, 1e-3);
    EXPECT_EQ(steps, 1);
    Frames(15);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(restart.IsActive());

    value = 0;
    Tween yoyo = FloatTween(10, 0.5).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(30);
    EXPECT_NEAR(value, 10, 1e-3);
    // Six frames are 0.1 s, a fifth of the loop, so the value has come back from 10 to 8.
    Frames(6);
    EXPECT_NEAR(value, 8, 1e-3) << "the second loop plays backwards";
    Frames(24);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(yoyo.IsActive());

    value = 0;
    Tween forever = FloatTween(1, 0.1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    int completes = 0;
    forever.OnComplete([&] { ++completes; });
    // Ten seconds are a hundred loops of 0.1 s, and still no completion is reported. An endless
    // tween completes only when told to, and then reports it once.
    Frames(600);
    EXPECT_TRUE(forever.IsPlaying());
    EXPECT_EQ(completes, 0);
    forever.Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, PausedTweensHoldAndResume) {
    Tween t = FloatTween(10, 1).SetEase(Ease::Linear).Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Paused frames do not count towards the duration: after resuming, 30 frames bring the tween
    // to its half, not to its end.
    Frames(30);
    EXPECT_FLOAT_EQ(value, 0);
    t.Play();
    Frames(30);
    EXPECT_NEAR(value, 5, 1e-3);
}

TEST_F(TweenTest, ACustomCurveEasesTheTween) {
    FloatTween(10, 1).SetEase(engine::AnimationCurve::Linear(0, 0, 1, 1));
    Frames(15);
    EXPECT_NEAR(value, 2.5f, 1e-3);
    // The first tween is only a quarter done. Left alive, it would go on writing the same float as
    // the next one.
    tweens().KillAll();
    value = 0;
    // A curve that goes there and back: the tween ends where it started.
    FloatTween(10, 1).SetEase(engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
    // The curve reaches 1 at its middle key, so the value peaks at 10 after 30 frames and is back
    // at 0 after 60.
    Frames(30);
    EXPECT_NEAR(value, 10, 1e-3);
    Frames(30);
    EXPECT_NEAR(value, 0, 1e-3);
}

TEST_F(TweenTest, ANodesDeathKillsItsTweensWithoutCallbacks) {
    engine::SceneObject* node = world.CreateObject("Content");
    auto& image = node->AddComponent<engine::Image>();
    Tween move = engine::Tweens::AnchorPos(*node, {300, 0}, 1).OnKill([this] { log.push_back("kill"); });
    Tween fade = engine::Tweens::Fade(image, 0, 1).OnComplete([this] { log.push_back("complete"); });
    float free = 0;
    // This tween writes a local float, so only the link ties it to the node. The other two are
    // tied through the target their shortcut was given.
    Tween linked = tweens().To([&] { return free; }, [&](float v) { free = v; }, 1, 1).SetLink(*node);
    Frames(10);
    // A shortcut's target is the object it was called with: the node for the position, the image
    // component for the fade.
    EXPECT_TRUE(engine::Tweens::IsTweening(world, node));
    EXPECT_TRUE(engine::Tweens::IsTweening(world, &image));
    world.Destroy(node);
    Frames(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    // Death by node differs from a kill by hand: even the kill callback stays silent.
    EXPECT_TRUE(log.empty());
    float frozen = free;
    Frames(60);
    EXPECT_FLOAT_EQ(free, frozen);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillingByTargetStopsTheShortcutsOfThatNode) {
    engine::SceneObject* content = world.CreateObject("Content");
    engine::SceneObject* other = world.CreateObject("Other");
    engine::Tweens::Scale(*content, 0.f, 0.3);
    engine::Tweens::AnchorPosX(*content, 500, 0.3);
    engine::Tweens::AnchorPosY(*other, 500, 0.3);
    Frames(3);
    // Two tweens belong to this node, the scale and the x position. The tween of the other node
    // goes on and reaches 500.
    EXPECT_EQ(engine::Tweens::Kill(world, content), 2);
    EXPECT_TRUE(engine::Tweens::IsTweening(world, other));
    float x = content->Rect().anchoredPosition.x;
    Frames(30);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.x, x);
    EXPECT_FLOAT_EQ(other->Rect().anchoredPosition.y, 500);
}

TEST_F(TweenTest, ShortcutsReachTheirEndValues) {
    engine::SceneObject* node = world.CreateObject("Node");
    auto& image = node->AddComponent<engine::Image>();
    auto& group = node->AddComponent<engine::CanvasGroup>();
    // The five tweens change different properties, so they can run side by side on one node.
    // Twelve frames are exactly 0.2 s.
    engine::Tweens::Scale(*node, engine::Vector2{2, 3}, 0.2);
    engine::Tweens::Height(*node, 40, 0.2);
    engine::Tweens::AnchorMax(*node, {1, 1}, 0.2);
    engine::Tweens::ColorTo(image, {0, 0, 0, 0.5f}, 0.2);
    engine::Tweens::Fade(group, 0.25f, 0.2);
    Frames(12);
    // Exact comparison is intended: the final step has to land on the end value itself and not
    // merely close to it.
    EXPECT_EQ(node->Rect().localScale, (engine::Vector2{2, 3}));
    EXPECT_EQ(node->Rect().anchorMax, (engine::Vector2{1, 1}));
    EXPECT_EQ(image.color, (engine::Color{0, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(group.alpha, 0.25f);
}

TEST_F(TweenTest, TheSeededShakeIsRepeatableStaysWithinItsStrengthAndEndsAtTheStart) {
    auto record = [this](std::uint32_t seed) {
        // The seed is set anew for each recording, so the random numbers start from the same
        // place. The 30 frames cover the whole 0.5 s, so no earlier shake is still running when
        // the next one is recorded.
        tweens().SetRandomSeed(seed);
        engine::SceneObject* node = world.CreateObject("Shaken");
        node->Rect().anchoredPosition = {100, 200};
        engine::Tweens::ShakeAnchorPos(*node, 0.5, {20, 10}, 10, 90, true);
        std::vector<engine::Vector2> path;
        for (int i = 0; i < 30; ++i) {
            world.RunFrame();
            path.push_back(node->Rect().anchoredPosition);
        }
        return path;
    };
    auto first = record(7);
    auto again = record(7);
    auto other = record(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    bool moved = false;
    for (auto& p : first) {
        // The strength is the largest distance from the start on each axis, so x stays within 80 –
        // 120 and y within 190 – 210. The extra 0.001 allows for float rounding.
        EXPECT_LE(std::abs(p.x - 100), 20.001f);
        EXPECT_LE(std::abs(p.y - 200), 10.001f);
        moved = moved || p.x != 100 || p.y != 200;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(first.back(), (engine::Vector2{100, 200}));
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    Tween first = FloatTween(1, 0.1);
    // Declared before the callback that assigns it, so the new tween's handle can still be asked
    // after the callback has returned.
    Tween second;
    first.OnComplete([&] {
        second = FloatTween(5, 0.1).SetEase(Ease::Linear);
        // Here a tween is killed from within its own completion, just after another was started.
        // The manager has to bear both changes while it is stepping its tweens.
        first.Kill();
    });
    Frames(6);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(second.IsActive());
    Frames(6);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(second.IsActive());
}

}  // namespace
