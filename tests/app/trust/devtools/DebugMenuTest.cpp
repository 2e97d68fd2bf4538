/*
 * Drives four developer tools in small engine worlds: buttons are invoked in code, and the tests
 * move time on by running frames or spans of seconds. The fixture puts the menu opener next to a
 * games manager, whose development flag decides whether presses count. The JSON formatter is a
 * plain static call and needs no world. The console toggle keeps state outside the world, so its
 * test resets that state at both ends, while the letter test reads its results from a text and an
 * event.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "app/trust/devtools/DebugMenu_OpenButton.h"
#include "app/trust/devtools/TR_RCConfigLetter.h"
#include "app/trust/devtools/UIButton_GenericDevButton.h"
#include "app/trust/devtools/UIButton_ToggleDevConsole.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace trelvik {
namespace {

class DebugMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            games = &world.CreateObject("GamesManagerSystem")->AddComponent<GamesManagerSystem>();
            content = world.CreateObject("DebugMenuContent");
            engine::Node* spot = world.CreateObject("DebugMenuSpot");
            // The button and the opener share a node, so invoking the button is enough to feed a
            // press to the opener.
            button = &spot->AddComponent<engine::Button>();
            open = &spot->AddComponent<DebugMenu_OpenButton>();
            open->_content = content->SelfRef();
        });
        // The menu is switched off before the first frame, so finding it active later shows that
        // the presses opened it.
        content->SetActive(false);
        world.RunFrame();
    }

    // Presses with the given pauses before each press after the first.
    void Presses(const std::vector<double>& pauses) {
        button->Invoke();
        for (double pause : pauses) {
            world.RunFor(pause);
            button->Invoke();
        }
    }

    engine::World world;
    GamesManagerSystem* games = nullptr;
    engine::Node* content = nullptr;
    engine::Button* button = nullptr;
    DebugMenu_OpenButton* open = nullptr;
};

TEST_F(DebugMenuTest, FivePressesEachWithinHalfASecondOpenTheMenuOnATestDeviceOnly) {
    Presses({0.4, 0.4, 0.4, 0.4});
    EXPECT_FALSE(content->ActiveSelf()) << "not a test device: five presses do nothing";
    EXPECT_EQ(open->CurrentClicks(), 0);

    games->_developmentBuild = true;
    // Seven presses: the first three count up to 3, the pause of 0.6 s drops the count, and the
    // last four bring it to 4. The press after the next 0.4 s is then the fifth in a row.
    Presses({0.4, 0.4, 0.6, 0.4, 0.4, 0.4});
    EXPECT_FALSE(content->ActiveSelf()) << "the pause of 0.6 s after the third press starts the count again";
    EXPECT_EQ(open->CurrentClicks(), 4);
    world.RunFor(0.4);
    button->Invoke();
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_EQ(open->CurrentClicks(), 0);
    button->Invoke();
    EXPECT_EQ(open->CurrentClicks(), 1) << "a sixth press starts a new count";
    // No press follows this pause, so the count has to expire with time alone and not when the
    // next press arrives.
    world.RunFor(0.6);
    EXPECT_EQ(open->CurrentClicks(), 0);
}

TEST(UIButton_GenericDevButton, PrettyPrintingIndentsJsonAndRefusesOtherText) {
    EXPECT_EQ(UIButton_GenericDevButton::JSONPrettify(R"({"coins":5,"list":[true]})"),
              "{\n    \"coins\": 5,\n    \"list\": [\n        true\n    ]\n}");
    EXPECT_EQ(UIButton_GenericDevButton::JSONPrettify("true"), "true");
    // Text that does not parse is not handed back unchanged: the parser's exception reaches the
    // caller, who has to be ready for it.
    EXPECT_THROW(UIButton_GenericDevButton::JSONPrettify("status = Trelvik"), nlohmann::json::parse_error);
}

TEST(UIButton_ToggleDevConsole, TheFirstButtonSwitchesTheConsoleOffAndATapFlipsIt) {
    UIButton_ToggleDevConsole::ResetForNewRun();
    engine::World world;
    engine::Node* console = nullptr;
    engine::Button* toggle = nullptr;
    world.Build([&] {
        // The toggle is given no reference to the console, so the object must carry the name that
        // the class publishes.
        console = world.CreateObject(UIButton_ToggleDevConsole::kConsoleName);
        console->AddComponent<engine::Canvas>();
        console->AddComponent<engine::GraphicRaycaster>();
        // A child is needed because the toggle switches the console's children as well as its
        // canvas and raycaster.
        console->CreateChild("Panel");
        engine::Node* node = world.CreateObject("Toggle");
        toggle = &node->AddComponent<engine::Button>();
        node->AddComponent<UIButton_ToggleDevConsole>();
    });
    world.RunFrame();
    EXPECT_FALSE(console->GetComponent<engine::Canvas>()->Enabled());
    EXPECT_FALSE(console->Children().front()->ActiveSelf());
    toggle->Invoke();
    EXPECT_TRUE(console->GetComponent<engine::Canvas>()->Enabled());
    EXPECT_TRUE(console->GetComponent<engine::GraphicRaycaster>()->Enabled());
    EXPECT_TRUE(console->Children().front()->ActiveSelf());
    toggle->Invoke();
    EXPECT_FALSE(console->GetComponent<engine::Canvas>()->Enabled());
    // The on/off state is static and outlives this world, so it is reset again for whatever runs
    // next in the process.
    UIButton_ToggleDevConsole::ResetForNewRun();
}

TEST(TR_RCConfigLetter, ShowsItsLetterInUpperCaseAndRaisesItOnATap) {
    engine::World world;
    TR_RCConfigLetter* letter = nullptr;
    engine::Text* text = nullptr;
    world.Build([&] {
        engine::Node* node = world.CreateObject("Letter");
        node->AddComponent<engine::Button>();
        letter = &node->AddComponent<TR_RCConfigLetter>();
        text = &node->CreateChild("Text")->AddComponent<engine::Text>();
    });
    letter->Init("q");
    EXPECT_EQ(text->text, "Q");
    std::vector<std::string> clicked;
    // The handler writes to clicked by reference; clicked is declared first and so is destroyed
    // after the subscription.
    auto subscription = letter->OnClick.SubscribeScoped([&clicked](const std::string& l) { clicked.push_back(l); });
    letter->Object().GetComponent<engine::Button>()->Invoke();
    // The upper case is for display: the event carries the letter as it was passed to Init, so "q"
    // shows as "Q" but is raised as "q".
    EXPECT_EQ(clicked, (std::vector<std::string>{"q"}));
}

}  // namespace
}  // namespace trelvik
