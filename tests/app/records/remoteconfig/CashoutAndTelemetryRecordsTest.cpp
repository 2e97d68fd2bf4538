#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/records/remoteconfig/AutoReportDeviceMovementSettings.h"
#include "app/records/remoteconfig/AutoReportInterval.h"
#include "app/records/remoteconfig/ConfigOverrideCondition.h"
#include "app/records/remoteconfig/EnvironmentData.h"
#include "app/records/remoteconfig/VoucherPayoutData.h"
#include "tests/app/records/remoteconfig/RecordTestSupport.h"

namespace trelvik {
namespace {

using test::ParseErrorOf;
using test::ParseRecord;
using test::RoundTrip;

constexpr const char* kVoucherPayout = R"({
  "enabled": true, "cashout_threshold": 500, "payout_options_order": ["paypal", "amazon_voucher", "visa"],
  "min_app_version": 310
})";

constexpr const char* kEnvironmentData = R"({
  "collector_endpoint": "https://collector.trelvik.example.com/v2",
  "api_endpoint": "https://api.trelvik.example.com",
  "environment_key": "production",
  "region": "eu"
})";

constexpr const char* kBatteryReport = R"({"enabled": true, "reportInterval": 900, "threshold": 5})";

constexpr const char* kDeviceMovement = R"({
  "enabled": true, "reportAccelerometer": true, "reportGyroscope": false, "reportMagnetometer": true,
  "updateInterval": 0.2, "reportInterval": 30.5, "sample_rate": 50
})";

constexpr const char* kConfigOverrideConditions = R"([
  {"name": "facebook_ua", "network": "Facebook Ads|facebook", "campaign": "*", "site_id": ""},
  {"name": "tiktok_spring", "network": "tiktok", "campaign": "spring_2026", "note": "x"},
  {"name": "any"}
])";

TEST(VoucherPayoutDataRecord, GoldenFixture) {
    const auto data = ParseRecord<VoucherPayoutData>(kVoucherPayout);
    EXPECT_TRUE(data.enabled);
    EXPECT_EQ(data.cashout_threshold, 500);
    EXPECT_EQ(data.payout_options_order, (std::vector<std::string>{"paypal", "amazon_voucher", "visa"}));
    EXPECT_EQ(RoundTrip(data), data);
    EXPECT_EQ(ParseErrorOf<VoucherPayoutData>(R"({"payout_options_order": ["paypal", 7]})"),
              "payout_options_order[1]: expected string, got number");
}

TEST(EnvironmentDataRecord, GoldenFixture) {
    const auto data = ParseRecord<EnvironmentData>(kEnvironmentData);
    EXPECT_EQ(data.collector_endpoint, "https://collector.trelvik.example.com/v2");
    EXPECT_EQ(data.api_endpoint, "https://api.trelvik.example.com");
    EXPECT_EQ(data.environment_key, "production");
    EXPECT_EQ(RoundTrip(data), data);
}

TEST(AutoReportIntervalRecord, GoldenFixture) {
    const auto data = ParseRecord<AutoReportInterval>(kBatteryReport);
    EXPECT_TRUE(data.enabled);
    EXPECT_EQ(data.reportInterval, 900);
    EXPECT_EQ(RoundTrip(data), data);
    EXPECT_EQ(ParseRecord<AutoReportInterval>("{}"), AutoReportInterval{});
}

TEST(AutoReportDeviceMovementSettingsRecord, GoldenFixture) {
    const auto data = ParseRecord<AutoReportDeviceMovementSettings>(kDeviceMovement);
    EXPECT_TRUE(data.enabled);
    EXPECT_TRUE(data.reportAccelerometer);
    EXPECT_FALSE(data.reportGyroscope);
    EXPECT_TRUE(data.reportMagnetometer);
    EXPECT_FLOAT_EQ(data.updateInterval, 0.2f);
    EXPECT_FLOAT_EQ(data.reportInterval, 30.5f);
    EXPECT_EQ(RoundTrip(data), data);
}

TEST(ConfigOverrideConditionRecord, GoldenFixtureReadsTheArray) {
    const auto conditions = ParseRecord<std::vector<ConfigOverrideCondition>>(kConfigOverrideConditions);
    ASSERT_EQ(conditions.size(), 3u);
    EXPECT_EQ(conditions[0].name, "facebook_ua");
    EXPECT_EQ(conditions[0].network, "Facebook Ads|facebook");
    EXPECT_EQ(conditions[0].campaign, "*");
    EXPECT_EQ(conditions[0].site_id, "");
    EXPECT_EQ(conditions[1].campaign, "spring_2026");
    EXPECT_EQ(conditions[2].name, "any");
    EXPECT_EQ(conditions[2].network, "");
    EXPECT_EQ(RoundTrip(conditions), conditions);
}

}  // namespace
}  // namespace trelvik
