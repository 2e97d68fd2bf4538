/*
 * Checks upper and lower casing of UTF-8 text beyond ASCII, and the small text helpers next to it.
 * The mapping takes one code point to one code point, so tables, special cases and a sweep over a
 * code range together pin which letters survive a round trip. Broken byte sequences must pass
 * through unchanged, because the functions have no way to report an error.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/core/utils/StringExtensions.h"
#include "app/core/utils/UnicodeCase.h"

namespace trelvik {
namespace {

struct CaseSample {
    const char* lower;
    const char* upper;
};

class UnicodeCaseSamples : public ::testing::TestWithParam<CaseSample> {};

// Each row is checked in both directions, so it may only hold letters that map back to themselves.
// Letters such as ß or a final sigma belong in the one-way test below.
TEST_P(UnicodeCaseSamples, MapBothWays) {
    EXPECT_EQ(UnicodeCase::ToUpper(GetParam().lower), GetParam().upper);
    EXPECT_EQ(UnicodeCase::ToLower(GetParam().upper), GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(Scripts, UnicodeCaseSamples,
                         ::testing::Values(CaseSample{"hello, world 42", "HELLO, WORLD 42"},
                                           CaseSample{"éàüøþ", "ÉÀÜØÞ"},              // Latin-1
                                           CaseSample{"ÿ", "Ÿ"},                      // pair across blocks
                                           CaseSample{"łódź ňůž őű", "ŁÓDŹ ŇŮŽ ŐŰ"},  // Latin Extended-A
                                           CaseSample{"șț", "ȘȚ"},                    // Romanian
                                           CaseSample{"tiếng việt", "TIẾNG VIỆT"},    // Vietnamese
                                           CaseSample{"αθήνα ώρα", "ΑΘΉΝΑ ΏΡΑ"},      // Greek with tonos
                                           CaseSample{"ёлка щи", "ЁЛКА ЩИ"},          // Russian
                                           CaseSample{"ґанок їжак", "ҐАНОК ЇЖАК"},    // Ukrainian
                                           CaseSample{"日本 😀", "日本 😀"}));          // no case

// Several small letters can share one capital: ς and σ both become Σ, which goes back to σ only.
// The micro sign turns into the Greek capital Mu, not the Latin M it resembles.
TEST(UnicodeCase, SimpleMappingsThatOnlyRunOneWay) {
    EXPECT_EQ(UnicodeCase::ToUpper("straße"), "STRAßE");  // no capital form in simple mapping
    EXPECT_EQ(UnicodeCase::ToLower("ẞ"), "ß");
    EXPECT_EQ(UnicodeCase::ToUpper("ς"), "Σ");
    EXPECT_EQ(UnicodeCase::ToLower("Σ"), "σ");
    EXPECT_EQ(UnicodeCase::ToUpper("ı"), "I");
    EXPECT_EQ(UnicodeCase::ToLower("İ"), "i");
    EXPECT_EQ(UnicodeCase::ToUpper("µ"), "Μ");
}

TEST(UnicodeCase, EveryMappedLetterMapsBack) {
    for (char32_t c = 0; c < 0x2000; ++c) {
        char32_t upper = UnicodeCase::ToUpper(c);
        char32_t lower = UnicodeCase::ToLower(c);
        // Mapping a second time must change nothing. This holds for the one-way letters too, so it
        // is checked without exception.
        EXPECT_EQ(UnicodeCase::ToUpper(upper), upper) << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(UnicodeCase::ToLower(lower), lower) << std::hex << static_cast<unsigned>(c);
        // Letters whose partner maps elsewhere. 0x3C2 (ς) has the capital 0x3A3, whose small form
        // is 0x3C3, so the way back misses the start. A new one-way mapping below 0x2000 has to be
        // added here.
        bool oneWay = c == 0xB5 || c == 0x131 || c == 0x17F || c == 0x3C2 || c == 0x130 || c == 0x1E9E;
        if (upper != c && !oneWay) {
            EXPECT_EQ(UnicodeCase::ToLower(upper), c) << std::hex << static_cast<unsigned>(c);
        }
        if (lower != c && !oneWay) {
            EXPECT_EQ(UnicodeCase::ToUpper(lower), c) << std::hex << static_cast<unsigned>(c);
        }
    }
}

TEST(UnicodeCase, InvalidUtf8IsCopiedUnchanged) {
    // The literals are split because a hex escape takes in every hex digit that follows: "\xfeabc"
    // would be read as one escape. The letters after the bad bytes are still converted.
    EXPECT_EQ(UnicodeCase::ToUpper("\xff\xfe"
                                   "abc"),
              "\xff\xfe"
              "ABC");
    // A lead byte with nothing after it: the decoder must stop at the end of the text and keep the
    // byte.
    EXPECT_EQ(UnicodeCase::ToUpper("ab\xc3"), "AB\xc3");  // truncated
    EXPECT_EQ(UnicodeCase::ToUpper("\xc0\xaf"
                                   "a"),
              "\xc0\xaf"
              "A");  // overlong
    // These bytes would decode to U+D800, a surrogate, which is not valid in UTF-8.
    EXPECT_EQ(UnicodeCase::ToUpper("\xed\xa0\x80"
                                   "a"),
              "\xed\xa0\x80"
              "A");  // surrogate
}

// The first letter is a code point, not a byte: é takes two bytes. When the text starts with an
// invalid byte, that byte counts as the first letter, so the x behind it stays small.
TEST(FirstLetterToUpperCase, UpperCasesOnlyTheFirstLetter) {
    EXPECT_EQ(StringExtensions::FirstLetterToUpperCase("hello world"), "Hello world");
    EXPECT_EQ(StringExtensions::FirstLetterToUpperCase("élan"), "Élan");
    EXPECT_EQ(StringExtensions::FirstLetterToUpperCase("ёж"), "Ёж");
    EXPECT_EQ(StringExtensions::FirstLetterToUpperCase("ßa"), "ßa");
    EXPECT_EQ(StringExtensions::FirstLetterToUpperCase("1st"), "1st");
    EXPECT_EQ(StringExtensions::FirstLetterToUpperCase("a"), "A");
    EXPECT_EQ(StringExtensions::FirstLetterToUpperCase("\xff"
                                                       "x"),
              "\xff"
              "x");
}

TEST(FirstLetterToUpperCase, EmptyTextIsAnArgumentError) {
    // Written as try and catch because the message is checked as well as the type.
    try {
        StringExtensions::FirstLetterToUpperCase("");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no first letter");
    }
}

TEST(EmptyOrNull, AbsentAndEmptyTexts) {
    const char* absent = nullptr;
    EXPECT_TRUE(StringExtensions::EmptyOrNull(absent));
    EXPECT_TRUE(StringExtensions::EmptyOrNull(""));
    EXPECT_TRUE(StringExtensions::EmptyOrNull(std::string()));
    EXPECT_TRUE(StringExtensions::EmptyOrNull(std::optional<std::string>()));
    EXPECT_TRUE(StringExtensions::EmptyOrNull(std::optional<std::string>("")));
    // A space counts as content; nothing is trimmed.
    EXPECT_FALSE(StringExtensions::EmptyOrNull(" "));
    EXPECT_FALSE(StringExtensions::EmptyOrNull(std::string("x")));
    EXPECT_FALSE(StringExtensions::EmptyOrNull(std::optional<std::string>("x")));
}

}  // namespace
}  // namespace trelvik
