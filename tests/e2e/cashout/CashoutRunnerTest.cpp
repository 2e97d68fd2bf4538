// The trelvik runner against a development backend run beside it: a
// cashout through the in-game loading overlay and the profile data to a
// Tremendous payout, a voucher the coins left cannot pay, and a banned
// user's cashout.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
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

class CashoutRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        devbackend::DevBackendOptions options;
        options.dataDir = folder.Path() / "trelvik-devbackend-data";
        backend = std::make_unique<devbackend::DevBackend>(options);
        backend->Start();
    }
    void TearDown() override { backend->Stop(); }

    RunResult Run(const std::string& arguments) {
        return RunRunner(folder.Path(), "--backend " + backend->BaseUrl() + " " + arguments);
    }

    nlohmann::json Control(const std::string& path, const nlohmann::json& body) {
        httplib::Client control("127.0.0.1", backend->Port());
        const auto answer = control.Post(path, body.dump(), "application/json");
        EXPECT_TRUE(answer);
        if (!answer) return {};
        EXPECT_EQ(answer->status, 200) << answer->body;
        return nlohmann::json::parse(answer->body, nullptr, false);
    }
    nlohmann::json State() {
        httplib::Client control("127.0.0.1", backend->Port());
        const auto answer = control.Get("/__dev/state");
        return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
    }

    TemporaryFolder folder;
    std::unique_ptr<devbackend::DevBackend> backend;
};

TEST_F(CashoutRunnerTest, ACashoutAsksForTheProfileEndsOnTheTremendousPopupAndAVoucherOrABanEndsOnTheirScreens) {
    const auto first = Run("");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(backend->UserIds().size(), 1u);
    Control("/__dev/credit", {{"user", backend->UserIds()[0]}, {"coins", 300000}});

    const auto run = Run("--events --script '" + WalkthroughPath("cashout.txt").string() + "'");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto screens = SplitScreens(run.out);
    const auto names = ScreenNames(run.out);

    // The overlay, then the profile popup of a new user.
    auto loading = std::find(names.begin(), names.end(), "InGameLoadingState");
    ASSERT_NE(loading, names.end()) << run.out;
    ASSERT_NE(loading + 1, names.end());
    EXPECT_EQ(*(loading + 1), "ProfileDataPopupState") << run.out;
    const auto profile = ScreensOf(run.out, "ProfileDataPopupState");
    ASSERT_FALSE(profile.empty());
    EXPECT_NE(profile.front().find("Input #"), std::string::npos) << profile.front();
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
    ASSERT_GE(statuses.size(), 4u) << run.out;
    EXPECT_EQ(std::vector<std::string>(statuses.begin(), statuses.begin() + 4),
              (std::vector<std::string>{"attempt", "provider_chosen", "details_filled_in", "processing"}))
        << run.out;

    // The voucher the coins left cannot pay.
    const auto popups = ScreensOf(run.out, "GenericPopupState");
    ASSERT_FALSE(popups.empty()) << run.out;
    EXPECT_NE(popups.front().find("Cash out not possible"), std::string::npos) << popups.front();
    EXPECT_NE(popups.front().find("This option is not available for your balance right now"), std::string::npos);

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

}  // namespace
}  // namespace trelvik::testing
