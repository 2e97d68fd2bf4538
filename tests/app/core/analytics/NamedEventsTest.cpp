/*
 * Runs a table of log calls against the analytics system and compares the name and the ordered
 * parameters of the event that reaches the kit. The fixture accepts the terms, stores four payouts
 * and replaces the sources for the cashout id and the game ranks, so that derived parameters have
 * known values. A row holds a lambda that makes one call, and the shared test body runs it and
 * reads the result back from the kit. A separate test uses the plain fixture to show what is sent
 * when those inputs are not set up.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "tests/app/core/analytics/AnalyticsTestSupport.h"

namespace trelvik::testing {
namespace {

using S = TermsAndConditionsStatus;

// Fills in the status alone; the other fields keep their defaults, as the expected parameters do
// not depend on them.
Response_Payout PayoutWithStatus(const std::string& status) {
    Response_Payout payout;
    payout.status = status;
    return payout;
}

// One row of the table. The name becomes the suffix of the test's name, so it has to be unique in
// the table and made of letters, digits and underscores.
struct NamedCase {
    const char* name;
    std::function<void(TR_AnalyticsSystem&)> log;
    const char* event;
    Texts parameters;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NamedCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }

class NamedEvents : public AnalyticsFixture, public ::testing::WithParamInterface<NamedCase> {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        Build({.terms = S::Accepted, .prepareStorage = [](StorageSystem& storage) {
                   ListPayout payouts;
                   // Two of the four payouts are successes, which agrees with the cashout_number
                   // of 2 in the cashout rows. Changing this list means changing those rows too.
                   payouts.payouts = {PayoutWithStatus("success"), PayoutWithStatus("pending"),
                                      PayoutWithStatus("success"), PayoutWithStatus("failed")};
                   storage.storedPayouts.SetValue(payouts);
               }});
        // The sources are reached through the class, not through the system object built above, so
        // they are shared state that the log calls read when they need a value.
        TR_AnalyticsSystem::Sources().currentCashoutId = [] { return std::string("cashout-9"); };
        // Ranks a single game: rank 3 and state Fast turn into the texts "3" and "fast" in the
        // launch row. The install row uses com.maker.other, which is not in this list, and so
        // expects the bundle id alone.
        TR_AnalyticsSystem::Sources().gameRanks = [] {
            GameRank ranked;
            ranked.bundle_id = "com.maker.ranked";
            ranked.rank = 3;
            ranked.state = GameRankState::Fast;
            return std::optional<std::vector<GameRank>>(std::vector<GameRank>{ranked});
        };
    }
};

TEST_P(NamedEvents, BuildTheirParametersInOrder) {
    const auto& c = GetParam();
    c.log(*system);
    // An assertion that stops the test, because the next lines index element 0. It also shows that
    // Build left no event of its own in the kit.
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].name, c.event);
    // The order counts as well as the content. In the init step row the caller's "step" is dropped
    // and the real one comes last, after "extra", instead of taking the place of the given one.
    EXPECT_EQ(TextsOf(analytics->Events()[0].parameters), c.parameters);
}

// The final lambda names the tests after their rows, so a failure shows the row's name and not its
// index.
INSTANTIATE_TEST_SUITE_P(
    Table, NamedEvents,
    ::testing::Values(
        NamedCase{"CashoutProcessWithEverything",
                  [](TR_AnalyticsSystem& s) {
                      // All optional arguments are given here. The row after it passes nullopt for
                      // the provider name and omits the last two, and expects their three keys to
                      // be absent.
                      s.LogCashoutProcessEvent("created", "paypal", std::string("PayPal"),
                                               PayoutOptionType::VoucherPayoutOption, std::string("1500"));
                  },
                  "cashout_process",
                  {{"client_cashout_id", "cashout-9"},
                   {"cashout_number", "2"},
                   {"status", "created"},
                   {"provider", "paypal"},
                   {"provider_name", "PayPal"},
                   {"payout_option_type", "VoucherPayoutOption"},
                   {"cashout_coins", "1500"}}},
        NamedCase{"CashoutProcessWithoutTheOptionalOnes",
                  [](TR_AnalyticsSystem& s) { s.LogCashoutProcessEvent("started", "voucher", std::nullopt); },
                  "cashout_process",
                  {{"client_cashout_id", "cashout-9"},
                   {"cashout_number", "2"},
                   {"status", "started"},
                   {"provider", "voucher"}}},
        NamedCase{"FaceTecLeavesOutWhatIsMissing",
                  [](TR_AnalyticsSystem& s) {
                      // The nullopt in third place leaves no key behind, while the argument after
                      // it still arrives under its own key, additional_error_message.
                      s.LogCashoutFaceTecEvent(std::string("session-1"), "failed", std::nullopt, std::string("retry"));
                  },
                  "cashout_facetec",
                  {{"client_cashout_id", "cashout-9"},
                   {"cashout_number", "2"},
                   {"facetec_session_id", "session-1"},
                   {"status", "failed"},
                   {"additional_error_message", "retry"}}},
        NamedCase{"RankedGameLaunch", [](TR_AnalyticsSystem& s) { s.LogGameLaunchEvent("com.maker.ranked"); },
                  "game_launch",
                  {{"bundle_id", "com.maker.ranked"}, {"game_rank", "3"}, {"game_state", "fast"}}},
        NamedCase{"UnrankedGameInstall", [](TR_AnalyticsSystem& s) { s.LogGameInstallEvent("com.maker.other"); },
                  "game_install", {{"bundle_id", "com.maker.other"}}},
        NamedCase{"InitStepReplacesAGivenStep",
                  [](TR_AnalyticsSystem& s) { s.LogInitStepEvent("real_step", {{"step", "given"}, {"extra", "1"}}); },
                  "init_step", {{"extra", "1"}, {"step", "real_step"}}},
        NamedCase{"InstallButtonSuccessHasNoError",
                  [](TR_AnalyticsSystem& s) { s.LogInstallButtonClickedEvent("com.maker.game", true, std::nullopt); },
                  "install_button_clicked", {{"bundle_id", "com.maker.game"}, {"success", "true"}}},
        NamedCase{"UpdateButtonFailure",
                  [](TR_AnalyticsSystem& s) {
                      // With success false the error text is added after the flag. The install row
                      // passes true with nullopt and expects no error_message key.
                      s.LogUpdateButtonClickedEvent("com.maker.game", false, std::string("no store"));
                  },
                  "update_button_clicked",
                  {{"bundle_id", "com.maker.game"}, {"success", "false"}, {"error_message", "no store"}}},
        NamedCase{"StoreReview", [](TR_AnalyticsSystem& s) { s.LogReviewEvent(5, true); }, "review",
                  {{"rating", "5"}}},
        NamedCase{"TrustpilotReview", [](TR_AnalyticsSystem& s) { s.LogReviewEvent(4, false); },
                  "trustpilot_review", {{"rating", "4"}}},
        NamedCase{"TutorialStepTravelsAsText", [](TR_AnalyticsSystem& s) { s.LogTutorialFTUEStepEvent(2); },
                  "tutorial_step", {{"step", "2"}}},
        NamedCase{"VoucherFunnelWithId",
                  [](TR_AnalyticsSystem& s) { s.LogVoucherFunnelEvent("picked", "Shop", std::string("v-1")); },
                  "voucher_funnel", {{"step", "picked"}, {"merchant", "Shop"}, {"id", "v-1"}}},
        NamedCase{"Feedback", [](TR_AnalyticsSystem& s) { s.LogGameFeedbackEvent("game-1", "nice"); },
                  "user_feedback", {{"game", "game-1"}, {"feedback", "nice"}}},
        NamedCase{"TopBar", [](TR_AnalyticsSystem& s) { s.LogTopBarEvent("balance"); }, "top_bar_clicked",
                  {{"area", "balance"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the base fixture, so neither the payouts nor the sources of NamedEvents are set here.
TEST_F(AnalyticsFixture, WithoutABackendAnswerTheCashoutNumberIsZeroAndNoRanksAreAdded) {
    Build({.terms = S::Accepted});
    system->LogCashoutProcessEvent("started", "paypal", std::nullopt);
    system->LogGameLaunchEvent("com.maker.ranked");
    ASSERT_EQ(analytics->Events().size(), 2u);
    // The cashout id and number are kept in the list even without an answer, unlike the optional
    // parameters, which are dropped.
    EXPECT_EQ(TextsOf(analytics->Events()[0].parameters),
              (Texts{{"client_cashout_id", ""}, {"cashout_number", "0"}, {"status", "started"}, {"provider", "paypal"}}));
    // The same bundle id that gets game_rank and game_state in the table has neither here, since
    // no ranks are known.
    EXPECT_EQ(TextsOf(analytics->Events()[1].parameters), (Texts{{"bundle_id", "com.maker.ranked"}}));
}

}  // namespace
}  // namespace trelvik::testing
