#include "app/earning/tasks/TasksAnimationsMessage.h"

#include "app/balance/BackendCoinsDetector.h"

namespace trelvik {

void TasksAnimationsMessage::EndAnimation() {
    _isAnimationInProgress = false;
    if (auto* detector = BackendCoinsDetector::Instance()) detector->ProcessDeferredBalanceUpdate();
}

}  // namespace trelvik
