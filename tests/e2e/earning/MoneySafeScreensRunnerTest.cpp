// The money-safe page through the trelvik runner: reached from its home
// section, a mission's keys claimed and flown to the keys bar, the page
// opened by its link, and, against a development backend of its own, the
// safe opened for its reward and its countdown run out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/core/utils/TimeStamp.h"
#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tests/e2e/support/OwnBackendRunnerTest.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs the runner with scripts and checks the money-safe screens it prints, where the first page
// shows the state before a change and the last the state after it. The first two tests need one
// run each. The last makes three runs against one backend, changing the user's data on it between
// them, so its steps depend on their order.
std::vector<std::string> SafePages(const std::string& out) { return ScreensOf(out, "MoneySafeState"); }

TEST(MoneySafeScreensRunner, TheHomeSectionOpensThePageAndAClaimFliesItsKeyToTheBar) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--script " + Walkthrough("safe.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto pages = SafePages(result.out);
    // Two printed pages are needed for the first and last to be different screens.
    ASSERT_GE(pages.size(), 2u) << result.out;
    const std::string& first = pages.front();
    EXPECT_THAT(first, HasSubstr("Text \"0/3\"\n")) << first;
    EXPECT_THAT(first, HasSubstr("Text \"1/1\"\n"));
    EXPECT_THAT(first, HasSubstr("Text \"0/10\"\n"));
    EXPECT_THAT(first, HasSubstr("Text \"1  (money_safe_diamond)\"\n"));
    EXPECT_THAT(first, HasSubstr("Text \"2  (money_safe_diamond)\"\n"));
    EXPECT_THAT(first, HasSubstr(" \"Claim\"\n"));
    EXPECT_THAT(first, HasSubstr("Text \"Log in today\"\n"));
    EXPECT_THAT(first, HasSubstr("Text \"Watch 3 videos\"\n"));
    // Heading and number are matched as one string, which ties the count to this heading and not
    // to another "1" on the page.
    EXPECT_THAT(first, HasSubstr("Text \"Ready to claim\"\n  Text \"1\"\n"));
    const std::string& last = pages.back();
    // Claiming the one-key mission moves the bar from 0/3 to 1/3 and the ready count from 1 to 0.
    // The closing quote in the pattern for "Claim" keeps it from matching "Claimed".
    EXPECT_THAT(last, HasSubstr("Text \"1/3\"\n")) << last;
    EXPECT_THAT(last, Not(HasSubstr(" \"Claim\"\n"))) << last;
    EXPECT_THAT(last, HasSubstr(" \"Claimed\"\n"));
    EXPECT_THAT(last, HasSubstr("Text \"Ready to claim\"\n  Text \"0\"\n"));
}

TEST(MoneySafeScreensRunner, TheMoneySafeLinkEndsOnThePage) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--deep-link 'trelvik://money_safe?provider_id=1' --script " +
                                                     Walkthrough("safe-link.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(LastScreenName(result.out), "MoneySafeState") << result.out;
}

// The money safe against a development backend of its own.
class MoneySafeOwnBackendTest : public OwnBackendRunnerTest {};

TEST_F(MoneySafeOwnBackendTest, TheOpenedSafeShowsItsRewardThenTheCountdownWhichRunsOutIntoAnOpenButton) {
    // This run without a script registers the user that the control requests below name.
    const auto first = Run("");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(backend->UserIds().size(), 1u);
    // Completes the ad mission on the backend, so its two keys can join the daily one to make 3/3.
    Control("/__dev/milestone", {{"user", User()}, {"milestone", "ad_special_offer_watched"}, {"count", 3}});

    const auto open = Run("--script " + Walkthrough("safe-open.txt"));
    ASSERT_EQ(open.status, 0) << open.err << open.out;
    const auto rewards = ScreensOf(open.out, "MoneySafeRewardState");
    ASSERT_FALSE(rewards.empty()) << open.out;
    EXPECT_THAT(rewards.back(), HasSubstr("Text \"+$0.50\"\n")) << rewards.back();
    const auto pages = SafePages(open.out);
    ASSERT_FALSE(pages.empty()) << open.out;
    EXPECT_THAT(pages.front(), HasSubstr("\"3/3\"")) << pages.front();
    // The next safe's 24 hours have just begun to run, so the display, which drops the seconds,
    // already reads one minute less.
    EXPECT_THAT(pages.back(), HasSubstr("\"23h 59m\"")) << pages.back();
    EXPECT_THAT(pages.back(), Not(HasSubstr("\"Open the safe\""))) << pages.back();

    // The safe, with its keys in, unlocks ten seconds from now.
    httplib::Client control("127.0.0.1", backend->Port());
    const auto stateAnswer = control.Get("/__dev/state");
    ASSERT_TRUE(stateAnswer);
    const auto state = nlohmann::json::parse(stateAnswer->body);
    // Stays null if the user is not found, which the is_object check below catches.
    nlohmann::json record;
    for (const auto& user : state["users"])
        if (user["id"] == User()) record = user["money_safe"];
    ASSERT_TRUE(record.is_object()) << state.dump();
    // With the keys at their target, the unlock time is what still holds the safe shut, so its
    // passing is enough to bring the button.
    record["current_keys"] = record["keys_to_open"];
    // Ten seconds leave time for the run to print the countdown before it ends.
    record["unlocks_at"] = TimeStamp::FormatRoundTrip(std::chrono::system_clock::now() + std::chrono::seconds(10));
    Control("/__dev/money_safe", {{"user", User()}, {"money_safe", record}});

    // The unlock time is a moment on the system clock, so this run has to keep pace with real time
    // to reach it.
    const auto unlock = Run("--real-time --script " + Walkthrough("safe-unlock.txt"));
    ASSERT_EQ(unlock.status, 0) << unlock.err << unlock.out;
    const auto watched = SafePages(unlock.out);
    ASSERT_GE(watched.size(), 2u) << unlock.out;
    // Both states must appear within this one run: the countdown without the button first, then
    // the button without the countdown.
    EXPECT_THAT(watched.front(), HasSubstr("Text \"The safe opens again in\"\n")) << watched.front();
    EXPECT_THAT(watched.front(), Not(HasSubstr("\"Open the safe\""))) << watched.front();
    EXPECT_THAT(watched.back(), Not(HasSubstr("The safe opens again in"))) << watched.back();
    EXPECT_THAT(watched.back(), HasSubstr("\"Open the safe\"")) << watched.back();
}

}  // namespace
}  // namespace trelvik::testing
