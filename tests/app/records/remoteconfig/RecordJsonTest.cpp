#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/records/remoteconfig/AdSystemConfig.h"
#include "app/records/remoteconfig/AdUnit.h"
#include "app/records/remoteconfig/BannerItem.h"
#include "app/records/remoteconfig/RecordJson.h"
#include "app/records/remoteconfig/ReviewScreenData.h"
#include "tests/app/records/remoteconfig/RecordTestSupport.h"

namespace trelvik {
namespace {

using test::ParseErrorOf;
using test::ParseRecord;

TEST(RecordJsonNumbers, IntegersAcceptWholeNumbersOnlyAndWithinRange) {
    EXPECT_EQ(ParseRecord<AdSystemConfig>(R"({"appopen_min_pause": 45.0})").appopen_min_pause, 45);
    EXPECT_EQ(ParseRecord<AdSystemConfig>(R"({"appopen_min_pause": -5})").appopen_min_pause, -5);
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"appopen_min_pause": 45.5})"),
              "appopen_min_pause: expected integer, got 45.5");
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"appopen_min_pause": 3000000000})"),
              "appopen_min_pause: integer 3000000000 out of range");
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"appopen_min_pause": -2147483649})"),
              "appopen_min_pause: integer -2147483649 out of range");
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"appopen_min_pause": "45"})"),
              "appopen_min_pause: expected integer, got string");
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"appopen_min_pause": true})"),
              "appopen_min_pause: expected integer, got boolean");

    // 64-bit members take what 32 bits cannot, but not beyond 64 bits.
    EXPECT_EQ(ParseRecord<BannerItem>(R"({"start_timestamp": 3000000000})").start_timestamp, 3000000000LL);
    EXPECT_EQ(ParseErrorOf<BannerItem>(R"({"end_timestamp": 18446744073709551615})"),
              "end_timestamp: integer 18446744073709551615 out of range");
}

TEST(RecordJsonNumbers, RealsAcceptIntegersAndRejectOtherTypes) {
    EXPECT_FLOAT_EQ(ParseRecord<ReviewScreenData>(R"({"google_rating_threshold": 4})").google_rating_threshold, 4.0f);
    EXPECT_EQ(ParseErrorOf<ReviewScreenData>(R"({"google_rating_threshold": "4.5"})"),
              "google_rating_threshold: expected number, got string");
    EXPECT_EQ(ParseErrorOf<ReviewScreenData>(R"({"google_rating_threshold": 1e300})"),
              "google_rating_threshold: number 1e+300 out of range");
}

TEST(RecordJsonShapes, FlagsAndTextsAreStrict) {
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"ads_disabled": "true"})"), "ads_disabled: expected boolean, got string");
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"ads_disabled": 1})"), "ads_disabled: expected boolean, got number");
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"ads_game_icon_link": 12})"),
              "ads_game_icon_link: expected string, got number");
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>(R"({"interstitial_placements": [1, 2]})"),
              "interstitial_placements: expected object, got array");
}

TEST(RecordJsonShapes, ARecordMustBeAnObject) {
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>("[]"), "expected an object for AdSystemConfig, got array");
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>("\"x\""), "expected an object for AdSystemConfig, got string");
    EXPECT_EQ(ParseErrorOf<AdSystemConfig>("null"), "expected an object for AdSystemConfig, got null");
}

TEST(RecordJsonShapes, NullArrayElementIsAnErrorButNullMapValueIsAnAbsentEntry) {
    EXPECT_EQ(ParseErrorOf<AdUnit>(R"({"refresh_cycle": [5, null]})"), "refresh_cycle[1]: expected integer, got null");
    const auto config = ParseRecord<AdSystemConfig>(R"({"interstitial_placements": {"game_exit": null, "cashout": 2}})");
    EXPECT_EQ(config.interstitial_placements, (std::map<std::string, int>{{"cashout", 2}}));
}

TEST(RecordJsonShapes, ErrorsAreStandardExceptionsWithPathAndProblem) {
    try {
        (void)ParseRecord<BannerItem>(R"({"texts": {"German": {"home_title": 5}}})");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const RecordParseError*>(&e);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->Path(), "texts.German.home_title");
        EXPECT_EQ(error->Problem(), "expected string, got number");
        EXPECT_STREQ(e.what(), "texts.German.home_title: expected string, got number");
    }
}

