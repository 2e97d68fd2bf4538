#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <limits>
#include <string>

#include "app/core/analytics/CustomAnalyticsParameter.h"
#include "app/core/analytics/CustomAnalyticsParameterExtensions.h"
#include "engine/text/Utf8.h"
#include "tests/app/core/analytics/AnalyticsTestSupport.h"

namespace trelvik::testing {
namespace {

using Extensions = CustomAnalyticsParameterExtensions;

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Every argument type picks one constructor, and the one it should.
TEST(CustomAnalyticsParameter, EachArgumentTypeHasItsOwnParameterType) {
    const std::string text = "abc";
    const char* pointer = "ptr";
    struct Case {
        CustomAnalyticsParameter parameter;
        ParameterType type;
        CustomAnalyticsParameter::Value value;
    };
    const Case cases[] = {
        {{"literal", "abc"}, ParameterType::String, std::string("abc")},
        {{"empty_literal", ""}, ParameterType::String, std::string()},
        {{"pointer", pointer}, ParameterType::String, std::string("ptr")},
        {{"string", text}, ParameterType::String, std::string("abc")},
        {{"view", std::string_view("v")}, ParameterType::String, std::string("v")},
        {{"true", true}, ParameterType::String, std::string("true")},
        {{"false", false}, ParameterType::String, std::string("false")},
        {{"int", 42}, ParameterType::Long, std::int64_t{42}},
        {{"negative", -7}, ParameterType::Long, std::int64_t{-7}},
        {{"long", std::int64_t{1} << 40}, ParameterType::Long, std::int64_t{1} << 40},
        {{"unsigned", 7u}, ParameterType::Long, std::int64_t{7}},
        {{"huge", std::numeric_limits<std::uint64_t>::max()}, ParameterType::Long,
         std::numeric_limits<std::int64_t>::max()},
        {{"double", 2.5}, ParameterType::Double, 2.5},
        {{"float", 0.5f}, ParameterType::Double, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.parameter.parameterType(), c.type) << c.parameter.parameterName();
        EXPECT_EQ(c.parameter.parameterValue(), c.value) << c.parameter.parameterName();
        EXPECT_FALSE(c.parameter.IsNull()) << c.parameter.parameterName();
    }
    EXPECT_TRUE(CustomAnalyticsParameter("null", std::optional<std::string>()).IsNull());
    EXPECT_TRUE(CustomAnalyticsParameter("null_pointer", static_cast<const char*>(nullptr)).IsNull());
}

TEST(CustomAnalyticsParameter, ConvertsToTheAnalyticsServiceTypes) {
    const std::vector<CustomAnalyticsParameter> parameters{
        {"flag", true}, {"count", 3}, {"ratio", 0.25}, {"skipped", std::optional<std::string>()}, {"text", "t"}};
    const auto converted = Extensions::ToAnalyticsServiceParameters(parameters);
    ASSERT_EQ(converted.size(), 4u);
    EXPECT_EQ(converted[0], (kits::AnalyticsParameter{"flag", std::string("true")}));
    EXPECT_EQ(converted[1], (kits::AnalyticsParameter{"count", std::int64_t{3}}));
    EXPECT_EQ(converted[2], (kits::AnalyticsParameter{"ratio", 0.25}));
    EXPECT_EQ(converted[3], (kits::AnalyticsParameter{"text", std::string("t")}));
}

TEST(CustomAnalyticsParameter, TheDictionaryUsesInvariantTextsAndKeepsTheLastOfARepeatedName) {
    const std::vector<CustomAnalyticsParameter> parameters{{"n", std::int64_t{-12}}, {"x", 0.1},    {"big", 1e21},
                                                           {"dup", "first"},        {"flag", false}, {"dup", "last"}};
    EXPECT_EQ(Extensions::ToStringDictionary(parameters),
              (Extensions::StringDictionary{
                  {"n", "-12"}, {"x", "0.1"}, {"big", "1e+21"}, {"dup", "last"}, {"flag", "false"}}));
    // The analytics service gets both.
    const auto converted = Extensions::ToAnalyticsServiceParameters(parameters);
    EXPECT_EQ(std::count_if(converted.begin(), converted.end(), [](const auto& p) { return p.name == "dup"; }), 2);
}

TEST(CustomAnalyticsParameter, TextForms) {
    EXPECT_EQ(CustomAnalyticsParameter("name", "value").ToString(), "name: value (String)");
    EXPECT_EQ(CustomAnalyticsParameter("count", 5).ToString(), "count: 5 (Long)");
    EXPECT_EQ(CustomAnalyticsParameter("ratio", 1.5).ToString(), "ratio: 1.5 (Double)");
    EXPECT_EQ(CustomAnalyticsParameter::ToJsonLikeString({{"a", "x"}, {"b", 2}}), "{\n\ta: x,\n\tb: 2,\n}");
    EXPECT_EQ(CustomAnalyticsParameter::ToJsonLikeString({}), "{\n}");
}

TEST(Utf16Length, CountsCodeUnitsOfUtf8Text) {
    EXPECT_EQ(Extensions::Utf16Length(""), 0u);
    EXPECT_EQ(Extensions::Utf16Length("abc"), 3u);
    EXPECT_EQ(Extensions::Utf16Length("\xC3\xA9"), 1u);          // é
    EXPECT_EQ(Extensions::Utf16Length("\xE2\x82\xAC"), 1u);      // €
    EXPECT_EQ(Extensions::Utf16Length("\xF0\x9F\x98\x80"), 2u);  // an emoji: a surrogate pair
    EXPECT_EQ(Extensions::Utf16Length("a\xFF" "b"), 3u);         // a stray byte counts as one
    EXPECT_EQ(Extensions::Utf16Length("\xF0\x9F\x98"), 3u);      // a cut-off sequence byte by byte
}

struct CutCase {
    const char* name;
    std::string text;
    std::string sent;
    bool logged;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class StringCut : public AnalyticsFixture, public ::testing::WithParamInterface<CutCase> {};

TEST_P(StringCut, TheAnalyticsServiceGetsAtMost100UnitsAndTheAttributionServiceTheWholeText) {
    const auto& c = GetParam();
    Build({.terms = TermsAndConditionsStatus::Accepted});
    system->LogEvent("cut", "value", c.text);
    ASSERT_EQ(analytics->Events().size(), 1u);
    EXPECT_EQ(analytics->Events()[0].parameters[0].value, kits::AnalyticsValue(c.sent));
    EXPECT_TRUE(engine::IsValidUtf8(std::get<std::string>(analytics->Events()[0].parameters[0].value)));
    ASSERT_EQ(attribution->Events().size(), 1u);
    EXPECT_EQ(attribution->Events()[0].values, (Texts{{"value", c.text}}));
    const auto errors = Logs("Analytics", LogSeverity::Error);
    ASSERT_EQ(errors.size(), c.logged ? 1u : 0u);
    if (c.logged) {
        EXPECT_NE(errors[0].message.find("value"), std::string::npos);
        EXPECT_NE(errors[0].message.find(c.sent), std::string::npos);
    }
}

const std::string kE = "\xC3\xA9";              // é: one unit, two bytes
const std::string kEmoji = "\xF0\x9F\x98\x80";  // two units, four bytes

INSTANTIATE_TEST_SUITE_P(
    Table, StringCut,
    ::testing::Values(CutCase{"HundredUnitsPass", Repeat("a", 100), Repeat("a", 100), false},
                      CutCase{"HundredAndOneAreCut", Repeat("a", 101), Repeat("a", 100), true},
                      CutCase{"AccentedLettersCountOneUnit", Repeat(kE, 100), Repeat(kE, 100), false},
                      CutCase{"AccentedLettersCutByUnits", Repeat(kE, 150), Repeat(kE, 100), true},
                      CutCase{"AnEmojiFillingTheLastTwoUnitsPasses", Repeat("a", 98) + kEmoji,
                              Repeat("a", 98) + kEmoji, false},
                      CutCase{"AnEmojiAcrossTheLimitIsLeftOutWhole", Repeat("a", 99) + kEmoji, Repeat("a", 99), true},
                      CutCase{"EmojisCountTwoUnitsEach", Repeat(kEmoji, 60), Repeat(kEmoji, 50), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvik::testing
