#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/core/logging/ChannelLoggers.h"
#include "app/core/logging/LogUtils.h"
#include "app/records/remoteconfig/AdSpecialOfferConfig.h"
#include "app/records/remoteconfig/AdSystemConfig.h"
#include "app/records/remoteconfig/AdsUnitsData.h"
#include "tests/app/records/remoteconfig/RecordTestSupport.h"

namespace trelvik {
namespace {

using test::ParseErrorOf;
using test::ParseRecord;
using test::RoundTrip;

constexpr const char* kAdSystemConfig = R"({
  "ads_disabled": false,
  "ads_game_icon_link": "https://cdn.example.com/ads/game_icon.png",
  "appopen_enabled": true,
  "appopen_can_show_after_ad": false,
  "appopen_min_pause": 45,
  "appopen_coins_reward": 15,
  "interstitial_active_period_start": 2,
  "interstitial_session_start": 3,
  "interstitial_time_start": 120,
  "ad_break_warning_time": 3.5,
  "request_balance_delay": 2.25,
  "use_amazon": true,
  "amazon_android_app_id": "a9_app_android_1234",
  "min_time_between_ads": 90.0,
  "interstitial_placements": {"cashout_close": 1, "game_exit": 3},
  "coin_reward_popup_enabled": true,
  "coin_reward_popup_min_lifetime_playtime": 600,
  "coin_reward_popup_min_session_playtime": 120,
  "coin_reward_popup_cooldown": 1800,
  "legacy_banner_unit": "dropped"
})";

constexpr const char* kAdUnitsData = R"({
  "interstitial_units": [
    {"is_high_cpm": true, "android_applovin": "inter_high", "android_amazon": "amzn_inter_high",
     "ios_applovin": "ios_inter_high", "ios_amazon": "ios_amzn_inter", "ios_idfa_amazon": "ios_idfa_inter",
     "refresh_cycle": [5, 10, 30]},
    {"is_high_cpm": false, "android_applovin": "inter_low", "refresh_cycle": [15]}
  ],
  "rewarded_units": [
    {"is_high_cpm": false, "android_applovin": "rewarded_main", "android_amazon": "amzn_rewarded",
     "refresh_cycle": [2, 4, 8, 16], "test_only": true}
  ]
})";

constexpr const char* kAdSpecialOfferConfig = R"({
  "enabled": true,
  "entries": [
    {"user_type": "trelvik", "required_active_period": 0, "coins_reward": 50, "videos_available": 3,
     "cooldown": 3600, "min_time_between_ads": 30},
    {"user_type": "restricted", "required_active_period": 1, "coins_reward": 20, "videos_available": 1,
     "cooldown": 7200, "min_time_between_ads": 60}
  ],
  "revision": 12
})";

TEST(AdSystemConfigRecord, GoldenFixtureReadsEveryMemberAndIgnoresUnknownOnes) {
    const auto config = ParseRecord<AdSystemConfig>(kAdSystemConfig);
    EXPECT_FALSE(config.ads_disabled);
    EXPECT_EQ(config.ads_game_icon_link, "https://cdn.example.com/ads/game_icon.png");
    EXPECT_TRUE(config.appopen_enabled);
    EXPECT_FALSE(config.appopen_can_show_after_ad);
    EXPECT_EQ(config.appopen_min_pause, 45);
    EXPECT_EQ(config.appopen_coins_reward, 15);
    EXPECT_EQ(config.interstitial_active_period_start, 2);
    EXPECT_EQ(config.interstitial_session_start, 3);
    EXPECT_EQ(config.interstitial_time_start, 120);
    EXPECT_FLOAT_EQ(config.ad_break_warning_time, 3.5f);
    EXPECT_FLOAT_EQ(config.request_balance_delay, 2.25f);
    EXPECT_TRUE(config.use_amazon);
    EXPECT_EQ(config.AmazonAppId(), "a9_app_android_1234");
    EXPECT_FLOAT_EQ(config.min_time_between_ads, 90.0f);
    EXPECT_EQ(config.interstitial_placements, (std::map<std::string, int>{{"cashout_close", 1}, {"game_exit", 3}}));
    EXPECT_TRUE(config.coin_reward_popup_enabled);
    EXPECT_EQ(config.coin_reward_popup_min_lifetime_playtime, 600);
    EXPECT_EQ(config.coin_reward_popup_min_session_playtime, 120);
    EXPECT_EQ(config.coin_reward_popup_cooldown, 1800);
    EXPECT_EQ(RoundTrip(config), config);
}

TEST(AdSystemConfigRecord, MissingOrNullMembersTakeTheirDefaults) {
    for (const char* text : {"{}", R"({"min_time_between_ads": null, "interstitial_placements": null,
                                       "use_amazon": null, "ads_game_icon_link": null})"}) {
        SCOPED_TRACE(text);
        const auto config = ParseRecord<AdSystemConfig>(text);
        EXPECT_FLOAT_EQ(config.min_time_between_ads, 60.0f);
        EXPECT_TRUE(config.interstitial_placements.empty());
        EXPECT_FALSE(config.use_amazon);
        EXPECT_EQ(config.ads_game_icon_link, "");
        EXPECT_EQ(config, AdSystemConfig{});
    }
}

