/*
 * Turns a consent change or a direct Reload into one routine, which waits for a running data
 * refresh and for the end of the frame before it replaces the scenes.
 */
#include "app/startup/ReinitSystem.h"

#include "app/startup/AppSceneNames.h"
#include "app/trust/ConsentManagementSystem.h"

namespace trelvik {

void ReinitSystem::Initialize() {
    // Dropped first, so a repeated call follows the current consent system, and follows none when
    // there is none.
    _consentChanged.Reset();
    if (auto* consent = ConsentManagementSystem::Instance()) {
        auto self = engine::RefTo(this);
        _consentChanged = consent->OnConsentChanged.SubscribeScoped([self] {
            if (auto* system = self.Get()) system->OnConsentChanged();
        });
    }
    if (!_isInitialized) GetWorld().DontDestroyOnLoad(&Object());
    _isInitialized = true;
}

void ReinitSystem::Reload() {
    GetWorld().DontDestroyOnLoad(&Object());
    StartRoutine(Reinit());
}

void ReinitSystem::OnConsentChanged() {
    StartRoutine(Reinit());
}

engine::Routine ReinitSystem::Reinit() {
    auto loading = [this] { return _isLoading && _isLoading(); };
    co_await engine::WaitWhile(loading);
    // The scenes are replaced at the end of a frame, never under the caller
    // that reported the change.
    co_await engine::EndOfFrame();
    auto& world = GetWorld();
    // Single must come first: after the Additive load it would remove the main scene again.
    world.LoadScene(kLoadingScene, engine::LoadSceneMode::Single);
    world.LoadScene(kMainScene, engine::LoadSceneMode::Additive);
    co_await engine::NextFrame();
}

}  // namespace trelvik
