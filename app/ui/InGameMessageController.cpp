#include "app/ui/InGameMessageController.h"

#include "app/core/lifecycle/ActionExtensions.h"

namespace trelvik {

void InGameMessageController::CheckInGameMessage(std::function<void()> onComplete) {
    ActionExtensions::Fire(onComplete);
}

void InGameMessageController::ShowInGameMessage(std::function<void()> onComplete) {
    ActionExtensions::Fire(onComplete);
}

void InGameMessageController::CheckMessagesOnFocus(std::function<void()> onComplete) {
    ActionExtensions::Fire(onComplete);
}

}  // namespace trelvik
