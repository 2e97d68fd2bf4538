#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/backend/UserIdentificationVariable.h"
#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"

namespace trelvik {

// Holds the three identifiers that travel with every backend request and are
// set as analytics user properties and crash-report keys: the advertising id
// ("idfa"), the device id ("idfv") and the service's user id
// ("trelvik_user_id"), which the backend assigns in the status answer. The
// user id is kept per environment: its stored entry is named after the
// environment key, and a change of environment loads that environment's id.
class UserIdentificationSystem : public Singleton<UserIdentificationSystem> {
public:
    IDFAVariable IDFA;
    IDFVVariable IDFV;
    // Made with an empty name; Initialize names it after the environment.
    std::unique_ptr<TrelvikUserIdVariable> TrelvikUserId = std::make_unique<TrelvikUserIdVariable>();
    IDFATrackingStatus IDFATrackingStatusValue = IDFATrackingStatus::notDetermined;

    // Reads the identifiers; IsInitialized when done (the online start-up
    // waits for it). An identifier that cannot be read is none.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // The user id of a status answer: a differing id is reported and then
    // accepted; the three ids are saved (an empty one is not) and the user
    // properties set.
    void OnTrelvikUserIdReceived(const std::string& userId);

    // The identifiers as texts, "" when unknown.
    std::string TrelvikUserIdText() const { return TrelvikUserId ? TrelvikUserId->Text() : std::string(); }
    std::string IDFAText() const { return IDFA.Text(); }
    std::string IDFVText() const { return IDFV.Text(); }

    // "trelvik_user_id_" + the environment key.
    static std::string UserIdVariableName(const std::string& environmentKey);

protected:
    void Awake() override;

private:
    void CreateUserIdVariable();
    void SetUserProperties() const;

    engine::ScopedSubscription _environmentChanged;
    bool _isInitialized = false;
};

}  // namespace trelvik
