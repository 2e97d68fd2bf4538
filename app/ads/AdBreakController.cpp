#include "app/ads/AdBreakController.h"

namespace trelvik {

void AdBreakController::Hide() {
    ++_hideCalls;
    _shown = false;
}

}  // namespace trelvik
