/*
 * Checks a task that repeats a failing attempt after a fixed delay until one succeeds, the
 * attempts run out, or it is stopped. The fixture supplies the attempt functions, which note the
 * virtual time and either fail at once or park their completion for the test to call. Advancing
 * the world is what makes delayed retries happen. Success and failure callbacks record into the
 * fixture, so each test can check that an outcome is reported once or not at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/core/utils/RecurringTask.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

// A world on the virtual clock at ten frames a second, and a task whose
// attempts the test answers.
class RecurringTaskTest : public ::testing::Test {
protected:
    RecurringTaskTest() { world.SetTargetFrameRate(10); }

    // Only the newest completion is kept, since each attempt overwrites pending. A test that wants
    // to answer an older attempt must copy it before the next one starts.
    RecurringTask<int>::Task Recording() {
        return [this](RecurringTask<int>::Completion done) {
            attemptTimes.push_back(world.Time());
            pending = std::move(done);
        };
    }
    // Answers from inside the attempt call itself, so the first failure is already handled while
    // the task's constructor is still running.
    RecurringTask<int>::Task AlwaysFailing() {
        return [this](RecurringTask<int>::Completion done) {
            attemptTimes.push_back(world.Time());
            done(false, 0);
        };
    }

    engine::World world;
    std::vector<double> attemptTimes;
    RecurringTask<int>::Completion pending;
    std::vector<int> successes;
    int failures = 0;
    std::function<void(int)> onSuccess = [this](int value) { successes.push_back(value); };
    std::function<void()> onFailed = [this] { ++failures; };
};

// The count is the total number of attempts, not the number after the first: 3 attempts with a
// delay of 2 give 0, 2 and 4 seconds. Running to 10 seconds would also expose a fourth attempt at
// 6.
TEST_F(RecurringTaskTest, AlwaysFailingRunsEachAttemptAfterTheDelayThenFailsOnce) {
    RecurringTask<int> task(3, 2.f, AlwaysFailing(), onSuccess, onFailed);
    world.RunFor(10);
    ASSERT_EQ(attemptTimes.size(), 3u);
    EXPECT_NEAR(attemptTimes[0], 0.0, 1e-9) << "the first attempt starts at once";
    EXPECT_NEAR(attemptTimes[1], 2.0, 1e-6);
    EXPECT_NEAR(attemptTimes[2], 4.0, 1e-6);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(task.IsFinished());
    EXPECT_EQ(task.RetryCount(), 3);
}

TEST_F(RecurringTaskTest, ALaterSuccessGivesItsValueOnce) {
    RecurringTask<int> task(5, 1.f, Recording(), onSuccess, onFailed);
    pending(false, 0);
    // Slightly more than the delay of 1 second, so the frame that starts the second attempt is
    // included whatever the rounding of the 0.1 second steps.
    world.RunFor(1.05);
    ASSERT_EQ(attemptTimes.size(), 2u);
    auto second = pending;
    second(true, 42);
    second(true, 43);  // a second answer of the same attempt
    world.RunFor(5);
    EXPECT_EQ(successes, std::vector<int>{42});
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(attemptTimes.size(), 2u);
}

TEST_F(RecurringTaskTest, AnAnswerOfAnEarlierAttemptIsIgnored) {
    RecurringTask<int> task(3, 1.f, Recording(), onSuccess, onFailed);
    // Copied because the retry replaces pending with the second attempt's completion.
    auto first = pending;
    first(false, 0);
    world.RunFor(1.05);
    // The late answer must also leave the second attempt open, which the accepted value 8 shows
    // below.
    first(true, 7);  // late answer of the failed attempt
    EXPECT_TRUE(successes.empty());
    pending(true, 8);
    EXPECT_EQ(successes, std::vector<int>{8});
}

TEST_F(RecurringTaskTest, StopTaskIgnoresALateCompletion) {
    RecurringTask<int> task(3, 1.f, Recording(), onSuccess, onFailed);
    task.StopTask();
    pending(true, 5);
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(task.IsStopped());
}

TEST_F(RecurringTaskTest, StopTaskKillsThePendingRetry) {
    RecurringTask<int> task(3, 1.f, AlwaysFailing(), onSuccess, onFailed);
    // The first attempt has failed within the constructor, so the one running routine is the wait
    // before the next attempt. Stopping must remove that routine, not merely make it do nothing
    // when it wakes.
    ASSERT_EQ(world.Routines().RunningCount(), 1u) << "the delayed retry";
    task.StopTask();
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    world.RunFor(5);
    EXPECT_EQ(attemptTimes.size(), 1u);
    EXPECT_EQ(failures, 0);
}

TEST_F(RecurringTaskTest, DestroyingTheTaskStopsIt) {
    auto task = std::make_unique<RecurringTask<int>>(3, 1.f, Recording(), onSuccess, onFailed);
    // This copy outlives the task, so calling it must neither schedule a retry nor report a
    // failure.
    auto completion = pending;
    task.reset();
    completion(false, 0);  // answered after the owner went away
    world.RunFor(5);
    EXPECT_EQ(attemptTimes.size(), 1u);
    EXPECT_EQ(failures, 0);
}

TEST_F(RecurringTaskTest, OneOrFewerRetriesGiveASingleAttempt) {
    for (int retries : {1, 0, -3}) {
        // The fixture is shared by the three rounds, so the records are cleared for each. The
        // world's clock is not reset, which is why only counts are compared.
        attemptTimes.clear();
        failures = 0;
        RecurringTask<int> task(retries, 1.f, AlwaysFailing(), onSuccess, onFailed);
        world.RunFor(3);
        EXPECT_EQ(attemptTimes.size(), 1u) << retries;
        EXPECT_EQ(failures, 1) << retries;
    }
}

}  // namespace
}  // namespace trelvik
