// The maker's games as a runner user meets them: a package installed on the
// simulated phone, the status request that reports it, the played list, the
// launch link and the install popup's way to the store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// The position of the text in out, failing the test when it is missing.
std::size_t Find(const std::string& out, const std::string& text, std::size_t from = 0) {
    const auto at = out.find(text, from);
    EXPECT_NE(at, std::string::npos) << "missing: " << text << "\n" << out;
    return at;
}

TEST(GamesRunner, AnInstalledGameIsReportedListedAndLaunchedAndAMissingOneGoesToTheStore) {
    TemporaryFolder folder;
    const auto result =
        RunRunner(folder.Path(), "--events --log Trelvik=Debug --script " + Walkthrough("games.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;

    // The status request of the refresh reports the package.
    EXPECT_THAT(result.err, HasSubstr(R"("installed_games":[{"bundle_id":"com.halvoric.tilequest","version":100}])"));
    const auto install = Find(result.out, "event: game_install {\"bundle_id\": \"com.halvoric.tilequest\"");
    const auto played = Find(result.out, "games: played\n  com.halvoric.tilequest \"Tile Quest\"\n", install);
    Find(result.out, "games: installed maker packages\n  com.halvoric.tilequest 100\n", install);
    const auto launch = Find(result.out, "event: game_launch {\"bundle_id\": \"com.halvoric.tilequest\"", played);
    const auto open = Find(result.out, "open: tile_quest://open?deep_link_sub1=", launch);
    const std::string line = result.out.substr(open, result.out.find('\n', open) - open);
    EXPECT_THAT(line, MatchesRegex("open: tile_quest://open\\?deep_link_sub1=http://127\\.0\\.0\\.1:[0-9]+/collector"
                                   "&deep_link_sub2=http://127\\.0\\.0\\.1:[0-9]+/v1&deep_link_sub3=development"
                                   "&deep_link_sub4=True&deep_link_sub5=[^&]+&deep_link_sub6=[0-9]+"
                                   " \\(package com\\.halvoric\\.tilequest\\)"));

    const auto popup = Find(result.out, "screen: InstallGameState\n", open);
    const auto screenEnd = result.out.find("\nevent: ", popup);
    const std::string screen = result.out.substr(popup, screenEnd - popup);
    EXPECT_THAT(screen, HasSubstr("Text \"Install Bubble Bay\""));
    EXPECT_THAT(screen, HasSubstr("\"Install\""));
    const auto clicked = Find(result.out, "event: install_button_clicked {\"bundle_id\": \"com.halvoric.bubblebay\"", popup);
    Find(result.out, "open: https://play.google.com/store/apps/details?id=com.halvoric.bubblebay\n", clicked);
}

}  // namespace
}  // namespace trelvik::testing
