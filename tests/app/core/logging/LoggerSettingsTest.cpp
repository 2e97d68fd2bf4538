/*
 * Checks how the logger settings asset opens and closes log channels, and what remains unchanged
 * when the asset is missing or unreadable. The fixture writes a settings file into a temporary
 * assets folder, builds a world over that folder and calls Apply, then reads the result back
 * through the channel levels, the captured console and the presence of a dispatcher. Channel
 * levels are shared by the whole process, so the base fixture clears them around each test. The
 * last test reads the app's own assets instead of a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/logging/HVLoggers_Settings.h"
#include "app/core/logging/LoggerSettings.h"
#include "engine/scene/World.h"
#include "tests/app/core/logging/LoggingTestSupport.h"

namespace trelvik {
namespace {

namespace fs = std::filesystem;
using kits::ConsoleLevel;
using kits::ConsoleLine;

class LoggerSettingsTest : public LoggingTest {
protected:
    // The base SetUp comes first because it resets the channels and starts the console capture.
    // mkdtemp replaces the X characters inside the pattern string itself, so the folder name is
    // only final after the call and is copied into assets then.
    void SetUp() override {
        LoggingTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "logger-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        assets = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of TearDown. The world is a
    // fixture member, so it is destroyed only after its assets folder has been deleted.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(assets, ignored);
        LoggingTest::TearDown();
    }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before Apply reads it. Opening it truncates, which lets one test write the asset several
    // times.
    void WriteAsset(const std::string& text) {
        fs::create_directories(assets / "settings");
        std::ofstream(assets / HVLoggers_Settings::kAssetName) << text;
    }
    void WriteLoggers(const nlohmann::json& loggers) {
        WriteAsset(nlohmann::json{{"LogsEnabled", true}, {"SkipLoggersSelectUI", false}, {"Loggers", loggers}}
                       .dump());
    }
    // Each call replaces the previous world, so a reference returned by an earlier call is
    // dangling afterwards. Write the asset before the test calls Apply on the result.
    engine::World& MakeWorld() {
        engine::WorldOptions options;
        options.assetsDir = assets;
        world.emplace(options);
        return *world;
    }

    fs::path assets;
    std::optional<engine::World> world;
};

// The entry is named UILogger but opens the channel UI. Info is the threshold: Info passes and
// Debug does not. The unstripped name stays closed even for Emergency, which shows that no second
// channel was opened.
TEST_F(LoggerSettingsTest, AnEnabledEntryOpensTheChannelWithoutLoggerAtItsSeverity) {
    WriteLoggers({{{"ChannelName", "UILogger"}, {"Status", true}, {"MinimumSeverity", "Info"}}});
    auto& w = MakeWorld();
    EXPECT_TRUE(LoggerSettings::Apply(w));

    EXPECT_TRUE(LogUtils::ChannelLogLevelOpen(LogSeverity::Info, "UI"));
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Debug, "UI"));
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Emergency, "UILogger"));
    EXPECT_EQ(console->Lines(),
              (std::vector<ConsoleLine>{{ConsoleLevel::Info, "[SetChannelLogLevel] UI = Info"}}));
    auto* dispatcher = LoggersDispatcher::Instance();
    ASSERT_NE(dispatcher, nullptr) << "the dispatcher is made with the settings";
    EXPECT_EQ(dispatcher->Object().Name(), "LoggersDispatcher");
}

TEST_F(LoggerSettingsTest, AMissingAssetChangesNothing) {
    LogUtils::SetChannelLogLevel("UI", LogSeverity::Error);
    // Setting a level writes a console line of its own, so the capture is emptied before checking
    // that Apply prints nothing.
    console->Clear();
    auto& w = MakeWorld();
    EXPECT_FALSE(LoggerSettings::Apply(w));
    EXPECT_TRUE(LogUtils::ChannelLogLevelOpen(LogSeverity::Error, "UI"));
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Warning, "UI"));
    EXPECT_TRUE(console->Lines().empty());
    EXPECT_EQ(w.FindFirst<LoggersDispatcher>(), nullptr) << "no dispatcher without the asset";
}

// Enabling strips "Logger" from the name, but disabling does not. With both UI and UILogger open,
// a disabled UILogger entry closes only UILogger. The Ads entry also shows that a disabled entry
// needs no MinimumSeverity.
TEST_F(LoggerSettingsTest, ADisabledEntryRemovesTheChannelNamedAsItStands) {
    LogUtils::SetChannelLogLevel("UI", LogSeverity::Warning);
    LogUtils::SetChannelLogLevel("UILogger", LogSeverity::Warning);
    LogUtils::SetChannelLogLevel("Ads", LogSeverity::Warning);
    WriteLoggers({{{"ChannelName", "UILogger"}, {"Status", false}, {"MinimumSeverity", "Info"}},
                  {{"ChannelName", "Ads"}, {"Status", false}}});
    EXPECT_TRUE(LoggerSettings::Apply(MakeWorld()));

    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Emergency, "UILogger"));
    EXPECT_TRUE(LogUtils::ChannelLogLevelOpen(LogSeverity::Warning, "UI"))
        << "the stripped name is not touched";
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Emergency, "Ads"));
}

// Both entries address Ads. The first sets Error and the second sets 1, which reads as Info, so
// Info ends up open and the console shows both steps in order.
TEST_F(LoggerSettingsTest, EntriesApplyInOrderSoALaterOneWins) {
    WriteLoggers({{{"ChannelName", "AdsLogger"}, {"Status", true}, {"MinimumSeverity", "Error"}},
                  {{"ChannelName", "AdsLogger"}, {"Status", true}, {"MinimumSeverity", 1}}});
    EXPECT_TRUE(LoggerSettings::Apply(MakeWorld()));
    EXPECT_TRUE(LogUtils::ChannelLogLevelOpen(LogSeverity::Info, "Ads")) << "a severity may be its number";
    EXPECT_EQ(
        console->Texts(ConsoleLevel::Info),
        (std::vector<std::string>{"[SetChannelLogLevel] Ads = Error", "[SetChannelLogLevel] Ads = Info"}));
}

// Four entries are bad in different ways: no name, an unknown severity word, a Status that is
// text, and a bare number in place of an object. Each costs one warning and Apply still returns
// true, because the asset as a whole was readable.
TEST_F(LoggerSettingsTest, AMalformedEntryIsSkippedWithAWarningAndTheOthersApply) {
    WriteLoggers({{{"Status", true}},
                  {{"ChannelName", "AdsLogger"}, {"Status", true}, {"MinimumSeverity", "Loud"}},
                  {{"ChannelName", "AdsLogger"}, {"Status", "yes"}},
                  42,
                  {{"ChannelName", "StorageLogger"}, {"Status", true}, {"MinimumSeverity", "Error"}}});
    EXPECT_TRUE(LoggerSettings::Apply(MakeWorld()));
    EXPECT_TRUE(LogUtils::ChannelLogLevelOpen(LogSeverity::Error, "Storage"));
    EXPECT_FALSE(LogUtils::ChannelLogLevelOpen(LogSeverity::Emergency, "Ads"));
    auto warnings = console->Texts(ConsoleLevel::Warning);
    ASSERT_EQ(warnings.size(), 4u);
    // Entry numbers count from zero, so the second warning names entry 1. Searching backwards from
    // position 0 matches only at the start, which makes this a prefix check.
    EXPECT_EQ(warnings[1].rfind("[HVLoggers_Settings] entry 1 skipped: ", 0), 0u) << warnings[1];
}

TEST_F(LoggerSettingsTest, AnUnreadableAssetChangesNothingAndSaysSo) {
    // Three levels of failure: text that is not JSON, a root that is not an object, and a Loggers
    // member that is not a list. Each must give exactly one warning, so the console is cleared on
    // every pass.
    for (const char* text : {"{ not json", "[1, 2]", R"({"Loggers": "all"})"}) {
        SCOPED_TRACE(text);
        console->Clear();
        WriteAsset(text);
        EXPECT_FALSE(LoggerSettings::Apply(MakeWorld()));
        EXPECT_EQ(world->FindFirst<LoggersDispatcher>(), nullptr);
        EXPECT_EQ(console->Texts(ConsoleLevel::Warning).size(), 1u);
        EXPECT_TRUE(console->Texts(ConsoleLevel::Info).empty());
    }
}

TEST(LoggerSettingsChannelTest, EveryLoggerInTheNameIsRemoved) {
    EXPECT_EQ(LoggerSettings::ChannelOf("AdsLogger"), "Ads");
    EXPECT_EQ(LoggerSettings::ChannelOf("TR_RemoteConfigLogger"), "TR_RemoteConfig");
    EXPECT_EQ(LoggerSettings::ChannelOf("LoggerCoreLogger"), "Core");
    // Removing the inner "Logger" from "LoggLoggerer" joins "Logg" and "er" into a new "Logger".
    // That one stays, because the result is not searched again.
    EXPECT_EQ(LoggerSettings::ChannelOf("LoggLoggerer"), "Logger") << "one pass over the name";
    EXPECT_EQ(LoggerSettings::ChannelOf("Storage"), "Storage");
}

// Expands to one Channel() call per logger type, in the order of the template arguments.
template <typename... Loggers>
std::vector<std::string> Channels() {
    return {Loggers::Channel()...};
}

TEST_F(LoggingTest, TheShippedSettingsOpenEveryLoggerChannelForExceptions) {
    engine::World world;  // the app's own assets folder, found next to the program
    ASSERT_TRUE(LoggerSettings::Apply(world)) << world.GetAssets().LastError();
    for (const auto& channel :
         Channels<AdsLogger, AnalyticsLogger, AppsFlyerLogger, AssetManagementLogger, TrelvikLogger,
                  TR_RemoteConfigLogger, GamesManagerLogger, StorageLogger, UILogger, UtilsLogger,
                  AppRatingLogger, TrustSystemLogger, CoreLogger, SystemsLogger, RemoteConfigLogger,
                  CustomNativePluginsLogger>()) {
        EXPECT_TRUE(LogUtils::ChannelLogLevelOpen(LogSeverity::Error, channel)) << channel;
    }
    EXPECT_TRUE(console->Texts(ConsoleLevel::Warning).empty());

    auto asset = world.GetAssets().LoadJson(HVLoggers_Settings::kAssetName)->get<HVLoggers_Settings>();
    // The count is tied to the shipped asset, so adding or removing an entry there means changing
    // this number, and the type list above should follow.
    EXPECT_EQ(asset.Loggers.size(), 16u) << "one entry per logger, the shared channels once";
    // A lower severity value lets more through, so a minimum at or below Error keeps Error records
    // visible.
    for (const auto& entry : asset.Loggers)
        EXPECT_LE(entry.MinimumSeverity, LogSeverity::Error) << entry.ChannelName << " would hide its exceptions";
}

}  // namespace
}  // namespace trelvik