TEST(AdSystemConfigRecord, WrongTypeNamesTheMember) {
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"min_time_between_ads": "sixty"})"),
              "min_time_between_ads: expected number, got string");
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"interstitial_placements": {"game_exit": true}})"),
              "interstitial_placements.game_exit: expected integer, got boolean");
}

TEST(AdsUnitsDataRecord, GoldenFixtureReadsBothUnitLists) {
    const auto units = ParseRecord<AdsUnitsData>(kAdUnitsData);
    ASSERT_EQ(units.interstitial_units.size(), 2u);
    ASSERT_EQ(units.rewarded_units.size(), 1u);
    const AdUnit& high = units.interstitial_units[0];
    EXPECT_TRUE(high.is_high_cpm);
    EXPECT_EQ(high.Id(), "inter_high");
    EXPECT_EQ(high.android_amazon, "amzn_inter_high");
    EXPECT_EQ(high.ios_applovin, "ios_inter_high");
    EXPECT_EQ(high.ios_amazon, "ios_amzn_inter");
    EXPECT_EQ(high.ios_idfa_amazon, "ios_idfa_inter");
    EXPECT_EQ(high.refresh_cycle, (std::vector<int>{5, 10, 30}));
    EXPECT_EQ(units.interstitial_units[1].android_amazon, "");
    EXPECT_EQ(units.rewarded_units[0].Id(), "rewarded_main");
    EXPECT_EQ(units.rewarded_units[0].refresh_cycle, (std::vector<int>{2, 4, 8, 16}));
    EXPECT_EQ(RoundTrip(units), units);
}

TEST(AdsUnitsDataRecord, AbsentListsAreEmpty) {
    const auto units = ParseRecord<AdsUnitsData>(R"({"rewarded_units": null})");
    EXPECT_TRUE(units.interstitial_units.empty());
    EXPECT_TRUE(units.rewarded_units.empty());
}

TEST(AdsUnitsDataRecord, WrongTypeDeepInsideNamesTheWholePath) {
    EXPECT_EQ(ParseErrorOf<AdsUnitsData>(
                  R"({"rewarded_units": [{"refresh_cycle": [1]}, {"refresh_cycle": [1, 2, "3"]}]})"),
              "rewarded_units[1].refresh_cycle[2]: expected integer, got string");
    EXPECT_EQ(ParseErrorOf<AdsUnitsData>(R"({"interstitial_units": [null]})"),
              "interstitial_units[0]: expected an object for AdUnit, got null");
}

TEST(AdUnitRefreshWaitTime, ClampsTheRetryCountToTheCycle) {
    AdUnit unit;
    unit.refresh_cycle = {5, 10, 30};
    const std::pair<int, int> cases[] = {{-1, 5}, {0, 5}, {1, 10}, {2, 30}, {3, 30}, {1000, 30}, {-1000, 5}};
    for (const auto& [retry, wait] : cases) {
        EXPECT_EQ(unit.GetRefreshWaitTime(retry), wait) << "retry " << retry;
    }
}

TEST(AdUnitRefreshWaitTime, EmptyCycleGivesTheFixedFallbackInsteadOfFailing) {
    AdUnit unit;
    for (int retry : {-1, 0, 5}) {
        EXPECT_EQ(unit.GetRefreshWaitTime(retry), AdUnit::kFallbackRefreshWaitTime);
    }
    // A pause, so a misconfigured unit is not reloaded in a tight loop.
    EXPECT_GT(AdUnit::kFallbackRefreshWaitTime, 0);
}

TEST(AdUnitAmazonId, IsTheAndroidSlotWhateverTheIdfa) {
    AdUnit unit;
    unit.android_amazon = "amzn_android";
    unit.ios_amazon = "amzn_ios";
    unit.ios_idfa_amazon = "amzn_ios_idfa";
    EXPECT_EQ(unit.GetAmazonId(true), "amzn_android");
    EXPECT_EQ(unit.GetAmazonId(false), "amzn_android");
}

TEST(AdSpecialOfferConfigRecord, GoldenFixtureReadsEntries) {
    const auto config = ParseRecord<AdSpecialOfferConfig>(kAdSpecialOfferConfig);
    EXPECT_TRUE(config.enabled);
    ASSERT_EQ(config.entries.size(), 2u);
    const auto& first = config.entries[0];
    EXPECT_EQ(first.user_type, "trelvik");
    EXPECT_EQ(first.required_active_period, 0);
    EXPECT_EQ(first.coins_reward, 50);
    EXPECT_EQ(first.videos_available, 3);
    EXPECT_EQ(first.cooldown, 3600);
    EXPECT_EQ(first.min_time_between_ads, 30);
    EXPECT_EQ(config.entries[1].user_type, "restricted");
    EXPECT_EQ(config.entries[1].cooldown, 7200);
    EXPECT_EQ(RoundTrip(config), config);
}

