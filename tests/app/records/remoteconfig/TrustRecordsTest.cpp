#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/records/remoteconfig/ConsentManagementData.h"
#include "app/records/remoteconfig/HelpItem.h"
#include "app/records/remoteconfig/IdentityValidationItem.h"
#include "app/records/remoteconfig/LocalNotificationsData.h"
#include "app/records/remoteconfig/ReviewScreenData.h"
#include "app/records/remoteconfig/SupportData.h"
#include "app/records/remoteconfig/TermsAndConditionsScreen.h"
#include "app/records/remoteconfig/ZendeskPriorityFields.h"
#include "tests/app/records/remoteconfig/RecordTestSupport.h"

namespace trelvik {
namespace {

using test::ParseErrorOf;
using test::ParseRecord;
using test::RoundTrip;

constexpr const char* kReviewScreenData = R"({
  "show_review_screen": true, "show_google_rating": true, "google_rating_threshold": 4.2,
  "show_trustpilot_rating": false, "trustpilot_rating_threshold": 3.8, "variant": "b"
})";

constexpr const char* kConsentManagementData = R"({
  "cmp_enabled": true, "ruleset_id": "rs-7Hq2", "requires_cmp_consent": true,
  "required_purposes_ids": [1, 3, 4, 7], "vendor_list_version": 210
})";

constexpr const char* kSupportData = R"({
  "active": true,
  "zendeskBrand": "trelvikhelp",
  "reasons": {
    "English": [{"key": "missing_coins", "text": "Missing coins"}, {"key": "payout_delay", "text": "Payout delay"}],
    "German": [{"key": "missing_coins", "text": "Fehlende Münzen"}],
    "Hugarian": [{"key": "missing_coins", "text": "Hiányzó érmék"}],
    "French": []
  },
  "facetec_reason_key": "verification_failed",
  "supportVerificationFails": 3,
  "supportProfile": true,
  "sla_hours": 48
})";

constexpr const char* kZendeskPriorityFields = R"({
  "priority_fields": [
    {"field_id": 360012345678, "avg_daily_rev_threshold": 0.35, "total_revenue_threshold": 12.5},
    {"field_id": 360087654321, "avg_daily_rev_threshold": 1.0, "total_revenue_threshold": 50, "label": "vip"}
  ]
})";

constexpr const char* kHelpTexts = R"([
  {"id": 1, "title": {"English": "How do I earn?", "German": "Wie verdiene ich?"},
   "info": {"English": "Play games.", "German": "Spiele Spiele."}},
  {"id": 2, "title": {"English": "When is my payout?", "Hugarian": "Mikor fizetnek?"}, "info": {}, "tags": ["cashout"]}
])";

constexpr const char* kTermsAndConditionsTexts = R"({
  "English": {
    "main_screen": {"title": "Terms", "gdpr_info": "We process data under GDPR.", "non_gdpr_info": "We process data.",
                    "accept_button": "Accept", "decline_button": "Decline"},
    "confirm_denial_screen": {"title": "Are you sure?", "gdpr_info": "Without consent...",
                              "non_gdpr_info": "Without it...", "accept_button": "Accept",
                              "decline_button": "Leave"}
  },
  "Hugarian": {"main_screen": {"title": "Feltételek"}}
})";

constexpr const char* kIdentityValidationTexts = R"({
  "English": {"title": "Verify it's you", "info": "A quick face check protects your payouts.",
              "accept_button": "Start", "decline_button": "Later", "hint": "x"},
  "German": {"title": "Bestätige, dass du es bist", "info": "Ein kurzer Gesichtscheck.",
             "accept_button": "Start", "decline_button": "Später"}
})";

constexpr const char* kLocalNotificationsData = R"({
  "notifications": [
    {"title": "Your coins are waiting", "message": "Collect {0} coins in {game}", "minValue": {"coins": 50},
     "maxValue": {"coins": 250}, "randomInstalledGameValue": true},
    {"title": "Cashout ready", "message": "You can cash out now"}
  ],
  "delays": [3600, 86400, 259200],
  "channel": "default"
})";

TEST(ReviewScreenDataRecord, GoldenFixture) {
    const auto data = ParseRecord<ReviewScreenData>(kReviewScreenData);
    EXPECT_TRUE(data.show_review_screen);
    EXPECT_TRUE(data.show_google_rating);
    EXPECT_FLOAT_EQ(data.google_rating_threshold, 4.2f);
    EXPECT_FALSE(data.show_trustpilot_rating);
    EXPECT_FLOAT_EQ(data.trustpilot_rating_threshold, 3.8f);
    EXPECT_EQ(RoundTrip(data), data);
}

