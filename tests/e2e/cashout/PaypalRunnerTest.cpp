// The trelvik runner against a development backend run beside it: the PayPal
// sign-in from the cashout screen with each of the backend's outcomes, a
// redirect link without a sign-in of the app's, and the cashout data screen
// of the layout without vouchers.

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/support/OwnBackendRunnerTest.h"

namespace trelvik::testing {
namespace {

// Signs in to PayPal through scripted runs and compares the printed screens and events with what
// the backend was asked. The fixture's SetUp starts a backend whose log lines are collected, and
// Exchanges counts those that name the user data request. NewUser gives a run its own folder and
// credited user, so sign-ins of one case do not touch the next. The backend and its log are shared
// within a test, which is why the outcome test compares counts from before and after each run.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class PaypalRunnerTest : public OwnBackendRunnerTest {
protected:
    // Takes the place of the base fixture's SetUp, which is not called, because the log callback
    // has to be in the options before the backend is built.
    void SetUp() override {
        devbackend::DevBackendOptions options;
        options.dataDir = folder.Path() / "trelvik-devbackend-data";
        options.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            log.push_back(line);
        };
        backend = std::make_unique<devbackend::DevBackend>(options);
        backend->Start();
    }
    // Counts log lines, not requests, so it holds as long as the backend logs one line with this
    // path per exchange. It takes the same lock as the callback, which may be adding lines
    // meanwhile.
    int Exchanges() {
        std::lock_guard lock(logMutex);
        int count = 0;
        for (const auto& line : log) count += Has(line, "/v1/paypal/user_data") ? 1 : 0;
        return count;
    }
    // A user of its own in the folder's subfolder, with $1.10 to cash out.
    std::filesystem::path NewUser(const std::string& name) {
        // The name must be new within a test: creating the link below throws when it already
        // exists.
        const auto user = folder.Path() / name;
        std::filesystem::create_directories(user);
        // The runner finds the backend's key where the backend runs.
        std::filesystem::create_directory_symlink(folder.Path() / "trelvik-devbackend-data",
                                                  user / "trelvik-devbackend-data");
        // The users known before the launch, so that the one it adds can be told apart without
        // relying on the order of the list.
        const auto known = backend->UserIds();
        const std::set<std::string> before(known.begin(), known.end());
        const auto first = RunRunner(user, "--backend " + backend->BaseUrl());
        EXPECT_EQ(first.status, 0) << first.err;
        // Credits just the users this launch added. The 100,000 coins are worth $1.00, and the
        // 10,000 a new user already has make up the $1.10.
        for (const auto& id : backend->UserIds())
            if (!before.count(id)) Control("/__dev/credit", {{"user", id}, {"coins", 100000}});
        return user;
    }

