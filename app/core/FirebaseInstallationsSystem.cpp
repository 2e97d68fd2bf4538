/*
 * Requests the installation id from the analytics kit and passes it on from the callback; a
 * failure is logged and does not reach the caller.
 */
#include "app/core/FirebaseInstallationsSystem.h"

#include "app/core/logging/CaughtException.h"
#include "app/core/logging/LogUtils.h"
#include "kits/KitRegistry.h"

namespace trelvik {

void FirebaseInstallationsSystem::Initialize() {
    // The catch covers what the request throws while being made; a failure reported through the
    // callback comes as an empty id with an error text.
    try {
        kits::Registry::Analytics()->GetInstallationId([](std::optional<std::string> id, std::string error) {
            if (!id) {
                AbstractLogger::Log(
                    std::string("Trelvik"),
                    [message = std::string("InstallationID error: " + error)] { return message; },
                    LogSeverity::Error);
                return;
            }
            kits::Registry::Analytics()->SetUserProperty("fir_installation_id", *id);
        });
    } catch (const std::exception& e) {
        AbstractLogger::Log(
            std::string("Trelvik"),
            [message = std::string(std::string("InstallationID error: ") + e.what())] { return message; },
            LogSeverity::Error);
    }
}

}  // namespace trelvik
