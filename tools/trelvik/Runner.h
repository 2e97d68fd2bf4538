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
};

// Runs the app as the options ask; returns the process exit status.
int Run(const RunnerOptions& options);

}  // namespace trelvik::tools
