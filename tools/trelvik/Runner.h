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
    // How the simulated consent dialog answers: "accept" or "refuse".
    std::string consent = "accept";
    // Print every analytics event the app logs.
    bool events = false;
    // User actions, one a line, run once the start-up has shown the home
    // screen (or --run-for has passed); --interactive reads them from the terminal.
    std::optional<std::string> script;
    bool interactive = false;
    // The values the remote-configuration service serves (a JSON object from
    // key to value); the assets' remote_config_served.json when not given.
    std::optional<std::string> remoteConfigFile;
    // The link the app is launched with ("trelvik://..."); none for a plain launch.
    std::optional<std::string> deepLink;
};

// Runs the app as the options ask; returns the process exit status.
int Run(const RunnerOptions& options);

// An event as --events prints it: `event: NAME {"param": value, ...}`.
std::string FormatEventLine(const std::string& name, const std::vector<std::pair<std::string, std::string>>& jsonValues);

}  // namespace trelvik::tools
