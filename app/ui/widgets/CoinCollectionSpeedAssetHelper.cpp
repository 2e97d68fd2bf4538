/*
 * Maps a speed to a sprite name. The result refers to the asset's own string, so it must not
 * outlive the asset.
 */
#include "app/ui/widgets/CoinCollectionSpeedAssetHelper.h"

namespace trelvik {

const std::string& CoinCollectionSpeedAssetHelper::GetSprite(GameRankState speed) const {
    switch (speed) {
        case GameRankState::Fast:
            return _androidFastCollectingSprite;
        case GameRankState::Slow:
            return _androidSlowCollectingSprite;
        default:
            return _androidHyperCollectingSprite;
    }
}

}  // namespace trelvik
