// The home screen's ad section: its countdown text, its score among the
// sorted sections, and the shake of its button on a refused tap.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/ads/AdButtonStateView.h"
#include "app/ads/AdContainerView.h"
#include "app/ads/RewardedAdButton.h"
#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/core/localization/LocalizationSystem.h"
#include "engine/ui/Graphic.h"
#include "tests/app/ads/AdsTestSupport.h"

namespace trelvik::testing {
namespace {

class AdContainerViewTest : public AdsTest {};

TEST_F(AdContainerViewTest, TheCountdownReadsHoursMinutesAndSecondsInTwoDigits) {
    const std::string prefix = LocalizationSystem::Localize("ads_next_video_in");
    struct Case {
        int seconds;
        std::string text;
    };
    for (const Case& c : {Case{3725, prefix + " 01h 02m 05s"}, Case{75, prefix + " 01m 15s"},
                          Case{59, prefix + " 00m 59s"}, Case{0, ""}, Case{-4, ""}})
        EXPECT_EQ(AdContainerView::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(AdContainerViewTest, ARefusedTapShakesTheButtonAndASecondRestartsFromTheSameStart) {
    remoteConfig["ad_system_config"] = R"({"ads_disabled": true})";
    BuildAds();
    AdContainerView* section = nullptr;
    RewardedAdButton* button = nullptr;
    AdButtonStateView* stateView = nullptr;
    world->Build([&] {
        engine::Node* root = world->CreateObject("AdSection");
        engine::Node* buttonNode = root->CreateChild("WatchButton");
        buttonNode->Rect().anchoredPosition = {12, 34};
        auto& image = buttonNode->AddComponent<engine::Image>();
        button = &buttonNode->AddComponent<RewardedAdButton>();
        stateView = &buttonNode->AddComponent<AdButtonStateView>();
        stateView->_buttonImage = engine::RefTo(&image);
        section = &root->AddComponent<AdContainerView>();
    });
    // No score without the app's own rank in the status answer.
    EXPECT_EQ(section->GetSortingScore(), std::numeric_limits<float>::max());

    button->TryWatchAd();
    EXPECT_TRUE(section->IsShaking());
    ASSERT_TRUE(RunUntil([&] { return stateView->Object().Rect().anchoredPosition != engine::Vector2{12, 34}; }, 0.2));
    button->TryWatchAd();
    EXPECT_TRUE(section->IsShaking());
    ASSERT_TRUE(RunUntil([&] { return !section->IsShaking(); }, 2));
    EXPECT_EQ(stateView->Object().Rect().anchoredPosition, (engine::Vector2{12, 34}));
}

}  // namespace
}  // namespace trelvik::testing
