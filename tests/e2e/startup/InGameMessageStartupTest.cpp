// The in-game message chain of the whole app: at the end of the start-up and
// after a data refresh, in-process against the development backend and
// through the runner's walk-throughs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/InGameMessageController.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "tests/e2e/startup/ServerPhaseTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

namespace fs = std::filesystem;

// The walk-throughs' remote message.
nlohmann::json MessageConfig() {
    return nlohmann::json::parse(ReadFile(WalkthroughPath("message.json")));
}

// A message on the focus list that counts its runs.
class CountingMessage : public engine::Component, public IAwaitableMessage {
public:
    int* runs = nullptr;
    engine::Routine ShowMessage() override {
        ++*runs;
        co_return;
    }
};

class InGameMessageStartupTest : public ServerPhaseTest {
protected:
    // Boots against the backend with the walk-throughs' message served and
    // a counting message first on the focus list.
    void BootWithTheMessage() {
        remoteConfig->SetServedValue("ingame_message", MessageConfig()["ingame_message"].dump());
        StartBackend();
        BootAgainstBackend();
        ASSERT_TRUE(RunUntilWall([&] { return InGameMessageController::Instance() != nullptr; }));
        world->Build([&] {
            auto& message = world->CreateObject("CountingMessage")->AddComponent<CountingMessage>();
            message.runs = &awaitableRuns;
            auto& list = InGameMessageController::Instance()->_awaitableMessagesOnFocus;
            list.insert(list.begin(), &message);
        });
    }

    int Displayed() const {
        int displayed = 0;
        for (const auto& event : events)
            if (event.name == "ingame_message" && event.Parameter("status") == "displayed") ++displayed;
        return displayed;
    }

    int awaitableRuns = 0;
};

TEST_F(InGameMessageStartupTest, AMessageLeftByTheBackKeyLetsTheStartUpsMessagesAndLaterRefreshesRun) {
    BootWithTheMessage();
    ASSERT_TRUE(RunUntilWall([&] { return ScreenOpen(InGameMessageController::kInGameMessageScreen); }));
    world->RunFor(1.0);
    EXPECT_EQ(awaitableRuns, 0) << "the awaitable messages wait for the in-game message";
    EXPECT_EQ(Displayed(), 1);

    world->GetInput().PressBack();
    ASSERT_TRUE(RunUntilWall([&] { return awaitableRuns == 1 && HomeShown(); }));
    auto* messages = InGameMessageController::Instance();
    // The first-game nudge, last of the start-up's messages, is closed.
    ASSERT_TRUE(RunUntilWall(
        [&] { return !messages->IsMessageCheckInProgress() || Active() == &States().genericPopup; }));
    CloseNudge();
    ASSERT_TRUE(RunUntilWall([&] { return !messages->IsMessageCheckInProgress(); }));

    // A refresh on regaining focus runs the awaitable messages again, and
    // only them: the in-game message was shown once.
    const int before = awaitableRuns;
    world->SetFocus(false);
    world->RunFrame();
    world->SetFocus(true);
    ASSERT_TRUE(RunUntilWall([&] { return awaitableRuns > before; }));
    world->RunFor(1.0);
    EXPECT_EQ(Displayed(), 1);
    EXPECT_TRUE(HomeShown());
}

// ---- the runner ----------------------------------------------------------------

std::string Script(const std::string& name) { return " --script " + Walkthrough(name); }

// message.json with some members changed, written into the folder.
std::string WriteConfig(const fs::path& folder, const std::string& name, const nlohmann::json& patch) {
    nlohmann::json config = MessageConfig();
    config.merge_patch(patch);
    std::ofstream(folder / name) << config.dump(2);
    return "--remote-config " + name;
}

// The part of the text from the first occurrence of `from` on ("" when absent).
std::string From(const std::string& text, const std::string& from) {
    const auto at = text.find(from);
    return at == std::string::npos ? std::string() : text.substr(at);
}

TEST(InGameMessageRunner, TheMessageShowsOnceAndLaterLeavesItForTheHomeScreen) {
    TemporaryFolder folder;
    const std::string message = "--remote-config " + Walkthrough("message.json");
    const auto first = RunRunner(folder.Path(), message + " --events" + Script("later.txt"));
    ASSERT_EQ(first.status, 0) << first.err;
    const auto screens = SplitScreens(From(first.out, "event: ingame_message {\"status\": \"displayed\"}"));
    ASSERT_FALSE(screens.empty()) << first.out;
    const std::string& shown = screens.front();
    EXPECT_EQ(shown.rfind("screen: GenericScreenState", 0), 0u) << shown;
    for (const char* line : {"Text \"Double coins weekend\"", "Text \"Every game pays double coins until Sunday.\"",
                             "\"Open\"", "\"Later\""})
        EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
    const std::string later = From(first.out, "event: ingame_message {\"status\": \"secondary_button_clicked\"}");
    ASSERT_FALSE(later.empty()) << first.out;
    EXPECT_EQ(LastScreenNameUnderNudge(later), "HomeState") << later;

    // The same data folder: the message was shown.
    const auto second = RunRunner(folder.Path(), message + " --events");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out.find("event: ingame_message"), std::string::npos) << second.out;
    EXPECT_EQ(LastScreenNameUnderNudge(second.out), "HomeState");

    // Shown at every launch, it comes again.
    const auto every = WriteConfig(folder.Path(), "every.json", {{"ingame_message", {{"show_at_every_launch", true}}}});
    const auto third = RunRunner(folder.Path(), every + " --events" + Script("later.txt"));
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_NE(third.out.find("event: ingame_message {\"status\": \"displayed\"}"), std::string::npos) << third.out;
    EXPECT_EQ(LastScreenNameUnderNudge(third.out), "HomeState");
}

TEST(InGameMessageRunner, BackLeavesTheMessageAndTheMaximizeEarningsScreenFollowsWhenDue) {
    TemporaryFolder folder;
    const auto config = WriteConfig(folder.Path(), "maximize.json", {{"maximize_earnings_popup_days", 0}});
    const auto result = RunRunner(folder.Path(), config + " --events" + Script("message-back.txt"));
    ASSERT_EQ(result.status, 0) << result.err;
    const auto screens = SplitScreens(From(result.out, "event: ingame_message {\"status\": \"displayed\"}"));
    ASSERT_GE(screens.size(), 2u) << result.out;
    EXPECT_NE(screens.front().find("Text \"Double coins weekend\""), std::string::npos) << screens.front();
    EXPECT_EQ(result.out.find("secondary_button_clicked"), std::string::npos) << "back is no button of the message";
    // The maximize-earnings screen, with the first-game nudge over it.
    const auto maximize = std::find_if(screens.begin(), screens.end(), [](const std::string& screen) {
        return screen.find("Text \"Maximize your earnings\"") != std::string::npos;
    });
    EXPECT_NE(maximize, screens.end()) << result.out;
}

}  // namespace
}  // namespace trelvik::testing
