#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/ui/elements/TextElementBehaviour.h"

namespace trelvik {

struct StatusData;

// The coins one watched ad special offer gives, followed by the coin sprite:
// "1,250 <sprite name="coin">". The service's reward is multiplied by the
// status answer's "ad_special_offer_watched" multiplier when that is above 0.
class UI_AdCoinRewardText : public TextElementBehaviour {
public:
    // ---- designer data: the coin sprite's name in the text's sprite set.
    std::string _coinIcon = "coin";

    void UpdateView() override;

    // The reward with the multiplier applied (truncated, and kept within the
    // coin range whatever the multiplier).
    static std::int32_t RewardCoins(std::int32_t coinsReward, const std::optional<StatusData>& status);
    static std::string FormatReward(std::int32_t coins, const std::string& coinIcon);
};

}  // namespace trelvik
