#include <string>

#include <gtest/gtest.h>

#include "app/records/remoteconfig/MoneySafeConfig.h"
#include "app/records/remoteconfig/OfferwallConfigItem.h"
#include "tests/app/records/remoteconfig/RecordTestSupport.h"

namespace trelvik {
namespace {

using test::ParseErrorOf;
using test::ParseRecord;
using test::RoundTrip;

constexpr const char* kOfferwallConfig = R"({
  "offerwall_providers": [
    {
      "app_name": "Surveys",
      "app_description": "Answer surveys for coins",
      "link_keep_playing_image": "https://cdn.example.com/ow/prodege/keep.png",
      "link_trending_image": "https://cdn.example.com/ow/prodege/trend.png",
      "link_explore_more_image": "https://cdn.example.com/ow/prodege/explore.png",
      "link_notification_image": "https://cdn.example.com/ow/prodege/icon.png",
      "link_hyper_image": "https://cdn.example.com/ow/prodege/hyper.png",
      "link_wide_format_image": "https://cdn.example.com/ow/prodege/wide.png",
      "order": 1,
      "unlock_after_days": 0,
      "provider_id": "prodege",
      "localization_key_prefix": "offerwall_prodege"
    },
    {"app_name": "Offers", "provider_id": "tapjoy", "localization_key_prefix": "offerwall_tapjoy",
     "link_notification_image": "https://cdn.example.com/ow/tapjoy/icon.png", "order": 2, "unlock_after_days": 3,
     "sdk_version": "13.1"}
  ],
  "offerwall_environments": [
    {"provider_id": "prodege", "environment_key": "production", "app_token": "pdg-prod-token"},
    {"provider_id": "tapjoy", "environment_key": "staging", "app_token": "tj-staging-token"},
    {"provider_id": "prodege", "environment_key": "production", "app_token": "pdg-second"}
  ]
})";

TEST(OfferwallConfigItemRecord, GoldenFixtureReadsProvidersAndEnvironments) {
    const auto config = ParseRecord<OfferwallConfigItem>(kOfferwallConfig);
    ASSERT_EQ(config.offerwall_providers.size(), 2u);
    const OfferwallItemData& prodege = config.offerwall_providers[0];
    EXPECT_EQ(prodege.app_name, "Surveys");
    EXPECT_EQ(prodege.app_description, "Answer surveys for coins");
    EXPECT_EQ(prodege.link_keep_playing_image, "https://cdn.example.com/ow/prodege/keep.png");
    EXPECT_EQ(prodege.link_trending_image, "https://cdn.example.com/ow/prodege/trend.png");
    EXPECT_EQ(prodege.link_explore_more_image, "https://cdn.example.com/ow/prodege/explore.png");
    EXPECT_EQ(prodege.link_notification_image, "https://cdn.example.com/ow/prodege/icon.png");
    EXPECT_EQ(prodege.link_hyper_image, "https://cdn.example.com/ow/prodege/hyper.png");
    EXPECT_EQ(prodege.link_wide_format_image, "https://cdn.example.com/ow/prodege/wide.png");
    EXPECT_EQ(prodege.order, 1);
    EXPECT_EQ(prodege.Id(), "prodege");
    EXPECT_EQ(prodege.LocalizationKeyPrefix(), "offerwall_prodege");
    const OfferwallItemData& tapjoy = config.offerwall_providers[1];
    EXPECT_EQ(tapjoy.Id(), "tapjoy");
    EXPECT_EQ(tapjoy.unlock_after_days, 3);
    EXPECT_EQ(tapjoy.link_hyper_image, "");

    ASSERT_EQ(config.offerwall_environments.size(), 3u);
    EXPECT_EQ(config.offerwall_environments[1].provider_id, "tapjoy");
    EXPECT_EQ(config.offerwall_environments[1].environment_key, "staging");
    EXPECT_EQ(config.offerwall_environments[1].app_token, "tj-staging-token");
    EXPECT_EQ(RoundTrip(config), config);
}

TEST(OfferwallConfigItemRecord, AbsentListsAreEmpty) {
    const auto config = ParseRecord<OfferwallConfigItem>(R"({"offerwall_providers": null})");
    EXPECT_TRUE(config.offerwall_providers.empty());
    EXPECT_TRUE(config.offerwall_environments.empty());
    EXPECT_EQ(config.GetAppToken("tapjoy", "production"), "");
}

TEST(OfferwallConfigItemGetAppToken, FirstEntryMatchingProviderAndEnvironment) {
    const auto config = ParseRecord<OfferwallConfigItem>(kOfferwallConfig);
    EXPECT_EQ(config.GetAppToken("prodege", "production"), "pdg-prod-token");
    EXPECT_EQ(config.GetAppToken("tapjoy", "staging"), "tj-staging-token");
    EXPECT_EQ(config.GetAppToken("tapjoy", "production"), "");  // only a staging entry
    EXPECT_EQ(config.GetAppToken("Tapjoy", "staging"), "");     // exact comparison
    EXPECT_EQ(config.GetAppToken("other", "production"), "");
}

TEST(OfferwallConfigItemRecord, WrongTypeNamesTheProvider) {
    EXPECT_EQ(ParseErrorOf<OfferwallConfigItem>(R"({"offerwall_providers": [{"provider_id": 7}]})"),
              "offerwall_providers[0].provider_id: expected string, got number");
}

TEST(MoneySafeConfigRecord, AcceptsAnyObjectAndIgnoresItsMembers) {
    EXPECT_EQ(ParseRecord<MoneySafeConfig>(R"({"enabled": true, "groups": [1, 2]})"), MoneySafeConfig{});
    EXPECT_EQ(ParseRecord<MoneySafeConfig>("{}"), MoneySafeConfig{});
    EXPECT_EQ(ParseErrorOf<MoneySafeConfig>("[]"), "expected an object for MoneySafeConfig, got array");
    EXPECT_EQ(nlohmann::json(MoneySafeConfig{}).dump(), "{}");
}

}  // namespace
}  // namespace trelvik
