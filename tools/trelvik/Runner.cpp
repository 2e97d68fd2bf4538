#include "tools/trelvik/Runner.h"

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/core/logging/LogUtils.h"
#include "app/scenes/AppScenes.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/crash/SimulatedCrashReportKit.h"

namespace trelvik::tools {

namespace {
constexpr double kDefaultRunLimit = 120.0;
}

// The channels opened with --log: their records are written to standard
// error as they are logged.
std::map<std::string, LogSeverity> ParseLogChannels(const std::vector<std::string>& specs) {
    std::map<std::string, LogSeverity> channels;
    for (const auto& spec : specs) {
        auto equals = spec.find('=');
        if (equals == std::string::npos || equals == 0)
            throw std::invalid_argument("--log takes CHANNEL=LEVEL, not " + spec);
        auto severity = ParseLogSeverity(spec.substr(equals + 1));
        if (!severity) throw std::invalid_argument("unknown log level in --log " + spec);
        channels[spec.substr(0, equals)] = *severity;
    }
    return channels;
}

int Run(const RunnerOptions& options) {
    auto channels = ParseLogChannels(options.logChannels);

    engine::WorldOptions worldOptions;
    worldOptions.dataDir = options.dataDir;
    worldOptions.realTime = options.realTime;
    engine::World world(worldOptions);
    kits::Registry::CrashReports.Install(std::make_shared<kits::SimulatedCrashReportKit>(world.DataDir()));
    engine::ScopedSubscription printer;
    if (!channels.empty()) {
        printer = LogUtils::OnLog().SubscribeScoped([channels](const LogData& record) {
            auto open = channels.find(record.channel);
            if (open == channels.end() || record.severity < open->second) return;
            std::string line = LogUtils::ConsoleLine(record.channel, record.subChannels, record.GetMessage());
            std::fprintf(stderr, "log: %s\n", line.c_str());
        });
    }
    RegisterAppScenes(world);
    world.LoadScene(kLoadingScene);

    world.RunFor(options.runFor.value_or(kDefaultRunLimit));
    world.Prefs().Save();
    return 0;
}

}  // namespace trelvik::tools
