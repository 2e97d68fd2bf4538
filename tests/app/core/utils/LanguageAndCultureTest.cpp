/*
 * Tests the language enum, its conversion to and from names, and the culture data chosen for a
 * language or a locale name. Names, numeric values and spellings are pinned exactly, because
 * stored data depends on them. Strict parsing returns an empty optional for an unknown name, while
 * EnumParse falls back to the member with value 0 and reports the problem to a replaceable log.
 * Culture lookups do not fail either: they end at the invariant culture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/core/utils/CultureInfo.h"
#include "app/core/utils/StringExtensions.h"
#include "app/core/utils/SupportedLanguage.h"

namespace trelvik {
namespace {

TEST(SupportedLanguage, NamesRoundTripForEveryLanguage) {
    std::set<int> values;
    for (SupportedLanguage language : SupportedLanguages::All()) {
        values.insert(static_cast<int>(language));
        std::string_view name = SupportedLanguages::Name(language);
        ASSERT_FALSE(name.empty()) << static_cast<int>(language);
        EXPECT_EQ(SupportedLanguages::Parse(name), language) << name;
    }
    // The set drops duplicates, so 45 distinct values with a minimum of 0 and a maximum of 44
    // prove that the numbering has no gaps or repeats.
    EXPECT_EQ(values.size(), 45u);
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 44);
}

// Reading accepts both spellings but writing produces one, so text with the old spelling is
// corrected the next time it is saved.
TEST(SupportedLanguage, HungarianIsWrittenCorrectlyAndReadInBothSpellings) {
    EXPECT_EQ(SupportedLanguages::Name(SupportedLanguage::Hungarian), "Hungarian");
    EXPECT_EQ(SupportedLanguages::Name(SupportedLanguage::Hugarian), "Hungarian");
    EXPECT_EQ(SupportedLanguages::Parse("Hungarian"), SupportedLanguage::Hungarian);
    EXPECT_EQ(SupportedLanguages::Parse("Hugarian"), SupportedLanguage::Hungarian);
    EXPECT_EQ(static_cast<int>(SupportedLanguage::Hungarian), 18);
}

// Adding or removing a member in the middle of the enum would shift the later numbers, and a
// stored 10 would no longer mean English. These samples across the range catch such a shift.
TEST(SupportedLanguage, ValuesAsStored) {
    EXPECT_EQ(static_cast<int>(SupportedLanguage::Afrikaans), 0);
    EXPECT_EQ(static_cast<int>(SupportedLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SupportedLanguage::Latvian), 24);
    EXPECT_EQ(static_cast<int>(SupportedLanguage::Vietnamese), 39);
    EXPECT_EQ(static_cast<int>(SupportedLanguage::Unknown), 42);
    EXPECT_EQ(static_cast<int>(SupportedLanguage::Malay), 44);
}

TEST(SupportedLanguage, ParsingIsExactAndCaseSensitive) {
    EXPECT_FALSE(SupportedLanguages::Parse("english").has_value());
    EXPECT_FALSE(SupportedLanguages::Parse(" English").has_value());
    EXPECT_FALSE(SupportedLanguages::Parse("").has_value());
    // 45 and -1 lie just outside the valid range; their name is empty, not an out-of-bounds read.
    EXPECT_TRUE(SupportedLanguages::Name(static_cast<SupportedLanguage>(45)).empty());
    EXPECT_TRUE(SupportedLanguages::Name(static_cast<SupportedLanguage>(-1)).empty());
}

TEST(EnumParse, GivesTheNamedMemberOrLogsAndGivesMemberZero) {
    std::vector<std::string> errors;
    // The log function is shared by the whole process and holds a reference to the local errors
    // vector, so it has to be cleared before this test returns.
    StringExtensions::SetEnumParseErrorLog([&](const std::string& message) { errors.push_back(message); });
    EXPECT_EQ(StringExtensions::EnumParse<SupportedLanguage>("German"), SupportedLanguage::German);
    EXPECT_EQ(StringExtensions::EnumParse<SupportedLanguage>("Hugarian"), SupportedLanguage::Hungarian);
    EXPECT_TRUE(errors.empty());
    // "german" differs in case, so it is not found and yields Afrikaans, the member with value 0.
    // A caller cannot tell this fallback from a real "Afrikaans" by the result; the logged message
    // is the only sign.
    EXPECT_EQ(StringExtensions::EnumParse<SupportedLanguage>("german"), SupportedLanguage::Afrikaans);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot parse \"german\" as SupportedLanguage");
    StringExtensions::SetEnumParseErrorLog({});
    // With no log installed, a failed parse must still return the fallback instead of calling an
    // empty function.
    EXPECT_EQ(StringExtensions::EnumParse<SupportedLanguage>("Klingon"), SupportedLanguage::Afrikaans);
}

struct CultureCase {
    SupportedLanguage language;
    const char* name;
    const char* languageName;
    const char* decimalMark;
};

class GetCultureInfo : public ::testing::TestWithParam<CultureCase> {};

TEST_P(GetCultureInfo, GivesTheLanguagesCulture) {
    CultureInfo culture = LanguageUtils::GetCultureInfo(GetParam().language);
    EXPECT_EQ(culture.name, GetParam().name);
    EXPECT_EQ(culture.twoLetterLanguageName, GetParam().languageName);
    EXPECT_EQ(culture.numberDecimalSeparator, GetParam().decimalMark);
}

// Some languages share a culture, such as Chinese and ChineseSimplified, so a language cannot be
// recovered from its culture name. Unknown and the undefined value 99 give the invariant culture:
// an empty name, "iv" and a decimal point.
INSTANTIATE_TEST_SUITE_P(
    Table, GetCultureInfo,
    ::testing::Values(CultureCase{SupportedLanguage::English, "en-US", "en", "."},
                      CultureCase{SupportedLanguage::German, "de-DE", "de", ","},
                      CultureCase{SupportedLanguage::Hungarian, "hu-HU", "hu", ","},
                      CultureCase{SupportedLanguage::Chinese, "zh-CN", "zh", "."},
                      CultureCase{SupportedLanguage::ChineseSimplified, "zh-CN", "zh", "."},
                      CultureCase{SupportedLanguage::ChineseTraditional, "zh-TW", "zh", "."},
                      CultureCase{SupportedLanguage::SerboCroatian, "hr-HR", "hr", ","},
                      CultureCase{SupportedLanguage::Portuguese, "pt-PT", "pt", ","},
                      CultureCase{SupportedLanguage::Filipino, "fil-PH", "fil", "."},
                      CultureCase{SupportedLanguage::Norwegian, "no-NO", "no", ","},
                      CultureCase{SupportedLanguage::Japanese, "ja-JP", "ja", "."},
                      CultureCase{SupportedLanguage::Unknown, "", "iv", "."},
                      CultureCase{static_cast<SupportedLanguage>(99), "", "iv", "."}));

// Catches a language that was added to the enum without culture data, since it would silently fall
// back to the invariant culture. Unknown is left out because that fallback is its proper result.
TEST(GetCultureInfo, EveryRealLanguageHasACulture) {
    for (SupportedLanguage language : SupportedLanguages::All()) {
        if (language != SupportedLanguage::Unknown) {
            EXPECT_FALSE(LanguageUtils::GetCultureInfo(language).IsInvariant())
                << SupportedLanguages::Name(language);
        }
    }
}

// Underscores become hyphens and letter case does not matter for the lookup. The region can
// override the language's decimal mark: German uses a comma, but de-CH uses a point. An
// unrecognized name keeps its language part and gets a point, and an empty name is the invariant
// culture.
TEST(CultureInfo, FromDeviceLocaleNames) {
    CultureInfo swedish = CultureInfo::FromName("sv_SE");
    EXPECT_EQ(swedish.name, "sv-SE");
    EXPECT_EQ(swedish.twoLetterLanguageName, "sv");
    EXPECT_EQ(swedish.numberDecimalSeparator, ",");
    EXPECT_EQ(CultureInfo::FromName("de-CH").numberDecimalSeparator, ".");
    EXPECT_EQ(CultureInfo::FromName("es-mx").numberDecimalSeparator, ".");
    EXPECT_EQ(CultureInfo::FromName("pt-BR").numberDecimalSeparator, ",");
    EXPECT_EQ(CultureInfo::FromName("EN").twoLetterLanguageName, "en");
    CultureInfo unknown = CultureInfo::FromName("xx-YY");
    EXPECT_EQ(unknown.twoLetterLanguageName, "xx");
    EXPECT_EQ(unknown.numberDecimalSeparator, ".");
    EXPECT_TRUE(CultureInfo::FromName("").IsInvariant());
}

}  // namespace
}  // namespace trelvik
