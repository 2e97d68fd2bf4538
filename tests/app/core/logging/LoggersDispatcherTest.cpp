/*
 * Checks how log records and plain work cross from background threads to the main thread through
 * the dispatcher. Work handed over from a worker waits in a queue that the dispatcher empties when
 * the world runs a frame, while calls on the main thread, or log calls made with no dispatcher,
 * take effect at once. The fixture listens to OnLog and notes the thread and frame of each record,
 * so the tests can tell when and where it was raised. The last tests cover the dispatcher's own
 * lifetime: one instance, kept across scene loads, with a queue that exists without it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/logging/LoggersDispatcher.h"
#include "engine/scene/World.h"
#include "tests/app/core/logging/LoggingTestSupport.h"

namespace trelvik {
namespace {

struct Raised {
    std::string channel;
    std::string message;
    std::thread::id thread;
    std::uint64_t frame;
};

class LogOnMainTest : public LoggingTest {
protected:
    // Subscribing must follow the base SetUp, which clears every OnLog listener. The callback
    // holds this, and the base TearDown clears the listeners again before the fixture's members
    // are destroyed.
    void SetUp() override {
        LoggingTest::SetUp();
        LogUtils::OnLog().Subscribe([this](const LogData& data) {
            raised.push_back(
                {data.channel, data.GetMessage(), std::this_thread::get_id(), world.FrameCount()});
        });
    }
    // Joining before returning means the worker has finished when the test goes on, so raised can
    // be read without a lock and the pending count no longer changes.
    void RunOnWorker(const std::function<void()>& work) {
        std::thread worker(work);
        worker.join();
    }

    engine::World world;
    std::vector<Raised> raised;
};

TEST_F(LogOnMainTest, FromABackgroundThreadTheRecordIsRaisedOnTheMainThreadInTheNextFrame) {
    ASSERT_NE(LoggersDispatcher::CreateInstance(world), nullptr);
    // This first frame brings the counter to 1, so records drained by the next frame must carry
    // frame 2.
    world.RunFrame();
    RunOnWorker([] {
        for (int i = 0; i < 3; ++i) AdsLogger::LogOnMain([i] { return "impression " + std::to_string(i); });
    });
    EXPECT_TRUE(raised.empty()) << "nothing is raised on the worker";
    EXPECT_EQ(LoggersDispatcher::PendingCount(), 3u);

    world.RunFrame();
    ASSERT_EQ(raised.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(raised[i].message, "impression " + std::to_string(i)) << "in the order handed over";
        EXPECT_EQ(raised[i].thread, std::this_thread::get_id());
        EXPECT_EQ(raised[i].frame, 2u);
    }
}

// A dispatcher exists here, yet nothing is queued: the record is raised before LogOnMain returns,
// with no frame run.
TEST_F(LogOnMainTest, OnTheMainThreadTheRecordIsRaisedAtOnce) {
    LoggersDispatcher::CreateInstance(world);
    AdsLogger::LogOnMain([] { return "here"; }, LogSeverity::Warning);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(LoggersDispatcher::PendingCount(), 0u);
}

// The listener itself runs on the worker in this case, so an OnLog listener cannot count on being
// called on the main thread.
TEST_F(LogOnMainTest, WithoutADispatcherTheRecordIsRaisedAtOnceOnTheCallingThread) {
    std::thread::id workerId;
    RunOnWorker([&] {
        workerId = std::this_thread::get_id();
        AdsLogger::LogOnMain([] { return "no dispatcher"; });
    });
    ASSERT_EQ(raised.size(), 1u) << "the record is not held back for a dispatcher that may never come";
    EXPECT_EQ(raised[0].thread, workerId);
}

TEST_F(LogOnMainTest, AnExceptionFromABackgroundThreadIsReportedAndRaisedOnTheMainThread) {
    LoggersDispatcher::CreateInstance(world);
    LogUtils::SetChannelLogLevel("Ads", LogSeverity::Warning);
    // Opening the channel printed a line, which has to go before the console can be expected to
    // stay empty.
    console->Clear();
    RunOnWorker([] {
        AdsLogger::ExceptionOnMainThread(std::runtime_error("callback failed"), LogSeverity::Error,
                                         "on load");
    });
    // Handing over delays everything, not just the event: until a frame runs, neither the crash
    // report nor the console line exists.
    EXPECT_TRUE(crash->Exceptions().empty());
    EXPECT_TRUE(console->Lines().empty());

    world.RunFrame();
    EXPECT_EQ(crash->Exceptions().size(), 1u);
    EXPECT_EQ(crash->LogLines(), std::vector<std::string>{"on load"});
    EXPECT_EQ(console->Lines().size(), 1u);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].thread, std::this_thread::get_id());
}

// The fixture's listener subscribed first, so it also notes "bad" before the second listener
// throws. That gives three raised records and one error, which reaches the world's error handler
// instead of ending the drain.
TEST_F(LogOnMainTest, AThrowingListenerDoesNotStopTheOtherHandedOverRecords) {
    LoggersDispatcher::CreateInstance(world);
    std::vector<std::string> errors;
    world.SetErrorHandler([&](const std::string&, std::exception_ptr error) {
        errors.push_back(ExceptionInfo(error).message);
    });
    LogUtils::OnLog().Subscribe([](const LogData& data) {
        if (data.GetMessage() == "bad") throw std::runtime_error("listener failed");
    });
    RunOnWorker([] {
        UILogger::LogOnMain([] { return "first"; });
        UILogger::LogOnMain([] { return "bad"; });
        UILogger::LogOnMain([] { return "third"; });
    });
    world.RunFrame();
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[2].message, "third");
    EXPECT_EQ(errors, std::vector<std::string>{"listener failed"});
}

TEST_F(LoggingTest, TheDispatcherIsOneNamedObjectKeptAcrossSceneLoads) {
    engine::World world;
    world.RegisterScene("home", [](engine::World&) {});
    auto* dispatcher = LoggersDispatcher::CreateInstance(world);
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->Object().Name(), "LoggersDispatcher");
    EXPECT_EQ(LoggersDispatcher::CreateInstance(world), dispatcher) << "an existing one is reused";
    EXPECT_EQ(LoggersDispatcher::CreateInstance(), dispatcher) << "the current world's";

    world.LoadScene("home");
    world.RunFrame();
    EXPECT_EQ(LoggersDispatcher::Instance(), dispatcher);
    EXPECT_TRUE(LoggersDispatcher::HasLiveInstance());

    // The duplicate is made directly, bypassing CreateInstance and its reuse of the live one. It
    // is given a frame to remove itself, and its end must not clear the instance pointer that
    // belongs to the first.
    auto* duplicate = world.CreateObject("LoggersDispatcher");
    duplicate->AddComponent<LoggersDispatcher>();
    world.RunFrame();
    EXPECT_EQ(world.FindAll<LoggersDispatcher>().size(), 1u) << "the second one destroys itself";
    EXPECT_EQ(LoggersDispatcher::Instance(), dispatcher);
    EXPECT_TRUE(LoggersDispatcher::HasLiveInstance()) << "the duplicate's end leaves the live one in place";

    world.DestroyImmediate(&dispatcher->Object());
    EXPECT_EQ(LoggersDispatcher::Instance(), nullptr);
    EXPECT_FALSE(LoggersDispatcher::HasLiveInstance());
}

// RunOnMain differs from LogOnMain: with no dispatcher it keeps the work queued, even when called
// on the main thread. The queue therefore outlives any single dispatcher, and the base fixture
// empties it between tests. The list ran is captured by reference and must still exist when the
// frame runs the work.
TEST_F(LoggingTest, RecordsHandedOverWhileNoDispatcherLivesRunWhenOneIsMade) {
    std::vector<std::string> ran;
    LoggersDispatcher::RunOnMain([&] { ran.push_back("waiting"); });
    engine::World world;
    LoggersDispatcher::CreateInstance(world);
    world.RunFrame();
    EXPECT_EQ(ran, std::vector<std::string>{"waiting"});
}

}  // namespace
}  // namespace trelvik
