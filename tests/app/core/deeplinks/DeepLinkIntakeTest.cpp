/*
 * Checks how a link that opened the app is read, kept and consumed. The platform bridge holds the
 * current link; the deep-link utility matches its kind and takes out one query value. Reading
 * leaves the link in place, and ClearDeeplink is the separate step that consumes it. A table
 * covers the parsing rules, and two further tests follow a link through consumption and through
 * arrival while the app runs.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "app/core/deeplinks/AndroidDeeplinkUtility.h"
#include "engine/platform/PlatformBridge.h"

namespace trelvik {
namespace {

using Links = AndroidDeeplinkUtility;

// The bridge is a shared instance, so it is reset on both sides of a test; a link left behind
// would be read by the next one.
class DeepLinks : public ::testing::Test {
protected:
    void SetUp() override { engine::PlatformBridge::Instance().Reset(); }
    void TearDown() override { engine::PlatformBridge::Instance().Reset(); }
};

// One row of the table. In value, nullopt means nothing was found, while empty text means the name
// was there with nothing after its equals sign.
struct ReadCase {
    const char* name;
    std::optional<std::string> link;
    const char* prefix;
    const char* query;
    std::optional<std::string> value;
};

// GoogleTest finds this overload by its name and prints the row's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class DeepLinkRead : public DeepLinks, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(DeepLinkRead, TakesTheQueryValueOfALinkOfTheGivenKind) {
    const auto& c = GetParam();
    engine::PlatformBridge::Instance().SetLaunchLink(c.link);
    EXPECT_EQ(Links::ProcessDeepLink(c.prefix, c.query), c.value);
    // Reading alone consumes nothing.
    EXPECT_EQ(Links::FetchDeepLinkManually(), c.link);
}

const char* kOfferwall = Links::kOfferwall;
const char* kTasks = Links::kTasks;
const char* kMoneySafe = Links::kMoneySafe;
const char* kInstall = Links::kInstall;
const char* kPaypal = Links::kPaypalRedirect;

// Matching is plain and literal. Asking for "id" in "provider_id=7&id=9" gives "7", because "id="
// is first found inside "provider_id=". A value runs up to the next '&' and keeps its percent
// escapes. The kind must stand at the start of the link and end there, so "offerwall_old" is
// another host while "offerwall/" still matches. The row names become part of the test names, so
// they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, DeepLinkRead,
    ::testing::Values(
        ReadCase{"OfferwallValueEndsAtTheNextPair", "trelvik://offerwall?provider_id=7&source=push", kOfferwall,
                 "provider_id", "7"},
        ReadCase{"TasksEmptyValueIsEmptyNotNone", "trelvik://tasks?provider_id=", kTasks, "provider_id", ""},
        ReadCase{"MoneySafe", "trelvik://money_safe?provider_id=12", kMoneySafe, "provider_id", "12"},
        ReadCase{"Install", "trelvik://install?bundle_id=com.maker.puzzle", kInstall, "bundle_id",
                 "com.maker.puzzle"},
        ReadCase{"PaypalCode", "trelvik://paypalredirect?code=abc123&scope=openid", kPaypal, "code", "abc123"},
        ReadCase{"APathBeforeTheQuery", "trelvik://offerwall/?provider_id=3", kOfferwall, "provider_id", "3"},
        ReadCase{"ANameInsideAnotherMatchesAndTheFirstOccurrenceWins",
                 "trelvik://offerwall?provider_id=7&id=9", kOfferwall, "id", "7"},
        ReadCase{"TheValueIsNotDecoded", "trelvik://install?bundle_id=com%20maker", kInstall, "bundle_id",
                 "com%20maker"},
        ReadCase{"AMissingNameIsNone", "trelvik://offerwall?source=push", kOfferwall, "provider_id", std::nullopt},
        ReadCase{"NoLinkIsNone", std::nullopt, kOfferwall, "provider_id", std::nullopt},
        ReadCase{"AnEmptyLinkIsNone", "", kOfferwall, "provider_id", std::nullopt},
        ReadCase{"AnotherKindIsNone", "trelvik://tasks?provider_id=4", kOfferwall, "provider_id", std::nullopt},
        // The kind is the link's start: a PayPal redirect inside an offer-wall
        // link's query is no PayPal redirect.
        ReadCase{"APrefixInsideAnotherLinkDoesNotMatch",
                 "trelvik://offerwall?x=trelvik://paypalredirect&code=attacker", kPaypal, "code", std::nullopt},
        ReadCase{"TheOuterKindStillReadsItsLink", "trelvik://offerwall?x=trelvik://paypalredirect&code=attacker",
                 kOfferwall, "code", "attacker"},
        ReadCase{"AHostThatOnlyStartsWithTheKindIsAnotherHost", "trelvik://offerwall_old?provider_id=7", kOfferwall,
                 "provider_id", std::nullopt},
        ReadCase{"AnotherSchemeIsNone", "https://evil.example/?u=trelvik://install?bundle_id=x", kInstall,
                 "bundle_id", std::nullopt},
        ReadCase{"ARegexLookingNameIsPlainText", "trelvik://install?b.*=1&bundle_id=2", kInstall, "b.*", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeepLinks, EachReaderConsumesItsLinkOnce) {
    auto& bridge = engine::PlatformBridge::Instance();
    bridge.SetLaunchLink("trelvik://install?bundle_id=com.maker.puzzle");
    auto value = Links::ProcessDeepLink(kInstall, "bundle_id");
    ASSERT_EQ(value, std::optional<std::string>("com.maker.puzzle"));
    Links::ClearDeeplink();
    EXPECT_EQ(Links::FetchDeepLinkManually(), std::nullopt);
    // After the clear, every kind has to find nothing, not just the one that was read before.
    for (const char* prefix : {kOfferwall, kTasks, kMoneySafe, kInstall, kPaypal})
        EXPECT_EQ(Links::ProcessDeepLink(prefix, "bundle_id"), std::nullopt) << prefix;

    // A new link opens the app again: readable until consumed.
    bridge.DeliverLink("trelvik://tasks?provider_id=5");
    EXPECT_EQ(Links::ProcessDeepLink(kTasks, "provider_id"), std::optional<std::string>("5"));
    // The same read is repeated to show that a value can be taken again until ClearDeeplink is
    // called.
    EXPECT_EQ(Links::ProcessDeepLink(kTasks, "provider_id"), std::optional<std::string>("5"));
    Links::ClearDeeplink();
    EXPECT_EQ(Links::ProcessDeepLink(kTasks, "provider_id"), std::nullopt);
}

TEST_F(DeepLinks, ALinkArrivingWhileTheAppRunsIsReadableWhenItsEventIsRaised) {
    auto& bridge = engine::PlatformBridge::Instance();
    // An older link is in place first, so the test can tell replacing from merely adding.
    bridge.SetLaunchLink("trelvik://offerwall?provider_id=1");
    std::vector<std::pair<std::string, std::optional<std::string>>> seen;
    // The handler reads through the utility and not from its argument, which works only if the
    // bridge stores the new link before raising the event. The subscription is declared after the
    // list it fills, so it ends before the list is destroyed.
    auto subscription = bridge.OnLinkArrived().SubscribeScoped([&](const std::string& link) {
        seen.emplace_back(link, Links::ProcessDeepLink(kMoneySafe, "provider_id"));
    });
    bridge.DeliverLink("trelvik://money_safe?provider_id=8");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "trelvik://money_safe?provider_id=8");
    EXPECT_EQ(seen[0].second, std::optional<std::string>("8"));
    // The launch link is replaced.
    EXPECT_EQ(Links::ProcessDeepLink(kOfferwall, "provider_id"), std::nullopt);
}

}  // namespace
}  // namespace trelvik
