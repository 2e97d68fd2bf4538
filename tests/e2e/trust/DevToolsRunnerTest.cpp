// The developer tools and the games-manager log as a runner user meets them:
// the walk-throughs of tests/walkthroughs run through the trelvik runner.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/scenes/AppHomeExtras.h"
#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Both runs play the same script in fresh folders, so the --test-device flag is the only
// difference between them. The first run guards against a menu that opens for everybody.
TEST(DevToolsRunner, FiveQuickTapsOpenTheDebugMenuOnATestDeviceOnly) {
    TemporaryFolder plain;
    const auto ordinary = RunRunner(plain.Path(), "--script " + Walkthrough("dev.txt"));
    ASSERT_EQ(ordinary.status, 0) << ordinary.err << ordinary.out;
    EXPECT_EQ(LastScreenNameUnderNudge(ordinary.out), "HomeState");
    EXPECT_THAT(SplitScreens(ordinary.out).back(), Not(HasSubstr("\"Embedded game: Plimsa\""))) << "the taps change nothing";

    TemporaryFolder tester;
    const auto opened = RunRunner(tester.Path(), "--test-device --script " + Walkthrough("dev.txt"));
    ASSERT_EQ(opened.status, 0) << opened.err << opened.out;
    EXPECT_THAT(SplitScreens(opened.out).back(), HasSubstr("\"Embedded game: Plimsa\""));
    EXPECT_THAT(SplitScreens(opened.out).back(),
                HasSubstr(" \"" + AppHomeExtras::QADevices().front().IDFA + "\"\n")) << "the advertising id field";
}

// The checks are placed relative to the first screen that mentions the embedded game: the one
// before it must show the printed balance, the one after it the restarted app.
TEST(DevToolsRunner, TheMenuCopiesAnIdPrintsTheBalanceAndRoundTripsThroughTheEmbeddedGame) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--test-device --script " + Walkthrough("dev-menu.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_THAT(result.out, HasSubstr("clipboard: " + AppHomeExtras::QADevices().front().IDFA + "\n"));
    const auto screens = SplitScreens(result.out);
    // Ends equal to screens.size() when no screen matches, which the assertion after the loop
    // catches.
    std::size_t game = 0;
    while (game < screens.size() && screens[game].find("PlimsaScreen") == std::string::npos) ++game;
    ASSERT_LT(game, screens.size()) << result.out;
    // The screen before the game is read next, and game - 1 would wrap around at zero.
    ASSERT_GT(game, 0u);
    // The screen text holds the record in escaped form, so this looks for a literal backslash and
    // n, four spaces and backslashed quotes, not for a real line break.
    EXPECT_THAT(screens[game - 1], HasSubstr("\\n    \\\"balance\\\": ")) << "the balance record, indented";
    EXPECT_THAT(screens[game], HasSubstr("\"Back to Trelvik\""));
    ASSERT_LT(game + 1, screens.size());
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(screens[game + 1].rfind("screen: LoadingState\n", 0), 0u) << "the start-up runs again";
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState") << screens.back();
}

// Three runs share one folder and one backend, and their order matters: the first creates
// phone.json, the second writes the log once the phone is listed, and the third uploads what the
// second wrote.
TEST(DevToolsRunner, AListedPhoneWritesItsLogAndTheNextRunUploadsIt) {
    TemporaryFolder folder;
    devbackend::DevBackendOptions options;
    options.dataDir = folder.Path() / "trelvik-devbackend-data";
    devbackend::DevBackend backend(options);
    backend.Start();
    const std::string arguments = "--backend " + backend.BaseUrl();
    const auto logFile = folder.Path() / "data" / "halvoric_logs.txt";

    // Without a row for the phone no file is written.
    const auto unlisted = RunRunner(folder.Path(), arguments);
    ASSERT_EQ(unlisted.status, 0) << unlisted.err;
    EXPECT_FALSE(std::filesystem::exists(logFile));

    // The id has to come from the file the first run left, since the row must name this very
    // phone.
    const auto phone = nlohmann::json::parse(ReadFile(folder.Path() / "data" / "phone.json"));
    httplib::Client control("127.0.0.1", backend.Port());
    // The row has three values, so nlohmann keeps `rows` an array holding one array; a list of
    // two-value pairs starting with strings would turn into an object.
    const nlohmann::json rows = {{"rows", {{"Pixel", "Android 14", phone["advertising_id"]}}}};
    const auto set = control.Post("/__dev/qa_devices", rows.dump(), "application/json");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->status, 200) << set->body;

    const auto listed = RunRunner(folder.Path(), arguments);
    ASSERT_EQ(listed.status, 0) << listed.err;
    // Kept before the next run starts, as the upload is compared with this text at the end.
    const std::string written = ReadFile(logFile);
    EXPECT_EQ(written.rfind("com.trelvik.app|1.0.0|", 0), 0u) << written;
    EXPECT_GT(written.size(), 200u) << "the session's records follow the header";

    const auto next = RunRunner(folder.Path(), arguments);
    ASSERT_EQ(next.status, 0) << next.err;
    const auto state = control.Get("/__dev/state");
    ASSERT_TRUE(state);
    const auto logs = nlohmann::json::parse(state->body)["gamesmanager"]["logs"];
    // Three runs took place, but only the third had an earlier log to send.
    ASSERT_EQ(logs.size(), 1u) << state->body;
    EXPECT_EQ(logs[0]["idfa"], phone["advertising_id"]);
    EXPECT_EQ(logs[0]["bundle_id"], "com.trelvik.app");
    EXPECT_FALSE(logs[0]["logs"].get<std::string>().empty());
    std::size_t records = 0;
    // Steps past the five header fields, each ended by a bar. For "a|b|c|d|e|rest" the offset goes
    // 2, 4, 6, 8, 10, where "rest" begins. A missing bar would give npos + 1, which is 0, and
    // start over from the front.
    for (int i = 0; i < 5; ++i) records = written.find('|', records) + 1;
    EXPECT_EQ(logs[0]["logs"], written.substr(records)) << "the previous session's records, as written";
    backend.Stop();
}

}  // namespace
}  // namespace trelvik::testing
