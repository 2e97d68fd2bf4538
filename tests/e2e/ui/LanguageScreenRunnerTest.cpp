// The language screen as a runner user meets it: the walk-throughs of
// tests/walkthroughs run through the trelvik runner.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Steers the language picker by script and reads its progress from successive LanguageState
// blocks: as it opens, with the list open, and after a choice. The effect of saving is then looked
// for on the home screen, in the same run and after a relaunch in the same folder. Choosing the
// language already in use is the counter-case, where nothing is left to save.
std::string Script(const std::string& name) { return "--script " + Walkthrough(name); }

// Counts matches that do not overlap; the default-constructed iterator marks the end of the
// sequence, so a text without a match gives 0.
int CountOf(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(LanguageScreenRunner, ChoosingGermanAndSavingTranslatesTheAppAndARelaunchStaysInGerman) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), Script("language.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;

    const auto pickers = ScreensOf(result.out, "LanguageState");
    ASSERT_GE(pickers.size(), 3u) << result.out;
    // As it opens: the field with the current language, no buttons.
    EXPECT_TRUE(std::regex_search(pickers[0], std::regex(R"re(\n  Dropdown #[0-9]+ "English \(US\)"\n)re")))
        << pickers[0];
    EXPECT_THAT(pickers[0], Not(HasSubstr("\"Save\"")));
    // The list open: thirteen rows.
    const std::string& open = pickers[1];
    EXPECT_TRUE(std::regex_search(open, std::regex(R"re(Dropdown #[0-9]+ "English \(US\)" \[open\]\n)re"))) << open;
    // A row counts when its button line is directly followed by its flag line. A language without
    // a picture would bring the count below 13, and buttons such as Save are left out of it.
    EXPECT_EQ(CountOf(open, std::regex(R"re(    Button #[0-9]+ "[^"]+"\n      Image flag_[a-z]+\n)re")), 13) << open;
    for (const char* row : {"\"German\"", "\"French\"", "\"Russian\"", "\"Filipino\"", "\"Japanese\""})
        EXPECT_THAT(open, HasSubstr(row));
    // German chosen: the list closed, Save and Cancel shown.
    const std::string& chosen = pickers[2];
    // The line break right after the name rules out the "[open]" mark, so this also proves that
    // the list has closed.
    EXPECT_TRUE(std::regex_search(chosen, std::regex(R"re(\n  Dropdown #[0-9]+ "German"\n)re"))) << chosen;
    EXPECT_THAT(chosen, HasSubstr(" \"Save\"\n"));
    EXPECT_THAT(chosen, HasSubstr(" \"Cancel\"\n"));

    const auto homes = ScreensOf(result.out, "HomeState");
    // At least two blocks are needed, or front() and back() would be the same screen and could not
    // show the change of language.
    ASSERT_GE(homes.size(), 2u) << result.out;
    EXPECT_THAT(homes.front(), HasSubstr("Next cashout in"));
    // HasSubstr compares bytes, so the umlaut in this file must keep the encoding the runner
    // prints.
    EXPECT_THAT(homes.back(), HasSubstr("Nächste Auszahlung in")) << homes.back();
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState");

    // This script does not touch the picker, so German here can come just from what the first run
    // saved in the folder.
    const auto again = RunRunner(folder.Path(), "--script " + Walkthrough("close-nudge.txt"));
    ASSERT_EQ(again.status, 0) << again.err;
    const auto relaunched = ScreensOf(again.out, "HomeState");
    ASSERT_FALSE(relaunched.empty()) << again.out;
    EXPECT_THAT(relaunched.back(), HasSubstr("Nächste Auszahlung in")) << relaunched.back();
}

TEST(LanguageScreenRunner, ChoosingTheCurrentLanguageShowsNoSaveButton) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), Script("language-current.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto pickers = ScreensOf(result.out, "LanguageState");
    ASSERT_GE(pickers.size(), 2u) << result.out;
    // The last block is the one after the choice. No "[open]" may follow the name, so the list
    // must be closed again.
    EXPECT_TRUE(std::regex_search(pickers.back(), std::regex(R"re(Dropdown #[0-9]+ "English \(US\)"\n)re")))
        << pickers.back();
    EXPECT_THAT(pickers.back(), Not(HasSubstr("\"Save\"")));
    // Checked apart from Save, since a picker that hides one button and leaves the other would
    // still be wrong.
    EXPECT_THAT(pickers.back(), Not(HasSubstr("\"Cancel\"")));
}

}  // namespace
}  // namespace trelvik::testing
