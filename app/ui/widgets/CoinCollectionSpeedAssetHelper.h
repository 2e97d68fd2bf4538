#pragma once

#include <string>

#include "app/records/backend/BackendEnums.h"

namespace trelvik {

// The coin-speed badges of the games lists (a designer's data asset).
struct CoinCollectionSpeedAssetHelper {
    std::string _androidSlowCollectingSprite;
    std::string _androidFastCollectingSprite;
    std::string _androidHyperCollectingSprite;
    std::string _iOSSlowCollectingSprite;
    std::string _iOSFastCollectingSprite;
    std::string _iOSHyperCollectingSprite;

    // Fast and Slow have their own badge; every other speed shows the hyper one.
    const std::string& GetSprite(GameRankState speed) const;
};

}  // namespace trelvik
