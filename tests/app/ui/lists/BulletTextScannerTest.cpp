/*
 * Feeds texts to BulletTextScanner::Extract and compares the pieces it returns, one for each
 * bullet that opens a line. The table covers line endings, blanks, and markers in places where
 * they are plain text. A separate test runs very long inputs, where rescanning the same blank
 * lines again and again would become too slow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/lists/BulletTextScanner.h"

namespace trelvik::testing {
namespace {

struct BulletCase {
    std::string name;
    std::string text;
    // In the order of the text, without the marker and the blanks after it. A bullet needs at
    // least one character of text: in "•\n• b" the line break is skipped as a blank, so the second
    // marker is taken as text and the result is "• b".
    std::vector<std::string> bullets;
};

class BulletTextScannerTest : public ::testing::TestWithParam<BulletCase> {};

TEST_P(BulletTextScannerTest, ExtractsTheTextOfEveryLineOpeningBullet) {
    EXPECT_EQ(BulletTextScanner::Extract(GetParam().text), GetParam().bullets);
}

// "•" is U+2022; the expected values are those of a backtracking engine
// running (?ms)^\s*•\s*(.+?)(?=^\s*•|\z).
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, BulletTextScannerTest,
    ::testing::Values(
        BulletCase{"TwoLinesKeepTheBreakBeforeTheNextBullet", "• a\n• b",                 {"a\n", "b"}},
        BulletCase{"IndentedBullets",                         "  • a\n  • b",             {"a\n", "b"}},
        BulletCase{"CrLfBecomesLf",                           "• a\r\n• b",               {"a\n", "b"}},
        BulletCase{"LoneCrBecomesLf",                         "• a\r• b",                 {"a\n", "b"}},
        BulletCase{"TextBeforeTheFirstBulletIsDropped",       "intro\n• a\n\n• b\n",      {"a\n", "b\n"}},
        BulletCase{"BlankLinesBeforeABulletBelongToIt",       "• a\n\n\n  \n• b",         {"a\n", "b"}},
        BulletCase{"AMidLineBulletIsText",                    "• a • b\n• c",             {"a • b\n", "c"}},
        BulletCase{"ALineWithTextBeforeItsBulletIsNoBullet",  "x • y\n• z",               {"z"}},
        BulletCase{"AnEmptyBulletSwallowsTheNextMarker",      "•\n• b",                   {"• b"}},
        BulletCase{"OnlyABlankAfterTheBulletKeepsTheBlank",   "• ",                       {" "}},
        BulletCase{"OnlyBlanksAfterTheBulletKeepTheLastOne",  "• \t\n",                   {"\n"}},
        BulletCase{"ABareBulletGivesNothing",                 "•",                        {}},
        BulletCase{"EmptyText",                               "",                         {}},
        BulletCase{"NoBulletAtAll",                           "plain text\nsecond line",  {}},
        BulletCase{"BlanksAfterTheBulletAreSkipped",          "•    a",                   {"a"}},
        BulletCase{"NoBlankNeededAfterTheBullet",             "•a\n•b",                   {"a\n", "b"}},
        BulletCase{"MultiLineBulletText",                     "• a\nstill a\n• b",        {"a\nstill a\n", "b"}},
        BulletCase{"NonBreakingSpaceIsWhiteSpace",            "\xC2\xA0• a\n\xE3\x80\x80• b", {"a\n", "b"}},
        BulletCase{"OtherCharactersAroundAreKept",            "• café ✓\n• naïve",        {"café ✓\n", "naïve"}}),
    [](const ::testing::TestParamInfo<BulletCase>& info) { return info.param.name; });
// clang-format on

TEST(BulletTextScannerScale, ManyBlankLinesAndBulletsScanInOnePass) {
    // No marker follows the blank lines, so they all belong to the one bullet. A scanner that
    // looked ahead through the rest of them from each line would need about 200000 * 200000 / 2
    // steps.
    std::string text = "• a" + std::string(200000, '\n') + "x";
    auto bullets = BulletTextScanner::Extract(text);
    ASSERT_EQ(bullets.size(), 1u);
    // Sizes are in bytes: the marker takes 3 in UTF-8 and the blank after it 1, so 4 are missing
    // from the text.
    EXPECT_EQ(bullets[0].size(), text.size() - 4);

    std::string many;
    for (int i = 0; i < 50000; ++i) many += "• " + std::to_string(i) + "\n";
    auto all = BulletTextScanner::Extract(many);
    ASSERT_EQ(all.size(), 50000u);
    EXPECT_EQ(all.front(), "0\n");
    // The last bullet ends with the text, not before another marker, and keeps its line break all
    // the same.
    EXPECT_EQ(all.back(), "49999\n");
}

}  // namespace
}  // namespace trelvik::testing
