/*
 * Checks a routine that runs an asynchronous attempt, retries it with growing waits, and ends on
 * success, timeout or cancellation. Each test scripts the answers, starts the routine through one
 * helper and advances a virtual clock. Attempt times, log lines and the final result are gathered
 * in the fixture. The result stays empty while the run is open, so tests can tell "not finished"
 * from "finished without success".
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/logging/LogUtils.h"
#include "app/core/utils/HalvoricUtility_Tasks.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

using Tasks = HalvoricUtility_Tasks;

// A world at ten frames a second; the attempts and the utilities channel's
// lines are recorded with their times.
class RunTaskTest : public ::testing::Test {
protected:
    RunTaskTest() {
        world.SetTargetFrameRate(10);
        subscription = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "Utils") lines.push_back(record.GetMessage());
        });
    }

    // Each attempt answers with the next of `answers` (false when they run
    // out); nullopt leaves the attempt unanswered, kept in `pending`.
    Tasks::TaskFunction Answering(std::vector<std::optional<bool>> answers) {
        // The answers are captured by value, so the returned function does not depend on the
        // caller's list staying alive.
        return [this, answers](std::function<void(bool)> done) {
            // Read before the push below, so it is the number of earlier attempts and thus the
            // index of this attempt's answer: 0 for the first.
            std::size_t index = attemptTimes.size();
            attemptTimes.push_back(world.Time());
            std::optional<bool> answer = index < answers.size() ? answers[index] : std::optional<bool>(false);
            if (answer) {
                done(*answer);
            } else {
                pending = std::move(done);
            }
        };
    }

    // Starts the run on the world's routines and stores its outcome and end time. The default
    // token is one that no test source can cancel.
    void Run(Tasks::TaskFunction fn, int timeout, Tasks::RetrySetting retry, std::string name,
             engine::CancellationToken token = {}) {
        auto onFinished = [this](bool success) {
            result = success;
            finishedAt = world.Time();
        };
        world.Routines().Start(
            Tasks::RunTask(std::move(fn), timeout, retry, std::move(name), token, onFinished));
    }

    engine::World world;
    engine::ScopedSubscription subscription;
    std::vector<std::string> lines;
    std::vector<double> attemptTimes;
    std::function<void(bool)> pending;
    // Empty until the run reports its end. Comparing it with false therefore checks for a finished
    // run, while testing it as a condition only asks whether any result exists.
    std::optional<bool> result;
    // A time the world's clock does not reach, so it cannot be mistaken for a real finish.
    double finishedAt = -1;
};

// The waits are 1, 3, 5, 10 and 30 seconds, and 30 repeats from there on. Added up they give the
// starts at 0, 1, 4, 9, 19, 49 and 79.
TEST_F(RunTaskTest, RetriesWithIncreasingWaitsAndLogsEachStep) {
    engine::CancellationTokenSource cancel;
    Run(Answering({}), Tasks::Infinite, Tasks::RetrySetting::WithIncreasingTimeouts, "status",
        cancel.Token());
    // Ends just after the attempt at 79 seconds and long before the next one at 109, so the
    // cancellation falls within a wait.
    world.RunFor(80);
    cancel.Cancel();
    world.RunFor(1);

    const std::vector<double> expectedTimes{0, 1, 4, 9, 19, 49, 79};
    ASSERT_EQ(attemptTimes.size(), expectedTimes.size());
    for (std::size_t i = 0; i < expectedTimes.size(); ++i)
        EXPECT_NEAR(attemptTimes[i], expectedTimes[i], 1e-6) << i;

    const std::vector<std::string> expectedLines{
        "Attempting status...", "status failed, retrying after 1 seconds...",
        "Attempting status...", "status failed, retrying after 3 seconds...",
        "Attempting status...", "status failed, retrying after 5 seconds...",
        "Attempting status...", "status failed, retrying after 10 seconds...",
        "Attempting status...", "status failed, retrying after 30 seconds...",
        "Attempting status...", "status failed, retrying after 30 seconds...",
        "Attempting status...", "status failed, retrying after 30 seconds...",
    };
    // The comparison covers the whole list, so it also shows that the cancellation itself adds no
    // line to this channel.
    EXPECT_EQ(lines, expectedLines);
    EXPECT_EQ(result, false) << "a cancelled run reports no success";
}

TEST_F(RunTaskTest, StopsRetryingAtTheFirstSuccess) {
    Run(Answering({false, false, true}), Tasks::Infinite, Tasks::RetrySetting::WithIncreasingTimeouts,
        "balance");
    world.RunFor(60);
    EXPECT_EQ(attemptTimes.size(), 3u);
    EXPECT_EQ(result, true);
    // Two failures cost waits of 1 and 3 seconds, and the third attempt answers at once, so the
    // run ends at 4.
    EXPECT_NEAR(finishedAt, 4.0, 1e-6);
    // Success is not logged, which leaves the attempt's own line as the last.
    EXPECT_EQ(lines.back(), "Attempting balance...");
}

TEST_F(RunTaskTest, WithoutRetriesOneFailedAttemptEndsIt) {
    Run(Answering({false}), Tasks::Infinite, Tasks::RetrySetting::None, "");
    world.RunFor(10);
    EXPECT_EQ(attemptTimes.size(), 1u);
    EXPECT_EQ(result, false);
    // With retries off, the failure adds no "retrying" line.
    EXPECT_EQ(lines, std::vector<std::string>{"Attempting Unknown..."})
        << "an empty name is logged as Unknown";
}

TEST_F(RunTaskTest, AnAnswerThatComesLaterWithinTheTimeoutCounts) {
    Run(Answering({std::nullopt}), Tasks::ConnectivityCheck, Tasks::RetrySetting::None, "ping");
    world.RunFor(2);
    // Tests whether a result exists, not its value: it passes because the run is still open after
    // 2 of its 5 seconds.
    EXPECT_FALSE(result);
    pending(true);
    // One frame at ten a second, enough for the routine to notice the answer.
    world.RunFor(0.1);
    EXPECT_EQ(result, true);
}

TEST_F(RunTaskTest, TheTimeoutEndsAnUnansweredAttemptAndIgnoresItsLateAnswer) {
    Run(Answering({std::nullopt}), Tasks::ConnectivityCheck, Tasks::RetrySetting::None, "ping");
    world.RunFor(10);
    EXPECT_EQ(result, false);
    EXPECT_NEAR(finishedAt, 5.0, 1e-6);
    pending(true);
    world.RunFor(1);
    EXPECT_EQ(result, false);
}

// The limit covers the whole run rather than each attempt. The fourth attempt fails at 9 seconds
// and the next would start at 19, so the limit of 10 seconds cuts that wait short.
TEST_F(RunTaskTest, TheTimeoutEndsTheRetries) {
    Run(Answering({}), Tasks::LoadingScreen, Tasks::RetrySetting::WithIncreasingTimeouts, "status");
    world.RunFor(60);
    EXPECT_EQ(attemptTimes.size(), 4u) << "attempts at 0, 1, 4 and 9 s";
    EXPECT_EQ(result, false);
    EXPECT_NEAR(finishedAt, 10.0, 1e-6);
}

TEST_F(RunTaskTest, ACancellationDuringTheWaitEndsItAtTheNextFrame) {
    engine::CancellationTokenSource cancel;
    Run(Answering({}), Tasks::Infinite, Tasks::RetrySetting::WithIncreasingTimeouts, "status",
        cancel.Token());
    // At 2 seconds the run is between its attempts at 1 and 4 seconds.
    world.RunFor(2);
    cancel.Cancel();
    world.RunFor(0.1);
    EXPECT_EQ(result, false);
    // Runs well past 4 seconds, when the third attempt would have started.
    world.RunFor(60);
    EXPECT_EQ(attemptTimes.size(), 2u);
}

TEST_F(RunTaskTest, ARunCancelledBeforeItStartsMakesNoAttempt) {
    engine::CancellationTokenSource cancel;
    cancel.Cancel();
    Run(Answering({true}), Tasks::Infinite, Tasks::RetrySetting::None, "status", cancel.Token());
    // No frame has run yet, so the routine must reach its cancellation check within Start. The
    // scripted answer is true, so a result of false cannot come from an attempt.
    EXPECT_EQ(result, false);
    EXPECT_TRUE(attemptTimes.empty());
}

// Zero is a real limit, distinct from Infinite. The attempt is never answered, so only the timeout
// can end the run, and it does so on the first frame rather than inside Start.
TEST_F(RunTaskTest, AZeroTimeoutEndsTheRunAtTheFirstFrame) {
    Run(Answering({std::nullopt}), 0, Tasks::RetrySetting::None, "status");
    EXPECT_FALSE(result);
    world.RunFrame();
    EXPECT_EQ(result, false);
}

}  // namespace
}  // namespace trelvik
