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
    // How the simulated consent dialog, and the user on the app's consent
    // screens during the start-up, answer: "accept" or "refuse".
    std::string consent = "accept";
    // Print every analytics event the app logs.
    bool events = false;
    // The simulated phone is one of the build-time test devices (its
    // advertising id is on the list), so the testers' presets work.
    bool testDevice = false;
    // User actions, one a line, run once the start-up has shown the home
    // screen (or --run-for has passed); --interactive reads them from the terminal.
    std::optional<std::string> script;
    bool interactive = false;
    // Values the remote-configuration service serves (a JSON object from key
    // to value), laid over the assets' remote_config_served.json: a key of the
    // file replaces the served value, null removes it, the others stay.
    std::optional<std::string> remoteConfigFile;
    // The backend's base URL ("http://127.0.0.1:8080": the API under "/v1",
    // the collector at "/collector"); none: a development backend is started
    // in this process on a free loopback port, its data in DATA-DIR/devbackend.
    std::optional<std::string> backend;
    // The public key file of the backend given with `backend`; none: the
    // development backend's default key file.
    std::optional<std::string> backendKey;
    // How the in-process development backend answers.
    std::string scenario = "normal";
    // The link the app is launched with ("trelvik://..."); none for a plain launch.
    std::optional<std::string> deepLink;
    // The language the simulated phone reports ("de", "pt-BR"); English when not given.
    std::optional<std::string> deviceLanguage;
    // The app's console also on standard error (it always goes to DATA-DIR/console.log).
    bool console = false;
    // The install's conversion data the simulated attribution kit answers
    // with (a JSON object); none: an organic first launch.
    std::optional<std::string> conversionDataFile;
};

// Runs the app as the options ask; returns the process exit status.
int Run(const RunnerOptions& options);

// An event as --events prints it: `event: NAME {"param": value, ...}`.
std::string FormatEventLine(const std::string& name, const std::vector<std::pair<std::string, std::string>>& jsonValues);

}  // namespace trelvik::tools
