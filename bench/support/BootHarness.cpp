/*
 * Starts the whole app in this process against a local backend and reports whether it reached the
 * home screen, with helpers that prepare and measure the data folder around such launches.
 * BootToHome clears the process globals, installs the kits, builds the world and then the backend,
 * points the app's configuration at that backend, and runs frames until a screen shows. Several
 * launches can share one process because the globals are cleared before and after each.
 * SeedPayouts edits the state file that one launch leaves and the next one reads.
 */
#include "bench/support/BootHarness.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/backend/EnvironmentUtils.h"
#include "app/backend/Server.h"
#include "app/backend/ServerEncryptionSettings.h"
#include "app/backend/encryption/EncryptionComponent.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/startup/ReinitSystem.h"
#include "app/scenes/AppScenes.h"
#include "app/ui/UICommander.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/consent/ConsentKit.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tools/devbackend/DevBackend.h"
#include "tools/devbackend/DevImages.h"
#include "tools/devbackend/DevUserStore.h"

namespace benchsupport {

namespace {

constexpr const char* kEnvironmentKey = "trelvik_environment_data";
constexpr double kRunLimitSeconds = 120.0;

// The instance is null until the start-up has created it, so this can be polled from the first
// frame on.
bool HomeScreenShown() {
    auto* reinit = trelvik::ReinitSystem::Instance();
    return reinit && reinit->IsInitialized();
}

// An app-wide screen ends the start-up without reaching home; noticing it saves running on to the
// time limit.
bool StoppedAtAppScreen() {
    auto* commander = trelvik::UICommander::Instance();
    return commander && !commander->ShownScreen().empty();
}

// What one run of the app leaves behind in this process's globals.
void ForgetTheRun() {
    trelvik::Dispatcher::DiscardPending();
    trelvik::EncryptionComponent::ForgetKeys();
    trelvik::EnvironmentUtils::Reset();
    trelvik::ServerEncryptionSettings::ClearBackendPublicKeyOverride();
    kits::InstallRemoteConfig(nullptr);
    engine::PlatformBridge::Instance().Reset();
    kits::Registry::Reset();
}

}  // namespace

BootOutcome BootToHome(const BootOptions& options) {
    // Clears what an earlier launch left behind, including one that threw before its own clean-up
    // at the end.
    ForgetTheRun();
    kits::Registry::Analytics.Install(std::make_shared<kits::AnalyticsKit>());
    kits::Registry::Attribution.Install(std::make_shared<kits::AttributionKit>());
    auto consentKit = std::make_shared<kits::ConsentKit>();
    // The answer is set before the kit is installed, so the consent flow finds it ready and needs
    // no user.
    consentKit->SetAnswer(kits::ConsentAnswer::Accept);
    kits::InstallConsent(consentKit);

    // The served configuration asks for the consent kit's flow, which the
    // kit answers: no screen of the app's own is shown.
    trelvik::AppSceneSettings settings;

    // Declared outside the block so the result outlives the world and the backend, which are both
    // destroyed at the block's end.
    BootOutcome outcome;
    {
        // As the runner does it: the world first, the backend on its clock.
        engine::WorldOptions worldOptions;
        worldOptions.dataDir = options.dataDir;
        engine::World world(worldOptions);
        // The backend's clock callback holds this pointer. The world is declared before the
        // backend and so destroyed after it, which keeps the pointer valid for the backend's whole
        // life.
        engine::Clock* clock = &world.GetClock();
        devbackend::DevBackendOptions backendOptions;
        // SeedPayouts builds the same subfolder name by hand, so the two must change together.
        backendOptions.dataDir = world.DataDir() / "devbackend";
        backendOptions.keepState = options.keepState;
        backendOptions.clock = [clock] { return clock->UtcNow(); };
        devbackend::DevBackend backend(std::move(backendOptions));
        backend.Start();
        // Has to come after ForgetTheRun, which clears the client's public key override.
        backend.HandPublicKeyToClient();
        // Built after Start, from the endpoints the running backend reports.
        const std::string environment = nlohmann::json{{"api_endpoint", backend.ApiEndpoint()},
                                                       {"collector_endpoint", backend.CollectorEndpoint()},
                                                       {"environment_key", "development"}}
                                            .dump();
        // The same text serves as the built-in default here and as the served value below, so the
        // app meets this backend with either.
        settings.remoteConfigDefaults[kEnvironmentKey] = environment;
        settings.ping = trelvik::PingSettings{backend.PingEndpoint(), backend.PingKey()};
        auto remoteConfig = std::make_shared<kits::SimulatedRemoteConfigKit>();
        if (world.GetAssets().Exists("remote_config_served.json"))
            remoteConfig->LoadServedValuesFromFile(world.GetAssets().Root() / "remote_config_served.json");
        // Set after the file's values are loaded, so that an entry for this key in the file does
        // not replace it.
        remoteConfig->SetServedValue(kEnvironmentKey, environment);
        devbackend::DevImages::PointServedImagesAt(*remoteConfig, backend.CdnBase());
        kits::InstallRemoteConfig(std::move(remoteConfig));
        // The crash kit writes into the world's data folder, so it can be installed only once the
        // world exists.
        kits::Registry::CrashReports.Install(std::make_shared<kits::SimulatedCrashReportKit>(world.DataDir()));
        trelvik::RegisterAppScenes(world, std::move(settings));
        trelvik::LoadAppScenes(world);
        // RunUntil stops on either screen, so home is tested again: stopping at an app-wide screen
        // makes the first part true and the second false, and reachedHome is false. Running into
        // the limit gives false as well.
        outcome.reachedHome =
            world.RunUntil([] { return HomeScreenShown() || StoppedAtAppScreen(); }, kRunLimitSeconds) &&
            HomeScreenShown();
        // This extra frame is included in outcome.frames, because the count is read after it.
        world.RunFrame();
        outcome.frames = world.FrameCount();
        world.Prefs().Save();
        // The app's connections close before the backend stops, as when the
        // app is closed: a connection left open to a stopping backend holds
        // its Stop for the keep-alive time-out (a second) when the backend
        // has answered its request and waits for the next.
        if (auto* server = trelvik::Server::Instance()) server->SetHttpClient(nullptr);
        backend.Stop();
    }
    // Runs after the block has ended, so the world and backend are already destroyed when the kits
    // and globals they used are reset.
    ForgetTheRun();
    return outcome;
}

// Loads the saved state, replaces the user's payouts and writes it back to the same path. It must
// run between launches, since a running backend holds its own copy of the state.
void SeedPayouts(const std::filesystem::path& dataDir, int count) {
    const auto stateFile = dataDir / "devbackend" / devbackend::DevUserStore::kStateFileName;
    devbackend::DevUserStore store;
    store.Load(stateFile);
    const auto ids = store.Ids();
    // Also catches a folder with no usable state, where there is no user to give payouts to.
    if (ids.size() != 1) throw std::runtime_error("the state file should hold one user");
    auto* user = store.Find(ids.front());
    // Clearing first makes count the final number of payouts, however often the folder is seeded;
    // 0 leaves none.
    user->payouts.clear();
    for (int i = 0; i < count; ++i) {
        devbackend::DevPayout payout;
        // Ids come from the store's own sequence, so payouts added later continue from it.
        payout.payout.id = store.NextPayoutId();
        payout.payout.status = "success";
        payout.payout.created_at = "2026-01-02T03:04:05Z";
        payout.payout.payout_option_id = 1;
        payout.payout.amount = 1.5f;
        payout.payout.currency = "USD";
        payout.payout.email = "someone@example.com";
        payout.coins = 1000;
        user->payouts.push_back(std::move(payout));
    }
    store.Save(stateFile);
}

void RunProgramBeside(const std::string& name) {
    // The path comes from the running executable, so the current directory does not matter.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
    const std::string path = program.string();
    // posix_spawn wants non-const argument pointers; path stays alive until the call is over, and
    // the list must end with a null.
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output is discarded so it does not mix with the benchmark's table.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // The error is returned and not put in errno, which lets the file actions be destroyed before
    // it is checked.
    const int error = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot run " + path);
    int status = 0;
    // A child killed by a signal has no exit status, so WIFEXITED is tested before WEXITSTATUS.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(path + " failed");
}

std::uintmax_t CrashLogBytes(const std::filesystem::path& dataDir) {
    std::uintmax_t total = 0;
    std::error_code ignored;
    for (const char* name : {"crash_reports.log", "crash_reports.log.1"}) {
        // A missing file sets the error code and adds nothing, so a folder without logs gives 0.
        const auto size = std::filesystem::file_size(dataDir / name, ignored);
        if (!ignored) total += size;
    }
    return total;
}

ScratchFolder::ScratchFolder(const std::string& name) {
    static std::atomic<int> counter{0};
    // Process id and counter keep names apart: the second folder made by process 4242, if named
    // prefs-load, ends in prefs-load-4242-2.
    _path = std::filesystem::temp_directory_path() /
            ("trelvik-bench-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids are reused, so a folder left by an earlier process could have this name.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace benchsupport
