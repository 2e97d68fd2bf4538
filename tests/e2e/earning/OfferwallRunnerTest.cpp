// The offer walls as a runner user meets them: the notification's link that
// brings the user home, and the simulated offer-wall kit connected for the
// user.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tests/support/TutorialSeeding.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

namespace fs = std::filesystem;

TEST(OfferwallRunner, TheOfferwallLinkIsConsumedOnTheHomeScreenAndTheKitIsConnectedForTheUser) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--deep-link 'trelvik://offerwall?provider_id=tapjoy' --script " +
                                                     Walkthrough("offerwall-link.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto screens = SplitScreens(result.out);
    ASSERT_FALSE(screens.empty()) << result.out;
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState") << result.out;
    EXPECT_THAT(result.out, HasSubstr("offerwall: tapjoy closed, connected\n"));
    const auto connect = result.out.find("  connect token ");
    ASSERT_NE(connect, std::string::npos) << result.out;
    const std::string line = result.out.substr(connect, result.out.find('\n', connect) - connect);
    EXPECT_THAT(line, MatchesRegex("  connect token (given|none) user [^ ]+")) << "the user id travels with the connect";
    EXPECT_THAT(line, ::testing::Not(HasSubstr("user none")));
    EXPECT_THAT(result.out, HasSubstr("offerwall: prodege walls launched 0\n"));
}

// Two offers of one title completed on the backend while the app runs; the
// refresh on focus reports them once, their popup is closed, and their coins
// fly into the counter, which ends at the backend's balance.
TEST(OfferwallRunner, CompletedOffersReportedByTheBackendFlyIntoTheCounterOnce) {
    TemporaryFolder folder;
    devbackend::DevBackendOptions options;
    options.dataDir = folder.Path() / "trelvik-devbackend-data";
    devbackend::DevBackend backend(options);
    backend.Start();
    const fs::path out = folder.Path() / "out.txt";
    MarkTutorialShownInDataFolder(folder.Path() / "data");
    const std::string command = "cd '" + folder.Path().string() + "' && timeout 120 '" + RunnerPath().string() +
                                "' --data-dir data --events --backend " + backend.BaseUrl() +
                                " --interactive > out.txt 2> err.txt";
    FILE* runner = ::popen(command.c_str(), "w");
    ASSERT_NE(runner, nullptr);
    const auto send = [runner](const std::string& lines) {
        std::fputs(lines.c_str(), runner);
        std::fflush(runner);
    };
    int after = -1;
    if (WaitFor(out, "screen: GenericPopupState", 1)) {  // the first-game nudge over home
        send("tap \"OK\"\nwait 30\nscreen\n");  // the first-game nudge closes first
        if (WaitFor(out, "screen: HomeState", 2) && backend.UserIds().size() == 1) {
            const std::string user = backend.UserIds()[0];
            // The first coins bring their own popup first; it is closed.
            backend.CreditCoins(user, 10);
            send("focus-lost\nfocus-gained\nwait 5\ntap \"Got it\"\nwait 5\nscreen\n");
            WaitFor(out, "screen: HomeState", 3);
            backend.CompleteOffer(user, {1, "tapjoy", "Tile Quest", "Reach level 5", 100, "", ""});
            backend.CompleteOffer(user, {2, "tapjoy", "Tile Quest", "Reach level 10", 50, "", ""});
            after = backend.User(user)->balance;
            // Their popup comes first; its button lets the coins fly.
            std::string actions = "focus-lost\nfocus-gained\nwait 2\ntap CollectButton\n";
            for (int i = 0; i < 24; ++i) actions += "wait 0.25\nscreen\n";
            // A second refresh reports nothing new: nothing flies again.
            actions += "focus-lost\nfocus-gained\nwait 5\nscreen\n";
            send(actions);
        }
    }
    send("quit\n");
    const int status = ::pclose(runner);
    backend.Stop();
    const std::string text = ReadFile(out);
    ASSERT_EQ(status, 0) << ReadFile(folder.Path() / "err.txt");
    ASSERT_GT(after, 0) << text;

    auto second = text.find("screen: HomeState", text.find("screen: HomeState") + 1);
    second = second == std::string::npos ? second : text.find("screen: HomeState", second + 1);
    ASSERT_NE(second, std::string::npos) << text;
    bool flew = false;
    int last = -1;
    for (const auto& screen : SplitScreens(text.substr(second))) {
        if (screen.find("Particles \"coin\"") != std::string::npos) flew = true;
        if (const int value = CounterOnScreen(screen); value >= 0) last = value;
    }
    EXPECT_TRUE(flew) << text;
    EXPECT_EQ(last, after) << text;
}

}  // namespace
}  // namespace trelvik::testing
