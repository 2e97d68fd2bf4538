#pragma once

namespace trelvik {

// What the two full-screen ad handlers share: one ad object per configured
// unit of their format, the best loaded one shown for a placement. A small
// entry so far: it knows whether its list is built and holds no ads yet.
class TR_BaseFullScreenAdsHandler {
public:
    virtual ~TR_BaseFullScreenAdsHandler() = default;

    // Builds the ad objects once; a second call does nothing.
    void Init() {
        if (_initialized) return;
        _initialized = true;
    }
    bool IsInitialized() const { return _initialized; }
    // One of its ads is on screen.
    bool IsShowing() const { return false; }
    // After a long time in the background: reloads the ads that are neither
    // loaded nor showing.
    void CheckAdsStillLoaded() { ++_stillLoadedChecks; }
    int StillLoadedChecks() const { return _stillLoadedChecks; }
    void Destroy() { _initialized = false; }

private:
    bool _initialized = false;
    int _stillLoadedChecks = 0;
};

}  // namespace trelvik
