/*
 * Checks that booleans, integers and floating-point numbers keep their value when written as text
 * and read back, whatever locale the process runs under. The Format functions are first pinned to
 * exact strings; a round trip then feeds float and double output to the matching Parse functions
 * and compares bits. Reading is looser than writing: the parsers also take forms such as a decimal
 * comma or outer spaces, and throw StoredValueFormatError for text outside their grammar or range.
 * The locale test changes process-wide state and puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "app/core/storage/StoredValueText.h"

namespace trelvik {
namespace {

TEST(StoredValueTextTest, WritesTheInvariantShortestForms) {
    EXPECT_EQ(StoredValueText::FormatBool(true), "True");
    EXPECT_EQ(StoredValueText::FormatBool(false), "False");
    EXPECT_EQ(StoredValueText::FormatInt(-1), "-1");
    EXPECT_EQ(StoredValueText::FormatInt(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(StoredValueText::FormatLong(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");

    // The expected texts hold the fewest digits that still identify the value, in plain or
    // exponent notation, whichever is shorter. 1e20f would need 21 plain digits against five
    // characters for "1e+20", while 1234567.9f stays plain. Negative zero keeps its sign.
    const std::vector<std::pair<float, std::string>> floats = {
        {0.0f, "0"},          {1.0f, "1"},     {0.1f, "0.1"},           {-2.5f, "-2.5"},
        {0.3f, "0.3"},        {1e20f, "1e+20"}, {3.4028235e38f, "3.4028235e+38"},
        {1234567.9f, "1234567.9"}, {-0.0f, "-0"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(StoredValueText::FormatFloat(value), text) << text;

    const std::vector<std::pair<double, std::string>> doubles = {
        {0.1, "0.1"}, {1.0 / 3.0, "0.3333333333333333"}, {123456789.125, "123456789.125"}, {1e-7, "1e-07"},
    };
    for (const auto& [value, text] : doubles) EXPECT_EQ(StoredValueText::FormatDouble(value), text) << text;

    EXPECT_EQ(StoredValueText::FormatFloat(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(StoredValueText::FormatDouble(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(StoredValueText::FormatDouble(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

// A C++ locale whose numbers use a decimal comma and group thousands with '.'.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A group size is the numeric value of the char, so "\3" groups by three; the digit '3' would
    // be taken as its character code.
    std::string do_grouping() const override { return "\3"; }
};

TEST(StoredValueTextTest, WritingAndReadingIgnoreTheDeviceLocale) {
    // The locale takes ownership of the new facet, so nothing deletes it here. A locale built from
    // a facet has no name, and installing it need not change the C locale, which is why setlocale
    // is tried separately below.
    const std::locale previousGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the loop switches locales.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    bool namedCommaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            namedCommaLocale = true;
            break;
        }
    }

    // A stream using CommaNumbers would print 1234567 as "1.234.567" and 1234.5 as "1.234,5";
    // neither the comma nor the grouping may show up here.
    EXPECT_EQ(StoredValueText::FormatFloat(1234.5f), "1234.5");
    EXPECT_EQ(StoredValueText::FormatDouble(0.25), "0.25");
    EXPECT_EQ(StoredValueText::FormatInt(1234567), "1234567");
    EXPECT_EQ(StoredValueText::FormatLong(-1234567890123), "-1234567890123");
    EXPECT_EQ(StoredValueText::ParseFloat("0.5"), 0.5f);
    EXPECT_EQ(StoredValueText::ParseDouble("0,25"), 0.25);

    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previousGlobal);
    if (!namedCommaLocale) GTEST_LOG_(INFO) << "no decimal-comma C locale installed; checked the C++ locale only";
}

TEST(StoredValueTextTest, EveryWrittenNumberReadsBackTheSameValue) {
    // The lists hold edge values: the smallest subnormals, the largest finite values, and integers
    // one past the exact range. 16777217.0f is already rounded to 16777216 by the compiler, so the
    // round trip is checked against that value.
    std::vector<float> floats = {0.1f, 1.0f / 3.0f, 16777217.0f, 1e-38f, 1e-45f, std::numeric_limits<float>::max(),
                                 -123.456f, std::numeric_limits<float>::infinity()};
    std::vector<double> doubles = {0.1, 1.0 / 3.0, 9007199254740993.0, 5e-324, std::numeric_limits<double>::max(),
                                   -987654.321, -std::numeric_limits<double>::infinity()};
    // A deterministic spread over the bit patterns.
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    // This xorshift step cannot turn a nonzero state into zero, and the fixed start makes a
    // failure repeatable. The float uses the low 32 bits of the state and the double uses all 64.
    for (int i = 0; i < 2000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(state));
        const auto d = std::bit_cast<double>(state);
        // Patterns with every exponent bit set are infinities or NaNs. The text "NaN" cannot carry
        // a NaN's payload bits, so the bit comparison below would fail for them.
        if (std::isfinite(f)) floats.push_back(f);
        if (std::isfinite(d)) doubles.push_back(d);
    }
    for (float value : floats) {
        const float back = StoredValueText::ParseFloat(StoredValueText::FormatFloat(value));
        // Bits are compared because == treats 0.0f and -0.0f as equal and would hide a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value))
            << StoredValueText::FormatFloat(value);
    }
    for (double value : doubles) {
        const double back = StoredValueText::ParseDouble(StoredValueText::FormatDouble(value));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value))
            << StoredValueText::FormatDouble(value);
    }
    EXPECT_TRUE(std::isnan(StoredValueText::ParseFloat(StoredValueText::FormatFloat(std::nanf("")))));
}

TEST(StoredValueTextTest, ReadsDecimalCommaAndOtherAcceptedForms) {
    // A single comma counts as the decimal mark, so "1,5e3" reads as 1.5 times 1000. Digits may be
    // absent on one side of the mark, as in ".5" and "5.".
    const std::vector<std::pair<std::string, double>> accepted = {
        {"0,5", 0.5},     {"-0,25", -0.25},  {"1,5e3", 1500.0}, {" 2.5 ", 2.5},     {"+3", 3.0},
        {"1E+10", 1e10},  {"7", 7.0},        {".5", 0.5},       {"5.", 5.0},        {"1e-3", 0.001},
        {"Infinity", std::numeric_limits<double>::infinity()}, {"-infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& [text, value] : accepted) {
        EXPECT_EQ(StoredValueText::ParseDouble(text), value) << text;
        EXPECT_EQ(StoredValueText::ParseFloat(text), static_cast<float>(value)) << text;
    }
    EXPECT_TRUE(std::isnan(StoredValueText::ParseDouble("NaN")));
}

TEST(StoredValueTextTest, RejectsTextsThatAreNotNumbersOfTheType) {
    // A comma is not a thousands separator: "1,234.5" has two marks and is refused instead of
    // being read as 1234.5. The whole text must match, so the unfinished exponent in "1e" and the
    // suffix in "1.5f" are errors, as is a digit outside ASCII.
    for (const std::string text : {"", " ", "abc", "1.2.3", "1,234.5", "1,2,3", "0x10", "1e", "--1", "+-1", "1 2",
                                   "1.5f", "٣"}) {
        EXPECT_THROW(StoredValueText::ParseDouble(text), StoredValueFormatError) << text;
        EXPECT_THROW(StoredValueText::ParseFloat(text), StoredValueFormatError) << text;
    }
    // 1e50 fits a double but exceeds the float maximum of about 3.4e38; that must throw and not
    // become infinity.
    EXPECT_THROW(StoredValueText::ParseFloat("1e50"), StoredValueFormatError);

    // The minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit
    // int.
    const std::vector<std::pair<std::string, std::int32_t>> ints = {
        {"42", 42}, {" -7 ", -7}, {"+5", 5}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& [text, value] : ints) EXPECT_EQ(StoredValueText::ParseInt(text), value) << text;
    for (const std::string text : {"", "2147483648", "1.0", "0,5", "+-1", "12abc", "1e3", "- 1"}) {
        EXPECT_THROW(StoredValueText::ParseInt(text), StoredValueFormatError) << text;
    }

    EXPECT_EQ(StoredValueText::ParseLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StoredValueText::ParseLong("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(StoredValueText::ParseLong("9223372036854775808"), StoredValueFormatError);

    EXPECT_TRUE(StoredValueText::ParseBool("True"));
    EXPECT_TRUE(StoredValueText::ParseBool(" TRUE "));
    EXPECT_FALSE(StoredValueText::ParseBool("false"));
    for (const std::string text : {"", "1", "0", "yes", "Truee"}) {
        EXPECT_THROW(StoredValueText::ParseBool(text), StoredValueFormatError) << text;
    }
}

// Messages from what() tend to end up in logs, so the rejected input must not be repeated in them.
TEST(StoredValueTextTest, FormatErrorsNeverCarryTheText) {
    try {
        StoredValueText::ParseInt("someone@example.com");
        FAIL() << "expected an error";
    } catch (const StoredValueFormatError& error) {
        EXPECT_EQ(std::string(error.what()).find("someone"), std::string::npos);
    }
}

TEST(StoredValueTextTest, FloatsTravelAsTheirShortJsonNumber) {
    // Widening 0.1f straight to double would dump as 0.10000000149011612. The conversion has to
    // yield the double that prints as the float's own short text, and casting it back must still
    // give the same float.
    EXPECT_EQ(nlohmann::json(StoredValueText::FloatToJsonNumber(0.1f)).dump(), "0.1");
    EXPECT_EQ(nlohmann::json(StoredValueText::FloatToJsonNumber(12.34f)).dump(), "12.34");
    EXPECT_EQ(nlohmann::json::parse("0.1").get<float>(), 0.1f);
    EXPECT_EQ(static_cast<float>(StoredValueText::FloatToJsonNumber(16777217.0f)), 16777217.0f);
}

}  // namespace
}  // namespace trelvik
