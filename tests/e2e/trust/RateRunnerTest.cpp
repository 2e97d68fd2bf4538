// The rating prompts as a runner user meets them, against a development
// backend run beside the runner: the store rate popup after a first cashout
// and its fifth star, the store page when the review service fails, and the
// Trustpilot prompt after a settled payout with its form and its browser tab.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/support/OwnBackendRunnerTest.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test gets its own folder and backend, while the runs inside one test share both. That is
// how a credit or a settled payout made between two runs reaches the next one.
class RateRunnerTest : public OwnBackendRunnerTest {
protected:
    // The new user of the data folder, with coins to cash out.
    std::string NewUserWithCoins() {
        // The run comes before User(), which takes the first id the backend knows and needs a user
        // to exist.
        const auto first = Run("");
        // An ASSERT macro would not compile in a function that returns a value, so a failed run is
        // recorded here and the helper goes on.
        EXPECT_EQ(first.status, 0) << first.err;
        const std::string user = User();
        // Credited on the backend between runs, so the coins are there when the next run starts.
        Control("/__dev/credit", {{"user", user}, {"coins", 300000}});
        return user;
    }
};

// Covers the path where the review service works: the fifth star leads to one review event, one
// launched review flow and no store page, and the tell-a-friend popup is shown too.
TEST_F(RateRunnerTest, AFirstCashoutShowsTheStoreRatePopupAndItsFifthStarAsksForTheStoreReview) {
    NewUserWithCoins();
    const auto run = Run("--events --script " + Walkthrough("rate.txt"));
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto popup = ScreensOf(run.out, "RatePopupState");
    ASSERT_FALSE(popup.empty()) << run.out;
    for (int star = 1; star <= 5; ++star)
        EXPECT_TRUE(Has(popup.back(), "[Star" + std::to_string(star) + "]")) << popup.back();
    EXPECT_TRUE(Has(popup.back(), "Enjoying Trelvik?")) << popup.back();
    // The closing brace and line break pin the whole event, and the count of 1 also rules out a
    // repeated one.
    EXPECT_EQ(CountOf(run.out, "event: review {\"rating\": \"5\"}\n"), 1) << run.out;
    EXPECT_TRUE(Has(run.out, "review: 1 requested, 1 launched\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "open: https://play.google.com/")) << "the flow ran in the app";
    const auto friends = ScreensOf(run.out, "TellAFriendPopupState");
    ASSERT_FALSE(friends.empty()) << run.out;
    EXPECT_TRUE(Has(friends.back(), "Tell a friend")) << friends.back();
}

// The counterpart of the test above: the review is still requested once, but 0 are launched, and
// the store page appears in its place. The rating event is the same in both cases.
TEST_F(RateRunnerTest, AFailingReviewServiceOpensTheStorePageInstead) {
    NewUserWithCoins();
    const auto run = Run("--events --script " + Walkthrough("rate-store-fails.txt"));
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(CountOf(run.out, "event: review {\"rating\": \"5\"}\n"), 1) << run.out;
    EXPECT_TRUE(Has(run.out, "review: 1 requested, 0 launched\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "open: https://play.google.com/store/apps/details?id=com.trelvik.app\n")) << run.out;
}

// The payout of a first run, settled on the backend before the relaunch.
class TrustpilotRateRunnerTest : public RateRunnerTest {
protected:
    // Plays the cashout in a first run, looks up the payout it created in the backend's state, and
    // settles it. Relaunch then starts the app with the payout already successful, which is what
    // brings up the congratulations.
    void SettledPayout() {
        const std::string user = NewUserWithCoins();
        const auto first = Run("--script " + Walkthrough("rate.txt"));
        ASSERT_EQ(first.status, 0) << first.err << first.out;
        // Stays 0 when the user has no payout, which the assertion below reports. With several
        // payouts the last one listed wins: ids 3 and 7 would give 7.
        int id = 0;
        const auto state = State();
        for (const auto& entry : state["users"])
            if (entry.value("id", std::string()) == user)
                for (const auto& payout : entry.value("payouts", nlohmann::json::array()))
                    id = payout["payout"].value("id", 0);
        ASSERT_GT(id, 0) << state.dump();
        Control("/__dev/payout_settle", {{"id", id}, {"status", "success"}});
    }
    // Adds the remote config file of the Trustpilot walk-throughs, which the first run in
    // SettledPayout does without.
    RunResult Relaunch(const std::string& script) {
        return Run("--events --remote-config " + WalkthroughPath("rate-trustpilot.json").string() + " --script " +
                   Walkthrough(script));
    }
};

TEST_F(TrustpilotRateRunnerTest, FiveStarsAfterASettledPayoutLeadToTheFormAndItsLinkInTheBrowserTab) {
    SettledPayout();
    const auto run = Relaunch("rate-trustpilot.txt");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto congratulations = run.out.find("screen: CongratulationsPopupState\n");
    const auto popup = run.out.find("screen: TrustpilotRatePopupState\n");
    // Both positions must be found before they are compared. A missing popup would be npos, the
    // largest value, and would pass the order check.
    ASSERT_NE(congratulations, std::string::npos) << run.out;
    ASSERT_NE(popup, std::string::npos) << run.out;
    EXPECT_LT(congratulations, popup);
    EXPECT_EQ(CountOf(run.out, "event: trustpilot_review {\"rating\": \"5\"}\n"), 1) << run.out;
    // Only the start of the event is matched, so both openings count whatever data follows the
    // name.
    EXPECT_EQ(CountOf(run.out, "event: trustpilot_form_open"), 2)
        << "the form opens, and again as the loading overlay over it closes: " << run.out;
    const auto form = ScreensOf(run.out, "TrustpilotFormPopupState");
    ASSERT_FALSE(form.empty()) << run.out;
    EXPECT_TRUE(Has(form.back(), "dev.user@example.test")) << form.back();
    // Only the fixed part of the invitation link is compared. The search for the browser tab mark
    // then starts at the link, so an earlier tab cannot satisfy it.
    const std::string opened = "open: " + backend->BaseUrl() + "/trustpilot/invitation/";
    const auto at = run.out.find(opened);
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" (browser tab)\n", at), std::string::npos) << run.out;
}

// Shares the settled payout with the five-star test and differs in the script. The rating is still
// recorded, as 3, but neither the form event nor an invitation link may appear anywhere in the
// output.
TEST_F(TrustpilotRateRunnerTest, ThreeStarsOpenTheLowRatingPopupAndNoReview) {
    SettledPayout();
    const auto run = Relaunch("rate-trustpilot-low.txt");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(CountOf(run.out, "event: trustpilot_review {\"rating\": \"3\"}\n"), 1) << run.out;
    const auto low = ScreensOf(run.out, "LowRatingPopupState");
    ASSERT_FALSE(low.empty()) << run.out;
    EXPECT_TRUE(Has(low.back(), "Thanks for your feedback")) << low.back();
    EXPECT_FALSE(Has(run.out, "trustpilot_form_open")) << run.out;
    EXPECT_FALSE(Has(run.out, "/trustpilot/invitation/")) << run.out;
}

}  // namespace
}  // namespace trelvik::testing
