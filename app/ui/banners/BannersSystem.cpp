#include "app/ui/banners/BannersSystem.h"

namespace trelvik {

engine::Routine BannersSystem::Initialize() {
    _isInitialized = true;
    co_return;
}

}  // namespace trelvik
