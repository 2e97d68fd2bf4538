// The first-run tutorial as a runner user meets it: a fresh data folder
// stops at its slides, the script taps through them, and a relaunch goes
// straight to the home screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Gives npos when the text is absent. As npos is the largest size_type value, a missing text on
// the right of EXPECT_LT would pass unnoticed, so positions are checked against npos before they
// are compared.
std::string::size_type At(const std::string& out, const std::string& text, std::string::size_type from = 0) {
    return out.find(text, from);
}

// Builds the whole log line, newline included: Step("intro_slide_1") gives event: funnel_event
// {"step": "intro_slide_1"} and a line end.
std::string Step(const std::string& step) { return "event: funnel_event {\"step\": \"" + step + "\"}\n"; }

TEST(TutorialRunner, AFirstRunShowsTheSlidesTheNextTapsGoThroughThemAndARelaunchGoesStraightHome) {
    TemporaryFolder folder;
    const auto first = RunRunnerMeetingTutorial(folder.Path(), "--events --script " + Walkthrough("tutorial.txt"));
    ASSERT_EQ(first.status, 0) << first.err << first.out;

    const auto screens = SplitScreens(first.out);
    ASSERT_GE(screens.size(), 2u) << first.out;
    const auto tutorial = At(first.out, "screen: TutorialState\n");
    ASSERT_NE(tutorial, std::string::npos) << first.out;
    // The loop has no break, so slide ends as the last tutorial screen printed; it stays empty,
    // and the text checks fail, if there was none. The rfind call with position 0 is a prefix
    // test.
    std::string slide;
    for (const auto& screen : screens)
        if (screen.rfind("screen: TutorialState\n", 0) == 0) slide = screen;
    EXPECT_THAT(slide, HasSubstr("Text \"Play and earn\"\n"));
    EXPECT_THAT(slide, HasSubstr("Text \"Play the games you like and collect coins for every minute you play.\"\n"));
    EXPECT_THAT(slide, HasSubstr("Image tutorial_slide_1\n"));
    EXPECT_TRUE(std::regex_search(slide, std::regex(R"re(Button #[0-9]+ "Next"\n)re"))) << slide;
    EXPECT_TRUE(std::regex_search(slide, std::regex(R"re(Button #[0-9]+ "Skip"\n)re"))) << slide;
    // Seeing only the first slide's text here also shows that the screen was not printed again
    // with a later slide.
    EXPECT_THAT(slide, Not(HasSubstr("Watch, try and invite"))) << "the next slide waits out of sight";

    const auto slide1 = At(first.out, Step("intro_slide_1"));
    const auto slide2 = At(first.out, Step("intro_slide_2"));
    const auto slide3 = At(first.out, Step("intro_slide_3"));
    const auto complete = At(first.out, "event: tutorial_complete {}\n");
    const auto home = At(first.out, "screen: HomeState\n");
    // These are fatal because the order checks below mean nothing once one of the positions is
    // npos.
    ASSERT_NE(slide1, std::string::npos) << first.out;
    ASSERT_NE(slide2, std::string::npos) << first.out;
    ASSERT_NE(slide3, std::string::npos) << first.out;
    ASSERT_NE(complete, std::string::npos) << first.out;
    ASSERT_NE(home, std::string::npos) << first.out;
    EXPECT_LT(slide1, tutorial) << "logged as the tutorial opens";
    EXPECT_LT(tutorial, slide2);
    EXPECT_LT(slide2, slide3);
    EXPECT_LT(slide3, complete);
    EXPECT_LT(complete, home);
    EXPECT_EQ(LastScreenNameUnderNudge(first.out), "HomeState");

    // The same folder is passed again, so what the first run stored there is all that can make
    // this run differ.
    const auto second = RunRunner(folder.Path(), "--events");
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    EXPECT_THAT(second.out, Not(HasSubstr("TutorialState")));
    // The event log is on in this run too, so a slide that was logged but not drawn would still be
    // caught.
    EXPECT_THAT(second.out, Not(HasSubstr("intro_slide")));
    EXPECT_EQ(LastScreenNameUnderNudge(second.out), "HomeState");
}

TEST(TutorialRunner, SkipOnTheFirstSlideEndsTheTutorialAtOnce) {
    TemporaryFolder folder;
    const auto result = RunRunnerMeetingTutorial(folder.Path(), "--events --script " + Walkthrough("tutorial-skip.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_THAT(result.out, HasSubstr(Step("intro_slide_1")));
    EXPECT_THAT(result.out, Not(HasSubstr("intro_slide_2")));
    const auto complete = At(result.out, "event: tutorial_complete {}\n");
    ASSERT_NE(complete, std::string::npos) << result.out;
    // No npos check is needed on the left: a missing tutorial screen gives npos, which is not less
    // than complete, and the check fails.
    EXPECT_LT(At(result.out, "screen: TutorialState\n"), complete);
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState");
}

}  // namespace
}  // namespace trelvik::testing
