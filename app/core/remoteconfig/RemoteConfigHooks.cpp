#include "app/core/remoteconfig/RemoteConfigHooks.h"

namespace trelvik {

RemoteConfigHooks& RemoteConfigHooks::Current() {
    static RemoteConfigHooks hooks;
    return hooks;
}

void RemoteConfigHooks::Reset() { Current() = RemoteConfigHooks{}; }

}  // namespace trelvik
