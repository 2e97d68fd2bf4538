#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trelvik::tools {

struct RunnerOptions {
    std::string dataDir = "./trelvik-data";
    std::optional<double> runFor;
    bool realTime = false;
    std::vector<std::string> logChannels;
    // The values the remote-configuration service serves (a JSON object from
    // key to value); the assets' remote_config_served.json when not given.
    std::optional<std::string> remoteConfigFile;
};

// Runs the app as the options ask; returns the process exit status.
int Run(const RunnerOptions& options);

}  // namespace trelvik::tools
