// The deep-link parser fed thousands of hostile variants of the app's real
// links: each read ends in the value of the asked name or in none, and a
// value is always a piece of the link itself, never more.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/deeplinks/AndroidDeeplinkUtility.h"
#include "engine/platform/PlatformBridge.h"
#include "tests/support/HostileInputs.h"

namespace trelvik {
namespace {

using Links = AndroidDeeplinkUtility;
using testsupport::HostileInputs;

// Pairs a kind of link with the one query name that is asked of it.
struct Reader {
    const char* kind;
    const char* query;
};

constexpr Reader kReaders[] = {
    {Links::kOfferwall, "provider_id"}, {Links::kTasks, "provider_id"},   {Links::kMoneySafe, "provider_id"},
    {Links::kInstall, "bundle_id"},     {Links::kPaypalRedirect, "code"},
};

// Runs each reader over one link. Finding no value is a valid result; a found one has to satisfy
// the three checks below.
void ExpectValueFromTheLink(const std::string& link) {
    for (const auto& reader : kReaders) {
        const auto value = Links::ProcessDeepLink(link, reader.kind, reader.query);
        if (!value) continue;
        // A value may come only from a link that the kind check accepts as well, so the two
        // functions cannot disagree.
        EXPECT_TRUE(Links::IsLinkOfKind(link, reader.kind)) << link;
        EXPECT_EQ(value->find('&'), std::string::npos) << link;
        const std::string named = std::string(reader.query) + "=" + *value;
        // The name, the equals sign and the value must stand together in the link. This holds for
        // empty values too: "provider_id=&provider_id=9" contains "provider_id=".
        EXPECT_NE(link.find(named), std::string::npos) << link;
    }
}

TEST(HostileDeepLinksTest, EveryReaderEndsInAPieceOfTheLinkOrNone) {
    const std::vector<std::string> seeds = {
        "trelvik://offerwall?provider_id=7",
        "trelvik://tasks?provider_id=12&source=push",
        "trelvik://money_safe?provider_id=3#top",
        "trelvik://install?bundle_id=com.halvoric.tilequest",
        "trelvik://paypalredirect?code=AB12-cd34&state=xyz",
        "trelvik://offerwall/?x=1&provider_id=&provider_id=9",
    };
    // Raised by one for each seed link, from 54 to 59, so each gets its own sequence and the
    // numbers do not depend on the run.
    std::uint32_t rngSeed = 54;
    for (const auto& seed : seeds) {
        ExpectValueFromTheLink(seed);
        for (const auto& link : HostileInputs::Mutations(seed, 800, rngSeed++)) ExpectValueFromTheLink(link);
    }
    // Fixed edge cases beside the mutations: missing parts, a value of 2,097,152 digits, a run of
    // 1,048,576 separators, upper case and a longer host name. The string with a zero byte is
    // given an explicit length, as construction would otherwise stop at that byte.
    for (const std::string& link :
         {std::string(), std::string("trelvik://"), std::string("trelvik://offerwall?provider_id"),
          std::string("trelvik://offerwall?="), std::string("trelvik://offerwall?provider_id=") + std::string(2 << 20, '7'),
          std::string("trelvik://offerwall?") + std::string(1 << 20, '&'), std::string("trelvik://offerwall\0?provider_id=1", 33),
          std::string("TRELVIK://OFFERWALL?provider_id=1"), std::string("trelvik://offerwallx?provider_id=1")}) {
        ExpectValueFromTheLink(link);
    }
}

TEST(HostileDeepLinksTest, AHugeLaunchLinkIsReadAndConsumedLikeAnyOther) {
    engine::PlatformBridge::Instance().Reset();
    const std::string link = "trelvik://offerwall?provider_id=" + std::string(1 << 20, '9') + "&x=%00%zz";
    engine::PlatformBridge::Instance().SetLaunchLink(link);
    const auto value = Links::ProcessDeepLink(Links::kOfferwall, "provider_id");
    ASSERT_TRUE(value.has_value());
    // The value ends exactly at the '&', so its length is the 1,048,576 nines and nothing of the
    // pair that follows.
    EXPECT_EQ(value->size(), std::size_t{1} << 20);
    Links::ClearDeeplink();
    EXPECT_FALSE(Links::ProcessDeepLink(Links::kOfferwall, "provider_id").has_value()) << "consumed";
    engine::PlatformBridge::Instance().Reset();
}

}  // namespace
}  // namespace trelvik
