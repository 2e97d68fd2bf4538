#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "app/records/remoteconfig/GameItemData.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Wraps the install-attribution kit: starts it during the online start-up,
// receives the install's conversion data (where the user came from), stores
// it as TR_AttributionData, reports it as the analytics event
// "appsflyer_attribution" and a user property, and tells the start-up and
// other listeners when the answer (or a failure, or the time-out) has come.
// It also builds the parameters of attribution links, generates invite links
// and forwards in-app events.
//
// The kit's callbacks are handled where they arrive: the kit delivers them on
// the main thread. Conversion data is outside input: it is stored, logged and
// sent to the analytics services, never used as a path, command or query.
class TR_AppsFlyerSystem : public Singleton<TR_AppsFlyerSystem> {
public:
    using Dictionary = std::vector<std::pair<std::string, std::string>>;
    // The invite link, or the store-page link with the error that prevented one.
    using LinkCallback = std::function<void(const std::string& link, const std::optional<std::string>& error)>;

    static constexpr double CONVERSION_DATA_TIMEOUT_SECONDS = 10.0;
    static constexpr const char* kUserInvitePid = "User_invite";
    static constexpr const char* kTermsNotAcceptedError = "Terms and Conditions not accepted";

    // What invite links carry about the selected backend environment and the
    // user; the environment selection and user identification fill it in.
    struct LinkEnvironment {
        std::string collectorEndpoint;
        std::string apiEndpoint;
        std::string environmentKey;
        bool isProduction = true;
        std::string userId;
    };
    // An empty source reads as an empty environment that counts as production.
    static std::function<LinkEnvironment()>& LinkEnvironmentSource();

    // Designer data handed to the kit (client identifiers that every build
    // carries; the debug switch stays off in release builds).
    std::string developerKey = "trelvik-dev-key";
    std::string applicationId = "com.trelvik.app";
    bool debug = false;

    // Hands the kit its keys, with this system as the receiver of its callbacks.
    void Initialize();
    // Gives the kit the analytics instance id, makes sure the stored
    // attribution names a source, and starts the kit (after
    // "appsflyer_initialize_delay" seconds when that is set) and the
    // conversion time-out.
    void InitializeStart();

    // A conversion answer was stored in an earlier run, or this run's
    // conversion outcome (answer, failure or time-out) has come.
    bool IsInitialized() const;
    // A conversion answer or failure came from the kit in this run.
    bool IsAppsFlyerCallbackReceived() const { return _isAppsFlyerCallbackReceived; }
    // The parameters of the last successful conversion answer (null values
    // left out); none until one arrives.
    const std::optional<Dictionary>& ConversionData() const { return _conversionData; }

    // Raised once per run: true on a conversion answer, false on failure or time-out.
    engine::Event<bool> OnConversionDataUpdated;
    engine::Event<> OnConversionDataFail;
    // The one pending invite-link request.
    LinkCallback OnGenerateLinkCallback;

    // An in-app event for the attribution service, logged on "AppsFlyer".
    void SendEvent(const std::string& eventName, const Dictionary& values);

    // The parameters of an attribution link for the game, in order.
    Dictionary GetAttributionParameters(const GameItemData& data, const std::string& pid,
                                        const std::string& campaignName) const;
    // Asks the kit for an invite link; the callback gets it, or the game's
    // store page and an error (at once when the terms are not accepted). A
    // later request replaces a pending one's callback.
    void GenerateInviteLink(const GameItemData& data, LinkCallback callback, const std::string& pid,
                            const std::string& campaignName);

    // Cross-promotion: asks the kit to attribute the install of the game and
    // open its store link (campaign "trelvik", media source
    // "af_cross_promotion"). When no link has come after
    // kStoreLinkFallbackSeconds, the game's store page opens instead.
    static constexpr double kStoreLinkFallbackSeconds = 5.0;
    void AttributeAndOpenStore(const GameItemData& data);
    // An impression of the game's cross-promotion, for the attribution service.
    void RecordCrossPromoteImpression(const std::string& appId, const std::string& campaign);

    static std::string GetDeviceModel();
    // The operating-system text, or its major version when it reads "Android OS <n>...".
    static std::string GetOSVersion();
    static std::string GetOSVersion(const std::string& operatingSystem);
    // The store's web page of a package.
    static std::string StorePageLink(const std::string& bundleId);

    // ---- the kit's callbacks
    virtual void onConversionDataSuccess(const std::string& conversionData);
    virtual void onConversionDataFail(const std::string& error);
    virtual void onAppOpenAttribution(const std::string& attributionData);
    virtual void onAppOpenAttributionFailure(const std::string& error);
    virtual void onInviteLinkGenerated(const std::string& link);
    virtual void onInviteLinkGeneratedFailure(const std::string& error);
    virtual void onOpenStoreLinkGenerated(const std::string& link);

private:
    void StartKit();
    engine::Routine ConversionTimeout();
    engine::Routine StoreLinkFallback(std::string bundleId, int request);
    void FireConversionDataUpdated(bool success);

    std::optional<Dictionary> _conversionData;
    bool _isAppsFlyerCallbackReceived = false;
    std::string _fallbackUserInviteLink;
    bool _isConversionDataEventFired = false;
    bool _started = false;
    // The store-link request in flight (0: none); a newer one replaces it.
    int _storeLinkRequest = 0;
    int _storeLinkRequests = 0;
};

}  // namespace trelvik
