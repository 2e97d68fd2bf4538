#include "app/backend/UserIdentificationSystem.h"

#include "app/backend/EnvironmentUtils.h"
#include "kits/KitRegistry.h"
#include "kits/analytics/AnalyticsKit.h"

namespace trelvik {

std::string UserIdentificationSystem::UserIdVariableName(const std::string& environmentKey) {
    return "trelvik_user_id_" + environmentKey;
}

void UserIdentificationSystem::Awake() {
    Singleton<UserIdentificationSystem>::Awake();
    if (!IsPrimaryInstance()) return;
    // A deep link may move the app to another environment after Initialize:
    // from then on that environment's stored id is the one sent and saved.
    auto self = engine::RefTo(this);
    _environmentChanged = EnvironmentUtils::OnEnvironmentChanged().SubscribeScoped([self] {
        auto* system = self.Get();
        if (!system || !system->_isInitialized) return;
        system->CreateUserIdVariable();
        system->SetUserProperties();
    });
}

void UserIdentificationSystem::Initialize() {
    // On this platform the tracking permission is always given.
    IDFATrackingStatusValue = IDFATrackingStatus::authorized;
    IDFA.trackingStatus = IDFATrackingStatusValue;
    IDFA.Value = IDFA.GetValue();
    IDFV.Value = IDFV.GetValue();
    // An id that a status answer brought before now is kept.
    const std::optional<std::string> received = TrelvikUserId ? TrelvikUserId->Value : std::nullopt;
    CreateUserIdVariable();
    if (received && !received->empty() && !TrelvikUserId->HasValue()) {
        TrelvikUserId->Value = received;
        TrelvikUserId->Save();
    }
    SetUserProperties();
    _isInitialized = true;
}

void UserIdentificationSystem::CreateUserIdVariable() {
    TrelvikUserId =
        std::make_unique<TrelvikUserIdVariable>(UserIdVariableName(EnvironmentUtils::EnvironmentKey()));
    TrelvikUserId->Load();
}

void UserIdentificationSystem::OnTrelvikUserIdReceived(const std::string& userId) {
    TrelvikUserId->SetTrelvikUserId(userId, IDFA.Value, IDFV.Value);
    // Before Initialize the variable has no name yet: nothing is saved then
    // (Initialize keeps the id and saves it under the right name).
    IDFA.Save();
    IDFV.Save();
    TrelvikUserId->Save();
    SetUserProperties();
}

void UserIdentificationSystem::SetUserProperties() const {
    auto crashReports = kits::Registry::CrashReports();
    auto set = [&](const char* name, const UserIdentificationVariable& variable) {
        if (!variable.HasValue()) return;
        kits::Registry::Analytics()->SetUserProperty(name, *variable.Value);
        crashReports->SetCustomKey(name, *variable.Value);
    };
    set("idfa", IDFA);
    set("idfv", IDFV);
    if (TrelvikUserId) set("trelvik_user_id", *TrelvikUserId);
}

}  // namespace trelvik
