/*
 * Checks the text picture of the UI and the driver that operates the UI through typed commands.
 * The fixture builds a home canvas at order 0 and a popup at order 3 whose full-screen image
 * covers it. Render lists what is shown, Find resolves a name, label or id from that picture, and
 * the driver turns lines such as a tap into input for the event system and then runs the world for
 * a settle time. Tests that need to reach the home canvas therefore disable the popup or raise the
 * home canvas first.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScreenDriver.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::Node;

// A home screen with a confirmation popup over it.
class ScreenTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::SetScreen(world);
        uitest::MakeEventSystem(world);
        home = uitest::MakeCanvas(world, "Home", 0);
        uitest::MakeText(home, "Title", "Welcome <b>back</b>\nfriend");
        play = uitest::MakeButton(home, "Play", "Play", {0, 200});
        // Counts real clicks, so a test can tell a tap that was delivered from one that a covering
        // element took.
        play->GetComponent<engine::Button>()->onClick.Subscribe([this] { ++plays; });
        uitest::MakeImage(home, "Coin", {300, 800}, {50, 50}, "coin");
        uitest::MakeImage(home, "Background", {0, 0}, {10, 10});  // no sprite: not listed
        name = uitest::MakeImage(home, "Name", {0, -200}, {600, 100});
        name->AddComponent<engine::InputField>().SetTextWithoutNotify("Bob");
        // The input's line already shows its text, so this child gets no line of its own in the
        // listing.
        uitest::MakeText(name, "Value", "Bob");
        // Centred at x 2500 with a width of 300, it lies wholly beyond the 1000 wide screen. It is
        // still listed as hidden because its child holds text.
        Node* away = uitest::MakeImage(home, "Offscreen", {2000, 0}, {300, 300});
        uitest::MakeText(away, "Note", "far away");
        Node* shrunk = uitest::MakeImage(home, "Shrunk", {0, -600}, {300, 300});
        // A zero scale leaves no area, so the button inside is neither listed nor found, though
        // all its nodes are active.
        shrunk->Rect().localScale = {0, 0};
        uitest::MakeButton(shrunk, "Hidden", "Hidden", {0, 0});
        // Nothing in it would make a line, so it is left out entirely, not listed as hidden.
        Node* empty = uitest::MakeImage(home, "EmptyOffscreen", {-3000, 0}, {100, 100});
        (void)empty;

        popup = uitest::MakeCanvas(world, "Popup", 3);
        uitest::MakeImage(popup, "Dim", {0, 0}, {1000, 2000});
        uitest::MakeText(popup, "Question", "Sure?");
        yes = uitest::MakeButton(popup, "Yes", "Yes <sprite name=\"coin\">", {0, -400});
        // Closing the popup disables its canvas and destroys nothing, so its node pointers stay
        // usable afterwards.
        yes->GetComponent<engine::Button>()->onClick.Subscribe(
            [this] { popup->GetComponent<engine::Canvas>()->SetEnabled(false); });
        // With an empty label the listing falls back to the node's name in square brackets.
        Node* later = uitest::MakeButton(popup, "Later", "", {0, -600});
        later->GetComponent<engine::Button>()->interactable = false;
    }

    // The form in which the listing prints ids and in which the driver accepts them.
    std::string Id(const Node* node) { return "#" + std::to_string(node->Id()); }

    engine::World world;
    Node* home = nullptr;
    Node* play = nullptr;
    Node* name = nullptr;
    Node* popup = nullptr;
    Node* yes = nullptr;
    int plays = 0;
};

TEST_F(ScreenTextTest, RendersTheVisibleTreeBottomToTopWithTapIds) {
    // Compared as a whole, so order, indentation and what is left out count too. Markup is dropped
    // from labels, a line break is printed as an escape, and the home canvas's controls are
    // covered because the popup's image lies over them.
    std::string expected = "screen: home\n"
                           "[order 0] Home α=1\n"
                           "  Text \"Welcome back\\nfriend\"\n"
                           "  Button " + Id(play) + " \"Play\" (covered)\n"
                           "  Image coin\n"
                           "  Input " + Id(name) + " \"Bob\" (covered)\n"
                           "  Offscreen (hidden)\n"
                           "  Shrunk (hidden)\n"
                           "[order 3] Popup α=1\n"
                           "  Text \"Sure?\"\n"
                           "  Button " + Id(yes) + " \"Yes (coin)\"\n"
                           "  Button " + Id(popup->Find("Later")) + " [Later] (disabled)\n";
    EXPECT_EQ(engine::ScreenText::Render(world, "home"), expected);

    popup->AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    EXPECT_NE(engine::ScreenText::Render(world).find("[order 3] Popup α=0.5\n"), std::string::npos);
    popup->GetComponent<engine::CanvasGroup>()->alpha = 0;
    EXPECT_EQ(engine::ScreenText::Render(world).find("Popup"), std::string::npos) << "a faded-out canvas is not shown";
}

TEST_F(ScreenTextTest, FindsElementsByIdNameOrLabelAndOnlyWhenShown) {
    // An id works with or without its number sign, a label may stand in quotes with its sprite
    // shown as text, and a bare word matches a name or label.
    EXPECT_EQ(engine::ScreenText::Find(world, Id(yes)), yes);
    EXPECT_EQ(engine::ScreenText::Find(world, std::to_string(yes->Id())), yes);
    EXPECT_EQ(engine::ScreenText::Find(world, "\"Yes (coin)\""), yes);
    EXPECT_EQ(engine::ScreenText::Find(world, "Play"), play);
    EXPECT_EQ(engine::ScreenText::Find(world, "Hidden"), nullptr) << "hidden elements cannot be tapped";
    EXPECT_EQ(engine::ScreenText::Find(world, "#999999"), nullptr);
}

TEST_F(ScreenTextTest, TheDriverRunsAScriptThroughTheEventSystem) {
    std::ostringstream out;
    // The options are the settle time after a command and a function that supplies the header,
    // asked when the screen is printed.
    engine::ScreenDriver driver(world, out, {0.1, [] { return std::string("test"); }});
    // The first tap lands on the popup's image and is no error, just without effect. Tapping Yes
    // closes the popup, so the second tap on Play gets through and the count ends at 1, not 2.
    // Everything after the element's name in the type command is the new text, blanks included,
    // and replaces the old one.
    std::istringstream script("# a covered button does not react\n"
                              "tap \"Play\"\n"
                              "\n"
                              "tap Yes\n"
                              "tap " + Id(play) + "\n"
                              "type Name Alice <3\n"
                              "wait 0.5\n"
                              "screen\n");
    auto result = driver.RunScript(script);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(name->GetComponent<engine::InputField>()->Text(), "Alice <3");
    EXPECT_FALSE(name->GetComponent<engine::InputField>()->IsFocused()) << "typing ends with the keyboard closed";
    EXPECT_NE(out.str().find("screen: test\n[order 0] Home α=1\n"), std::string::npos) << out.str();
    // Covers the whole output, so the taps made while the popup was still open must not have
    // printed the screen.
    EXPECT_EQ(out.str().find("Popup"), std::string::npos);
    EXPECT_NE(out.str().find("Button " + Id(play) + " \"Play\"\n"), std::string::npos) << out.str();

    // The quit on the second line shows whether the script went on: the world would be quitting if
    // it had been run.
    std::istringstream bad("tap #999999\nquit\n");
    result = driver.RunScript(bad);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "line 1: tap: no element #999999 on the screen");
    EXPECT_FALSE(world.IsQuitting()) << "the script stops at its first error";

    EXPECT_NE(driver.RunScriptFile("/nonexistent/actions.txt").error.find("cannot read /nonexistent/actions.txt"), std::string::npos);
    EXPECT_FALSE(driver.Execute("jump").ok);
    EXPECT_FALSE(driver.Execute("wait soon").ok);
    // An added command gets the words after its name and reports success with an empty string;
    // other text becomes the error, with the command's name put in front.
    driver.AddCommand("lang", [](const std::vector<std::string>& args) {
        return args == std::vector<std::string>{"German"} ? std::string() : std::string("unknown language");
    });
    EXPECT_TRUE(driver.Execute("lang German").ok);
    EXPECT_EQ(driver.Execute("lang Klingon").error, "lang: unknown language");
    // Kept for last, since it leaves the world marked as quitting.
    EXPECT_TRUE(driver.Execute("quit").quit);
    EXPECT_TRUE(world.IsQuitting());
}

TEST_F(ScreenTextTest, WaitForRunsUntilTheStateOrAnElementIsShownAndFailsAtItsTimeOut) {
    auto* canvas = popup->GetComponent<engine::Canvas>();
    canvas->SetEnabled(false);
    std::string state = "HomeState";
    engine::ScreenDriver::Options options;
    // Without settling, the clock moves only while a command waits, so the times in the table can
    // be predicted.
    options.settleSeconds = 0;
    options.header = [&state] { return state; };
    // The popup opens at two seconds, its state becomes the active one at three.
    options.runFor = [&](double seconds) {
        world.RunFor(seconds);
        if (world.Time() >= 2) canvas->SetEnabled(true);
        if (world.Time() >= 3) state = "PopupState";
    };
    std::ostringstream out;
    engine::ScreenDriver driver(world, out, options);
    struct Case {
        std::string line;
        bool ok;
        double timeAfter;
    };
    // The rows share one world and clock, so their order matters and each time is the total so
    // far. The second row gives up at 1 s; the third, with the default limit, goes on to the
    // opening at 2 s. Hidden runs from 3 to 3.5 s in vain, and the two malformed lines fail
    // without moving the clock.
    for (const auto& [line, ok, timeAfter] : std::vector<Case>{
             {"wait-for HomeState", true, 0},
             {"wait-for \"Sure?\" 1", false, 1},
             {"wait-for \"Sure?\"", true, 2},
             {"wait-for " + Id(yes), true, 2},
             {"wait-for Question", true, 2},
             {"wait-for PopupState 5", true, 3},
             {"wait-for Hidden 0.5", false, 3.5},
             {"wait-for", false, 3.5},
             {"wait-for PopupState soon", false, 3.5},
         }) {
        const auto result = driver.Execute(line);
        EXPECT_EQ(result.ok, ok) << line << ": " << result.error;
        // Shown is checked every tenth of a second.
        EXPECT_NEAR(world.Time(), timeAfter, 0.15) << line;
    }
    // The state in brackets comes from the header function, so the message tells where the app was
    // when the wait ended.
    EXPECT_EQ(driver.Execute("wait-for Nowhere 0.2").error,
              "wait-for: Nowhere was not shown within 0.2 seconds (the screen stands at PopupState)");
}

TEST_F(ScreenTextTest, TheBackKeyAndApplicationEventsReachTheWorld) {
    struct Probe : engine::Component {
        int backs = 0;
        std::vector<std::string> log;
        // Counts the frames in which the key reads as pressed. The script runs further frames
        // after the key, so a press that was not cleared after one frame would count more than
        // once.
        void Update() override { backs += GetWorld().GetInput().BackKeyPressed() ? 1 : 0; }
        void OnApplicationFocus(bool focused) override { log.push_back(focused ? "focus" : "unfocus"); }
        void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    };
    auto& probe = world.CreateObject("Probe")->AddComponent<Probe>();
    std::ostringstream out;
    engine::ScreenDriver driver(world, out);
    std::istringstream script("back\nfocus-lost\nfocus-gained\npause\nwait 10\nresume\nframes 3\n");
    auto result = driver.RunScript(script);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(probe.backs, 1);
    // The log holds just the four calls in script order: pausing does not also report a lost
    // focus, nor resuming a regained one.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"unfocus", "focus", "pause", "resume"}));
}

TEST_F(ScreenTextTest, ScrollViewsScrollWithinTheirContentWhenReachable) {
    popup->GetComponent<engine::Canvas>()->SetEnabled(false);
    Node* view = uitest::MakeImage(home, "List", {0, 500}, {400, 300});
    auto& scroll = view->AddComponent<engine::ScrollRect>();
    Node* content = view->CreateChild("Content");
    // The content hangs from the view's top edge with its pivot there, so anchoredPosition.y is
    // the distance scrolled: 0 at the top, growing as the content moves up.
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().sizeDelta = {0, 1000};
    scroll.SetContent(content);
    std::ostringstream out;
    engine::ScreenDriver driver(world, out, {0, {}});
    EXPECT_TRUE(driver.Execute("scroll List 400").ok);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 400);
    EXPECT_TRUE(driver.Execute("scroll List 5000").ok);
    // The limit is the content's height less the view's, 1000 - 300 = 700; the earlier 400 and the
    // asked 5000 would far exceed it.
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 700) << "stops where the content's bottom shows";
    // The normalized position runs the other way from the pixels: 0 is the bottom end.
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0);
    scroll.SetEnabled(false);
    // The command succeeds because the finger movement was made; whether the view follows is not
    // its concern, so the position has to be checked separately.
    EXPECT_TRUE(driver.Execute("scroll List -300").ok);
    EXPECT_FLOAT_EQ(content->Rect().anchoredPosition.y, 700) << "a disabled view ignores the finger";
    EXPECT_NE(engine::ScreenText::Render(world).find("Scroll #" + std::to_string(view->Id()) + " y=700 (disabled)"),
              std::string::npos);
}

// An app's drop-down view describes itself; an input view adds its error.
class DropdownView : public engine::Component, public engine::IScreenDescribable {
public:
    bool open = false;
    // Replaces the whole description, details included, and hides the children, so the text below
    // the node does not show up as a second line.
    void DescribeOnScreen(engine::ScreenLine& line) const override {
        line.kind = "Dropdown";
        line.value = "English";
        line.hasValue = true;
        line.details = {open ? "[open]" : "[closed]"};
        line.hidesChildren = true;
    }
};
class ErrorView : public engine::Component, public engine::IScreenDescribable {
public:
    // Appends to the details and leaves the rest alone, so the line keeps the kind, id and value
    // that the input field gave it.
    void DescribeOnScreen(engine::ScreenLine& line) const override { line.details.push_back("!wrong address"); }
};

TEST_F(ScreenTextTest, AppComponentsAmendTheirLines) {
    popup->GetComponent<engine::Canvas>()->SetEnabled(false);
    Node* language = uitest::MakeImage(home, "Language", {0, -800}, {400, 100});
    // The handler looks the view up when clicked, so it does not matter that the view is added a
    // line later.
    language->AddComponent<engine::EventTrigger>().onPointerClick.Subscribe(
        [language](const engine::PointerEventData&) { language->GetComponent<DropdownView>()->open = true; });
    language->AddComponent<DropdownView>();
    uitest::MakeText(language, "Shown", "English");
    name->AddComponent<ErrorView>();

    std::string screen = engine::ScreenText::Render(world);
    EXPECT_NE(screen.find("  Dropdown #" + std::to_string(language->Id()) + " \"English\" [closed]\n"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("  Input " + Id(name) + " \"Bob\" !wrong address\n"), std::string::npos) << screen;
    std::ostringstream out;
    engine::ScreenDriver driver(world, out, {0, {}});
    EXPECT_TRUE(driver.Execute("tap Language").ok);
    // The description is asked for at each rendering, so the flag set by the click shows without
    // any notice to the screen text.
    EXPECT_NE(engine::ScreenText::Render(world).find("[open]"), std::string::npos);
}

TEST_F(ScreenTextTest, RowsOutsideAMaskAreHiddenAndCannotBeHit) {
    popup->GetComponent<engine::Canvas>()->SetEnabled(false);
    // Centred at y 1500 and 200 high, the viewport shows y 1400 to 1600. The second button, 300
    // below the centre and 100 high, spans 1150 to 1250 and falls wholly outside.
    Node* viewport = uitest::MakeImage(home, "Viewport", {0, 500}, {400, 200});
    viewport->AddComponent<engine::RectMask>();
    Node* inside = uitest::MakeButton(viewport, "Inside", "Inside", {0, 0}, {300, 100});
    Node* outside = uitest::MakeButton(viewport, "Outside", "Outside", {0, -300}, {300, 100});
    std::string screen = engine::ScreenText::Render(world);
    EXPECT_NE(screen.find("Button " + Id(inside) + " \"Inside\""), std::string::npos) << screen;
    EXPECT_NE(screen.find("\n  Outside (hidden)\n"), std::string::npos) << screen;
    auto* events = engine::EventSystem::Current(world);
    int outsideClicks = 0;
    outside->GetComponent<engine::Button>()->onClick.Subscribe([&] { ++outsideClicks; });
    // Aims at the node directly, without the driver's lookup, which shows that the event system
    // itself respects the mask.
    events->TapNode(*outside);
    EXPECT_EQ(outsideClicks, 0);
    // Other graphics may well lie under this point; what matters is that the masked button is not
    // among the hits.
    for (auto& hit : events->RaycastAll(engine::RectUtility::WorldCenter(*outside)))
        EXPECT_NE(hit.node, outside) << "a masked graphic is not hit";
}

TEST_F(ScreenTextTest, TheTreeDumpListsEveryNodeWithFlagsRectsAndComponents) {
    // Unlike the rendered screen, the tree keeps inactive nodes and marks them; the button's label
    // gets the separate mark for an inactive parent because its own flag is still on.
    play->SetActive(false);
    std::string tree = engine::ScreenText::RenderTree(world);
    // The rectangle is the lower-left corner and size: the button is centred at (500, 1200) and
    // measures 200 by 100, hence (400, 1150).
    EXPECT_NE(tree.find("Play #" + std::to_string(play->Id()) + " [inactive] rect=(400,1150 200x100) Image(α=1) "
                        "Button\n"),
              std::string::npos)
        << tree;
    EXPECT_NE(tree.find("    Label #"), std::string::npos);
    EXPECT_NE(tree.find("[inactive parent]"), std::string::npos);
    EXPECT_NE(tree.find("Home #" + std::to_string(home->Id()) + " rect=(0,0 1000x2000) Canvas(order=0) GraphicRaycaster"),
              std::string::npos)
        << tree;
}

TEST(ScreenDriverTime, WaitAndTheSettleTimeRunThroughTheAppsOwnRunner) {
    engine::World world;
    std::vector<double> asked;
    engine::ScreenDriver::Options options;
    options.settleSeconds = 0.25;
    // Replaces the driver's own way of advancing time. It has to run the world itself, or the
    // clock would stand still.
    options.runFor = [&](double seconds) {
        asked.push_back(seconds);
        world.RunFor(seconds);
    };
    std::ostringstream out;
    engine::ScreenDriver driver(world, out, options);
    EXPECT_TRUE(driver.Execute("wait 1.5").ok);
    EXPECT_TRUE(driver.Execute("back").ok);
    // A wait passes its seconds on in one piece and adds no settle time, while the back key is
    // followed by one. Exact comparison is fine, as both numbers pass through unchanged.
    EXPECT_EQ(asked, (std::vector<double>{1.5, 0.25}));
    EXPECT_NEAR(world.Time(), 1.75, 0.02);
}

}  // namespace

// Stands outside the unnamed namespace, yet can use the fixture, whose name is visible in the rest
// of this source file.
TEST_F(ScreenTextTest, ARepeatedTapPressesOneFrameApartAndSettlesOnce) {
    popup->GetComponent<engine::Canvas>()->SetEnabled(false);
    std::vector<std::uint64_t> frames;
    play->GetComponent<engine::Button>()->onClick.Subscribe([this, &frames] { frames.push_back(world.FrameCount()); });
    std::ostringstream out;
    engine::ScreenDriver driver(world, out, {0.5, {}});
    const double before = world.Time();
    ASSERT_TRUE(driver.Execute("tap Play 5").ok);
    EXPECT_EQ(plays, 5);
    ASSERT_EQ(frames.size(), 5u);
    // A difference of exactly one means that presses neither share a frame nor leave an idle one
    // between them.
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], frames[i - 1] + 1);
    // Five presses with a settle of 0.5 s after each would take at least 2.5 s.
    EXPECT_LT(world.Time() - before, 0.6) << "one settle after the last press";
    // Both ends of the range are probed from outside, along with a fraction and a word. The count
    // checked after the loop shows that a refused command does not tap at all.
    for (const char* bad : {"tap Play 0", "tap Play 101", "tap Play 2.5", "tap Play many"})
        EXPECT_EQ(driver.Execute(bad).error, "tap: the number of taps is not a whole number from 1 to 100") << bad;
    EXPECT_EQ(plays, 5);
}

TEST_F(ScreenTextTest, AHigherSortingLayerDrawsAndTakesTapsAboveAHigherOrder) {
    // The popup has the higher order; the home canvas goes to a higher layer.
    home->GetComponent<engine::Canvas>()->sortingLayer = 1;
    std::ostringstream out;
    engine::ScreenDriver driver(world, out, {0, {}});
    ASSERT_TRUE(driver.Execute("tap " + Id(play)).ok);
    EXPECT_EQ(plays, 1) << "the popup's dim no longer covers Play";
    driver.PrintScreen();
    const std::string screen = out.str();
    // The bracket in the second search ties the match to the canvas's heading, where the name
    // follows the closing bracket.
    EXPECT_LT(screen.find("Popup"), screen.find("] Home")) << "bottom to top: the popup first";
}
