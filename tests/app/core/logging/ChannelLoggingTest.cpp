/*
 * Runs the channel loggers against a console and a crash kit that record what they are given. An
 * exception goes to the crash kit in any case, to the console if its channel is open at the
 * severity, and then to the OnLog listeners. An ordinary record goes to OnLog alone, and its text
 * is built when a listener first reads it. Channel levels and OnLog are reached through static
 * LogUtils calls, so they are shared by the loggers of all channels and by threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/logging/ExceptionInfo.h"
#include "app/core/logging/LogUtils.h"
#include "tests/app/core/logging/LoggingTestSupport.h"

namespace trelvik {
namespace {

using kits::ConsoleLevel;
using kits::ConsoleLine;

// A type of its own inside a namespace, so the tests can check that reports show the short name of
// the actual type and not that of its base.
struct PayoutRejected : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives a type whose full name has both template arguments and an enclosing class, which the short
// name must get past.
template <typename T>
struct Outer {
    struct Failure : std::logic_error {
        Failure() : std::logic_error("nested") {}
    };
};

// ---- exceptions: crash kit always, console when the channel is open at Error

struct ChannelCase {
    const char* name;
    std::optional<LogSeverity> channelMinimum;  // none: no entry for the channel
    bool reachesConsole;
};

class ExceptionChannelTest : public LoggingTest, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ExceptionChannelTest, ReachesTheCrashKitAlwaysAndTheConsoleOnlyWhenOpenAtError) {
    const auto& param = GetParam();
    if (param.channelMinimum) LogUtils::SetChannelLogLevel("Ads", *param.channelMinimum);
    // Opening a channel writes a console line itself, which would otherwise be counted below.
    console->Clear();

    AdsLogger::Exception(std::runtime_error("no fill"), LogSeverity::Error);

    EXPECT_EQ(crash->Exceptions(), (std::vector<kits::NonFatalReport>{{"runtime_error", "no fill", ""}}));
    auto errors = console->Texts(ConsoleLevel::Error);
    EXPECT_EQ(errors.size(), param.reachesConsole ? 1u : 0u);
    EXPECT_EQ(console->Lines().size(), errors.size()) << "nothing else is written";
}

// The channel's level is the lowest severity it lets through, so an Error passes at Warning and at
// Error but not at Critical. A channel without an entry is closed, not open by default.
INSTANTIATE_TEST_SUITE_P(Channels, ExceptionChannelTest,
                         ::testing::Values(ChannelCase{"Warning", LogSeverity::Warning, true},
                                           ChannelCase{"Error", LogSeverity::Error, true},
                                           ChannelCase{"Critical", LogSeverity::Critical, false},
                                           ChannelCase{"Absent", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoggingTest, ChannelTestNeedsAnEntryAtOrBelowTheSeverityAndExactNames) {
    LogUtils::SetChannelLogLevel("UI", LogSeverity::Warning);
    EXPECT_TRUE(LogUtils::ChannelLogLevelOpen(LogSeverity::Warning, "UI"));
    EXPECT_TRUE(LogUtils::ChannelLogLevelOpen(LogSeverity::Emergency, "UI"));
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Notice, "UI"));
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Error, "ui")) << "names are case-sensitive";
    // A channel without an entry stays closed even for the highest severity.
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Emergency, "Ads"));

    LogUtils::SetChannelLogLevel("UI", LogSeverity::Critical);
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Error, "UI"))
        << "a second call replaces the entry";
    LogUtils::RemoveChannel("UI");
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Emergency, "UI"));
    // Removing a channel that has no entry has to pass quietly.
    LogUtils::RemoveChannel("never there");
}

TEST_F(LoggingTest, SettingAChannelLevelWritesItToTheConsole) {
    LogUtils::SetChannelLogLevel("UI", LogSeverity::Info);
    EXPECT_EQ(console->Lines(),
              (std::vector<ConsoleLine>{{ConsoleLevel::Info, "[SetChannelLogLevel] UI = Info"}}));
}

// A message left out differs from an empty one. The second call gives none, so its line has no
// DevMessage part and the crash kit gets no log line. The third gives an empty text, so
// "DevMessage:" is printed with nothing after it and an empty log line is sent. That makes two log
// lines for three reports.
TEST_F(LoggingTest, ExceptionConsoleTextCarriesThePrefixTheDevMessageAndTheExceptionMessage) {
    LogUtils::SetChannelLogLevel("UI", LogSeverity::Warning);
    console->Clear();

    UILogger::Exception(PayoutRejected("limit reached"), LogSeverity::Error, "while opening", {"a", "b"});
    UILogger::Exception(PayoutRejected("limit reached"));
    UILogger::Exception(PayoutRejected("limit reached"), LogSeverity::Error, "", {"solo"});

    EXPECT_EQ(
        console->Lines(),
        (std::vector<ConsoleLine>{
            {ConsoleLevel::Error,
             "[UI] [a, b] Exception(PayoutRejected) DevMessage:while opening Exception Message:limit reached"
             "\n---\nStackTrace\n"},
            {ConsoleLevel::Error,
             "[UI] Exception(PayoutRejected) Exception Message:limit reached\n---\nStackTrace\n"},
            {ConsoleLevel::Error,
             "[UI] [solo] Exception(PayoutRejected) DevMessage: Exception Message:limit "
             "reached\n---\nStackTrace\n"},
        }));
    EXPECT_EQ(crash->LogLines(), (std::vector<std::string>{"while opening", ""}))
        << "a given message, even an empty one, goes to the crash kit as a log line before the report";
    EXPECT_EQ(crash->Exceptions().size(), 3u);
}

// Without sub-channels the second pair of brackets is left out, and the space after the prefix
// stays even when the text is empty.
TEST_F(LoggingTest, ConsoleLinePrefixUpperCasesTheChannelAndJoinsSubChannels) {
    EXPECT_EQ(LogUtils::ConsoleLine("UI", {"a", "b"}, "text"), "[UI] [a, b] text");
    EXPECT_EQ(LogUtils::ConsoleLine("TrustSystem", {}, "text"), "[TRUSTSYSTEM] text");
    EXPECT_EQ(LogUtils::ConsoleLine("Ads", {"x"}, ""), "[ADS] [x] ");
}

TEST_F(LoggingTest, ConsoleLevelFollowsTheSeverity) {
    // Relies on the severities being numbered from 0 for Debug to 7 for Emergency. No channel is
    // opened here, so WriteToConsole does not test the channel; that is up to its callers.
    for (int s = 0; s <= 7; ++s)
        LogUtils::WriteToConsole(static_cast<LogSeverity>(s), ToString(static_cast<LogSeverity>(s)));
    EXPECT_EQ(console->Texts(ConsoleLevel::Info), (std::vector<std::string>{"Debug", "Info", "Notice"}));
    EXPECT_EQ(console->Texts(ConsoleLevel::Warning), std::vector<std::string>{"Warning"});
    EXPECT_EQ(console->Texts(ConsoleLevel::Error),
              (std::vector<std::string>{"Error", "Critical", "Alert", "Emergency"}));
}

TEST_F(LoggingTest, ExceptionIsReportedFirstThenRaisedOnOnLogWithItsSeverity) {
    std::vector<LogData> seen;
    std::size_t reportsWhenRaised = 0;
    LogUtils::OnLog().Subscribe([&](const LogData& data) {
        // Reads the crash kit from inside the listener: a count of 1 at that moment proves that
        // the report was made before the record was raised.
        reportsWhenRaised = crash->Exceptions().size();
        seen.push_back(data);
    });

    TrelvikLogger::Exception(std::out_of_range("index 7"), LogSeverity::Critical, "reading goals", {"goals"});

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(reportsWhenRaised, 1u);
    // No level was set for this channel, yet the record arrives, because a closed channel keeps
    // exceptions off the console but not away from listeners.
    EXPECT_EQ(seen[0].channel, "Trelvik");
    EXPECT_EQ(seen[0].subChannels, std::vector<std::string>{"goals"});
    EXPECT_EQ(seen[0].severity, LogSeverity::Critical);
    ASSERT_TRUE(seen[0].exception.has_value());
    EXPECT_EQ(seen[0].exception->typeName, "out_of_range");
    EXPECT_EQ(seen[0].GetMessage(), "index 7");
}

// ---- ordinary records: OnLog only, lazily

TEST_F(LoggingTest, AMessageProducerIsNeverCalledWithoutListeners) {
    int calls = 0;
    UILogger::Log([&] {
        ++calls;
        return std::string("expensive");
    });
    // Even the highest severity does not force the text to be built while nobody listens.
    UILogger::Log([&] { return std::to_string(++calls); }, LogSeverity::Emergency, {"a"});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(console->Lines().empty());
}

TEST_F(LoggingTest, AMessageProducerIsCalledOnceForTwoListenersReadingIt) {
    int calls = 0;
    std::vector<std::string> read;
    LogUtils::OnLog().Subscribe([&](const LogData& data) { read.push_back(data.GetMessage()); });
    LogUtils::OnLog().Subscribe([&](const LogData& data) {
        // The copy is made before its message is read here, and the producer still runs once in
        // total, so copies have to share the built text and not just the producer.
        LogData copy = data;  // a kept copy shares the message
        read.push_back(copy.GetMessage());
    });
    UILogger::Log([&] {
        ++calls;
        return std::string("built");
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(read, (std::vector<std::string>{"built", "built"}));
}

// Being raised and being built are separate: the listener gets the record, but the producer waits
// for a GetMessage call that never comes.
TEST_F(LoggingTest, AListenerThatDoesNotReadTheMessageNeverBuildsIt) {
    int calls = 0;
    int raised = 0;
    LogUtils::OnLog().Subscribe([&](const LogData&) { ++raised; });
    StorageLogger::Log([&] {
        ++calls;
        return std::string();
    });
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(LoggingTest, EveryRecordOfEveryChannelReachesOnLogWithoutAConsoleLine) {
    // Sets the strictest level for "Ads", yet its Debug record still arrives. The other two
    // channels have no entry at all and arrive as well, which shows that levels do not filter
    // OnLog.
    LogUtils::SetChannelLogLevel("Ads", LogSeverity::Emergency);
    console->Clear();
    std::vector<std::tuple<std::string, LogSeverity, std::string>> seen;
    LogUtils::OnLog().Subscribe(
        [&](const LogData& data) { seen.emplace_back(data.channel, data.severity, data.GetMessage()); });

    AdsLogger::Log([] { return "closed channel"; });
    GamesManagerLogger::Log([] { return "no entry"; }, LogSeverity::Error);
    AbstractLogger::Log("Custom", [] { return "any name"; }, LogSeverity::Info, {"sub"});

    EXPECT_EQ(seen, (std::vector<std::tuple<std::string, LogSeverity, std::string>>{
                        {"Ads", LogSeverity::Debug, "closed channel"},
                        {"GamesManager", LogSeverity::Error, "no entry"},
                        {"Custom", LogSeverity::Info, "any name"}}));
    EXPECT_TRUE(console->Lines().empty());
}

TEST_F(LoggingTest, OnLogCanBeRaisedFromSeveralThreadsAtOnce) {
    // Opens the channel at Warning so that every exception below also writes an Error line, which
    // is counted at the end.
    LogUtils::SetChannelLogLevel("Ads", LogSeverity::Warning);
    std::atomic<int> records{0};
    std::atomic<std::size_t> characters{0};
    // Runs on whichever thread raises the record, several at a time, so its counters have to be
    // atomic.
    LogUtils::OnLog().Subscribe([&](const LogData& data) {
        ++records;
        characters += data.GetMessage().size();
    });

    constexpr int kThreads = 4;
    constexpr int kPerThread = 300;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The threads wait for the flag so that they start logging together and really overlap; t
        // is copied because the loop variable changes while they run.
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                AdsLogger::Log([] { return std::string("x"); }, {"t" + std::to_string(t)});
                if (i % 10 == 0) AdsLogger::Exception(std::runtime_error("y"));
            }
        });
    }
    // Meanwhile the main thread subscribes, unsubscribes and changes channels.
    go = true;
    for (int i = 0; i < 200; ++i) {
        // This extra listener reads the message too, so it competes with the counting listener
        // over who builds it. The level changes for "Other" write Info lines to the console, which
        // is why the check below counts Error lines only.
        auto token = LogUtils::OnLog().Subscribe([](const LogData& data) { (void)data.GetMessage(); });
        LogUtils::OnLog().Unsubscribe(token);
        LogUtils::SetChannelLogLevel("Other", LogSeverity::Info);
        LogUtils::RemoveChannel("Other");
    }
    // The joins come before the checks, so the totals are final when they are read.
    for (auto& thread : threads) thread.join();

    // Each thread throws in an exception at i = 0, 10, up to 290, which is 30, so four threads
    // make 120. Together with 4 times 300 ordinary records that is 1320 records. Every message is
    // a single character, "x" or "y", so the character total has to be 1320 as well.
    constexpr int kExceptions = kThreads * (kPerThread / 10);
    EXPECT_EQ(records.load(), kThreads * kPerThread + kExceptions);
    EXPECT_EQ(characters.load(), static_cast<std::size_t>(kThreads * kPerThread + kExceptions));
    EXPECT_EQ(crash->Exceptions().size(), static_cast<std::size_t>(kExceptions));
    EXPECT_EQ(console->Texts(ConsoleLevel::Error).size(), static_cast<std::size_t>(kExceptions));
}

// ---- exception type names

TEST(ExceptionInfoTest, TypeNameIsTheShortDemangledName) {
    EXPECT_EQ(ExceptionInfo(std::runtime_error("a")).typeName, "runtime_error");
    EXPECT_EQ(ExceptionInfo(PayoutRejected("a")).typeName, "PayoutRejected") << "namespaces go";
    EXPECT_EQ(ExceptionInfo(Outer<std::pair<int, int>>::Failure()).typeName, "Failure")
        << "enclosing classes go";
    // The argument's own name contains "::", so the cut must not be made inside the angle
    // brackets. Just the start is compared, because standard libraries spell out std::string
    // differently.
    EXPECT_EQ(ExceptionInfo::ShortTypeName(typeid(Outer<std::string>)).substr(0, 6), "Outer<");
    EXPECT_EQ(ExceptionInfo::ShortTypeName("not a mangled name"), "not a mangled name");
}

TEST(ExceptionInfoTest, ACaughtExceptionKeepsItsDynamicTypeThroughAReference) {
    try {
        throw PayoutRejected("limit");
    } catch (const std::exception& e) {
        // The reference has the base type, but ExceptionInfo must report the type that was thrown,
        // as loggers often receive exceptions in this way.
        ExceptionInfo info(e);
        EXPECT_EQ(info, ExceptionInfo("PayoutRejected", "limit", ""));
    }
}

// A thrown int has a type name but no message, so the message stays empty. A null pointer holds no
// exception to look at and gives "unknown" instead of failing.
TEST(ExceptionInfoTest, AnExceptionPointerGivesTheTypeEvenWhenItIsNoStdException) {
    EXPECT_EQ(ExceptionInfo(std::make_exception_ptr(std::invalid_argument("bad"))),
              ExceptionInfo("invalid_argument", "bad"));
    EXPECT_EQ(ExceptionInfo(std::make_exception_ptr(42)), ExceptionInfo("int", ""));
    EXPECT_EQ(ExceptionInfo(std::exception_ptr()), ExceptionInfo("unknown", ""));
}

}  // namespace
}  // namespace trelvik
