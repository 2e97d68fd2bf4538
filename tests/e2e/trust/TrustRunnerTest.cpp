// The trust screen as a runner user meets it: a first online run stops at
// it, the script looks at it, drags the review carousel and leaves; a
// relaunch, an offline first run and a threshold above the rating show none.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Drives the runner with walk-through scripts and judges each run by its printed text: screens by
// the blocks ScreensOf cuts out, funnel events by their place in the stream. Step builds a whole
// event line, closing quote and newline included, so a search cannot match a longer step name. The
// first test launches twice in one folder, because what the first run stored there keeps the
// screen away from the second; the other runs start from a fresh folder.
std::string Step(const std::string& step) { return "event: funnel_event {\"step\": \"" + step + "\"}\n"; }

// The label goes into the pattern unescaped, so it must hold no regex operators. The newline after
// the closing quote means a button followed by a mark on the same line does not match.
bool HasButton(const std::string& screen, const std::string& label) {
    return std::regex_search(screen, std::regex("Button #[0-9]+ \"" + label + "\"\n"));
}

TEST(TrustRunner, AFirstRunStopsAtTheTrustScreenTheCarouselDragsAndContinueGoesOnHome) {
    TemporaryFolder folder;
    const auto first = RunRunnerMeetingTutorial(folder.Path(), "--events --script " + Walkthrough("trust.txt"));
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    const auto entered = first.out.find(Step("trust_entered"));
    ASSERT_NE(entered, std::string::npos) << first.out;

    const auto blocks = ScreensOf(first.out, "TrustState");
    // The script's three blocks come last.
    ASSERT_GE(blocks.size(), 3u) << first.out;
    // Counting from the end keeps the indexes right however many TrustState blocks came before: of
    // five blocks, shown holds the third to the fifth. The size check above has to come first,
    // since end() - 3 is undefined on a shorter vector.
    const std::vector<std::string> shown(blocks.end() - 3, blocks.end());
    const std::string& look = shown[0];
    EXPECT_THAT(look, HasSubstr("Text \"4.6\"\n"));
    EXPECT_THAT(look, HasSubstr("Text \"Based on 95.32K ratings\"\n"));
    EXPECT_THAT(look, HasSubstr("Text \"Maria K.\"\n"));
    EXPECT_THAT(look, HasSubstr("I play my favourite games and cash out every week."));
    EXPECT_TRUE(HasButton(look, "Continue")) << look;
    EXPECT_TRUE(HasButton(look, "Skip")) << look;
    EXPECT_THAT(shown[1], HasSubstr("Text \"James T.\"\n")) << "a drag of -100 brings the next review";
    EXPECT_THAT(shown[1], Not(HasSubstr("Text \"Maria K.\"\n")));
    // With the drag before it, this brackets the turning distance to one unit: -100 moves on,
    // while -99 leaves James T. in place.
    EXPECT_THAT(shown[2], HasSubstr("Text \"James T.\"\n")) << "a drag of -99 snaps back";

    const auto exit = first.out.find(Step("trust_exit"));
    const auto tutorial = first.out.find(Step("intro_slide_1"));
    ASSERT_NE(exit, std::string::npos) << first.out;
    ASSERT_NE(tutorial, std::string::npos) << first.out;
    // The three offsets index the same string, so a smaller offset means an earlier event.
    EXPECT_LT(entered, exit);
    EXPECT_LT(exit, tutorial);
    EXPECT_EQ(LastScreenNameUnderNudge(first.out), "HomeState");

    const auto second = RunRunner(folder.Path(), "--events");
    ASSERT_EQ(second.status, 0) << second.err << second.out;
    // Screen and event are checked apart, so an entry that sends the event without printing the
    // screen fails too.
    EXPECT_THAT(second.out, Not(HasSubstr("TrustState")));
    EXPECT_THAT(second.out, Not(HasSubstr("trust_entered")));
    EXPECT_EQ(LastScreenNameUnderNudge(second.out), "HomeState");
}

TEST(TrustRunner, SkipLeavesTheTrustScreenAndTheTutorial) {
    TemporaryFolder folder;
    const auto run = RunRunnerMeetingTutorial(folder.Path(), "--events --script " + Walkthrough("trust-skip.txt"));
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_THAT(run.out, HasSubstr(Step("trust_entered")));
    EXPECT_THAT(run.out, HasSubstr(Step("trust_exit")));
    // The bare step name is looked for here, not the full Step line, so any mention of the slide
    // fails the test.
    EXPECT_THAT(run.out, Not(HasSubstr("intro_slide_1")));
    EXPECT_THAT(run.out, Not(HasSubstr("TutorialState")));
    EXPECT_EQ(LastScreenNameUnderNudge(run.out), "HomeState");
}

TEST(TrustRunner, AnOfflineFirstRunAndAThresholdAboveTheRatingShowNoTrustScreen) {
    {
        // Each case has its own folder; sharing one would make the second case a relaunch and no
        // longer a first run.
        TemporaryFolder folder;
        const auto run = RunRunnerMeetingTutorial(folder.Path(), "--events --consent refuse");
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_THAT(run.out, Not(HasSubstr("TrustState")));
        EXPECT_EQ(LastScreenName(run.out), "TutorialState");
    }
    {
        TemporaryFolder folder;
        // The Info level is asked for because the skip message is read from the log in run.err,
        // while the screens are in run.out.
        const auto run = RunRunnerMeetingTutorial(
            folder.Path(), "--events --log TrustSystem=Info --remote-config " + Walkthrough("trust-threshold.json"));
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_THAT(run.out, Not(HasSubstr("TrustState")));
        EXPECT_THAT(run.err, HasSubstr("Skipping Trust Screen"));
        EXPECT_EQ(LastScreenName(run.out), "TutorialState");
    }
}

}  // namespace
}  // namespace trelvik::testing
