// The ads system as a runner user meets it: its start on the development
// backend, ads turned off by the remote configuration, a short time in the
// background, and the `ad` action.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Proves order as well as presence: the three log lines are found by position, and the user id has
// to be set between the start of the initialising and the kit's report of success. The log goes to
// the error stream and the events to standard output, so each is looked for in its own text.
TEST(AdsRunner, TheStartOnTheDevelopmentBackendInitialisesTheMediationKit) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --log Ads=Info");
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState");
    const auto initializing = result.err.find("log: [ADS] Initializing...\n");
    const auto userId = result.err.find("log: [ADS] AdsSystem: Set Max user id to ");
    const auto initialized = result.err.find("log: [ADS] Max SDK initialized. Success: true, Country: US\n");
    // A line that is not found has the position npos, the largest value there is. Without these
    // three checks a missing last line would still count as coming after the user id.
    ASSERT_NE(initializing, std::string::npos) << result.err;
    ASSERT_NE(userId, std::string::npos) << result.err;
    ASSERT_NE(initialized, std::string::npos) << result.err;
    EXPECT_LT(initializing, userId);
    EXPECT_LT(userId, initialized);
    EXPECT_THAT(result.out, HasSubstr("event: max_sdk_initialization {\"status\": \"true\", \"country_code\": \"US\"}\n"));
    // The search covers the whole error stream, not just the ads lines, so the key may not turn up
    // in a line of another channel either.
    EXPECT_THAT(result.err, Not(HasSubstr("Xr4Tn8Wq2Lp6"))) << "the SDK key is never logged";
}

// The missing event only means something because --events is on, as in the start test, where the
// same event is printed. The log line shows that the ads system did run and took the disabled
// branch.
TEST(AdsRunner, AdsDisabledByTheRemoteConfigurationStartNoKit) {
    TemporaryFolder folder;
    const auto result =
        RunRunner(folder.Path(), "--events --log Ads=Info --remote-config " + Walkthrough("ads-disabled.json"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState");
    EXPECT_THAT(result.err, HasSubstr("log: [ADS] AdsSystem: Ads are disabled via remote config.\n"));
    EXPECT_THAT(result.out, Not(HasSubstr("max_sdk_initialization")));
}

// The expected line carries the measured length, so this holds both the ten seconds and the
// decision taken on them. The half-hour test at the end of the file covers the other branch.
TEST(AdsRunner, TenSecondsInTheBackgroundReloadNoAds) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--log Ads=Info --script " + Walkthrough("ads-pause-resume.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_THAT(result.err, HasSubstr("log: [ADS] App resumed after 10 seconds in background. Not reloading ads.\n"));
}

TEST(AdsRunner, TheAdActionListsTheUnitsAndSetsTheNextAdAndHelpNamesIt) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--script " + Walkthrough("ads-command.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    // The heading and the first unit are matched as one text, so the interstitial has to follow
    // the heading directly. The rewarded unit is matched separately and may stand further down the
    // list.
    EXPECT_THAT(result.out, HasSubstr("ad units:\n  interstitial sim-interstitial-high: no ad loaded\n"));
    EXPECT_THAT(result.out, HasSubstr("  rewarded sim-rewarded-high: no ad loaded\n"));
    EXPECT_THAT(result.out, HasSubstr("ads: on\n"));
    EXPECT_THAT(result.out, HasSubstr("ad: the next full-screen ad will be closed before its reward\n"));
    EXPECT_THAT(result.out, HasSubstr("ad: the next full-screen ad will fail to display\n"));
    EXPECT_THAT(result.out, HasSubstr("ad: the next full-screen ad will be watched to its reward\n"));
    const auto help = result.out.rfind("ad watch | ad skip | ad fail");
    EXPECT_NE(help, std::string::npos) << "the help action lists the ad action";

    // The same words must also be in the usage text of the command line, which is printed by a run
    // of its own that ends with status 0.
    const auto usage = RunRunner(folder.Path(), "--help");
    EXPECT_EQ(usage.status, 0);
    EXPECT_THAT(usage.out, HasSubstr("ad watch | ad skip | ad fail"));
}

// The expected units are read from the served configuration instead of being written out here, so
// a unit added there is checked without a change to the test.
TEST(AdsRunner, EveryConfiguredUnitLoadsOnceTheKitHasStarted) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --script " + Walkthrough("ads-load.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    // A missing asset becomes an empty object, on which at() throws. The test then fails instead
    // of passing over zero units.
    const auto served = nlohmann::json::parse(engine::Assets().LoadText("remote_config_served.json").value_or("{}")).at("ad_units_data");
    int units = 0;
    for (const char* list : {"interstitial_units", "rewarded_units"}) {
        const std::string format = std::string(list) == "rewarded_units" ? "rewarded" : "interstitial";
        for (const auto& unit : served.at(list)) {
            ++units;
            const std::string id = unit.at("android_applovin");
            SCOPED_TRACE(id);
            // The start event is matched by a pattern because its guid differs from run to run.
            // The group captures the guid, and the braces are escaped since they would otherwise
            // be read as a repeat count.
            const std::regex start("event: ad_request_start \\{\"platform\": \"applovin\", \"guid\": \"([0-9a-f-]+)\", "
                                   "\"ad_unit_id\": \"" + id + "\", \"ad_format\": \"" + format + "\"\\}\n");
            std::smatch started;
            ASSERT_TRUE(std::regex_search(result.out, started, start)) << result.out;
            // The end event must carry the guid captured from the start, which ties the two
            // together even when several units load at once. It names the format before the unit
            // id, the other way round from the start event.
            const std::string end = "event: ad_request_end {\"platform\": \"applovin\", \"guid\": \"" +
                                    started[1].str() + "\", \"ad_format\": \"" + format + "\", \"ad_unit_id\": \"" +
                                    id + "\", ";
            const auto ended = result.out.find(end);
            ASSERT_NE(ended, std::string::npos) << result.out;
            EXPECT_GT(ended, static_cast<std::size_t>(started.position(0)));
            EXPECT_NE(result.out.find("\"status\": \"loaded\"", ended), std::string::npos);
        }
    }
    // Keeps the loop honest: with empty unit lists every check above would be skipped.
    EXPECT_GE(units, 3);
    const auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (auto at = result.out.find(text); at != std::string::npos; at = result.out.find(text, at + 1)) ++n;
        return n;
    };
    // The loop finds one start and one end for each unit but would not notice a second load. Equal
    // totals rule that out: three units allow exactly three starts and three ends.
    EXPECT_EQ(count("event: ad_request_start "), static_cast<std::size_t>(units)) << "one load per unit";
    EXPECT_EQ(count("event: ad_request_end "), static_cast<std::size_t>(units));
}

TEST(AdsRunner, HalfAnHourInTheBackgroundMakesBothHandlersCheckTheirAdsInterstitialsFirst) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--log Ads=Info --script " + Walkthrough("ads-long-background.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto interstitials = result.err.find("log: [ADS] [Max, Interstitial] Checking whether the interstitial ads are still loaded.\n");
    const auto rewarded = result.err.find("log: [ADS] [Max, Rewarded] Checking whether the rewarded ads are still loaded.\n");
    ASSERT_NE(interstitials, std::string::npos) << result.err;
    ASSERT_NE(rewarded, std::string::npos) << result.err;
    EXPECT_LT(interstitials, rewarded);
    // This is the end of the line logged for a short absence, so the two branches must not both
    // run.
    EXPECT_THAT(result.err, Not(HasSubstr("Not reloading ads.")));
}

}  // namespace
}  // namespace trelvik::testing
