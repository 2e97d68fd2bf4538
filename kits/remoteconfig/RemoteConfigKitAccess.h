#pragma once

#include <memory>

#include "kits/remoteconfig/RemoteConfigKit.h"

namespace kits {

// The remote-configuration service of the process: the installed one, or a
// fresh SimulatedRemoteConfigKit made on first use (it serves nothing and
// succeeds). Safe from any thread. kits::Registry::Reset() drops both.
std::shared_ptr<RemoteConfigKit> RemoteConfig();
// Installs a service; null goes back to the default one.
void InstallRemoteConfig(std::shared_ptr<RemoteConfigKit> kit);

}  // namespace kits
