#include "app/trust/NotificationsSystem.h"

#include "app/core/lifecycle/ActionExtensions.h"

namespace trelvik {

void NotificationsSystem::ShowNotificationsPrePrompt(std::function<void()> onComplete) {
    ActionExtensions::Fire(onComplete);
}

engine::Routine NotificationsSystem::RequestPermissionsSettings(bool /*openSettings*/) {
    co_return;
}

}  // namespace trelvik
