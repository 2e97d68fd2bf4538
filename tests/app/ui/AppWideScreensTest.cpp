/*
 * Drives the app through two flows that lead to special screens. The first boots it in process
 * with a failing config fetch, taps retry on the error screen and follows the reload to the home
 * screen. The second runs the built runner as a child process, feeds it a script of back presses
 * and reads the screens from its output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/startup/ReinitSystem.h"
#include "app/scenes/AppUIStates.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenText.h"
#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/TutorialSeeding.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;

TEST_F(AppFixture, AFailedRemoteConfigFetchShowsTheNoInternetScreenWhoseRetryFetchesAgain) {
    // Queued before the boot, which makes the first fetch. Only one failure is queued, as the
    // fetch after the tap is expected to succeed.
    remoteConfig->QueueFetchOutcome(kits::SimulatedRemoteConfigOutcome::Fail());
    BootAnswering(false);
    auto& states = AppUIStates::Of(*world);
    auto* ui = TR_UISystem::Instance();
    ASSERT_TRUE(world->RunUntil([&] { return ui->ActiveState() == &states.genericScreen; }, 30));
    world->RunFor(1);
    std::string shown = engine::ScreenText::Render(*world);
    EXPECT_THAT(shown, HasSubstr("Text \"No internet connection\""));
    EXPECT_THAT(shown, HasSubstr("\"Try again\""));
    EXPECT_FALSE(TR_RemoteConfigSystem::Instance()->IsInitialized());

    // Five idle seconds tell a retry by tap from one by timer: an extra fetch would also push the
    // count at the end above 2.
    world->RunFor(5);
    EXPECT_EQ(ui->ActiveState(), &states.genericScreen) << "nothing retries until the user taps";
    engine::Node* retry = UIBehaviour::Mapped(&states.genericScreen)->GetUIStateData().Content()->Find("MainButton");
    ASSERT_NE(retry, nullptr);
    engine::EventSystem::Current(*world)->TapNode(*retry);
    EXPECT_EQ(ui->ActiveState(), &states.loading) << "the retry goes back first";
    ASSERT_TRUE(world->RunUntil([] { return ReinitSystem::Instance() && ReinitSystem::Instance()->IsInitialized(); }, 60));
    EXPECT_TRUE(TR_RemoteConfigSystem::Instance()->IsInitialized());
    EXPECT_EQ(ui->ActiveState(), &states.home);
    EXPECT_EQ(remoteConfig->FetchRequests().size(), 2u) << "one fetch again for the one tap";
}

// The runner is built next to the test programs: build/<flavour>/bin/trelvik.
std::filesystem::path Runner() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Two steps up from the test program: build/x/tests/foo gives build/x, then
    // build/x/bin/trelvik.
    return self.parent_path().parent_path() / "bin" / "trelvik";
}

TEST(TrelvikRunnerBackKey, BackOnTheHomeScreenAsksWhetherToQuitAndQuitEndsTheRun) {
    auto runner = Runner();
    if (runner.empty() || !std::filesystem::exists(runner)) GTEST_SKIP() << "the runner is not built: " << runner;
    TemporaryFolder folder;
    auto script = folder.Path() / "script.txt";
    // Back asks; back again closes the question; back asks again; Quit quits,
    // so the last line never runs.
    std::ofstream(script) << "back\nback\nback\ntap \"Quit\"\ntap \"nothing here\"\n";
    MarkTutorialShownInDataFolder(folder.Path() / "data");
    // The script is complete on disk by now, because its stream was a temporary that closed at the
    // end of its statement.
    std::string command = runner.string() + " --consent refuse --data-dir " + (folder.Path() / "data").string() +
                          " --script " + script.string() + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
    // Returns a wait status, not an exit code, hence WIFEXITED first: a child ended by a signal
    // has no exit code to compare.
    int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;

    auto home = output.find("screen: HomeState\n");
    // Each search starts at the hit before it, so the four marks prove the order. A search from
    // npos misses too, so one break carries through to the asserts.
    auto quit = output.find("screen: QuitPopupState\n", home);
    auto homeAgain = output.find("screen: HomeState\n", quit);
    auto quitAgain = output.find("screen: QuitPopupState\n", homeAgain);
    ASSERT_NE(home, std::string::npos) << output;
    ASSERT_NE(quit, std::string::npos) << output;
    ASSERT_NE(homeAgain, std::string::npos) << output;
    ASSERT_NE(quitAgain, std::string::npos) << output;
    // Cut to the first question alone, so text printed by a later screen can't satisfy the checks.
    std::string question = output.substr(quit, homeAgain - quit);
    EXPECT_THAT(question, HasSubstr("Text \"Leave Trelvik?\""));
    EXPECT_THAT(question, HasSubstr("\"Quit\""));
    EXPECT_THAT(question, HasSubstr("[CloseButton]"));
}

}  // namespace
}  // namespace trelvik::testing
