#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Warms the image cache for the images the home screen, the cashout screens
// and the trust screen will need.
class AssetsLoaderSystem : public Singleton<AssetsLoaderSystem> {
public:
    // Requests the images of the maker's games listed in remote configuration.
    void DownloadGamesImages();
};

}  // namespace trelvik
