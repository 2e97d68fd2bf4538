#pragma once

#include "app/ads/TR_BaseFullScreenAdsHandler.h"

namespace trelvik {

// The rewarded ads; a loaded interstitial that pays more may be shown in
// their place.
class TR_RewardedAdsHandler : public TR_BaseFullScreenAdsHandler {};

}  // namespace trelvik
