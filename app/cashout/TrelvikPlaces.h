#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "app/core/lifecycle/Singleton.h"
#include "kits/places/PlacesKit.h"

namespace trelvik {

// Carries the place-search component's answer back: it raises the success or
// the failure callback on the component's own thread (the caller hands the
// work to the main thread). Only the first answer counts.
class TrelvikPlacesCallback : public kits::PlacesCallback {
public:
    static constexpr const char* PLACES_CALLBACK_CLASS = "com.trelvik.places.TrelvikPlacesCallback";
    using Callback = std::function<void(const std::string&)>;

    TrelvikPlacesCallback(Callback onSuccess, Callback onFailed)
        : _onSuccess(std::move(onSuccess)), _onFailed(std::move(onFailed)) {}

    void OnSuccess(const std::string& address) override;
    void OnFailed(const std::string& reason) override;

private:
    Callback _onSuccess;
    Callback _onFailed;
    std::atomic<bool> _answered{false};
};

// The bridge to the place-search component that picks the payout's postal
// address. Its key is a setting of the build (assets/settings), never logged.
class TrelvikPlaces : public Singleton<TrelvikPlaces> {
public:
    static constexpr const char* kPlacesClass = "com.trelvik.places.TrelvikPlaces";
    static constexpr const char* kSettingsAsset = "settings/PlacesSettings.json";
    static constexpr const char* kActivity = "com.trelvik.app.MainActivity";

    // ---- designer data (read from the settings asset when empty)
    std::string _apiKey;

    // Starts the search and returns at once. An exception of the component
    // reaches the caller; the class handle is released either way.
    void Autocomplete(TrelvikPlacesCallback::Callback onSuccess, TrelvikPlacesCallback::Callback onFailed);

protected:
    void Awake() override;
};

}  // namespace trelvik
