#include "app/earning/MoneySafeSystem.h"

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"

namespace trelvik {

void MoneySafeSystem::Initialize() {
    auto* config = TR_RemoteConfigSystem::Instance();
    if (!config || !config->IsInitialized()) return;
    _isInitialized = true;
    OnDataChanged.Raise();
}

}  // namespace trelvik