TEST(RecordJsonShapes, ReadingReplacesTheWholeRecord) {
    AdSystemConfig config;
    config.use_amazon = true;
    config.min_time_between_ads = 5.0f;
    config.interstitial_placements = {{"old", 1}};
    nlohmann::json::parse(R"({"ads_disabled": true})").get_to(config);
    AdSystemConfig expected;
    expected.ads_disabled = true;
    EXPECT_EQ(config, expected);
}

TEST(RecordJsonShapes, TopLevelListsFollowTheSameRules) {
    std::vector<AdUnit> units;
    EXPECT_THROW(RecordJson::Read(nlohmann::json::parse(R"({"a": 1})"), units), RecordParseError);
    EXPECT_THROW(RecordJson::Read(nlohmann::json::parse(R"([{"is_high_cpm": true}, null])"), units), RecordParseError);
    std::vector<int> counts;
    EXPECT_THROW(RecordJson::Read(nlohmann::json::parse("[1, 2.5]"), counts), RecordParseError);
    RecordJson::Read(nlohmann::json::parse("[1, 2.0, 3]"), counts);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

TEST(RecordJsonShapes, AFailedReadLeavesTheTargetUntouched) {
    AdSystemConfig config;
    config.appopen_coins_reward = 7;
    EXPECT_THROW(nlohmann::json::parse(R"({"appopen_coins_reward": 9, "use_amazon": 1})").get_to(config),
                 RecordParseError);
    EXPECT_EQ(config.appopen_coins_reward, 7);
}

TEST(RecordJsonLanguageMaps, ReadTheMisspeltHungarianAsHungarian) {
    LanguageMap<std::string> links;
    RecordJson::ReadLanguageMap(nlohmann::json::parse(R"({"English": "https://e.example/en",
        "Hugarian": "https://e.example/hu", "German": null})"), links);
    EXPECT_EQ(links, (LanguageMap<std::string>{{"English", "https://e.example/en"}, {"Hungarian", "https://e.example/hu"}}));

    RecordJson::ReadLanguageMap(nlohmann::json::parse(R"({"Hungarian": "https://e.example/hu"})"), links);
    EXPECT_EQ(links, (LanguageMap<std::string>{{"Hungarian", "https://e.example/hu"}}));
}

TEST(RecordJsonLanguageMaps, CorrectSpellingWinsWhenBothArePresent) {
    LanguageMap<std::string> texts;
    RecordJson::ReadLanguageMap(nlohmann::json::parse(R"({"Hugarian": "old", "Hungarian": "new"})"), texts);
    EXPECT_EQ(texts, (LanguageMap<std::string>{{"Hungarian", "new"}}));
    // A null correct spelling does not hide the other.
    RecordJson::ReadLanguageMap(nlohmann::json::parse(R"({"Hugarian": "old", "Hungarian": null})"), texts);
    EXPECT_EQ(texts, (LanguageMap<std::string>{{"Hungarian", "old"}}));
}

TEST(RecordJsonLanguageMaps, NamesOtherLanguagesAsTheyAre) {
    EXPECT_EQ(RecordJson::NormaliseLanguageName("Hugarian"), "Hungarian");
    EXPECT_EQ(RecordJson::NormaliseLanguageName("Hungarian"), "Hungarian");
    EXPECT_EQ(RecordJson::NormaliseLanguageName("German"), "German");
    EXPECT_EQ(RecordJson::NormaliseLanguageName(""), "");
}

TEST(RecordJsonLanguageMaps, WrongValueTypeNamesTheLanguage) {
    LanguageMap<std::string> texts;
    EXPECT_THROW(
        {
            try {
                RecordJson::ReadLanguageMap(nlohmann::json::parse(R"({"English": "a", "Hugarian": 3})"), texts);
            } catch (const RecordParseError& e) {
                EXPECT_STREQ(e.what(), "Hugarian: expected string, got number");
                throw;
            }
        },
        RecordParseError);
    EXPECT_THROW(RecordJson::ReadLanguageMap(nlohmann::json::parse("[]"), texts), RecordParseError);
}

}  // namespace
}  // namespace trelvik
