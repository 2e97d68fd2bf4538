// The trelvik runner against a development backend run beside it: a first
// cashout asks for the identity check on the consent screen, the simulated
// face-verification component posts its check to the backend, and the
// payout follows; a later cashout goes to the check at once; a check the
// user leaves counts as failed; a face the backend knows ends on the ban
// screen. Neither the scan nor the keys reach a log line.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/support/OwnBackendRunnerTest.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int Payouts(const nlohmann::json& state) {
    int payouts = 0;
    for (const auto& user : state["users"]) payouts += static_cast<int>(user.value("payouts", nlohmann::json::array()).size());
    return payouts;
}

class VerificationRunnerTest : public OwnBackendRunnerTest {
protected:
    RunResult Walk(const std::string& script) {
        return Run("--events --script '" + WalkthroughPath(script).string() + "'");
    }
};

TEST_F(VerificationRunnerTest, TheFirstCashoutAsksOnceChecksWithTheBackendAndEachFailureEndsAsItsOutcomeAsks) {
    ASSERT_EQ(Run("").status, 0);
    Control("/__dev/credit", {{"user", User()}, {"coins", 500000}});

    const auto first = Walk("verify.txt");
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    EXPECT_TRUE(Has(first.out, "event: funnel_event {\"step\": \"identity_verification_displayed\"}")) << first.out;
    const auto consent = ScreensOf(first.out, "IdentityValidationState");
    ASSERT_FALSE(consent.empty()) << first.out;
    EXPECT_TRUE(Has(consent.front(), "Text \"Verify your identity\"")) << consent.front();
    EXPECT_TRUE(std::regex_search(consent.front(), std::regex(R"re(Button #[0-9]+ "Verify now")re"))) << consent.front();
    EXPECT_TRUE(std::regex_search(first.out, std::regex(R"re(event: cashout_process \{[^\n]*"status": "facetec")re")));
    EXPECT_TRUE(std::regex_search(first.out, std::regex(R"re(event: cashout_facetec \{[^\n]*"status": "success")re")))
        << first.out;
    EXPECT_TRUE(Has(first.out, "event: funnel_event {\"step\": \"identity_verification_completed\"}")) << first.out;
    EXPECT_FALSE(ScreensOf(first.out, "VoucherRedeemPopupState").empty()) << first.out;
    EXPECT_TRUE(Has(first.out, "facetec: 1 started; last to " + backend->BaseUrl() + "/v1/user/facetec/check in \"en\""))
        << first.out;
    EXPECT_EQ(Payouts(State()), 1);

    // The envelope's and the check's log lines open: the address and sizes, never the scan or a key.
    const auto again = Run("--events --log Trelvik=Debug --log Systems=Debug --script '" +
                           WalkthroughPath("verify-again.txt").string() + "'");
    ASSERT_EQ(again.status, 0) << again.err << again.out;
    EXPECT_TRUE(Has(again.err, "FaceTec request " + backend->BaseUrl() + "/v1/user/facetec/check: ")) << again.err;
    EXPECT_TRUE(Has(again.err, "Request url: " + backend->BaseUrl() + "/v1/user/facetec/session_token")) << again.err;
    for (const char* secret : {"face_scan", "audit_trail_image", "dev-facetec-production-key",
                               "ZGV2LWZhY2V0ZWMtZW5jcnlwdGlvbi1rZXk", "BEGIN PUBLIC KEY"})
        EXPECT_FALSE(Has(again.err + again.out, secret)) << secret;
    EXPECT_TRUE(ScreensOf(again.out, "IdentityValidationState").empty()) << "consent is asked once";
    EXPECT_TRUE(std::regex_search(again.out, std::regex(R"re(event: cashout_facetec \{[^\n]*"status": "success")re")));
    EXPECT_EQ(Payouts(State()), 2);

    const auto cancelled = Walk("verify-cancel.txt");
    ASSERT_EQ(cancelled.status, 0) << cancelled.err << cancelled.out;
    EXPECT_TRUE(std::regex_search(
        cancelled.out,
        std::regex(R"re(event: cashout_facetec \{[^\n]*"status": "failed", "error_message": "User Cancellation or Timeout")re")))
        << cancelled.out;
    EXPECT_EQ(Payouts(State()), 2);

    Control("/__dev/fail_next", {{"path", "/user/facetec/check"},
                                 {"answer", {{"result", "duplicate"}, {"session_id", "dev-dup"}, {"message", "known"}}}});
    const auto duplicate = Walk("verify-duplicate.txt");
    ASSERT_EQ(duplicate.status, 0) << duplicate.err << duplicate.out;
    EXPECT_TRUE(std::regex_search(duplicate.out,
                                  std::regex(R"re(event: cashout_facetec \{[^\n]*"facetec_session_id": "dev-dup"[^\n]*"status": "failed")re")))
        << duplicate.out;
    const auto screens = SplitScreens(duplicate.out);
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(LastScreenName(screens.back()), "GenericScreenState") << screens.back();
    EXPECT_TRUE(Has(screens.back(), "Account suspended")) << screens.back();
    EXPECT_EQ(Payouts(State()), 2);
}

}  // namespace
}  // namespace trelvik::testing
