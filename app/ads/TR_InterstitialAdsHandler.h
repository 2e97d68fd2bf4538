#pragma once

#include "app/ads/TR_BaseFullScreenAdsHandler.h"

namespace trelvik {

// The interstitial ads, shown as rewarded ones (the reward comes when the
// interstitial closes), with a minimum time between two of them.
class TR_InterstitialAdsHandler : public TR_BaseFullScreenAdsHandler {};

}  // namespace trelvik
