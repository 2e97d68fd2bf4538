// The home screen's offer-wall section as a runner user meets it against a
// development backend: the wall opened from the section, two offers
// completed on it, their popup, and their coins flown from the section.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"
#include "tools/devbackend/DevBackend.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;

TEST(OfferwallSectionRunner, OffersCompletedOnTheWallOpenedFromTheSectionShowTheirPopupAndFlyFromTheSection) {
    TemporaryFolder folder;
    devbackend::DevBackendOptions options;
    options.dataDir = folder.Path() / "trelvik-devbackend-data";
    devbackend::DevBackend backend(options);
    backend.Start();
    const auto result = RunRunner(folder.Path(), "--events --backend " + backend.BaseUrl() + " --script " +
                                                     Walkthrough("offerwall-section.txt"));
    backend.Stop();
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const std::string& out = result.out;

    const auto opened = out.find("event: offerwall_open {\"provider\": \"tapjoy\"}");
    ASSERT_NE(opened, std::string::npos) << out;
    EXPECT_NE(out.find("offerwall: tapjoy open (placement home_screen_offerwall)", opened), std::string::npos) << out;

    const auto popups = ScreensOf(out, "OfferwallCompletedOffersPopupState");
    ASSERT_FALSE(popups.empty()) << out;
    // One popup for the one title (the first screen may catch it still
    // opening); the screen text draws the coin tag as the sprite's name.
    EXPECT_THAT(popups.back(), HasSubstr("150 (coin_shadow)"));
    for (const auto& popup : popups) EXPECT_EQ(popup.find("(coin_shadow)"), popup.rfind("(coin_shadow)"));

    // After the button the coins fly from the section's coin rectangle
    // (its centre, from the tree) and the counter ends at the backend's
    // balance.
    const auto afterPopup = out.find("screen: ", out.find("screen: OfferwallCompletedOffersPopupState") + 1);
    ASSERT_NE(afterPopup, std::string::npos) << out;
    const auto tree = out.find("\nscene ", afterPopup);
    const auto target = out.find("CoinsAnimationTarget #", tree);
    ASSERT_NE(target, std::string::npos) << out;
    float x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + out.find("rect=(", target), "rect=(%f,%f %fx%f)", &x, &y, &w, &h), 4);
    char from[64];
    std::snprintf(from, sizeof from, " from %d,%d to ", static_cast<int>(x + w / 2), static_cast<int>(y + h / 2));
    bool flew = false;
    int last = -1;
    for (const auto& screen : SplitScreens(out.substr(afterPopup, tree - afterPopup))) {
        if (screen.find("Particles \"coin\" \u00d7") != std::string::npos) {
            flew = true;
            EXPECT_THAT(screen, HasSubstr(from)) << "the coins start at the section";
        }
        if (const int value = CounterOnScreen(screen); value >= 0) last = value;
    }
    EXPECT_TRUE(flew) << out;
    const auto state = out.rfind("\n{");
    ASSERT_NE(state, std::string::npos) << out;
    const auto backendState = nlohmann::json::parse(out.substr(state + 1), nullptr, false);
    ASSERT_TRUE(backendState.is_object()) << out.substr(state);
    ASSERT_EQ(backendState["users"].size(), 1u) << backendState.dump(2);
    EXPECT_EQ(last, backendState["users"][0]["balance"].get<int>()) << out;
    EXPECT_GT(last, 0);
}

}  // namespace
}  // namespace trelvik::testing
