#pragma once

#include "app/core/lifecycle/Singleton.h"

namespace trelvik {

// Will warm the image cache for the images the home screen, the cashout
// screens and the trust screen need. A stand-in for now: there is no image
// download yet, so each entry requests nothing.
class AssetsLoaderSystem : public Singleton<AssetsLoaderSystem> {
public:
    // Stand-in: requests nothing (the games' images); called by the start-up.
    void DownloadGamesImages();
    // Stand-in: requests nothing (the hyper games' images); called when a
    // status answer arrives.
    void DownloadHyperGameImage();
    // Stand-in: requests nothing (the payout options' images); called once
    // the start-up has the payout list.
    void DownloadPayoutsImages();
};

}  // namespace trelvik
