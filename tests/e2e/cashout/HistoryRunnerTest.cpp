// The trelvik runner against a development backend run beside it: a
// sponsored payout that stays pending in the history, its failure told once
// on the next launch, a second user's payout that succeeded congratulated
// and redeemed from the history, and a bought voucher's code copied.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/support/OwnBackendRunnerTest.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

// Drives launches of the runner against a backend and checks how a payout's fate reaches the user.
// NewUserWithCoins makes a user by a first launch and credits it, and a walk-through then spends
// the coins. PayoutOf reads the payout's id from the backend's state, and a control request
// settles that id between launches. The order matters: the payout must exist before its id is
// read, and be settled before the launch that should tell of it. Checks read the runner's printed
// output, cut into screen blocks by state name.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class HistoryRunnerTest : public OwnBackendRunnerTest {
protected:
    // The new user of a fresh data folder, with coins to cash out.
    std::string NewUserWithCoins() {
        // Removing the data folder makes the next launch start as a new user instead of continuing
        // an earlier one. A folder that does not exist yet is no error here.
        std::filesystem::remove_all(folder.Path() / "data");
        const auto first = Run("");
        // EXPECT and not ASSERT, since a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(first.status, 0) << first.err;
        // Relies on the backend listing the newest user last.
        const std::string user = backend->UserIds().back();
        Control("/__dev/credit", {{"user", user}, {"coins", 300000}});
        return user;
    }

    // The id of the user's only payout on the backend (0 when none).
    int PayoutOf(const std::string& user) {
        // Held in a variable because the loops below take references into it.
        const auto state = State();
        for (const auto& entry : state["users"]) {
            if (entry.value("id", std::string()) != user) continue;
            for (const auto& payout : entry.value("payouts", nlohmann::json::array()))
                return payout["payout"].value("id", 0);
        }
        // Callers require an id above 0, so a cashout that never reached the backend stops the
        // test before anything is settled.
        return 0;
    }
};

TEST_F(HistoryRunnerTest, APendingPayoutIsListedInProgressAndItsEndIsToldOnceOnTheNextLaunches) {
    const std::string user = NewUserWithCoins();
    const auto pending = Run("--events --script " + Walkthrough("history-pending.txt"));
    ASSERT_EQ(pending.status, 0) << pending.err << pending.out;
    const int id = PayoutOf(user);
    ASSERT_GT(id, 0) << State().dump();
    const auto history = ScreensOf(pending.out, "TransactionsState");
    ASSERT_FALSE(history.empty()) << pending.out;
    EXPECT_TRUE(Has(history.back(), "\"In progress\" (disabled)")) << history.back();
    EXPECT_TRUE(Has(history.back(), "\"Details\"")) << history.back();
    EXPECT_FALSE(Has(history.back(), "No payouts here yet")) << history.back();

    // Settled between two launches, so the next one is the first that can learn of the failure.
    Control("/__dev/payout_settle", {{"id", id}, {"status", "failed"}, {"error", "paypal_denied"}});
    const auto told = Run("--script " + Walkthrough("history-relaunch.txt"));
    ASSERT_EQ(told.status, 0) << told.err << told.out;
    const auto fail = ScreensOf(told.out, "TransactionFailPopupState");
    ASSERT_FALSE(fail.empty()) << told.out;
    EXPECT_TRUE(Has(fail.back(), "PayPal denied the payout. Your coins are back in your balance.")) << fail.back();

    // The same script on the same data, so the difference from the launch before is that the
    // failure has been told. The status check keeps a crashed run from passing as one without a
    // popup.
    const auto again = Run("--script " + Walkthrough("history-relaunch.txt"));
    ASSERT_EQ(again.status, 0) << again.err << again.out;
    EXPECT_TRUE(ScreensOf(again.out, "TransactionFailPopupState").empty()) << again.out;
}

TEST_F(HistoryRunnerTest, ASucceededPayoutIsCongratulatedAndItsLinkOpensFromTheHistory) {
    const std::string user = NewUserWithCoins();
    const auto pending = Run("--script " + Walkthrough("history-pending.txt"));
    ASSERT_EQ(pending.status, 0) << pending.err << pending.out;
    const int id = PayoutOf(user);
    ASSERT_GT(id, 0) << State().dump();
    Control("/__dev/payout_settle", {{"id", id}, {"status", "success"}});

    const auto run = Run("--events --script " + Walkthrough("history-success.txt"));
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(CountOf(run.out, "event: funnel_event {\"step\": \"congratulation_cashout\"}"), 1) << run.out;
    const auto congratulations = ScreensOf(run.out, "CongratulationsPopupState");
    ASSERT_FALSE(congratulations.empty()) << run.out;
    EXPECT_TRUE(Has(congratulations.back(), "Congratulations!")) << congratulations.back();
    const auto history = ScreensOf(run.out, "TransactionsState");
    ASSERT_FALSE(history.empty()) << run.out;
    EXPECT_TRUE(Has(history.back(), "\"Completed\" (disabled)")) << history.back();
    EXPECT_TRUE(Has(history.back(), "\"Details\"")) << history.back();
    const auto details = ScreensOf(run.out, "TransactionDetailsState");
    ASSERT_FALSE(details.empty()) << run.out;
    // The link ends in the payout's id, so id 7 must show and open a link ending in DEV-7.
    const std::string link = "https://redeem.example.test/r/DEV-" + std::to_string(id);
    EXPECT_TRUE(Has(details.back(), link)) << details.back();
    EXPECT_TRUE(Has(run.out, "open: " + link)) << run.out;
}

TEST_F(HistoryRunnerTest, ABoughtVoucherShowsItsCodeAndUseNowCopiesIt) {
    NewUserWithCoins();
    const auto run = Run("--events --script " + Walkthrough("history-voucher.txt"));
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto popup = ScreensOf(run.out, "VoucherRedeemPopupState");
    ASSERT_FALSE(popup.empty()) << run.out;
    const auto at = run.out.find("clipboard: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    // The prefix is 11 characters long. With the prefix at 100 and the line's end at 119, the code
    // is the 8 characters from 111 on.
    const std::string code = run.out.substr(at + 11, run.out.find('\n', at) - at - 11);
    // An empty code would pass the next check, because an empty string is found in any text.
    EXPECT_FALSE(code.empty());
    EXPECT_TRUE(Has(popup.back(), code)) << popup.back();
    EXPECT_TRUE(Has(run.out, "\"step\": \"coupon_use_now_cashout_screen\"")) << run.out;
}

}  // namespace
}  // namespace trelvik::testing
