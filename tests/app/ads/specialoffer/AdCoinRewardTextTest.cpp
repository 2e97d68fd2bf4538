/*
 * Checks how the special offer's reward becomes the text on screen. The service's reward is first
 * scaled by the multiplier of the status answer, then grouped by thousands and followed by a
 * sprite tag. Both steps are static functions tested without a world; the last test runs them
 * through UpdateView on a real text component.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/ads/specialoffer/AdSpecialOfferService.h"
#include "app/ads/specialoffer/UI_AdCoinRewardText.h"
#include "app/records/backend/StatusData.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace trelvik::testing {
namespace {

// Always returns a status, so that an answer without multipliers stays distinct from no answer at
// all.
std::optional<StatusData> WithMultiplier(std::optional<float> multiplier) {
    StatusData status;
    if (multiplier) status.ad_milestone_coin_multipliers = AdMilestoneCoinMultipliers{*multiplier, 0};
    return status;
}

struct RewardCase {
    const char* name;
    std::int32_t reward;
    std::optional<StatusData> status;
    std::int32_t coins;
};

TEST(AdCoinRewardText, TheMultiplierAppliesOnlyAboveZeroAndIsTruncated) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails any comparison with zero and so leaves the reward as it is. 33 * 1.5 = 49.5
    // becomes 49. 1000 * 1e30 must be limited before the conversion, since casting a float outside
    // the integer's range is undefined.
    const RewardCase rows[] = {
        {"no status answer", 33, std::nullopt, 33},
        {"no multipliers in the answer", 33, WithMultiplier(std::nullopt), 33},
        {"multiplier 0", 33, WithMultiplier(0.f), 33},
        {"negative multiplier", 33, WithMultiplier(-2.f), 33},
        {"not a number", 33, WithMultiplier(nan), 33},
        {"one and a half, truncated", 33, WithMultiplier(1.5f), 49},
        {"double", 1000, WithMultiplier(2.f), 2000},
        {"a multiplier past the coin range stops at its end", 1000, WithMultiplier(1e30f),
         std::numeric_limits<std::int32_t>::max()},
    };
    for (const RewardCase& row : rows)
        EXPECT_EQ(UI_AdCoinRewardText::RewardCoins(row.reward, row.status), row.coins) << row.name;
}

TEST(AdCoinRewardText, TheCoinsAreGroupedByThousandsAndFollowedByTheCoinSprite) {
    EXPECT_EQ(UI_AdCoinRewardText::FormatReward(0, "coin"), "0 <sprite name=\"coin\">");
    EXPECT_EQ(UI_AdCoinRewardText::FormatReward(49, "coin"), "49 <sprite name=\"coin\">");
    EXPECT_EQ(UI_AdCoinRewardText::FormatReward(1234567, "coin_gold"), "1,234,567 <sprite name=\"coin_gold\">");
}

// Fixes the reward, so the view can be tested without an offer configuration.
class OfferWithReward : public AdSpecialOfferService {
public:
    int CoinsReward() const override { return 1250; }
};

TEST(AdCoinRewardText, TheViewShowsTheServicesRewardAndZeroWithoutAService) {
    engine::World world;
    UI_AdCoinRewardText* view = nullptr;
    world.Build([&] {
        engine::Node* node = world.CreateObject("Reward");
        node->AddComponent<engine::Text>();
        view = &node->AddComponent<UI_AdCoinRewardText>();
    });
    view->UpdateView();
    EXPECT_EQ(view->Component()->text, "0 <sprite name=\"coin\">");
    // The service appears only after the first update, so the view must look for it again and not
    // remember that it was missing.
    world.Build([&] { world.CreateObject("AdSpecialOfferService")->AddComponent<OfferWithReward>(); });
    view->UpdateView();
    EXPECT_EQ(view->Component()->text, "1,250 <sprite name=\"coin\">") << "no status answer: the plain reward";
}

}  // namespace
}  // namespace trelvik::testing
