#include "app/ui/UILayoutSystem.h"

namespace trelvik {

void UILayoutSystem::Initialize() {
    // Without layouts to swap there is nothing to wait for.
    _isInitialized = true;
}

}  // namespace trelvik
