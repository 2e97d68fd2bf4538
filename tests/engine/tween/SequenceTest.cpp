/*
 * Plays sequences of tweens on a world's virtual clock and checks the values at chosen seconds. A
 * test builds a timeline out of linear tweens on the fixture's floats, runs frames up to a time,
 * and compares each float with the share of its tween that has passed. Callbacks write to a shared
 * log, so their order can be checked too. The cases go from placement on the timeline through
 * loops and kills to nesting and pausing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

class SequenceTest : public ::testing::Test {
protected:
    // The tween keeps a reference to the target, so the float has to outlive it; the fixture's
    // members do. With a linear ease the expected value is simply the share of the duration that
    // has passed.
    Tween Linear(float& target, float end, double duration) {
        return tweens().To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    engine::TweenManager& tweens() { return engine::TweenManager::Of(world); }
    // Runs frames until the game time reaches the given second.
    void At(double seconds) {
        while (world.Time() < seconds - 1e-9) world.RunFrame();
    }

    engine::World world;
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackKeepTheirTimes) {
    Sequence seq = tweens().NewSequence();
    seq.Append(Linear(a, 1, 0.5))                // 0.0 – 0.5
        .Join(Linear(b, 1, 0.25))                // 0.0 – 0.25
        .AppendInterval(0.25)                    // 0.5 – 0.75
        .AppendCallback([this] { log.push_back("callback"); })  // at 0.75
        .Append(Linear(c, 1, 0.5))               // 0.75 – 1.25
        .Insert(0.25, Linear(d, 1, 0.25));       // 0.25 – 0.5
    seq.OnComplete([this] { log.push_back("complete"); });
    // Only the appended parts add up here: 0.5 + 0.25 + 0.5 = 1.25. The joined and the inserted
    // tween lie within that span and do not lengthen it.
    EXPECT_DOUBLE_EQ(seq.FullDuration(), 1.25);

    At(0.25);
    EXPECT_NEAR(a, 0.5f, 1e-3);
    EXPECT_NEAR(b, 1, 1e-3);
    EXPECT_NEAR(d, 0, 1e-3);
    At(0.5);
    EXPECT_NEAR(a, 1, 1e-3);
    EXPECT_NEAR(d, 1, 1e-3);
    EXPECT_NEAR(c, 0, 1e-6);
    At(0.7);
    EXPECT_TRUE(log.empty());
    At(0.75);
    EXPECT_EQ(log, (std::vector<std::string>{"callback"}));
    At(1.0);
    EXPECT_NEAR(c, 0.5f, 1e-3);
    At(1.25);
    EXPECT_NEAR(c, 1, 1e-6);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ATweenInASequenceStartsFromTheValueItFindsWhenReached) {
    Sequence seq = tweens().NewSequence();
    // Both tweens drive the same float. The second reads its start when it is reached, so it runs
    // from 10 to 4 and is at 10 - 6 × 0.5 = 7 at 0.75 s. A start read while building, when the
    // float was 0, would give 2.
    seq.Append(Linear(a, 10, 0.5)).Append(Linear(a, 4, 0.5));
    At(0.75);
    EXPECT_NEAR(a, 7, 1e-3);
    At(1.0);
    EXPECT_NEAR(a, 4, 1e-3);
}

TEST_F(SequenceTest, RestartLoopsReplayTheChildrenFromTheirStartValues) {
    Sequence seq = tweens().NewSequence();
    int calls = 0;
    seq.Append(Linear(a, 1, 0.5)).AppendCallback([&] { ++calls; }).Append(Linear(b, 1, 0.5));
    // A loop lasts 1 s and the callback sits at 0.5 s of it, so it fires at 0.5, 1.5 and 2.5 s:
    // once by 1.25 s and three times by 2.75 s.
    seq.SetLoops(3, LoopType::Restart);
    At(1.25);  // a quarter into the second loop
    EXPECT_NEAR(a, 0.5f, 1e-3);
    EXPECT_NEAR(b, 0, 1e-3) << "the second tween is back at its start";
    EXPECT_EQ(calls, 1);
    At(2.75);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(b, 0.5f, 1e-3);
    At(3.0);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoSequencesPlayBackwardsEverySecondLoop) {
    Sequence seq = tweens().NewSequence();
    seq.Append(Linear(a, 1, 0.5)).Append(Linear(b, 1, 0.5));
    // In the second loop the position runs back from 1 s to 0. World time 1.25 is position 0.75,
    // with b half done, and 1.75 is position 0.25, where b is back at 0 and a is half done.
    seq.SetLoops(2, LoopType::Yoyo);
    At(1.25);
    EXPECT_NEAR(b, 0.5f, 1e-3);
    EXPECT_NEAR(a, 1, 1e-3);
    At(1.75);
    EXPECT_NEAR(b, 0, 1e-3);
    EXPECT_NEAR(a, 0.5f, 1e-3);
    At(2.0);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingASequenceWithCompletionFinishesEveryChildAndCallback) {
    Sequence seq = tweens().NewSequence();
    seq.Append(Linear(a, 1, 1)).AppendCallback([this] { log.push_back("callback"); }).Append(Linear(b, 2, 1));
    seq.SetId("intro").OnKill([this] { log.push_back("kill"); });
    At(0.5);
    // The count is 1 because the sequence is killed as a whole and its children are not counted.
    // Completion also runs the callback that had not been reached, before the kill callback.
    EXPECT_EQ(tweens().Kill("intro", true), 1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "kill"}));

    float before = c;
    Sequence other = tweens().NewSequence();
    other.Append(Linear(c, 5, 1));
    At(1.0);
    other.Kill();
    float stopped = c;
    EXPECT_GT(stopped, before);
    At(3.0);
    EXPECT_FLOAT_EQ(c, stopped) << "its children stop with it";
}

TEST_F(SequenceTest, ANestedSequenceAndAPrependedIntervalShiftTheTimeline) {
    Sequence inner = tweens().NewSequence();
    inner.Append(Linear(a, 1, 0.5)).Append(Linear(b, 1, 0.5));
    Sequence outer = tweens().NewSequence();
    // The interval pushes the nested sequence to 0.5 – 1.5 and c to 1.5 – 2.0. At 1.25 the inner
    // one is 0.75 s in, so a is done and b is halfway.
    outer.Append(inner).Append(Linear(c, 1, 0.5)).PrependInterval(0.5);
    EXPECT_DOUBLE_EQ(outer.FullDuration(), 2.0);
    At(0.5);
    EXPECT_NEAR(a, 0, 1e-6);
    At(1.25);
    EXPECT_NEAR(a, 1, 1e-3);
    EXPECT_NEAR(b, 0.5f, 1e-3);
    At(2.0);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_FALSE(inner.IsActive()) << "the nested sequence dies with its parent";
}

TEST_F(SequenceTest, AForeverLoopingJoinedSequenceRunsUntilPaused) {
    Sequence spin = tweens().NewSequence();
    spin.Join(Linear(a, 0, 1)).Join(Linear(b, 0, 1)).SetLoops(-1).Pause();
    // Set after building but before the first play, these become the start values, as a tween
    // reads its start only once it runs.
    a = 1;
    b = 2;
    At(0.5);
    EXPECT_FLOAT_EQ(a, 1) << "built paused, it waits";
    spin.Play();
    At(1.0);
    EXPECT_NEAR(a, 0.5f, 1e-3);
    EXPECT_NEAR(b, 1.f, 1e-3);
    // Nine full loops leave 0.75 s, so a is at 1 - 0.75 = 0.25.
    At(10.25);  // 9.75 s played: three quarters into a loop
    EXPECT_NEAR(a, 0.25f, 1e-3);
    EXPECT_TRUE(spin.IsPlaying());
    spin.Pause();
    At(11);
    EXPECT_NEAR(a, 0.25f, 1e-3);
    EXPECT_TRUE(spin.IsActive());
    EXPECT_FALSE(spin.IsPlaying());
}

}  // namespace
