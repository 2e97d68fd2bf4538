#include "app/core/FirebaseInstallationsSystem.h"

#include "app/core/startup/StartupLog.h"
#include "kits/analytics/AnalyticsKit.h"

namespace trelvik {

void FirebaseInstallationsSystem::Initialize() {
    try {
        kits::Analytics().GetInstallationId([](std::optional<std::string> id, std::string error) {
            if (!id) {
                StartupLog::Write("Trelvik", StartupLogSeverity::Error, "InstallationID error: " + error);
                return;
            }
            kits::Analytics().SetUserProperty("fir_installation_id", *id);
        });
    } catch (const std::exception& e) {
        StartupLog::Write("Trelvik", StartupLogSeverity::Error,
                          std::string("InstallationID error: ") + e.what());
    }
}

}  // namespace trelvik