    // Guards the log, which the backend's callback writes and Exchanges reads.
    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_F(PaypalRunnerTest, EachSignInOutcomeEndsOnItsScreenAndNoCodeOrStateIsPrinted) {
    struct Case {
        const char* outcome;
        const char* script;
        int exchanges;
        std::string lastScreen;
        std::vector<std::string> shown;  // in the last screen block
    };
    // The exchanges column is 0 for the cancelled sign-in, which comes back without a code to
    // exchange.
    const std::vector<Case> cases{
        {"ok", "paypal.txt", 1, "ProviderOptionState", {"Cash out with PayPal"}},
        {"duplicate", "paypal-duplicate.txt", 1, "GenericScreenState", {}},
        {"failed", "paypal-failed.txt", 1, "ProviderOptionState", {"Sign in with PayPal"}},
        {"limit", "paypal-limit.txt", 1, "GenericPopupState", {"3 accounts", "account number 4"}},
        {"cancel", "paypal-cancel.txt", 0, "ProviderOptionState", {"Sign in with PayPal"}}};
    for (const auto& c : cases) {
        // Names the outcome in failure messages, as the assertions below are shared by all the
        // cases. A failed ASSERT still ends the whole test, leaving later cases unrun.
        SCOPED_TRACE(c.outcome);
        const auto user = NewUser(c.outcome);
        // The log keeps growing over the cases. By the cancelled one it holds 4 exchanges, so 4
        // before and 4 after give the expected 0.
        const int before = Exchanges();
        const auto run = RunRunner(user, "--backend " + backend->BaseUrl() + " --events --script " +
                                             Walkthrough(c.script));
        ASSERT_EQ(run.status, 0) << run.err << run.out;
        EXPECT_EQ(Exchanges() - before, c.exchanges);
        EXPECT_TRUE(Has(run.out, "event: paypal_login_started {\"guid\": \"")) << run.out;
        // The line break right after the address is part of the check: it proves that the query,
        // which would carry the state, was left out.
        EXPECT_TRUE(Has(run.out, "open: https://www.sandbox.paypal.example/signin/authorize\n")) << run.out;
        // Neither the sign-in's state nor PayPal's code reaches the output.
        EXPECT_FALSE(Has(run.out, "state=")) << run.out;
        // The development backend's codes begin this way, as in the dev-ok of the redirect link
        // test.
        EXPECT_FALSE(Has(run.out, "dev-")) << run.out;
        const auto screens = SplitScreens(run.out);
        ASSERT_FALSE(screens.empty()) << run.out;
        EXPECT_EQ(LastScreenName(screens.back()), c.lastScreen) << screens.back();
        for (const auto& text : c.shown) EXPECT_TRUE(Has(screens.back(), text)) << screens.back();
        // As a std::string, so that the comparisons below are of text and not of pointers.
        const std::string outcome = c.outcome;
        if (outcome == "ok") {
            // The guid differs from run to run, so only its form is checked: 36 characters, hex
            // digits and hyphens. The counts must match exactly, 1 account of at most 3.
            EXPECT_TRUE(std::regex_search(
                run.out, std::regex(R"(event: paypal_login_success \{"guid": "[0-9a-f-]{36}", "verification_status": )"
                                    R"("true", "user_accounts_count": 1, "max_accounts_count": 3\})")))
                << run.out;
        } else if (outcome == "cancel") {
            EXPECT_TRUE(std::regex_search(run.out,
                                          std::regex(R"(event: paypal_login_cancelled \{"guid": "[0-9a-f-]{36}"\})")))
                << run.out;
        } else if (outcome == "failed") {
            // The error screen, then its button signs in again.
            const auto error = ScreensOf(run.out, "GenericScreenState");
            ASSERT_FALSE(error.empty()) << run.out;
            EXPECT_TRUE(Has(error.back(), "PayPal sign-in failed")) << error.back();
            EXPECT_TRUE(Has(error.back(), "\"Try again\"")) << error.back();
            // Two sign-ins started but one failed, and one exchange in the table: the second try
            // is left at its start.
            EXPECT_EQ(Count(run.out, "event: paypal_login_started"), 2) << run.out;
            EXPECT_EQ(Count(run.out, "event: paypal_login_failed"), 1) << run.out;
        } else if (outcome == "duplicate") {
            EXPECT_EQ(Count(run.out, "event: paypal_login_failed"), 1) << run.out;
        }
    }
}

TEST_F(PaypalRunnerTest, ARedirectLinkWithoutTheAppsSignInExchangesNothing) {
    const auto user = NewUser("link");
    const auto run = RunRunner(user, "--backend " + backend->BaseUrl() +
                                         " --deep-link 'trelvik://paypalredirect?code=dev-ok'");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(LastScreenNameUnderNudge(run.out), "HomeState") << run.out;
    // A plain 0 will do here, because each test has a fresh fixture with an empty log.
    EXPECT_EQ(Exchanges(), 0);
}

TEST_F(PaypalRunnerTest, TheCashoutDataScreenShowsTheOptionAndWaitsForEveryField) {
    const auto user = NewUser("form");
    const auto run = RunRunner(user, "--backend " + backend->BaseUrl() + " --remote-config " +
                                         Walkthrough("classic-cashout.json") + " --script " +
                                         Walkthrough("cashout-data.txt"));
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // The screen as it opens, after the e-mail and the name, after the address.
    auto screens = ScreensOf(run.out, "CashoutDataState");
    ASSERT_GE(screens.size(), 3u) << run.out;
    // Keeps the last three blocks, so with five printed the first two go and index 0 is the third.
    // The size check above must come first, as stepping back three from the end needs that many.
    screens.erase(screens.begin(), screens.end() - 3);
    EXPECT_TRUE(Has(screens[0], "Text \"E-mail\"")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "Text \"Valid for 12 months.\"")) << screens[0];
    EXPECT_TRUE(Has(screens[0], "Input #")) << screens[0];
    EXPECT_FALSE(Has(screens[0], "[ProviderInput]")) << "the provider is fixed";
    // One field group still missing is enough to keep the button disabled.
    for (int i : {0, 1}) EXPECT_TRUE(Has(screens[i], "\"Continue\" (disabled)")) << screens[i];
    EXPECT_TRUE(Has(screens[1], "\"Dev User\"")) << screens[1];
    EXPECT_TRUE(Has(screens[2], "Button #")) << screens[2];
    // Looks at the whole block, so no other control may be disabled either once the form is
    // complete.
    EXPECT_FALSE(Has(screens[2], "(disabled)")) << screens[2];
}

}  // namespace
}  // namespace trelvik::testing
