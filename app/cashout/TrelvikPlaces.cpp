/*
 * Loads the place-search key on Awake and hands each search to the places kit, whose answer comes
 * back through a shared callback object.
 */
#include "app/cashout/TrelvikPlaces.h"

#include <memory>

#include "engine/scene/World.h"
#include "kits/KitRegistry.h"

namespace trelvik {

void TrelvikPlacesCallback::OnSuccess(const std::string& address) {
    // Both answers test the same flag, and the atomic exchange lets one through even when two
    // threads answer at once.
    if (_answered.exchange(true)) return;
    if (_onSuccess) _onSuccess(address);
}

void TrelvikPlacesCallback::OnFailed(const std::string& reason) {
    if (_answered.exchange(true)) return;
    if (_onFailed) _onFailed(reason);
}

void TrelvikPlaces::Awake() {
    Singleton<TrelvikPlaces>::Awake();
    if (!IsPrimaryInstance() || !_apiKey.empty()) return;
    if (auto settings = GetWorld().GetAssets().LoadJson(kSettingsAsset)) {
        auto key = settings->find("PlacesApiKey");
        if (key != settings->end() && key->is_string()) _apiKey = key->get<std::string>();
    }
}

void TrelvikPlaces::Autocomplete(TrelvikPlacesCallback::Callback onSuccess,
                                 TrelvikPlacesCallback::Callback onFailed) {
    auto kit = kits::Registry::Places();
    auto callback = std::make_shared<TrelvikPlacesCallback>(std::move(onSuccess), std::move(onFailed));
    kit->AcquireClass();
    // Declared after AcquireClass so the destructor gives back a handle that was taken, on return
    // and on a throw from Autocomplete.
    struct Release {
        kits::PlacesKit& kit;
        ~Release() { kit.ReleaseClass(); }
    } release{*kit};
    kit->Autocomplete(kActivity, _apiKey, std::move(callback));
}

}  // namespace trelvik
