#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Warms the image cache for the images the home screen, the cashout screens
// and the trust screen will need.
class AssetsLoaderSystem : public Singleton<AssetsLoaderSystem> {
public:
    // Requests the images of the maker's games listed in remote configuration.
    void DownloadGamesImages();
    // Requests the hyper image of every game the last status answer ranks as
    // hyper; called when a status answer arrives.
    void DownloadHyperGameImage();
    // Requests the images of the payout options; called once the start-up
    // has the payout list.
    void DownloadPayoutsImages();
};

}  // namespace trelvik
