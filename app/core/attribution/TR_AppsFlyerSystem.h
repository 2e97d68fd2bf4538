#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Wraps the install-attribution kit: starts it during the online start-up,
// receives the install's conversion data and tells the start-up and other
// listeners when the answer (or a failure, or the time-out) has come.
class TR_AppsFlyerSystem : public Singleton<TR_AppsFlyerSystem> {
public:
    using Dictionary = std::vector<std::pair<std::string, std::string>>;

    static constexpr double CONVERSION_DATA_TIMEOUT_SECONDS = 10.0;

    // Designer data handed to the kit.
    std::string developerKey = "trelvik-dev-key";
    std::string applicationId = "com.trelvik.app";
    bool debug = false;

    // Hands the kit its keys, with this system as the receiver of its callbacks.
    void Initialize();
    // Starts the kit (after "appsflyer_initialize_delay" seconds when that is set)
    // and the conversion time-out.
    void InitializeStart();

    // A conversion answer was stored in an earlier run, or this run's
    // conversion outcome (answer, failure or time-out) has come.
    bool IsInitialized() const;
    bool IsAppsFlyerCallbackReceived() const { return _isAppsFlyerCallbackReceived; }
    // The parameters of the last successful conversion answer; none until one arrives.
    const std::optional<Dictionary>& ConversionData() const { return _conversionData; }

    // Raised once per run: true on a conversion answer, false on failure or time-out.
    engine::Event<bool> OnConversionDataUpdated;
    engine::Event<> OnConversionDataFail;

    // An in-app event for the attribution service.
    void SendEvent(const std::string& eventName, const Dictionary& values);

    // The kit's callbacks.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);

private:
    void StartKit();
    engine::Routine ConversionTimeout();
    void FireConversionDataUpdated(bool success);

    std::optional<Dictionary> _conversionData;
    bool _isAppsFlyerCallbackReceived = false;
    bool _isConversionDataEventFired = false;
    bool _started = false;
};

}  // namespace trelvik
