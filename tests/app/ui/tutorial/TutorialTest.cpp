/*
 * Boots the whole app as a first run and walks through the intro slides by taps or direct calls,
 * checking panels, drawing order, logged events and when the start-up goes on. Two panels take
 * turns: even steps are on panel 1 and odd steps on panel 2. The start-up waits while the tutorial
 * system waits for the user, and reaches home once the tutorial finishes. Tests therefore boot
 * first, run until WaitingOnTutorial holds, act, and then run until HomeReached. The last test
 * needs no app and drives the tutorial system alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/storage/StorageSystem.h"
#include "app/scenes/AppUIStates.h"
#include "app/startup/ReinitSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/TutorialSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/tutorial/UI_Tutorial.h"
#include "app/ui/tutorial/UI_TutorialStep.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The app booted as a first run (offline, so no server holds the start-up):
// the start-up stops at the tutorial.
class TutorialTest : public AppFixture {
protected:
    // The flag must be set before the boot.
    void BootFirstRun() {
        meetsTutorial = true;
        BootAnswering(false);
    }

    // Polled from the first frames on, when the system may not exist yet, so a null instance
    // counts as not waiting. Being static, it can be handed to RunUntil as a plain function.
    static bool WaitingOnTutorial() {
        auto* tutorial = TutorialSystem::Instance();
        return tutorial && tutorial->IsWaitingForUser();
    }
    static bool HomeReached() {
        auto* reinit = ReinitSystem::Instance();
        return reinit && reinit->IsInitialized();
    }

    // The result is dereferenced unchecked, so this and the panel helpers may be used only after
    // the app has been booted.
    UI_Tutorial& Tutorial() { return *world->FindFirst<UI_Tutorial>(); }
    // Index 1 is the first panel, and any other index gives the second.
    UI_TutorialStep& Panel(int index) {
        return index == 1 ? *Tutorial()._tutorialStep1.Get() : *Tutorial()._tutorialStep2.Get();
    }
    engine::Node& PanelNode(int index) { return Panel(index).Object(); }
    std::string TitleOf(int panel) { return Panel(panel)._title->text; }
    // The order of the tutorial screen's own canvas, from which the orders of the fader and slides
    // are counted.
    int ScreenOrder() { return UIStateBase::StateDataOf(&AppUIStates::Of(*world).tutorial).Canvas()->sortingOrder; }

    // A tap on the top panel's button, then the slide's time to come in.
    void TapOnTopPanel(const std::string& button) {
        // Steps 0, 1 and 2 are on panels 1, 2 and 1.
        UI_TutorialStep& top = Tutorial().CurrentStep() % 2 == 0 ? Panel(1) : Panel(2);
        engine::Node* node = top.Object().Find(button);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_NE(node, nullptr) << button;
        auto tap = engine::EventSystem::Current(*world)->TapNode(*node);
        ASSERT_EQ(tap.clicked, node) << button << " is covered";
        world->RunFor(1);
    }

    // Keeps the order of logging. rfind with position 0 only matches at the start, so it tests for
    // the prefix.
    std::vector<std::string> IntroSteps() const {
        std::vector<std::string> steps;
        for (const auto& event : events)
            if (event.name == "funnel_event" && event.Parameter("step").rfind("intro_slide", 0) == 0)
                steps.push_back(event.Parameter("step"));
        return steps;
    }

    // Find points into the events vector, so subtracting its start gives the position. A missing
    // event gives the size, which is past every real position.
    std::size_t IndexOf(const std::string& name, const std::string& step = "") const {
        const auto* found = Find(name, step);
        return found ? static_cast<std::size_t>(found - events.data()) : events.size();
    }
};

TEST_F(TutorialTest, AFirstRunShowsTheThreeSlidesInTurnAndTheLastNextLetsTheStartUpGoHome) {
    BootFirstRun();
    ASSERT_TRUE(world->RunUntil(WaitingOnTutorial, 60));
    // Gives the first slide time to arrive, so that the next tap meets a panel at rest.
    world->RunFor(1);
    EXPECT_EQ(TR_UISystem::Instance()->ActiveState(), &AppUIStates::Of(*world).tutorial);
    EXPECT_EQ(TitleOf(1), "Play and earn");
    EXPECT_EQ(Panel(1)._subtitle->text, "Play the games you like and collect coins for every minute you play.");
    EXPECT_EQ(Panel(1)._artImage->sprite, "tutorial_slide_1");
    EXPECT_THAT(IntroSteps(), ElementsAre("intro_slide_1"));
    EXPECT_FALSE(Find("tutorial_complete"));

    TapOnTopPanel("NextButton");
    EXPECT_EQ(Tutorial().CurrentStep(), 1);
    EXPECT_EQ(TitleOf(2), "Watch, try and invite");
    EXPECT_EQ(PanelNode(2).Rect().anchoredPosition.x, 0);
    // The slide beneath is parked one panel width to the right, the side from which new slides
    // come in.
    EXPECT_EQ(PanelNode(1).Rect().anchoredPosition.x, engine::RectUtility::Size(PanelNode(1)).x)
        << "the slide beneath is put out of sight once the next is in";

    TapOnTopPanel("NextButton");
    EXPECT_EQ(TitleOf(1), "Cash out your coins") << "the panels take turns";
    EXPECT_THAT(IntroSteps(), ElementsAre("intro_slide_1", "intro_slide_2", "intro_slide_3"));
    // Reaching the last slide isn't enough: the start-up is held until its own next is tapped.
    EXPECT_TRUE(WaitingOnTutorial());

    TapOnTopPanel("NextButton");
    ASSERT_TRUE(world->RunUntil(HomeReached, 60));
    EXPECT_EQ(TR_UISystem::Instance()->ActiveState(), &AppUIStates::Of(*world).home);
    EXPECT_THAT(IntroSteps(), ElementsAre("intro_slide_1", "intro_slide_2", "intro_slide_3"))
        << "each step once over the app's life";
    // Needed beside the order check below, which would also pass if tutorial_complete were
    // missing, since IndexOf then returns the size.
    EXPECT_EQ(Count("tutorial_complete"), 1);
    EXPECT_LT(IndexOf("funnel_event", "intro_slide_3"), IndexOf("tutorial_complete"));
    EXPECT_TRUE(StorageSystem::Instance()->storedMainTutorialShown.Value());
    EXPECT_TRUE(TutorialSystem::Instance()->CanShowForceFeedbackAfterTutorial());
}

// Skip on the first, second or third slide ends the tutorial at once.
class TutorialSkipTest : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialSkipTest, SkipFinishesAtOnceAndTheStartUpGoesOn) {
    // The number of nexts before the skip, which is also the zero-based index of the slide skipped
    // from.
    const int nexts = GetParam();
    BootFirstRun();
    ASSERT_TRUE(world->RunUntil(WaitingOnTutorial, 60));
    world->RunFor(1);
    for (int i = 0; i < nexts; ++i) TapOnTopPanel("NextButton");
    ASSERT_FALSE(TutorialSystem::Instance()->IsTutorialFinished());

    UI_TutorialStep& top = Tutorial().CurrentStep() % 2 == 0 ? Panel(1) : Panel(2);
    engine::Node* skip = top.Object().Find("SkipButton");
    ASSERT_TRUE(skip && skip->ActiveInHierarchy()) << "switched on when the tutorial opened";
    engine::EventSystem::Current(*world)->TapNode(*skip);
    // Checked without running a frame in between, so finishing can't depend on an animation.
    EXPECT_TRUE(TutorialSystem::Instance()->IsTutorialFinished());
    ASSERT_TRUE(world->RunUntil(HomeReached, 60));
    // Slides that were never reached log nothing. One next before the skip gives two steps,
    // intro_slide_1 and intro_slide_2.
    EXPECT_EQ(IntroSteps().size(), static_cast<std::size_t>(nexts + 1));
    EXPECT_EQ(Count("tutorial_complete"), 1);
}

INSTANTIATE_TEST_SUITE_P(OnEachSlide, TutorialSkipTest, ::testing::Values(0, 1, 2));

TEST_F(TutorialTest, WithOneSlideTheFirstNextFinishes) {
    BootFirstRun();
    // Shortened once the boot has made the tutorial but before the run reaches it, so it opens
    // with a single slide.
    Tutorial()._androidTutorialSteps.resize(1);
    ASSERT_TRUE(world->RunUntil(WaitingOnTutorial, 60));
    world->RunFor(1);
    TapOnTopPanel("NextButton");
    EXPECT_TRUE(TutorialSystem::Instance()->IsTutorialFinished());
    // The index passed the slide but not beyond the count, so the second
    // step is logged before the tutorial finishes.
    EXPECT_THAT(IntroSteps(), ElementsAre("intro_slide_1", "intro_slide_2"));
    EXPECT_TRUE(world->RunUntil(HomeReached, 60));
}

// A next while a slide still slides in puts it in place first; every new
// slide and its fader are drawn above the ones before: fader k + B + 2·step,
// slide one above it (k = 1 for the opening, 0 after).
TEST_F(TutorialTest, NextDuringASlideAnimationCompletesItBeforeTheNextOneStarts) {
    BootFirstRun();
    ASSERT_TRUE(world->RunUntil(WaitingOnTutorial, 60));
    auto& tutorial = Tutorial();
    const int b = ScreenOrder();
    auto* fader = tutorial._fader.Get();
    // No time is run after the wait ends, unlike in the other tests, so the opening slide is
    // caught while moving.
    ASSERT_TRUE(tutorial.Animation().IsPlaying()) << "the first slide is still on its way";
    EXPECT_EQ(fader->sortingOrder, 1 + b);
    EXPECT_EQ(Panel(1).Layer()->sortingOrder, 1 + b + 1);

    struct Expected {
        int step;
        int faderOrder;
        int slideOrder;
    };
    // With b at 10, step 1 expects the fader at 12 and the slide at 13, and step 2 expects 14 and
    // 15.
    for (const Expected& expected : {Expected{1, b + 2, b + 3}, Expected{2, b + 4, b + 5}}) {
        // Step 1 leaves panel 1 and step 2 leaves panel 2. Since the panels are 1 and 2, 3 minus
        // the one left gives the one coming in.
        const int previousPanel = expected.step % 2 == 0 ? 2 : 1;
        tutorial.NextStep();
        EXPECT_EQ(PanelNode(previousPanel).Rect().anchoredPosition.x, 0)
            << "step " << expected.step << ": the slide that was coming in stands in place";
        EXPECT_EQ(tutorial.CurrentStep(), expected.step);
        EXPECT_EQ(fader->sortingOrder, expected.faderOrder);
        EXPECT_EQ(Panel(3 - previousPanel).Layer()->sortingOrder, expected.slideOrder);
        EXPECT_GT(PanelNode(3 - previousPanel).Rect().anchoredPosition.x, 0) << "the new slide starts on its way";
        EXPECT_TRUE(tutorial.Animation().IsPlaying());
        // A single frame, so that the next round again interrupts a slide on its way.
        world->RunFrame();
    }
    world->RunFor(1);
    EXPECT_EQ(PanelNode(1).Rect().anchoredPosition.x, 0);
    EXPECT_GT(tutorial._faderRectTransform->Rect().anchoredPosition.x, 0) << "the fader is out of sight again";

    tutorial.Skip();
    ASSERT_TRUE(world->RunUntil(HomeReached, 60));
    // Home can be reached before the closing is over, so the layers get another second before
    // their orders are read.
    world->RunFor(1);
    EXPECT_EQ(fader->sortingOrder, ScreenOrder()) << "closing gives the layers the screen's own order";
    EXPECT_EQ(Panel(1).Layer()->sortingOrder, ScreenOrder());
    EXPECT_EQ(Panel(2).Layer()->sortingOrder, ScreenOrder());
}

TEST_F(TutorialTest, AfterTheFirstRunARelaunchShowsNoTutorialAndTheStartUpDoesNotWait) {
    BootFirstRun();
    ASSERT_TRUE(world->RunUntil(WaitingOnTutorial, 60));
    Tutorial().Skip();
    ASSERT_TRUE(world->RunUntil(HomeReached, 60));

    // The app ends: the simulated user of the consent screens goes before
    // the world it answers in.
    screensUser.reset();
    world.reset();
    // The events of the first run are dropped, so the counts below are those of the relaunch
    // alone.
    events.clear();
    BootAnswering(false);
    // Stays true once set. It is updated inside the polled condition, so a wait that came and went
    // before home would still be noticed.
    bool waited = false;
    ASSERT_TRUE(world->RunUntil(
        [&] {
            waited = waited || WaitingOnTutorial();
            return HomeReached();
        },
        60));
    EXPECT_FALSE(waited);
    EXPECT_FALSE(UIBehaviour::Mapped(&AppUIStates::Of(*world).tutorial)->IsOpen());
    EXPECT_TRUE(IntroSteps().empty());
    EXPECT_EQ(Count("tutorial_complete"), 1) << "the end of every start-up logs it";
}

// Uses a bare world without the app, with a state that has no screen to show it. Initialize must
// come to its end within two frames instead of waiting for a user who sees nothing.
TEST(TutorialSystem, ATutorialStateThatNothingDrawsIsSkippedRatherThanWaitedForever) {
    engine::World world;
    UIState undrawn{"Undrawn"};
    TutorialSystem* system = nullptr;
    world.Build([&] {
        system = &world.CreateObject("TutorialSystem")->AddComponent<TutorialSystem>();
        // Set before Initialize is started, which is where the state is used.
        system->_tutorialState = &undrawn;
    });
    auto handle = world.Routines().Start(system->Initialize(), system);
    world.RunFrames(2);
    EXPECT_FALSE(world.Routines().IsRunning(handle));
    EXPECT_FALSE(system->IsWaitingForUser());
}

}  // namespace
}  // namespace trelvik::testing
