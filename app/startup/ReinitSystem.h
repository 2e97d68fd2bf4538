#pragma once

#include <functional>

#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Reloads the app's scenes when the user's consent changes, so that the whole
// start-up runs again under the new consent. It lives across scene loads; it
// listens to the consent system of the run that called Initialize last, so
// consent decided during a later run's own start-up does not reload it again.
class ReinitSystem : public Singleton<ReinitSystem> {
public:
    // Listens to the live consent system's OnConsentChanged (only once); the
    // first call keeps this object across scene loads.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // Reloads the scenes now (once no refresh is on its way), for a consent
    // decision made during a start-up, before Initialize; this object is kept
    // across the load.
    void Reload();

    // Tells whether the backend client has a data refresh on its way. A
    // reload waits until it has finished; a refresh that stopped at a screen
    // (ban, restricted, no connection) must answer false, so it never holds a
    // reload. Without a query nothing is loading.
    void SetIsLoadingQuery(std::function<bool()> isLoading) { _isLoading = std::move(isLoading); }

private:
    void OnConsentChanged();
    engine::Routine Reinit();

    engine::ScopedSubscription _consentChanged;
    std::function<bool()> _isLoading;
    bool _isInitialized = false;
};

}  // namespace trelvik
