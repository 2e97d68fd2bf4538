// The runner downloads the game and payout images from the backend's /cdn/
// on a first run and takes them from its cache on the next.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

// The image paths the served configuration names for the games and the
// development backend for its payout options.
std::vector<std::string> ExpectedImages() {
    std::vector<std::string> paths;
    for (const char* game : {"tile_quest", "bubble_bay", "word_grove"})
        for (const char* image : {"hyper", "keep_playing", "trending", "explore_more", "wide"})
            paths.push_back(std::string("games/") + game + "/" + image + ".png");
    for (const char* provider : {"paypal", "tremendous", "giftcard"})
        for (const char* image : {"_l.svg", "_s.jpg", "_sq.png"}) paths.push_back(std::string("payout/") + provider + image);
    return paths;
}

// The image paths of the "Loaded [http://127.0.0.1:N/cdn/PATH] from WHERE" lines.
std::set<std::string> Loaded(const std::string& err, const std::string& where) {
    const std::regex line("log: \\[ASSETMANAGEMENT\\] Loaded \\[http://127\\.0\\.0\\.1:[0-9]+/cdn/([^\\]]+)\\] from " + where);
    std::set<std::string> paths;
    for (std::sregex_iterator it(err.begin(), err.end(), line), end; it != end; ++it) paths.insert((*it)[1]);
    return paths;
}

std::string WaitScript() { return "--log AssetManagement=Debug --script " + Walkthrough("wait.txt"); }

TEST(RunnerImages, TheFirstRunDownloadsEachGameAndPayoutImageAndTheSecondTakesThemFromTheCache) {
    TemporaryFolder folder;
    const auto first = RunRunner(folder.Path(), WaitScript());
    ASSERT_EQ(first.status, 0) << first.err;
    const auto web = Loaded(first.err, "web");
    for (const auto& path : ExpectedImages()) EXPECT_EQ(web.count(path), 1u) << path << "\n" << first.err;

    const auto second = RunRunner(folder.Path(), WaitScript());
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(Loaded(second.err, "web").empty()) << second.err;
    const auto cache = Loaded(second.err, "cache");
    for (const auto& path : ExpectedImages()) EXPECT_EQ(cache.count(path), 1u) << path << "\n" << second.err;
}

TEST(RunnerImages, AgainstASeparateBackendEachImageIsFetchedOnceAndATouchedOneAgain) {
    TemporaryFolder folder;
    devbackend::DevBackendOptions options;
    // Where the runner finds the backend's public key by default.
    options.dataDir = folder.Path() / "trelvik-devbackend-data";
    devbackend::DevBackend backend(options);
    backend.Start();
    const std::string arguments = "--backend " + backend.BaseUrl() + " " + WaitScript();

    const auto first = RunRunner(folder.Path(), arguments);
    ASSERT_EQ(first.status, 0) << first.err;
    for (const auto& path : ExpectedImages()) EXPECT_EQ(backend.ImageRequests(path).first, 1) << path;

    std::string error;
    ASSERT_TRUE(backend.PutImage("games/tile_quest/hyper.png", "", true, error)) << error;
    const auto second = RunRunner(folder.Path(), arguments);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(Loaded(second.err, "web"), std::set<std::string>{"games/tile_quest/hyper.png"}) << second.err;
    for (const auto& path : ExpectedImages())
        EXPECT_EQ(backend.ImageRequests(path).first, path == "games/tile_quest/hyper.png" ? 2 : 1) << path;
    backend.Stop();
}

}  // namespace
}  // namespace trelvik::testing
