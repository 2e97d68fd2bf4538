// The event banner, the news, the testers' presets and the scroll
// diagnostics as a runner user meets them (the walk-throughs of
// tests/walkthroughs).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Launches the runner with walk-through scripts and checks the text it leaves: screens and events
// in its output, diagnostics in its error stream. Order is judged by comparing offsets within one
// run's text, and state by picking a particular HomeState block. Where a test launches more than
// once it keeps the folder, because the later run must meet the user or the preset that the
// earlier one left. The pattern here finds a goal percentage such as "40%" on a home screen, which
// is how the effect of a preset is seen.
const std::regex kGoalPercentage(R"re(Text "[0-9]+%")re");

TEST(BannersRunner, TheServedBannerShowsWithItsPictureAndCountdownAndOpensItsPopup) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --script " + Walkthrough("banner.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto homes = ScreensOf(result.out, "HomeState");
    // The first block prints as the home screen opens, the second after the
    // pictures had time to arrive, the third after the popup's back.
    ASSERT_EQ(homes.size(), 3u) << result.out;
    const std::string& home = homes[1];
    // The line breaks on both sides fix the indentation at exactly four spaces, so the picture
    // must sit at that depth. The eight hex digits are matched by shape, not by value.
    EXPECT_TRUE(std::regex_search(home, std::regex(R"re(\n    Image banners_weekend_boost-[0-9a-f]{8}\.png\n)re")))
        << home;
    EXPECT_THAT(home, HasSubstr(" \"Weekend boost\"\n"));
    EXPECT_THAT(home, HasSubstr("  Text \"Double coins on every game this weekend\"\n"));
    // The value moves with the clock, so just its form is checked: four groups, of which the first
    // may grow past two digits, as in "120:05:09:30".
    EXPECT_TRUE(std::regex_search(home, std::regex(R"re(Text "[0-9]{2,}:[0-9]{2}:[0-9]{2}:[0-9]{2}")re"))) << home;
    // The news: both served entries, each with its picture and texts.
    EXPECT_TRUE(std::regex_search(home, std::regex(R"re(Image news_tile_quest-[0-9a-f]{8}\.png)re"))) << home;
    EXPECT_TRUE(std::regex_search(home, std::regex(R"re(Image news_bubble_bay-[0-9a-f]{8}\.png)re"))) << home;
    // [^"]* cannot cross a quote, so the name has to stand within a single text, with or without
    // words around it.
    EXPECT_TRUE(std::regex_search(home, std::regex(R"re(Text "(Tile Quest[^"]*|[^"]*Tile Quest[^"]*)")re"))) << home;
    EXPECT_THAT(home, Not(HasSubstr("_news_"))) << "every news key has its text";

    const auto display = result.out.find("event: top_banner {\"status\": \"display\"}\n");
    const auto popup = result.out.find("screen: EventBannerPopupState\n");
    const auto clicked = result.out.find("event: top_banner {\"status\": \"clicked\"}\n");
    ASSERT_NE(display, std::string::npos) << result.out;
    ASSERT_NE(popup, std::string::npos) << result.out;
    ASSERT_NE(clicked, std::string::npos) << result.out;
    // Both events must come before the popup's screen line: the click is reported ahead of the
    // popup it opens. The order of the two events between themselves is not checked.
    EXPECT_LT(display, popup);
    EXPECT_LT(clicked, popup);
    // front() needs at least one block; the assertion on popup above stands in for a check of its
    // own.
    const auto popupScreen = ScreensOf(result.out, "EventBannerPopupState").front();
    EXPECT_THAT(popupScreen, HasSubstr("  Text \"Every game earns double coins until Sunday night.\"\n"));
    EXPECT_THAT(popupScreen, HasSubstr("  Button #"));
    EXPECT_THAT(popupScreen, HasSubstr(" \"Play now\"\n"));
}

TEST(BannersRunner, AUsersOwnBannerReplacesTheServedOneAndIsGoneAMinuteLater) {
    TemporaryFolder folder;
    devbackend::DevBackendOptions options;
    // A data folder of its own gives the backend no users from elsewhere, which the count of
    // exactly one user below depends on.
    options.dataDir = folder.Path() / "trelvik-devbackend-data";
    devbackend::DevBackend backend(options);
    backend.Start();
    const std::string base = "--backend " + backend.BaseUrl();
    // This run exists to register a user with the backend; the banner posted later has to name
    // that user's id.
    const auto first = RunRunner(folder.Path(), base);
    ASSERT_EQ(first.status, 0) << first.err;

    httplib::Client client(backend.BaseUrl());
    auto state = client.Get("/__dev/state");
    ASSERT_TRUE(state);
    const auto users = nlohmann::json::parse(state->body).at("users");
    // With exactly one user, at(0) can be no other than the one the run above created.
    ASSERT_EQ(users.size(), 1u) << state->body;
    const std::string user = users.at(0).at("id").get<std::string>();
    // Whole seconds since the epoch, the unit in which the banner's start and end are written
    // below.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The banner is already running, having begun 10 seconds ago, and ends 60 seconds after now.
    // The script starts later than now and waits 61 seconds, so its last block falls past the end,
    // while its first must be printed within the minute.
    const nlohmann::json banner = {
        {"id", "flash"},
        {"show_timer", true},
        {"start_timestamp", now - 10},
        {"end_timestamp", now + 60},
        {"image", backend.BaseUrl() + "/cdn/banners/weekend_boost.png"},
        {"texts", {{"English", {{"home_title", "Flash sale"}, {"home_body", "One minute only"}}}}}};
    // The braces around banner make a JSON array with one element, so the user receives a list of
    // banners.
    auto set = client.Post("/__dev/banners", nlohmann::json{{"user", user}, {"banners", {banner}}}.dump(),
                           "application/json");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->status, 200) << set->body;

    // The same folder and backend make this the same user; with a fresh folder the banner would
    // belong to somebody else.
    const auto result = RunRunner(folder.Path(), base + " --script " + Walkthrough("banner-ends.txt"));
    ASSERT_EQ(result.status, 0) << result.err;
    const auto homes = ScreensOf(result.out, "HomeState");
    ASSERT_EQ(homes.size(), 2u) << result.out;
    EXPECT_THAT(homes.front(), HasSubstr(" \"Flash sale\"\n"));
    EXPECT_THAT(homes.front(), Not(HasSubstr("Weekend boost")));
    EXPECT_THAT(homes.back(), Not(HasSubstr("Flash sale"))) << "ended after wait 61";
    backend.Stop();
}

TEST(PresetsRunner, ATestDeviceListsThePresetsAndTheChosenOneAppliesAtTheNextStartOnlyThere) {
    TemporaryFolder folder;
    // This run lists the presets and chooses one. Its effect is looked for in the next run,
    // because a choice applies from the following start.
    const auto chosen = RunRunner(folder.Path(), "--test-device --script " + Walkthrough("preset.txt"));
    ASSERT_EQ(chosen.status, 0) << chosen.err << chosen.out;
    EXPECT_THAT(chosen.out, HasSubstr(" \"Presets\"\n"));
    EXPECT_THAT(chosen.out, HasSubstr(" \"no_goal\"\n"));
    EXPECT_THAT(chosen.out, HasSubstr(" \"no_banners\"\n"));

    // The script chooses nothing, so a missing goal percentage comes from the preset saved in the
    // folder.
    const auto applied = RunRunner(folder.Path(), "--test-device --script " + Walkthrough("close-nudge.txt"));
    ASSERT_EQ(applied.status, 0) << applied.err;
    const auto appliedHomes = ScreensOf(applied.out, "HomeState");
    ASSERT_FALSE(appliedHomes.empty()) << applied.out;
    EXPECT_FALSE(std::regex_search(appliedHomes.back(), kGoalPercentage)) << appliedHomes.back();

    // Same folder and script, without --test-device: the saved choice is still there, and the goal
    // must show again. That makes the device flag the one difference between the two runs.
    const auto ordinary = RunRunner(folder.Path(), "--script " + Walkthrough("close-nudge.txt"));
    ASSERT_EQ(ordinary.status, 0) << ordinary.err;
    const auto homes = ScreensOf(ordinary.out, "HomeState");
    ASSERT_FALSE(homes.empty()) << ordinary.out;
    EXPECT_TRUE(std::regex_search(homes.back(), kGoalPercentage)) << "the saved preset is not applied";
    EXPECT_THAT(homes.back(), Not(HasSubstr("Presets")));
}

TEST(ScrollDiagnosticsRunner, FocusLossAndGainLogTheHomeScrollViewsStateAndWhatTheCentreHits) {
    TemporaryFolder folder;
    // The Debug level is requested for the UI channel, where the diagnostics lines asserted below
    // are logged.
    const auto result = RunRunner(folder.Path(), "--log UI=Debug --script " + Walkthrough("focus.txt"));
    ASSERT_EQ(result.status, 0) << result.err;
    const auto lost = result.err.find(
        "log: [UI] [ScrollRectDiag] OnApplicationFocus: hasFocus=false, scrollRect.enabled=true, isOpen=true, "
        "state=HomeState\n");
    const auto gained = result.err.find(
        "log: [UI] [ScrollRectDiag] OnApplicationFocus: hasFocus=true, scrollRect.enabled=true, isOpen=true, "
        "state=HomeState\n");
    ASSERT_NE(lost, std::string::npos) << result.err;
    ASSERT_NE(gained, std::string::npos) << result.err;
    EXPECT_LT(lost, gained);
    // The search starts at the gain of focus, so a check logged when focus was lost cannot satisfy
    // it. For that reason gained has to be asserted first.
    const auto check = result.err.find(
        "log: [UI] [ScrollRectDiag] All monitored components OK and no potential blockers found\n", gained);
    const auto raycast = result.err.find("log: [UI] [ScrollRectDiag] RAYCAST: ", gained);
    EXPECT_NE(check, std::string::npos) << result.err;
    // This stops the test where the check above lets it go on, because substr below would throw if
    // given npos.
    ASSERT_NE(raycast, std::string::npos) << result.err;
    EXPECT_LT(check, raycast);
    // The number of hits stands between "RAYCAST: " and this text and is left open, as it depends
    // on what lies under the centre.
    EXPECT_THAT(result.err.substr(raycast), HasSubstr(" hits at screen center:\n"));
}

}  // namespace
}  // namespace trelvik::testing
