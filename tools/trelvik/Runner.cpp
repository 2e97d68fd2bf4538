#include "tools/trelvik/Runner.h"

#include <memory>
#include <stdexcept>

#include "app/scenes/AppScenes.h"
#include "engine/scene/World.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"

namespace trelvik::tools {

namespace {
constexpr double kDefaultRunLimit = 120.0;
constexpr const char* kServedRemoteConfig = "remote_config_served.json";

// The remote-configuration service serves the given file, or the app's own
// served values; a file that does not read ends the run.
void InstallRemoteConfig(const RunnerOptions& options, const engine::World& world) {
    auto kit = std::make_shared<kits::SimulatedRemoteConfigKit>();
    if (options.remoteConfigFile) {
        kit->LoadServedValuesFromFile(*options.remoteConfigFile);
    } else if (world.GetAssets().Exists(kServedRemoteConfig)) {
        kit->LoadServedValuesFromFile(world.GetAssets().Root() / kServedRemoteConfig);
    }
    kits::InstallRemoteConfig(std::move(kit));
}
}  // namespace

int Run(const RunnerOptions& options) {
    for (const auto& channel : options.logChannels)
        if (channel.find('=') == std::string::npos)
            throw std::invalid_argument("--log takes CHANNEL=LEVEL, not " + channel);

    engine::WorldOptions worldOptions;
    worldOptions.dataDir = options.dataDir;
    worldOptions.realTime = options.realTime;
    engine::World world(worldOptions);
    InstallRemoteConfig(options, world);
    RegisterAppScenes(world);
    world.LoadScene(kLoadingScene);

    world.RunFor(options.runFor.value_or(kDefaultRunLimit));
    world.Prefs().Save();
    return 0;
}

}  // namespace trelvik::tools
