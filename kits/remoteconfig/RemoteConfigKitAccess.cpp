/*
 * Keeps the process's remote-configuration service in one slot that reading and installing share.
 */
#include "kits/remoteconfig/RemoteConfigKitAccess.h"

#include "kits/KitRegistry.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"

namespace kits {

namespace {
// Built on the first call, which the language makes thread-safe for a local static.
KitSlot<RemoteConfigKit, SimulatedRemoteConfigKit>& Slot() {
    static KitSlot<RemoteConfigKit, SimulatedRemoteConfigKit> slot;
    return slot;
}
}  // namespace

std::shared_ptr<RemoteConfigKit> RemoteConfig() { return Slot().Get(); }

void InstallRemoteConfig(std::shared_ptr<RemoteConfigKit> kit) { Slot().Install(std::move(kit)); }

}  // namespace kits