AdSpecialOfferConfigEntry Entry(const std::string& userType, int period, int coins) {
    AdSpecialOfferConfigEntry entry;
    entry.user_type = userType;
    entry.required_active_period = period;
    entry.coins_reward = coins;
    return entry;
}

TEST(AdSpecialOfferConfigGetEntry, PicksTheLargestPeriodNotAboveTheUsersPeriod) {
    AdSpecialOfferConfig config;
    config.enabled = true;
    config.entries = {
        Entry("trelvik", 0, 100),  Entry("trelvik", 3, 300),    Entry("Trelvik", 5, 999),
        Entry("trelvik", 7, 700),  Entry("trelvik", 3, 301),    Entry("restricted", 0, 20),
        Entry("unknown", 2, 42),   Entry("", 0, 1),             Entry("ad_fallback", 4, 44),
    };
    struct Case {
        int status;
        int period;
        std::optional<int> coins;  // identifies the entry; none: no entry
    };
    const Case cases[] = {
        {1, 5, 300},    // 3 is the largest at most 5; the first of the two 3s wins
        {1, 0, 100},    // exactly the period
        {1, 3, 300},    // ties: first listed
        {1, 100, 700},  // beyond the largest
        {1, -1, {}},    // below every period
        {2, 9, 20},
        {3, 9, {}},     // no "banned" entries
        {4, 4, 44},
        {4, 3, {}},
        {0, 5, 42},     // status 0 is "unknown"
        {0, 1, {}},     // the "unknown" entry needs period 2; the "" entry never matches
        {99, 2, 42},    // any other status is "unknown" too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status) + " period " + std::to_string(c.period));
        const auto entry = config.GetEntry(c.status, c.period);
        ASSERT_EQ(entry.has_value(), c.coins.has_value());
        if (entry) {
            EXPECT_EQ(entry->coins_reward, *c.coins);
        }
    }
}

// What the ads channel hears of the two look-ups; the development backend's
// SelectEntry chooses the same entry without a word.
TEST(AdRecordsLog, TheLookUpsOfTheOfferEntryAndThePreBidSlotAreLoggedOnTheAdsChannel) {
    std::vector<std::string> lines;
    auto listening = LogUtils::OnLog().SubscribeScoped([&](const LogData& record) {
        if (record.channel == AdsLogger::Channel()) lines.push_back(record.GetMessage());
    });
    AdUnit unit;
    unit.is_high_cpm = true;
    unit.android_applovin = "applovin_android";
    unit.ios_amazon = "amzn_ios";
    unit.ios_idfa_amazon = "amzn_ios_idfa";
    unit.GetAmazonId(false);
    AdSpecialOfferConfig config;
    config.enabled = true;
    config.entries = {Entry("trelvik", 0, 100)};
    EXPECT_EQ(config.GetEntry(1, 4)->coins_reward, 100);
    EXPECT_EQ(config.SelectEntry(1, 4)->coins_reward, 100);
    config.enabled = false;
    config.GetEntry(1, 4);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "AdUnit - isHigh: True, Applovin: applovin_android, defaultAmazon: amzn_ios, idfaAmazon: amzn_ios_idfa",
                         "Getting special offer config entry for status trelvik and active period 4"}));
}

TEST(AdSpecialOfferConfigGetEntry, DisabledOrEmptyGivesNone) {
    AdSpecialOfferConfig disabled;
    disabled.enabled = false;
    disabled.entries = {Entry("trelvik", 0, 100)};
    EXPECT_FALSE(disabled.GetEntry(1, 10).has_value());

    AdSpecialOfferConfig empty;
    empty.enabled = true;
    EXPECT_FALSE(empty.GetEntry(1, 10).has_value());
    EXPECT_FALSE(ParseRecord<AdSpecialOfferConfig>(R"({"enabled": true})").GetEntry(0, 10).has_value());
}

TEST(AdSpecialOfferConfigGetEntry, UserTypeNamesOfStatuses) {
    EXPECT_EQ(AdSpecialOfferConfig::UserTypeForStatus(0), "unknown");
    EXPECT_EQ(AdSpecialOfferConfig::UserTypeForStatus(1), "trelvik");
    EXPECT_EQ(AdSpecialOfferConfig::UserTypeForStatus(2), "restricted");
    EXPECT_EQ(AdSpecialOfferConfig::UserTypeForStatus(3), "banned");
    EXPECT_EQ(AdSpecialOfferConfig::UserTypeForStatus(4), "ad_fallback");
    EXPECT_EQ(AdSpecialOfferConfig::UserTypeForStatus(5), "unknown");
    EXPECT_EQ(AdSpecialOfferConfig::UserTypeForStatus(-1), "unknown");
}

}  // namespace
}  // namespace trelvik
