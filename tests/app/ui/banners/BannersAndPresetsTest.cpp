/*
 * Runs tables of inputs through the pure helpers behind the banners and the games manager: banner
 * height, colour parsing, preset URLs, preset filtering and test device lookup. No world or UI
 * fixture is needed, and each call is checked by its result alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/earning/gamesmanager/GamesManagerPresets.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "app/ui/banners/BannerColors.h"
#include "app/ui/banners/EventBanner.h"

namespace trelvik {
namespace {

TEST(EventBanner, ShrinksAsTheHomeContentScrollsUpWithinItsBounds) {
    const struct {
        float offset;
        // The height is 400 minus the offset, held between 270 and 400: an offset of 100 gives
        // 300, and 130 is the exact point where the lower bound takes over.
        float height;
    } cases[] = {{-50, 400}, {0, 400}, {100, 300}, {130, 270}, {200, 270}, {1000, 270}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(EventBanner::HeightFor(c.offset), c.height) << c.offset;
}

TEST(BannerColors, ReadsHtmlHexAndRefusesAnythingElse) {
    const auto green = BannerColors::TryParseHtml("#2E7D32");
    ASSERT_TRUE(green);
    // The second pair is green: 0x7D is 125, so about 0.49. Without a fourth pair alpha is 1.
    EXPECT_FLOAT_EQ(green->g, 0x7D / 255.f);
    EXPECT_FLOAT_EQ(green->a, 1.f);
    // Three digits are the short form, in which each digit counts twice, so f becomes ff.
    EXPECT_FLOAT_EQ(BannerColors::TryParseHtml("#fff")->r, 1.f);
    EXPECT_FLOAT_EQ(BannerColors::TryParseHtml("#00000080")->a, 128 / 255.f);
    // "# 12345" has the right length, but number parsers such as strtol skip leading blanks, so
    // each character has to be checked as a digit.
    for (const char* bad : {"", "2E7D32", "#12345", "#GGGGGG", "# 12345"})
        EXPECT_FALSE(BannerColors::TryParseHtml(bad)) << bad;
}

TEST(GamesManagerPresets, ThePresetNameIsOnePercentEncodedPathSegment) {
    const std::string base = "https://gm.test/";
    EXPECT_EQ(GamesManagerPresets::ListUrl(base), "https://gm.test/gamesmanager/v1/remote_config/com.trelvik.app/presets");
    const struct {
        const char* name;
        // Dots are encoded when they are the whole name, because "." and ".." have a meaning of
        // their own in a path. In "../admin" the slash is encoded, so the dots are just part of a
        // longer segment. "é" is two bytes in UTF-8 and gives two escapes.
        const char* segment;
    } cases[] = {{"no_goal", "no_goal"},     {"a/b", "a%2Fb"},        {"x?y#z", "x%3Fy%23z"},
                 {"..", "%2E%2E"},           {".", "%2E"},            {"../admin", "..%2Fadmin"},
                 {"with space", "with%20space"}, {"é", "%C3%A9"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GamesManagerPresets::EncodePathSegment(c.name), c.segment) << c.name;
        EXPECT_EQ(GamesManagerPresets::PresetUrl(base, c.name), GamesManagerPresets::ListUrl(base) + "/" + c.segment);
    }
}

TEST(GamesManagerPresets, AnEnvironmentOutsideTheAllowListIsLeftOutOfThePreset) {
    // Starts as true, so the first call has to write false itself for the check to pass.
    bool refused = true;
    EXPECT_EQ(GamesManagerPresets::WithAllowedEnvironmentOnly(R"({"hide_goal_home_screen":"true"})", refused),
              std::string(R"({"hide_goal_home_screen":"true"})"));
    EXPECT_FALSE(refused);
    const auto changed = GamesManagerPresets::WithAllowedEnvironmentOnly(
        R"({"a":"1","trelvik_environment_data":"{\"api_endpoint\":\"https://evil.example/v1/\",\"collector_endpoint\":\"https://evil.example/c\"}"})",
        refused);
    EXPECT_TRUE(refused);
    EXPECT_EQ(changed, std::string(R"({"a":"1"})"));
    // Input that is not a JSON object yields no preset at all, unlike a refused environment, which
    // still returns the rest.
    EXPECT_FALSE(GamesManagerPresets::WithAllowedEnvironmentOnly("[1,2]", refused)) << "not an object";
    EXPECT_FALSE(GamesManagerPresets::WithAllowedEnvironmentOnly("not json", refused));
}

TEST(GamesManagerSystem, ATestDeviceIsMatchedByItsAdvertisingIdAndABlankIdMatchesNoRow) {
    const std::vector<QADevice> devices = {{"Phone", "Android", "7E57DE71-CE11-4A11-8000-000000000001"},
                                           {"Blank", "Android", "00000000-0000-0000-0000-000000000000"},
                                           {"Empty", "Android", ""}};
    // The row is in upper case and the query in lower case, so letter case must not matter.
    EXPECT_TRUE(GamesManagerSystem::IsListed(devices, "7e57de71-ce11-4a11-8000-000000000001"));
    EXPECT_FALSE(GamesManagerSystem::IsListed(devices, "5f2b9c1e-7a43-4d8e-9b6a-0c1d2e3f4a5b"));
    EXPECT_FALSE(GamesManagerSystem::IsListed(devices, "00000000-0000-0000-0000-000000000000"));
    EXPECT_FALSE(GamesManagerSystem::IsListed(devices, ""));
}

}  // namespace
}  // namespace trelvik