TEST(ConsentManagementDataRecord, GoldenFixture) {
    const auto data = ParseRecord<ConsentManagementData>(kConsentManagementData);
    EXPECT_TRUE(data.cmp_enabled);
    EXPECT_EQ(data.ruleset_id, "rs-7Hq2");
    EXPECT_TRUE(data.requires_cmp_consent);
    EXPECT_EQ(data.required_purposes_ids, (std::vector<int>{1, 3, 4, 7}));
    EXPECT_EQ(RoundTrip(data), data);
    EXPECT_TRUE(ParseRecord<ConsentManagementData>("{}").required_purposes_ids.empty());
}

TEST(SupportDataRecord, GoldenFixture) {
    const auto data = ParseRecord<SupportData>(kSupportData);
    EXPECT_TRUE(data.active);
    EXPECT_EQ(data.zendeskBrand, "trelvikhelp");
    EXPECT_EQ(data.facetec_reason_key, "verification_failed");
    EXPECT_EQ(data.supportVerificationFails, 3);
    EXPECT_TRUE(data.supportProfile);
    ASSERT_EQ(data.reasons.size(), 4u);
    EXPECT_EQ(data.reasons.at("English").size(), 2u);
    EXPECT_EQ(data.reasons.at("English")[1].key, "payout_delay");
    EXPECT_EQ(data.reasons.at("English")[1].text, "Payout delay");
    EXPECT_EQ(data.reasons.at("Hungarian")[0].text, "Hiányzó érmék");
    EXPECT_EQ(RoundTrip(data), data);
}

TEST(SupportDataRecord, ReadsTheSnakeCaseSpellingsToo) {
    const auto data = ParseRecord<SupportData>(
        R"({"zendesk_brand": "brand_b", "support_verification_fails": 5, "support_profile": true})");
    EXPECT_EQ(data.zendeskBrand, "brand_b");
    EXPECT_EQ(data.supportVerificationFails, 5);
    EXPECT_TRUE(data.supportProfile);
}

TEST(SupportDataRecord, CamelCaseSpellingWinsWhenBothTravel) {
    const auto data = ParseRecord<SupportData>(R"({"zendeskBrand": "camel", "zendesk_brand": "snake",
        "supportVerificationFails": 2, "support_verification_fails": 9,
        "supportProfile": false, "support_profile": true})");
    EXPECT_EQ(data.zendeskBrand, "camel");
    EXPECT_EQ(data.supportVerificationFails, 2);
    EXPECT_FALSE(data.supportProfile);

    // A null camel-case member counts as absent, so the other spelling is read.
    EXPECT_EQ(ParseRecord<SupportData>(R"({"zendeskBrand": null, "zendesk_brand": "snake"})").zendeskBrand, "snake");
    EXPECT_EQ(ParseErrorOf<SupportData>(R"({"support_verification_fails": "3"})"),
              "support_verification_fails: expected integer, got string");
}

TEST(SupportDataGetReasons, FallsBackToEnglishThenToNothing) {
    const auto data = ParseRecord<SupportData>(kSupportData);
    auto keysOf = [](const std::vector<ReasonData>& reasons) {
        std::vector<std::string> keys;
        for (const auto& r : reasons) keys.push_back(r.text);
        return keys;
    };
    EXPECT_EQ(keysOf(data.GetReasons("German")), (std::vector<std::string>{"Fehlende Münzen"}));
    EXPECT_EQ(keysOf(data.GetReasons("Hungarian")), (std::vector<std::string>{"Hiányzó érmék"}));
    EXPECT_EQ(keysOf(data.GetReasons("Hugarian")), (std::vector<std::string>{"Hiányzó érmék"}));
    const std::vector<std::string> english{"Missing coins", "Payout delay"};
    EXPECT_EQ(keysOf(data.GetReasons("Spanish")), english);  // no entry
    EXPECT_EQ(keysOf(data.GetReasons("French")), english);   // an empty list
    EXPECT_EQ(keysOf(data.GetReasons("English")), english);

    SupportData noEnglish = data;
    noEnglish.reasons.erase("English");
    EXPECT_TRUE(noEnglish.GetReasons("Spanish").empty());
    EXPECT_TRUE(SupportData{}.GetReasons("English").empty());
}

