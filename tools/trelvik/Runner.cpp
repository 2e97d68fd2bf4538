#include "tools/trelvik/Runner.h"

#include <stdexcept>

#include "app/scenes/AppScenes.h"
#include "engine/scene/World.h"

namespace trelvik::tools {

namespace {
constexpr double kDefaultRunLimit = 120.0;
}

int Run(const RunnerOptions& options) {
    for (const auto& channel : options.logChannels)
        if (channel.find('=') == std::string::npos)
            throw std::invalid_argument("--log takes CHANNEL=LEVEL, not " + channel);

    engine::WorldOptions worldOptions;
    worldOptions.dataDir = options.dataDir;
    worldOptions.realTime = options.realTime;
    engine::World world(worldOptions);
    RegisterAppScenes(world);
    world.LoadScene(kLoadingScene);

    world.RunFor(options.runFor.value_or(kDefaultRunLimit));
    world.Prefs().Save();
    return 0;
}

}  // namespace trelvik::tools
