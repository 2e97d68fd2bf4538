/*
 * Checks the content of the app's string table rather than code: each test parses the file anew
 * with ParseTable and compares its languages with the code table and with each other. A key added
 * to English, or a language added to LanguageCodes, therefore has to be added throughout the table
 * before these tests pass. It needs the assets folder but no world or storage.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/core/localization/LanguageCodes.h"
#include "app/core/localization/LocalizationSystem.h"
#include "engine/assets/Assets.h"

namespace trelvik {
namespace {

// The shipped string table, as the app loads it.
class StringTable : public ::testing::Test {
protected:
    // Each assertion guards the step after it, and a fatal failure here skips the test body, so
    // the tests can use the table without checking it again.
    void SetUp() override {
        engine::Assets assets;
        ASSERT_TRUE(assets.IsAvailable());
        auto text = assets.LoadText(LocalizationSystem::LOCALIZATION_FILE);
        ASSERT_TRUE(text) << "assets/localization.json";
        std::string error;
        auto parsed = LocalizationSystem::ParseTable(*text, error);
        ASSERT_TRUE(parsed) << error;
        table = std::move(parsed->languages);
    }

    // A sorted set makes the comparison independent of the order in which a language lists its
    // keys.
    static std::set<std::string> Keys(const LocalizationSystem::Table& texts) {
        std::set<std::string> keys;
        for (const auto& [key, text] : texts) keys.insert(key);
        return keys;
    }

    LocalizationSystem::LanguageData table;
};

TEST_F(StringTable, HoldsEveryLanguageTheDeviceCanSelect) {
    // Equal sizes together with every row being found leave no room for a language outside the
    // code table, provided that table lists each language once.
    EXPECT_EQ(table.size(), LanguageCodes::Table().size());
    for (const auto& row : LanguageCodes::Table())
        EXPECT_TRUE(table.contains(row.language)) << SupportedLanguages::Name(row.language);
}

TEST_F(StringTable, EveryLanguageHoldsExactlyTheEnglishKeysWithNonEmptyTexts) {
    ASSERT_TRUE(table.contains(SupportedLanguage::English));
    const std::set<std::string> english = Keys(table.at(SupportedLanguage::English));
    for (const auto& [language, texts] : table) {
        // Comparing whole sets catches a surplus key as well as a missing one. Empty texts are
        // refused because Localize shows the key for them instead of the English text.
        EXPECT_EQ(Keys(texts), english) << SupportedLanguages::Name(language);
        for (const auto& [key, text] : texts)
            EXPECT_FALSE(text.empty()) << SupportedLanguages::Name(language) << " " << key;
    }
}

TEST_F(StringTable, HoldsTheKeysTheAppUses) {
    const auto& english = table.at(SupportedLanguage::English);
    for (const char* key : {"time_format", "connecting_to_server", "loading"})
        EXPECT_TRUE(english.contains(key)) << key;
}

TEST_F(StringTable, EveryTimeFormatHasFourPartsWithTheNumber) {
    for (const auto& [language, texts] : table) {
        const std::string& format = texts.at("time_format");
        std::size_t parts = 0;
        std::size_t start = 0;
        // Splits at semicolons, the last part running to the end of the string. "{0}d;{0}h" gives
        // "{0}d" up to position 4, then "{0}h" from position 5: two parts. A semicolon at the end
        // would add an empty part and fail both checks.
        for (;;) {
            std::size_t end = format.find(';', start);
            std::string part =
                format.substr(start, end == std::string::npos ? std::string::npos : end - start);
            EXPECT_NE(part.find("{0}"), std::string::npos)
                << SupportedLanguages::Name(language) << ": " << format;
            ++parts;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        EXPECT_EQ(parts, 4u) << SupportedLanguages::Name(language) << ": " << format;
    }
}

}  // namespace
}  // namespace trelvik
