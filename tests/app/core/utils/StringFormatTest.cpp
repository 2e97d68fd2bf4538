/*
 * Checks the filling of numbered placeholders from a list of texts, where a bad format yields no
 * result instead of an exception or a half-filled text. The second test covers the overload that
 * also names the reason.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/utils/StringFormat.h"

namespace trelvik {
namespace {

// Alignment and format parts are accepted but have no effect: "{0,5}" gives "3" without padding.
// Doubled braces become single ones and are not read as placeholders.
TEST(StringFormat, ReplacesIndexedPlaceholdersAndRefusesMalformedFormats) {
    struct Row {
        const char* format;
        std::optional<std::string> expected;
    };
    const std::vector<std::string> args{"3", "Trelvik"};
    for (const Row& row : std::vector<Row>{
             {"Only {0} accounts", "Only 3 accounts"},
             {"{1}: {0} of {0}", "Trelvik: 3 of 3"},
             {"{0,5} and {0:N0}", "3 and 3"},
             {"{{0}} is literal", "{0} is literal"},
             {"no placeholder", "no placeholder"},
             {"", ""},
             {"Only {0 accounts}", std::nullopt},
             {"Only {2} accounts", std::nullopt},
             {"Only {} accounts", std::nullopt},
             {"Only {x} accounts", std::nullopt},
             {"unclosed {0", std::nullopt},
             {"stray } brace", std::nullopt},
             {"{99999999999999999999}", std::nullopt},
         }) {
        EXPECT_EQ(StringFormat::TryFormat(row.format, args), row.expected) << row.format;
    }
}

// A number too large to hold is still a well-formed index, so it counts as out of range. A letter,
// a stray brace or a missing end is malformed.
TEST(StringFormat, TellsWhetherAFormatIsMalformedOrLacksItsArgument) {
    struct Row {
        const char* format;
        const char* reason;
    };
    const std::vector<std::string> args{"3"};
    for (const Row& row : std::vector<Row>{
             {"Only {1} accounts", StringFormat::kIndexOutOfRange},
             {"{99999999999999999999}", StringFormat::kIndexOutOfRange},
             {"unclosed {0", StringFormat::kMalformed},
             {"stray } brace", StringFormat::kMalformed},
             {"Only {x} accounts", StringFormat::kMalformed},
         }) {
        // Declared inside the loop so that a reason from one row cannot satisfy the next.
        std::string error;
        EXPECT_EQ(StringFormat::TryFormat(row.format, args, error), std::nullopt) << row.format;
        EXPECT_EQ(error, row.reason) << row.format;
    }
}

}  // namespace
}  // namespace trelvik
