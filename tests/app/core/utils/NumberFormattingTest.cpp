/*
 * Pins the exact text made from whole numbers: short forms with a K, M or B suffix, and coin
 * balances with grouped digits and a sprite tag. Tables pair a number with its expected text, and
 * each row runs as its own test. The short form takes its decimal mark from the culture passed in,
 * or from a process-wide current culture that one test switches and then sets to the invariant
 * one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/core/utils/BalanceUtility.h"
#include "app/core/utils/CultureInfo.h"
#include "app/core/utils/NumberExtensions.h"

namespace trelvik {
namespace {

struct AbbrevCase {
    std::int64_t value;
    const char* text;
};

class AbbrevInvariant : public ::testing::TestWithParam<AbbrevCase> {};

// The number is divided by its unit and rounded to two decimals, then trailing zeros go. 1005 is
// 1.005 thousand, a midpoint, and becomes "1.01K", while 1004 rounds to 1.00 and becomes "1K".
TEST_P(AbbrevInvariant, RoundsToTwoDecimalsHalfAwayFromZero) {
    EXPECT_EQ(NumberExtensions::Abbrev(GetParam().value, CultureInfo::Invariant()), GetParam().text)
        << GetParam().value;
}

// The unit follows from the number before rounding, so 999995 stays in thousands and reads "1000K"
// rather than "1M". Billions are the last unit, which leaves the largest value with ten digits
// before the mark.
INSTANTIATE_TEST_SUITE_P(
    Table, AbbrevInvariant,
    ::testing::Values(
        // Below 1000, every negative value included: the plain integer.
        AbbrevCase{0, "0"}, AbbrevCase{999, "999"}, AbbrevCase{-1, "-1"}, AbbrevCase{-5000, "-5000"},
        AbbrevCase{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        // Thousands, with the midpoints of the second decimal.
        AbbrevCase{1000, "1K"}, AbbrevCase{1004, "1K"}, AbbrevCase{1005, "1.01K"}, AbbrevCase{1050, "1.05K"},
        AbbrevCase{1500, "1.5K"}, AbbrevCase{1994, "1.99K"}, AbbrevCase{1995, "2K"},
        AbbrevCase{999994, "999.99K"}, AbbrevCase{999995, "1000K"}, AbbrevCase{999999, "1000K"},
        // Millions.
        AbbrevCase{1000000, "1M"}, AbbrevCase{1234567, "1.23M"}, AbbrevCase{1234999, "1.23M"},
        AbbrevCase{1235000, "1.24M"}, AbbrevCase{2000000, "2M"}, AbbrevCase{999999999, "1000M"},
        // Billions, up to the largest 64-bit value.
        AbbrevCase{1000000000, "1B"}, AbbrevCase{2147483647, "2.15B"},
        AbbrevCase{std::numeric_limits<std::int64_t>::max(), "9223372036.85B"}));

// The mark disappears together with the zeros behind it, so 2000000 gives "2M" and not "2,M".
// Plain integers get no group separator, as -5000 shows.
TEST(Abbrev, UsesTheCulturesDecimalMark) {
    CultureInfo german = CultureInfo::FromName("de-DE");
    EXPECT_EQ(NumberExtensions::Abbrev(1500, german), "1,5K");
    EXPECT_EQ(NumberExtensions::Abbrev(1234567, german), "1,23M");
    EXPECT_EQ(NumberExtensions::Abbrev(2000000, german), "2M");
    EXPECT_EQ(NumberExtensions::Abbrev(999, german), "999");
    EXPECT_EQ(NumberExtensions::Abbrev(-5000, german), "-5000");
}

TEST(Abbrev, WithoutACultureUsesTheCurrentOne) {
    CultureInfo::SetCurrent(CultureInfo::FromName("fr-FR"));
    EXPECT_EQ(NumberExtensions::Abbrev(1500), "1,5K");
    // The current culture outlives this test, so this step checks the switch and also leaves the
    // invariant culture set for tests that run later in the process.
    CultureInfo::SetCurrent(CultureInfo::Invariant());
    EXPECT_EQ(NumberExtensions::Abbrev(1500), "1.5K");
}

struct BalanceCase {
    std::int64_t balance;
    const char* digits;
};

class FormatBalance : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(FormatBalance, GroupsWithCommasAndAddsTheCoinSprite) {
    EXPECT_EQ(BalanceUtility::FormatBalance(GetParam().balance),
              std::string(GetParam().digits) + " <sprite name=\"coin\">");
}

// -999 guards against a comma right after the sign. The smallest 64-bit value has no positive
// counterpart in that type, so a formatter that simply negated its input would fail on the last
// row.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatBalance,
    ::testing::Values(BalanceCase{0, "0"}, BalanceCase{999, "999"}, BalanceCase{1000, "1,000"},
                      BalanceCase{100000, "100,000"}, BalanceCase{1234567, "1,234,567"},
                      BalanceCase{-1234, "-1,234"}, BalanceCase{-999, "-999"},
                      BalanceCase{2147483647, "2,147,483,647"},
                      BalanceCase{std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}));

TEST(FormatBalance, CoinSpriteAlone) {
    EXPECT_EQ(BalanceUtility::GetCoinTextSprite(), " <sprite name=\"coin\">");
}

}  // namespace
}  // namespace trelvik
