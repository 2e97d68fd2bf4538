// The trelvik runner against a development backend run beside it: a
// cashout through the in-game loading overlay and the profile data to a
// Tremendous payout, a voucher the coins left cannot pay, and a banned
// user's cashout; and the cashout screen from the top bar, its tiles against
// the balance, the provider option popup and a voucher vendor's options down
// to the cashout process.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tests/e2e/support/OwnBackendRunnerTest.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

// The statuses of the `event: cashout_process` lines, in order.
std::vector<std::string> ProcessStatuses(const std::string& out) {
    std::vector<std::string> statuses;
    static const std::regex line(R"re(event: cashout_process \{[^\n]*"status": "(\w+)")re");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) statuses.push_back((*it)[1]);
    return statuses;
}

std::vector<std::string> ScreenNames(const std::string& out) {
    std::vector<std::string> names;
    for (const auto& screen : SplitScreens(out)) names.push_back(LastScreenName(screen));
    return names;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines of a screen block below the line that holds `anchor`, up to the
// next line at the anchor's indentation or less.
std::string BlockUnder(const std::string& screen, const std::string& anchor) {
    const auto at = screen.find(anchor);
    if (at == std::string::npos) return {};
    const auto lineStart = screen.rfind('\n', at) + 1;
    const auto indent = screen.find_first_not_of(' ', lineStart) - lineStart;
    std::string block;
    auto pos = screen.find('\n', at);
    while (pos != std::string::npos && pos + 1 < screen.size()) {
        const auto next = screen.find('\n', pos + 1);
        const std::string line = screen.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        if (line.find_first_not_of(' ') <= indent) break;
        block += line + "\n";
        pos = next;
    }
    return block;
}

// The screen lines of a block from the heading of the named canvas on (the
// `event:` and `log:` lines printed meanwhile left out).
std::string CanvasPart(const std::string& screen, const std::string& canvas) {
    const auto at = screen.find("] " + canvas + " ");
    if (at == std::string::npos) return {};
    std::string part;
    std::size_t pos = at;
    while (pos < screen.size()) {
        auto end = screen.find('\n', pos);
        if (end == std::string::npos) end = screen.size();
        const std::string line = screen.substr(pos, end - pos);
        if (line.rfind("event: ", 0) != 0 && line.rfind("log: ", 0) != 0) part += line + "\n";
        pos = end + 1;
    }
    return part;
}

class CashoutRunnerTest : public OwnBackendRunnerTest {};

TEST_F(CashoutRunnerTest, ACashoutAsksForTheProfileEndsOnTheTremendousPopupAndAVoucherOrABanEndsOnTheirScreens) {
    const auto first = Run("");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(backend->UserIds().size(), 1u);
    Control("/__dev/credit", {{"user", backend->UserIds()[0]}, {"coins", 300000}});

    const auto run = Run("--events --script '" + WalkthroughPath("cashout.txt").string() + "'");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto screens = SplitScreens(run.out);
    const auto names = ScreenNames(run.out);

    // The identity check's consent, then, after the check (whose overlay may
    // pass too fast for a block of its own), the profile popup of a new user.
    const auto consent = std::find(names.begin(), names.end(), "IdentityValidationState");
    ASSERT_NE(consent, names.end()) << run.out;
    const auto next = std::find_if(consent + 1, names.end(), [](const std::string& name) {
        return name != "InGameLoadingState";
    });
    ASSERT_NE(next, names.end()) << run.out;
    EXPECT_EQ(*next, "ProfileDataPopupState") << run.out;
    const auto profile = ScreensOf(run.out, "ProfileDataPopupState");
    ASSERT_FALSE(profile.empty());
    EXPECT_NE(profile.back().find("Input #"), std::string::npos) << profile.back();
    // The place search filled the address field.
    EXPECT_NE(run.out.find("\"1 Loopback Lane, Localhost\" (read-only)"), std::string::npos) << run.out;

    // The Tremendous popup, and home with the lowered balance.
    const auto tremendous = ScreensOf(run.out, "TremendousRequestedPopupState");
    ASSERT_FALSE(tremendous.empty()) << run.out;
    EXPECT_NE(tremendous.back().find("Reward requested"), std::string::npos) << tremendous.back();
    const auto home = ScreensOf(run.out, "HomeState");
    ASSERT_FALSE(home.empty());
    const int counter = CounterOnScreen(home.back());
    EXPECT_GE(counter, 0);
    EXPECT_LT(counter, 300000) << home.back();
    const auto statuses = ProcessStatuses(run.out);
    ASSERT_GE(statuses.size(), 5u) << run.out;
    EXPECT_EQ(std::vector<std::string>(statuses.begin(), statuses.begin() + 5),
              (std::vector<std::string>{"attempt", "provider_chosen", "details_filled_in", "facetec", "processing"}))
        << run.out;

    // The voucher the coins left cannot pay.
    // (The first generic popup is the first-game nudge.)
    const auto popups = ScreensOf(run.out, "GenericPopupState");
    const auto refused = std::find_if(popups.begin(), popups.end(), [](const std::string& popup) {
        return popup.find("Cash out not possible") != std::string::npos;
    });
    ASSERT_NE(refused, popups.end()) << run.out;
    EXPECT_NE(refused->find("This option is not available for your balance right now"), std::string::npos);

    // The banned user's cashout.
    EXPECT_EQ(names.back(), "GenericScreenState") << screens.back();

    // One payout, pending, on the backend.
    const auto state = State();
    int payouts = 0;
    for (const auto& user : state["users"]) {
        for (const auto& payout : user.value("payouts", nlohmann::json::array())) {
            ++payouts;
            EXPECT_EQ(payout.dump().find("\"pending\"") != std::string::npos, true) << payout.dump();
        }
    }
    EXPECT_EQ(payouts, 1) << state.dump();
}

TEST_F(CashoutRunnerTest, TheScreenShowsTilesByBalanceAndLeadsThroughTheOptionPopupsToTheCashout) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "paced for an uninstrumented build";
#endif
    const auto first = Run("");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(backend->UserIds().size(), 1u);
    Control("/__dev/credit", {{"user", backend->UserIds()[0]}, {"coins", 200000}});

    const auto run = Run("--events --script '" + WalkthroughPath("cashout-screen.txt").string() + "'");
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    // The screen: PayPal open with the coins and cash, the others locked, the vendor.
    const auto screens = ScreensOf(run.out, "CashoutScreenState");
    ASSERT_GE(screens.size(), 2u) << run.out;
    const auto& screen = screens.front();
    const auto paypal = BlockUnder(screen, "\"PayPal\"");
    EXPECT_TRUE(Has(paypal, "Text \"210,000 (coin)\"")) << screen;
    EXPECT_TRUE(Has(paypal, "Text \"$2.10\"")) << screen;
    EXPECT_TRUE(Has(screen, "\"from $2.50\"")) << screen;
    EXPECT_TRUE(Has(screen, "\"from $5.00\"")) << screen;
    const auto vendor = BlockUnder(screen, "\"Coffee House\"");
    EXPECT_TRUE(Has(vendor, "120,000")) << screen;
    EXPECT_TRUE(Has(vendor, "Text \"10%\"")) << screen;
    EXPECT_TRUE(Has(run.out, "event: cashout_screen {\"status\": \"access\"}")) << run.out;
    // The locked gift-card tile changed nothing.
    EXPECT_EQ(BlockUnder(screens[1], "\"Gift Card\""), BlockUnder(screen, "\"Gift Card\"")) << screens[1];
    EXPECT_TRUE(Has(BlockUnder(screen, "\"Gift Card\""), "\"from $5.00\"")) << screen;

    // The PayPal popup: the cash, all the coins, the sign-in.
    const auto popups = ScreensOf(run.out, "ProviderOptionState");
    ASSERT_GE(popups.size(), 2u) << run.out;
    const auto paypalPopup = CanvasPart(popups.front(), "ProviderOptionPopup");
    EXPECT_TRUE(Has(paypalPopup, "\"$2.10\"")) << popups.front();
    EXPECT_TRUE(Has(paypalPopup, "210,000")) << popups.front();
    EXPECT_TRUE(Has(paypalPopup, "Sign in with PayPal")) << popups.front();
    EXPECT_TRUE(Has(run.out, "\"status\": \"attempt\"")) << run.out;

    // The vendor's options: the 10 % first, the gift greyed, a tap on it changed nothing.
    const auto options = ScreensOf(run.out, "ProviderOptionsState");
    ASSERT_GE(options.size(), 2u) << run.out;
    const auto grid = CanvasPart(options.front(), "ProviderOptionsPopup");
    const auto tenPercent = grid.find("\"10%\"");
    const auto gift = grid.find("250,000");
    ASSERT_NE(tenPercent, std::string::npos) << options.front();
    ASSERT_NE(gift, std::string::npos) << options.front();
    EXPECT_LT(tenPercent, gift) << options.front();
    EXPECT_TRUE(Has(grid.substr(gift), "α=0.4")) << options.front();
    EXPECT_EQ(CanvasPart(options[1], "ProviderOptionsPopup"), grid);
    EXPECT_TRUE(
        Has(run.out, "event: voucher_funnel {\"step\": \"merchant_clicked\", \"merchant\": \"Coffee House\"}"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "event: voucher_funnel {\"step\": \"coupon_clicked\", \"merchant\": \"Coffee House\", "
                             "\"id\": \"501\"}"))
        << run.out;

    // The voucher's popup hands over to the cashout process.
    EXPECT_TRUE(Has(CanvasPart(popups.back(), "ProviderOptionPopup"), "Button #")) << popups.back();
    EXPECT_TRUE(Has(CanvasPart(popups.back(), "ProviderOptionPopup"), "\"Cash out\"")) << popups.back();
    // The process asks this new user for the identity check first.
    const auto names = ScreenNames(run.out);
    EXPECT_NE(std::find(names.begin(), names.end(), "IdentityValidationState"), names.end()) << run.out;
    EXPECT_TRUE(Has(run.out, "\"status\": \"details_filled_in\"")) << run.out;
}

}  // namespace
}  // namespace trelvik::testing
