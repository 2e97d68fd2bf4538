/*
 * Follows the app from its loading screen to its home screen, once inside a test World and once as
 * a separate program. The World tests boot the app, run frames until start-up has ended, and
 * compare both the active state and the screen rendered as text. The runner test starts the built
 * program with consent refused and reads the same screens from its standard output, where their
 * order matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/startup/ReinitSystem.h"
#include "app/scenes/AppUIStates.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UI_Loading.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/ScreenText.h"
#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/TutorialSeeding.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(AppFixture, TheAppShowsTheLoadingScreenThenTheHomeScreenOnceTheOfflineStartUpEnds) {
    BootAnswering(false);
    world->RunFrame();
    auto& states = AppUIStates::Of(*world);
    auto* ui = TR_UISystem::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->ActiveState(), &states.loading);
    std::string loading = engine::ScreenText::Render(*world);
    EXPECT_THAT(loading, HasSubstr("LoadingScreen"));
    EXPECT_THAT(loading, Not(HasSubstr("HomeScreen")));
    EXPECT_EQ(UI_Loading::Instance()->GetUIBehaviour(), UIBehaviour::Mapped(&states.loading));

    // The predicate is polled from the first frames on, so it tests the instance for null before
    // asking it. The limit of 60 makes a stuck start-up fail instead of hanging.
    ASSERT_TRUE(world->RunUntil(
        [] { return ReinitSystem::Instance() && ReinitSystem::Instance()->IsInitialized(); }, 60));
    EXPECT_EQ(ui->ActiveState(), &states.home);
    EXPECT_EQ(ui->InitialState(), &states.home);
    EXPECT_TRUE(ui->History().empty()) << "opening home forward clears the history";
    // Gives the transition time to finish, so neither the loading screen nor the fader is left in
    // the rendered text.
    world->RunFor(1);
    std::string home = engine::ScreenText::Render(*world);
    EXPECT_THAT(home, HasSubstr("HomeScreen"));
    EXPECT_THAT(home, Not(HasSubstr("LoadingScreen")));
    EXPECT_THAT(home, Not(HasSubstr("Fader")));
}

TEST_F(AppFixture, AfterTheScenesReloadTheScreensRegisterAfreshAndHomeIsShownAgain) {
    BootAnswering(false);
    auto homeShown = [] { return ReinitSystem::Instance() && ReinitSystem::Instance()->IsInitialized(); };
    ASSERT_TRUE(world->RunUntil(homeShown, 60));
    auto& states = AppUIStates::Of(*world);

    // The reference to the states was taken before the reload and is used after it: the state
    // objects stay, while the screens mapped to them are built anew.
    LoadAppScenes(*world);
    world->RunFrame();
    EXPECT_EQ(TR_UISystem::Instance()->ActiveState(), &states.loading);
    ASSERT_NE(UIBehaviour::Mapped(&states.home), nullptr);
    EXPECT_FALSE(UIBehaviour::Mapped(&states.home)->IsOpen()) << "the rebuilt home screen starts closed";
    // Waits for the home state as well, because the initialized flag alone does not tell which
    // screen is active.
    ASSERT_TRUE(world->RunUntil(
        [&] { return homeShown() && TR_UISystem::Instance()->ActiveState() == &states.home; }, 60));
    world->RunFor(1);
    std::string home = engine::ScreenText::Render(*world);
    EXPECT_THAT(home, HasSubstr("HomeScreen"));
    EXPECT_THAT(home, Not(HasSubstr("LoadingScreen")));
}

// The runner is built next to the test programs: build/<flavour>/bin/trelvik.
std::filesystem::path RunnerPath() {
    // Works from the test program's own location, so the working directory does not matter:
    // build/debug/tests/x leads to build/debug/bin/trelvik. If the link cannot be read the path is
    // empty and the caller skips its test.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "bin" / "trelvik";
}

TEST(TrelvikRunner, RefusingConsentPrintsTheLoadingScreenThenTheHomeScreen) {
    auto runner = RunnerPath();
    if (runner.empty() || !std::filesystem::exists(runner))
        GTEST_SKIP() << "the runner is not built: " << runner;
    TemporaryFolder folder;
    // Must happen before the runner starts, as it reads this folder; the tutorial then does not
    // come up before home.
    MarkTutorialShownInDataFolder(folder.Path() / "data");
    std::string command = runner.string() + " --consent refuse --data-dir " +
                          (folder.Path() / "data").string() + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    // fread gives 0 at the end of the output. Reading up to there before pclose keeps the runner
    // from blocking on a full pipe or writing into a closed one.
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), read);
    int status = ::pclose(pipe);
    // The exit code has a meaning only if the program ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    auto loading = output.find("screen: LoadingState\n[order 0] LoadingScreen");
    auto home = output.find("screen: HomeState\n[order ");
    ASSERT_NE(loading, std::string::npos) << output;
    ASSERT_NE(home, std::string::npos) << output;
    EXPECT_NE(output.find("] HomeScreen", home), std::string::npos) << output;
    EXPECT_LT(loading, home);
    // The refusal is confirmed on the deny-confirmation screen in between.
    const auto confirmation = output.find("screen: ConsentDeclineConfirmationState\n");
    EXPECT_LT(loading, confirmation);
    // A missing confirmation also fails here: find then gives npos, the largest value, which is
    // not below home.
    EXPECT_LT(confirmation, home);
    EXPECT_EQ(output.find("screen:", home + 1), std::string::npos) << "one block per state: " << output;
}

}  // namespace
}  // namespace trelvik::testing
