/*
 * Checks how InitProfiler measures start-up: named checkpoints hold the running time, pauses are
 * left out, and Finish sends the lot as one startup_time event. The fixture creates the profiler
 * and the analytics system, then listens to logged events and keeps the parameters of that one.
 * Time moves only through Wait, which makes the expected figures exact.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/startup/InitProfiler.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

class InitProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.CreateObject("InitProfiler")->AddComponent<InitProfiler>();
        world.CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
        logged = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                if (name == "startup_time") startupTimes.push_back(parameters);
            });
    }

    // Moves the real-time clock on by the seconds, in frames.
    void Wait(double seconds) { world.RunFor(seconds); }

    // Seconds are compared as the formatted text, and "missing" cannot be mistaken for a recorded
    // time.
    std::string Checkpoint(const std::string& name) const {
        for (const auto& [checkpoint, seconds] : InitProfiler::Instance()->GetCheckpoints())
            if (checkpoint == name) return seconds;
        return "missing";
    }

    engine::World world;
    std::vector<TR_AnalyticsSystem::Parameters> startupTimes;
    // Declared last so that it is destroyed first: its callback writes to startupTimes, which must
    // still exist while the subscription lives.
    engine::ScopedSubscription logged;
};

TEST_F(InitProfilerTest, NestedPausesAreMeasuredFromTheFirstPauseToTheLastResume) {
    Wait(1);
    InitProfiler::PauseMeasurement();
    Wait(2);
    InitProfiler::PauseMeasurement();
    Wait(3);
    InitProfiler::ResumeMeasurement();
    Wait(4);
    // One of two pauses is still open, so the 4 seconds just waited do not count either. The
    // result is 1 + 0.5 = 1.50, with 2 + 3 + 4 left out.
    EXPECT_EQ(InitProfiler::Instance()->PauseRequesters(), 1);
    InitProfiler::ResumeMeasurement();
    Wait(0.5);
    InitProfiler::ResumeMeasurement();  // nothing open: ignored
    InitProfiler::AddCheckpoint("after");
    EXPECT_EQ(Checkpoint("after"), "1.50");
}

TEST_F(InitProfilerTest, FinishSendsEveryCheckpointOnceInOrderWithTwoDecimals) {
    Wait(0.25);
    InitProfiler::AddCheckpoint("first");
    Wait(1.5);
    InitProfiler::AddCheckpoint("second");
    InitProfiler::Finish();
    // The second Finish must send nothing, and a checkpoint added after it is not recorded.
    InitProfiler::Finish();
    InitProfiler::AddCheckpoint("late");

    ASSERT_EQ(startupTimes.size(), 1u);
    const auto& parameters = startupTimes[0];
    // Two checkpoints plus the closing "seconds" entry. Checkpoint times are cumulative: 0.25,
    // then 0.25 + 1.5 = 1.75.
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0].parameterName(), "first");
    EXPECT_EQ(parameters[0].ValueText(), "0.25");
    EXPECT_EQ(parameters[1].parameterName(), "second");
    EXPECT_EQ(parameters[1].ValueText(), "1.75");
    EXPECT_EQ(parameters[2].parameterName(), "seconds");
    EXPECT_EQ(Checkpoint("late"), "missing");
}

TEST_F(InitProfilerTest, ARepeatedNameStopsTheRecordingAndFinishThenSendsNothing) {
    InitProfiler::AddCheckpoint("initialize_systems");
    Wait(1);
    InitProfiler::AddCheckpoint("initialize_systems");
    EXPECT_FALSE(InitProfiler::Instance()->IsFreshStart());
    // The repeat came at 1 second, so "1.00" here would mean that it had overwritten the first
    // entry.
    EXPECT_EQ(Checkpoint("initialize_systems"), "0.00") << "the map is left as it was";
    InitProfiler::Finish();
    EXPECT_TRUE(startupTimes.empty());
}

TEST(InitProfilerFormat, SecondsUseADecimalPointWhateverTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may invalidate the returned pointer. The
    // locale belongs to the whole process, so it is restored at the end for other tests.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // when installed; the check holds either way
    EXPECT_EQ(InitProfiler::FormatSeconds(12.345), "12.35");
    EXPECT_EQ(InitProfiler::FormatSeconds(0), "0.00");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace trelvik
