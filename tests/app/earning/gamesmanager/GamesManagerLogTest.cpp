/*
 * Checks how log records are encoded, queued and written to a file on test devices. Plain tests
 * pin the text formats and the parsing of the device sheet. The controller tests then send real
 * log calls through the queue into an in-memory appender that can be told to fail. The system
 * tests run a whole world with a temporary data folder and scripted HTTP answers: a listed device
 * uploads the file left by the previous run and starts a new one, while an unlisted one loses its
 * controller and gets no file. Routes and old files have to be in place before the system is
 * initialized.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/backend/UserIdentificationSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/utils/TimeStamp.h"
#include "app/earning/gamesmanager/GamesManagerLoggerController.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "app/earning/gamesmanager/QADevices.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/text/Base64.h"
#include "kits/KitRegistry.h"
#include "kits/console/ConsoleCapture.h"
#include "tests/app/ui/conditions/RemoteConfigFixture.h"

namespace trelvik {
namespace {

namespace fs = std::filesystem;
using Controller = GamesManagerLoggerController;

const Controller::TimePoint kNewYear2024 = TimeStamp::ParseUtc("2024-01-01T00:00:00Z");

// Builds a record without an exception. The message is passed as a function, as the loggers do it,
// and the lambda holds its own copy of the text, so the record stays valid after the caller's
// string is gone.
LogData Record(std::string channel, std::string message, LogSeverity severity, SubChannels subs = {}) {
    return LogData(std::move(channel), std::move(subs), std::nullopt, [message] { return message; }, severity);
}

TEST(GamesManagerLogFile, RecordsAreBase64PartsOfTheirAsciiText) {
    // Pins the tick count by itself, so a change in time conversion shows up here and not only as
    // four wrong strings below.
    EXPECT_EQ(TimeStamp::ToTicks(kNewYear2024), 638396640000000000);
    struct Case {
        LogData record;
        std::string encoded;
    };
    // All rows use the same time and therefore begin with the same part. The parts are joined by
    // '-' and the record ends with ';'. The two exception rows pass nullptr as the message
    // function, so the encoder has to manage without one.
    const std::vector<Case> cases = {
        {Record("UI", "hello", LogSeverity::Warning, {"a", "b"}),
         "AMAAmVwK3Ag=-V2FybmluZw==-aGVsbG8=-VUk=-YSwgYg==;"},
        {LogData("UI", {}, ExceptionInfo("E", "boom", "at X.Y()"), nullptr, LogSeverity::Error),
         "AMAAmVwK3Ag=-RXJyb3I=-Ym9vbQ==:YXQgWC5ZKCk=-VUk=;"},
        // An exception without a stack trace has no ":" part.
        {LogData("UI", {}, ExceptionInfo("E", "boom", ""), nullptr, LogSeverity::Error),
         "AMAAmVwK3Ag=-RXJyb3I=-Ym9vbQ==-VUk=;"},
        // Each code point outside ASCII is one '?': "é" -> "?" (Pw==).
        {Record("UI", "\xC3\xA9", LogSeverity::Debug), "AMAAmVwK3Ag=-RGVidWc=-Pw==-VUk=;"},
    };
    for (const auto& c : cases) EXPECT_EQ(Controller::EncodeRecord(kNewYear2024, c.record), c.encoded);
    // A three-byte and a four-byte UTF-8 sequence each give a single '?', so the replacement
    // counts code points and not bytes. The literal is split before "b" because a hex escape takes
    // in every hex digit that follows, and 'b' is one.
    EXPECT_EQ(Controller::ToAscii("a\xE2\x82\xAC" "b\xF0\x9F\x98\x80"), "a?b?");
    // Each of the five fields is followed by '|', the last one too. An empty field keeps its place
    // as "||", so the position of the later fields does not shift.
    EXPECT_EQ(Controller::Header("com.trelvik.app", "1.0", "s1", "", "abc"), "com.trelvik.app|1.0|s1||abc|");
}

// Info lines are stored as Debug, while Error and Warning keep their level. The channel is
// "Engine" for console text, which keeps it apart from the records of the app's own loggers.
TEST(GamesManagerLogFile, ConsoleLinesBecomeEngineRecordsBySeverity) {
    EXPECT_EQ(Controller::EngineRecord(kits::ConsoleLevel::Error, "x").severity, LogSeverity::Error);
    EXPECT_EQ(Controller::EngineRecord(kits::ConsoleLevel::Warning, "x").severity, LogSeverity::Warning);
    const LogData info = Controller::EngineRecord(kits::ConsoleLevel::Info, "x");
    EXPECT_EQ(info.severity, LogSeverity::Debug);
    EXPECT_EQ(info.channel, "Engine");
    EXPECT_EQ(info.GetMessage(), "x");
}

// The sheet decision for this device's id "X".
TEST(QADevicesSheet, ListsTheDeviceOnlyWhenARowHasItsId) {
    // `completed` and `qa` are separate results: a sheet can be processed fully without listing
    // the device, and a sheet that fails to parse leaves both false.
    struct Case {
        std::string sheet;
        std::string idfa;
        bool completed;
        bool qa;
    };
    // The first line is a heading and is skipped, lines end in "\r\n", and the id is the third
    // tab-separated column. A row with two columns, such as "Pixel\tAndroid 14", fails the whole
    // sheet. The empty line after a trailing "\r\n" fails it for the same reason.
    const std::vector<Case> cases = {
        {"h\r\nPixel\tAndroid 14\tX", "X", true, true},
        {"h\r\nPixel\tAndroid 14\tY", "X", true, false},
        {"h\r\nPixel\tAndroid 14\tX\r\n", "X", false, false},  // the empty last line fails the parse
        {"h\r\nPixel\tAndroid 14", "X", false, false},
        {"", "X", true, false},                              // a failed fetch: no list
        {"h\r\nPixel\tAndroid 14\t", "", true, false},         // no advertising id matches no row
        {"h\r\nPixel\tAndroid 14\t00000000-0000-0000-0000-000000000000",
         "00000000-0000-0000-0000-000000000000", true, false},
    };
    for (const auto& c : cases) {
        QADevices devices;
        devices.Decide(c.sheet, c.idfa);
        EXPECT_EQ(devices.IsCompleted(), c.completed) << c.sheet;
        EXPECT_EQ(devices.IsQADevice(), c.qa) << c.sheet;
    }
    // Columns after the third are ignored: "extra" leaves no trace in the parsed device.
    const auto parsed = QADevices::Parse("Device\tOS\tIDFA\r\nPixel\tAndroid 14\tX\textra");
    // Has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (std::vector<QADevice>{{"Pixel", "Android 14", "X"}}));
}

// The controller writing through a scripted appender.
class GamesManagerLoggerControllerTest : public ::testing::Test {
protected:
    // Channels and kits are process-wide, so they are cleared before and after each test to keep
    // one test's loggers and console out of the next.
    void SetUp() override { LogUtils::ClearChannels(); }
    void TearDown() override { kits::Registry::Reset(); }

    // The messages of the written records of one channel (decoded).
    std::vector<std::string> Written(const std::string& channel) const {
        std::vector<std::string> messages;
        for (const auto& text : written) {
            std::stringstream parts(text.substr(0, text.size() - 1));
            std::vector<std::string> fields;
            for (std::string field; std::getline(parts, field, '-');) fields.push_back(field);
            const auto decode = [](const std::string& b64) {
                // Text that is not valid base64 decodes to an empty string, so it matches no real
                // channel name.
                auto bytes = engine::Base64::Decode(b64);
                return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
            };
            if (fields.size() >= 4 && decode(fields[3]) == channel) messages.push_back(decode(fields[2]));
        }
        return messages;
    }

    // Returns an appender that refuses the next `failuresLeft` calls and stores the text of the
    // later ones. It captures the fixture, which outlives the controllers since those are locals
    // of the test bodies. The text is copied because the view belongs to the caller.
    Controller::Appender Scripted() {
        return [this](std::string_view text) {
            if (failuresLeft > 0) {
                --failuresLeft;
                return false;
            }
            written.emplace_back(text);
            return true;
        };
    }

    std::vector<std::string> written;
    int failuresLeft = 0;
};

// Expects 102 UI records: "first", 100 from the worker and "last". Worker record i is therefore at
// index i + 1.
TEST_F(GamesManagerLoggerControllerTest, CachedAndLaterRecordsAreWrittenInArrivalOrderFromAnyThread) {
    kits::ConsoleCapture console;
    Controller controller;
    UILogger::Log([] { return std::string("first"); });
    std::thread worker([] {
        for (int i = 0; i < 100; ++i) UILogger::Log([i] { return "worker " + std::to_string(i); });
    });
    // Joining here fixes the order: all worker records are queued before the engine line and
    // before "last".
    worker.join();
    kits::Registry::Console.Get()->Info("engine line");
    // Pumping without an appender must keep the records queued; they are checked again after
    // saving starts.
    controller.Pump(0);
    EXPECT_TRUE(written.empty()) << "nothing reaches the file before saving starts";
    controller.StartSaving(Scripted());
    UILogger::Log([] { return std::string("last"); });
    controller.Pump(0);
    const auto ui = Written("UI");
    ASSERT_EQ(ui.size(), 102u);
    EXPECT_EQ(ui.front(), "first");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ui[i + 1], "worker " + std::to_string(i));
    EXPECT_EQ(ui.back(), "last");
    EXPECT_EQ(Written("Engine"), (std::vector<std::string>{"engine line"}));
    // After disposal the logger call still works, but the controller no longer listens, so its
    // queue stays empty.
    controller.Dispose();
    UILogger::Log([] { return std::string("after"); });
    EXPECT_EQ(controller.QueuedCount(), 0u) << "a disposed controller takes nothing in";
}

TEST_F(GamesManagerLoggerControllerTest, AFailedWriteIsRetriedAfterAQuarterSecondAndDroppedAfterFourAttempts) {
    kits::ConsoleCapture console;
    Controller controller;
    controller.StartSaving(Scripted());
    UILogger::Log([] { return std::string("kept"); });
    // With three failures, the pump at 0 and those after one and two delays fail, and the one
    // after three delays writes the record. That is the fourth and last attempt a record gets.
    failuresLeft = 3;
    double now = 0;
    controller.Pump(now);
    for (int i = 0; i < 3; ++i) {
        controller.Pump(now + 0.1);  // too early for the retry
        now += Controller::kRetryDelaySeconds;
        controller.Pump(now);
    }
    EXPECT_EQ(Written("UI"), (std::vector<std::string>{"kept"})) << "three failures, then written once";

    written.clear();
    UILogger::Log([] { return std::string("dropped"); });
    UILogger::Log([] { return std::string("next"); });
    // Four failures use up every attempt of "dropped". The fourth pump gives it up and goes on to
    // "next" in the same call, so "next" is written although no further pump follows.
    failuresLeft = 4;
    for (int i = 0; i < 4; ++i) controller.Pump(now += Controller::kRetryDelaySeconds);
    EXPECT_EQ(Written("UI"), (std::vector<std::string>{"next"}));
    // The failure reports went to the console and did not come back as records.
    EXPECT_EQ(console.Texts(kits::ConsoleLevel::Error).size(), 7u);
    EXPECT_TRUE(Written("Engine").empty());
    EXPECT_EQ(controller.QueuedCount(), 0u);
}

// Ten records more than the limit are logged, numbered from 0. The oldest ten, "0" to "9", make
// room, so the first one written is "10".
TEST_F(GamesManagerLoggerControllerTest, TheQueueIsBoundedAndKeepsTheNewest) {
    Controller controller;
    for (std::size_t i = 0; i < Controller::kMaxQueuedLogs + 10; ++i)
        UILogger::Log([i] { return std::to_string(i); });
    EXPECT_EQ(controller.QueuedCount(), Controller::kMaxQueuedLogs);
    controller.StartSaving(Scripted());
    controller.Pump(0);
    const auto ui = Written("UI");
    ASSERT_EQ(ui.size(), Controller::kMaxQueuedLogs);
    EXPECT_EQ(ui.front(), "10");
}

// The whole system on a world with a data folder and a scripted games-manager host.
class GamesManagerSystemTest : public testing::RemoteConfigFixture {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart. The folder is removed first in
        // case an aborted run left one behind.
        dir = fs::temp_directory_path() / ("trelvik-gm-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        kit = std::make_shared<kits::SimulatedRemoteConfigKit>();
        kits::InstallRemoteConfig(kit);
        engine::WorldOptions options;
        options.dataDir = dir;
        world = std::make_unique<engine::World>(options);
        world->Build([&] {
            storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
            world->CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
            attribution = &world->CreateObject("TR_AppsFlyerSystem")->AddComponent<TR_AppsFlyerSystem>();
            remoteConfig = &world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
            identification =
                &world->CreateObject("UserIdentificationSystem")->AddComponent<UserIdentificationSystem>();
            games = &world->CreateObject("GamesManagerSystem")->AddComponent<GamesManagerSystem>();
        });
        http->Attach(*world);
        // The client and host are set before any test calls Initialize, so each request goes to
        // the scripted host. The device's id is "X", which the sheets in the tests list or leave
        // out.
        games->SetHttpClient(http);
        games->_host = "https://gm.test/";
        identification->IDFA.Value = "X";
        MakeReady();
        remoteConfig->qa_devices_url.value = "https://gm.test/sheet?tab=1";
    }
    void TearDown() override {
        RemoteConfigFixture::TearDown();
        fs::remove_all(dir);
    }

    fs::path LogFile() const { return dir / GamesManagerLoggerController::FileName; }
    // Gives an empty string when the file does not exist, so a test that expects content fails
    // with a comparison and not a crash.
    std::string FileText() const {
        std::ifstream in(LogFile());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Initializes the system and runs the world until the decision about the device has been made
    // and no request is open. A missing controller counts as decided, because an unlisted device
    // loses it. The ASSERT leaves only this helper, so the calling test still goes on to its own
    // checks.
    void Start() {
        games->Initialize();
        // Decided: saving, or the controller gone; and the upload answered.
        ASSERT_TRUE(world->RunUntil(
            [&] {
                auto* logger = games->LoggerController();
                const bool decided = !logger || logger->State() == GamesManagerLoggerState::Save;
                return games->IsInitialized() && decided && http->PendingCount() == 0;
            },
            5));
        world->RunFrames(2);
    }
    // Collects the bodies of log uploads and skips other requests such as the sheet's. A body that
    // is not JSON throws and fails the test.
    std::vector<nlohmann::json> Uploads() const {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : http->Requests())
            if (request.url == "https://gm.test/gamesmanager/v1/logger/log") bodies.push_back(nlohmann::json::parse(request.BodyText()));
        return bodies;
    }

    fs::path dir;
    std::shared_ptr<engine::ScriptedHttpClient> http = std::make_shared<engine::ScriptedHttpClient>();
    UserIdentificationSystem* identification = nullptr;
    GamesManagerSystem* games = nullptr;
};

TEST_F(GamesManagerSystemTest, AListedDeviceSendsThePreviousFileAndStartsItsOwn) {
    // The configured address already has a query, so the random number is added with '&'. The
    // prefix route matches whatever number is drawn.
    http->OnPrefix(engine::HttpMethod::Get, "https://gm.test/sheet?tab=1&randomint=").Reply(200, "h\r\nPixel\tAndroid 14\tX");
    http->On(engine::HttpMethod::Post, "https://gm.test/gamesmanager/v1/logger/log").Reply(200, "{}");
    {
        // The inner block closes the file, so its content is on disk before Start reads it.
        std::ofstream old(LogFile());
        old << "com.trelvik.app|0.9|s0|X|abc|AAAA-one;AAAA-two;";
    }
    Start();
    ASSERT_TRUE(games->IsQADevice());
    const auto uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    // The header fields come from the old file, not from this run: version "0.9" and session "s0"
    // are sent although the running app is 1.0.0. Everything after the fifth '|' is sent unchanged
    // as the logs.
    EXPECT_EQ(uploads[0], (nlohmann::json{{"bundle_id", "com.trelvik.app"}, {"version", "0.9"}, {"session_id", "s0"},
                                          {"idfa", "X"}, {"commit_hash", "abc"}, {"logs", "AAAA-one;AAAA-two;"}}));
    const std::string header = "com.trelvik.app|1.0.0|" + games->SessionId() + "|X||";
    EXPECT_EQ(games->SessionId().size(), 36u);
    const std::string text = FileText();
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    // The old content must be gone for it to hold.
    ASSERT_EQ(text.rfind(header, 0), 0u) << text;
    EXPECT_NE(text.find(engine::Base64::Encode("QA Devices initialized. This is QA device Pixel : Android 14")), std::string::npos)
        << "the records cached before the decision are written";
    // Only the owner may read or write the file.
    EXPECT_EQ(fs::status(LogFile()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(GamesManagerSystemTest, AHeaderOnlyFileUploadsEmptyLogsAndAFailedUploadIsLogged) {
    http->OnPrefix(engine::HttpMethod::Get, "https://gm.test/sheet").Reply(200, "h\r\nPixel\tAndroid 14\tX");
    http->On(engine::HttpMethod::Post, "https://gm.test/gamesmanager/v1/logger/log").Reply(500, "{}");
    std::vector<std::string> lines;
    // `lines` is declared before the subscription and so is destroyed after it; the handler never
    // writes to a dead vector.
    auto subscription = LogUtils::OnLog().SubscribeScoped([&lines](const LogData& r) {
        if (r.channel == "GamesManager") lines.push_back(r.GetMessage());
    });
    { std::ofstream(LogFile()) << "com.trelvik.app|1.0|s1|X|abc|"; }
    Start();
    const auto uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["logs"], "");
    // The logged text names the kind of failure where the message says "status code", not the
    // number 500.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Log request failed with status code: ProtocolError"), lines.end());
}

TEST_F(GamesManagerSystemTest, AnUnlistedDeviceOrAFailedSheetWritesNoFile) {
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{{200, "h\r\nPixel\tAndroid 14\tY"},
                                                                               {500, "oops"}}) {
        // Without this, the sheet route of the first case would still be registered in the second.
        http->ClearRoutes();
        http->OnPrefix(engine::HttpMethod::Get, "https://gm.test/sheet").Reply(status, body);
        games->Initialize();
        // Waits for the controller to disappear, which is how the system shows that it decided
        // against the device.
        ASSERT_TRUE(world->RunUntil([&] { return http->PendingCount() == 0 && games->IsInitialized() && !games->LoggerController(); }, 5));
        world->RunFrames(3);
        EXPECT_FALSE(games->IsQADevice());
        EXPECT_FALSE(fs::exists(LogFile()));
        EXPECT_TRUE(Uploads().empty());
        // The next case on a new system.
        world->DestroyImmediate(&games->Object());
        world->Build([&] { games = &world->CreateObject("GamesManagerSystem")->AddComponent<GamesManagerSystem>(); });
        // The client and host belong to the component, so the replacement needs them again before
        // its Initialize.
        games->SetHttpClient(http);
        games->_host = "https://gm.test/";
    }
}

TEST_F(GamesManagerSystemTest, ADevelopmentBuildIsATestDeviceWithoutAskingTheSheet) {
    // Set before Start, since the decision is made during initialization. No sheet route is
    // registered either, and the empty request list proves that none was needed.
    games->_developmentBuild = true;
    Start();
    EXPECT_TRUE(games->IsQADevice());
    EXPECT_TRUE(http->Requests().empty()) << "no sheet, and a first start has nothing to upload";
    EXPECT_EQ(FileText().rfind("com.trelvik.app|1.0.0|", 0), 0u);
}

}  // namespace
}  // namespace trelvik
