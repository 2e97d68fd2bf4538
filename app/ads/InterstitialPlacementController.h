#pragma once

namespace trelvik {

class TR_AdsSystem;

// The interstitial placements, the app-resume ads and the ad break. A small
// entry so far: it is created and initialised by the ads system, takes every
// pause and resume first and does nothing with them yet.
class InterstitialPlacementController {
public:
    explicit InterstitialPlacementController(TR_AdsSystem& adsSystem) : _adsSystem(adsSystem) {}

    void Initialize() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }
    void OnApplicationPause(bool paused) {
        (void)paused;
        ++_pauseHandOffs;
    }
    int PauseHandOffs() const { return _pauseHandOffs; }
    void Dispose() { _initialized = false; }

private:
    [[maybe_unused]] TR_AdsSystem& _adsSystem;
    bool _initialized = false;
    int _pauseHandOffs = 0;
};

}  // namespace trelvik
