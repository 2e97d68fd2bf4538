/*
 * Checks how a review link is opened: in a browser tab if one can be launched, otherwise through
 * the system opener. The tests set up failures in the simulated BrowserTabs and PlatformBridge,
 * call OpenCustomTab and compare the recorded launches, opened links and log lines. Both
 * simulators are shared instances, so their state must be reset between cases. Two fixture-free
 * tests cover the simulator's own rules and the cutting of a link down to its host.
 */
#include <gtest/gtest.h>

#include "app/core/logging/LogUtils.h"
#include "engine/platform/BrowserTabs.h"
#include "tests/app/trust/rating/RatingTestSupport.h"

namespace trelvik::testing {
namespace {

class BrowserTabTest : public RatingTest {
protected:
    void SetUp() override {
        RatingTest::SetUp();
        tabs().Reset();
    }
    void TearDown() override {
        tabs().Reset();
        RatingTest::TearDown();
    }
    static engine::BrowserTabs& tabs() { return engine::BrowserTabs::Instance(); }

    // Declared before the subscription on purpose: members are destroyed in reverse order, so
    // logging stops before the vector that its callback fills is gone.
    std::vector<std::string> lines;
    engine::ScopedSubscription logging = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
        if (record.channel == "AppRating") lines.push_back(record.GetMessage());
    });
};

constexpr const char* kLink = "https://reviews.example.test/invitation/secret-token-1";

TEST_F(BrowserTabTest, TheTabOpensWithTheToolbarColourTitleAndAnImmutableShareAction) {
    BuildRating();
    rate->OpenCustomTab(kLink);
    const auto launches = tabs().Launches();
    ASSERT_EQ(launches.size(), 1u);
    const auto& tab = launches[0];
    EXPECT_EQ(tab.url, kLink);
    EXPECT_EQ(tab.toolbarColor, 0xFF667EEAu) << "the default #667eea, opaque";
    EXPECT_TRUE(tab.showTitle);
    EXPECT_FALSE(tab.urlBarHidingEnabled);
    EXPECT_EQ(tab.shareState, 1);
    ASSERT_TRUE(tab.shareIntent);
    EXPECT_EQ(tab.shareIntent->intent,
              (engine::ShareIntent{"android.intent.action.SEND", kLink, "text/plain"}));
    EXPECT_EQ(tab.shareIntent->requestCode, 0);
    // The sum of two Android flags, 67108864 for immutable and 134217728 for update-current.
    EXPECT_EQ(tab.shareIntent->flags, 201326592) << "immutable and update-current";
    EXPECT_TRUE(Opened().empty());
    // The path of the link carries a token, so the whole log is searched for it; the host alone
    // may appear.
    for (const auto& line : lines) EXPECT_EQ(line.find("secret-token-1"), std::string::npos) << line;
    EXPECT_EQ(lines.back(), "Successfully opened Custom Tab: reviews.example.test");
}

// The first three cases rule a tab out before a launch is tried, while the fourth fails in the
// launch itself. They end alike, with the unchanged link opened once by the system opener, and
// differ in the logged reason.
TEST_F(BrowserTabTest, WithoutATabTheSystemOpenerTakesTheLink) {
    BuildRating();
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string logged;
    } cases[] = {
        {"no browser offers tabs", [] { tabs().SetServicePackage(""); },
         "Chrome Custom Tabs not available, using regular browser"},
        {"the service check fails", [] { tabs().SetFailure(engine::BrowserTabs::Call::PackageName, "gone"); },
         "Chrome Custom Tabs not available, using regular browser"},
        {"no current activity", [] { engine::PlatformBridge::Instance().SetHasCurrentActivity(false); },
         "Chrome Custom Tabs not available, using regular browser"},
        {"the launch fails", [] { tabs().SetFailure(engine::BrowserTabs::Call::Launch, "no activity to handle"); },
         "Failed to open Custom Tab: no activity to handle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tabs().Reset();
        engine::PlatformBridge::Instance().Reset();
        lines.clear();
        // Runs after both resets, which would otherwise wipe the failure it sets up.
        c.arrange();
        rate->OpenCustomTab(kLink);
        EXPECT_TRUE(tabs().Launches().empty());
        EXPECT_EQ(Opened(), std::vector<std::string>{kLink});
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.logged);
    }
}

// Colour and share action are optional extras, and a failure in one drops that extra alone. Share
// state and share intent go together: with the intent refused, neither is set.
TEST_F(BrowserTabTest, ABadColourOrAMissingShareActionStillOpensTheTab) {
    BuildRating();
    rate->toolbarColor = "purple-ish";
    tabs().SetFailure(engine::BrowserTabs::Call::PendingIntent, "refused");
    rate->OpenCustomTab(kLink);
    ASSERT_EQ(tabs().Launches().size(), 1u);
    EXPECT_FALSE(tabs().Launches()[0].toolbarColor);
    EXPECT_FALSE(tabs().Launches()[0].shareState);
    EXPECT_FALSE(tabs().Launches()[0].shareIntent);
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "Failed to set toolbar color: Unknown color") != lines.end());
}

// Six digits give an opaque colour, so FF is put in front; eight digits already start with the
// alpha value. A missing hash, a wrong digit count and a non-hex digit are refused with
// PlatformError.
TEST(BrowserTabs, AMutabilityFlagIsRequiredAndColoursParseAsThePlatformDoes) {
    auto& tabs = engine::BrowserTabs::Instance();
    tabs.Reset();
    EXPECT_THROW(tabs.GetActivity(0, {}, engine::BrowserTabs::FLAG_UPDATE_CURRENT), engine::PlatformError)
        << "the update-current flag alone is refused";
    EXPECT_EQ(tabs.GetActivity(0, {}, AppRateSystem::kSharePendingIntentFlags).flags, 201326592);
    EXPECT_EQ(engine::BrowserTabs::ParseColor("#667eea"), 0xFF667EEAu);
    EXPECT_EQ(engine::BrowserTabs::ParseColor("#80FF0000"), 0x80FF0000u);
    for (const char* bad : {"", "667eea", "#667ee", "#gg7eea", "#667eea00ff"})
        EXPECT_THROW(engine::BrowserTabs::ParseColor(bad), engine::PlatformError) << bad;
}

// Scheme, user info, port and path are cut off. Colons inside the brackets of an IPv6 host belong
// to the host and do not start a port.
TEST(AppRateLinks, OnlyTheHostOfALinkIsKept) {
    const struct {
        const char* url;
        const char* host;
    } cases[] = {
        {"https://reviews.example.test/i/abc?x=1", "reviews.example.test"},
        {"http://127.0.0.1:8700/trustpilot/invitation/7", "127.0.0.1"},
        {"https://user:pw@host.test:443/p", "host.test"},
        {"http://[::1]:80/x", "[::1]"},
        {"https://host.test", "host.test"},
    };
    for (const auto& c : cases) EXPECT_EQ(AppRateSystem::LinkHost(c.url), c.host) << c.url;
}

}  // namespace
}  // namespace trelvik::testing
