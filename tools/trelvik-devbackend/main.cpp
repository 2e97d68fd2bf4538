// trelvik-devbackend: the development backend as a program of its own.
//
//   trelvik-devbackend [--port N] [--scenario NAME] [--data-dir DIR] [--keep-state]
//
// Prints "listening on http://127.0.0.1:N" once it serves, then serves until
// SIGINT or SIGTERM. Its key pair lives in DIR (generated at the first start);
// an app on this machine reads DIR/backend_public_key.pem as its backend key.

#include <csignal>
#include <iostream>
#include <mutex>
#include <string>

#include <pthread.h>

#include <CLI/CLI.hpp>

#include "tools/devbackend/DevBackend.h"
#include "tools/devbackend/DevKeyStore.h"

int main(int argc, char** argv) {
    CLI::App app{"The Trelvik development backend: the backend's endpoints and request envelope on 127.0.0.1."};
    int port = 0;
    std::string scenarioName = "normal";
    std::string dataDir = devbackend::DevKeyStore::kDefaultDataDir;
    bool keepState = false;
    app.add_option("--port", port, "the port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
    app.add_option("--scenario", scenarioName, "how it answers: " + devbackend::ScenarioNameList());
    app.add_option("--data-dir", dataDir,
                   "its data folder: the key pair (made at the first start) and, with --keep-state, the users");
    app.add_flag("--keep-state", keepState, "keep the users in DIR/state.json across restarts");
    CLI11_PARSE(app, argc, argv);

    const auto scenario = devbackend::ParseScenario(scenarioName);
    if (!scenario) {
        std::cerr << "trelvik-devbackend: unknown scenario \"" << scenarioName
                  << "\"; the scenarios are: " << devbackend::ScenarioNameList() << "\n";
        return 1;
    }

    // The signals are taken by sigwait below: block them before any thread starts,
    // so every server thread inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    devbackend::DevBackendOptions options;
    options.port = port;
    options.scenario = *scenario;
    options.dataDir = dataDir;
    options.keepState = keepState;
    options.log = [](const std::string& line) { std::cerr << line << "\n"; };

    devbackend::DevBackend backend(options);
    try {
        backend.Start();
    } catch (const std::exception& e) {
        std::cerr << "trelvik-devbackend: " << e.what() << "\n";
        return 1;
    }
    std::cout << "listening on " << backend.BaseUrl() << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    backend.Stop();
    return 0;
}