TEST(ZendeskPriorityFieldsRecord, GoldenFixtureKeepsSixtyFourBitFieldIds) {
    const auto data = ParseRecord<ZendeskPriorityFields>(kZendeskPriorityFields);
    ASSERT_EQ(data.priority_fields.size(), 2u);
    EXPECT_EQ(data.priority_fields[0].field_id, 360012345678LL);
    EXPECT_DOUBLE_EQ(data.priority_fields[0].avg_daily_rev_threshold, 0.35);
    EXPECT_DOUBLE_EQ(data.priority_fields[0].total_revenue_threshold, 12.5);
    EXPECT_EQ(data.priority_fields[1].field_id, 360087654321LL);
    EXPECT_DOUBLE_EQ(data.priority_fields[1].total_revenue_threshold, 50.0);
    EXPECT_EQ(RoundTrip(data), data);
}

TEST(HelpTextsRecord, GoldenFixtureReadsTheArray) {
    const auto items = ParseRecord<std::vector<HelpItem>>(kHelpTexts);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[0].title.at("German"), "Wie verdiene ich?");
    EXPECT_EQ(items[0].info.at("English"), "Play games.");
    EXPECT_EQ(items[1].id, 2);
    EXPECT_EQ(items[1].title.at("Hungarian"), "Mikor fizetnek?");
    EXPECT_TRUE(items[1].info.empty());
    EXPECT_EQ(RoundTrip(items), items);
}

TEST(TermsAndConditionsTexts, GoldenFixtureReadsEachLanguagesScreens) {
    LanguageMap<TermsAndConditionsScreen> texts;
    RecordJson::ReadLanguageMap(nlohmann::json::parse(kTermsAndConditionsTexts), texts);
    ASSERT_EQ(texts.size(), 2u);
    const auto& english = texts.at("English");
    EXPECT_EQ(english.main_screen.title, "Terms");
    EXPECT_EQ(english.main_screen.gdpr_info, "We process data under GDPR.");
    EXPECT_EQ(english.main_screen.non_gdpr_info, "We process data.");
    EXPECT_EQ(english.main_screen.accept_button, "Accept");
    EXPECT_EQ(english.main_screen.decline_button, "Decline");
    EXPECT_EQ(english.confirm_denial_screen.title, "Are you sure?");
    EXPECT_EQ(english.confirm_denial_screen.decline_button, "Leave");
    const auto& hungarian = texts.at("Hungarian");
    EXPECT_EQ(hungarian.main_screen.title, "Feltételek");
    EXPECT_EQ(hungarian.confirm_denial_screen, TermsAndConditionsItem{});
    EXPECT_EQ(RoundTrip(english), english);
}

TEST(IdentityValidationTexts, GoldenFixtureReadsEachLanguage) {
    LanguageMap<IdentityValidationItem> texts;
    RecordJson::ReadLanguageMap(nlohmann::json::parse(kIdentityValidationTexts), texts);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.at("English").title, "Verify it's you");
    EXPECT_EQ(texts.at("English").info, "A quick face check protects your payouts.");
    EXPECT_EQ(texts.at("English").accept_button, "Start");
    EXPECT_EQ(texts.at("English").decline_button, "Later");
    EXPECT_EQ(texts.at("German").decline_button, "Später");
    EXPECT_EQ(RoundTrip(texts.at("German")), texts.at("German"));
}

TEST(LocalNotificationsDataRecord, GoldenFixture) {
    const auto data = ParseRecord<LocalNotificationsData>(kLocalNotificationsData);
    ASSERT_EQ(data.notifications.size(), 2u);
    const auto& first = data.notifications[0];
    EXPECT_EQ(first.title, "Your coins are waiting");
    EXPECT_EQ(first.message, "Collect {0} coins in {game}");
    EXPECT_EQ(first.minValue, (std::map<std::string, int>{{"coins", 50}}));
    EXPECT_EQ(first.maxValue, (std::map<std::string, int>{{"coins", 250}}));
    EXPECT_TRUE(first.randomInstalledGameValue);
    EXPECT_TRUE(data.notifications[1].minValue.empty());
    EXPECT_FALSE(data.notifications[1].randomInstalledGameValue);
    EXPECT_EQ(data.delays, (std::vector<int>{3600, 86400, 259200}));
    EXPECT_EQ(RoundTrip(data), data);
}

}  // namespace
}  // namespace trelvik
