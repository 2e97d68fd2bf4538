#include "app/trust/TrustSystem.h"

namespace trelvik {

engine::Routine TrustSystem::Initialize() {
    co_return;
}

engine::Routine TrustSystem::ShowTrust() {
    co_return;
}

}  // namespace trelvik
