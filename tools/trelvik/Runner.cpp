#include "tools/trelvik/Runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/backend/Server.h"
#include "app/backend/ServerEncryptionSettings.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/LogUtils.h"
#include "app/startup/ReinitSystem.h"
#include "app/scenes/AppScenes.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"
#include "engine/ui/ScreenDriver.h"
#include "kits/KitRegistry.h"
#include "kits/consent/ConsentKit.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tools/devbackend/DevBackend.h"
#include "tools/devbackend/DevKeyStore.h"
#include "tools/trelvik/ScreenPrinter.h"

namespace trelvik::tools {

namespace {
constexpr double kDefaultRunLimit = 120.0;
constexpr const char* kServedRemoteConfig = "remote_config_served.json";

constexpr double kWallLimitSeconds = 120.0;
constexpr const char* kEnvironmentKey = "trelvik_environment_data";

// Where the app's requests go for this run.
struct BackendEndpoints {
    std::string api;
    std::string collector;
    PingSettings ping;
};

// The remote-configuration record that points the app at the backend.
std::string EnvironmentRecord(const BackendEndpoints& endpoints) {
    return nlohmann::json{{"api_endpoint", endpoints.api},
                          {"collector_endpoint", endpoints.collector},
                          {"environment_key", "development"}}
        .dump();
}

// The remote-configuration service serves the given file, or the app's own
// served values, with the environment of this run's backend; a file that
// does not read ends the run.
void InstallRemoteConfig(const RunnerOptions& options, const engine::World& world, const BackendEndpoints& endpoints) {
    auto kit = std::make_shared<kits::SimulatedRemoteConfigKit>();
    if (options.remoteConfigFile) {
        kit->LoadServedValuesFromFile(*options.remoteConfigFile);
    } else if (world.GetAssets().Exists(kServedRemoteConfig)) {
        kit->LoadServedValuesFromFile(world.GetAssets().Root() / kServedRemoteConfig);
    }
    kit->SetServedValue(kEnvironmentKey, EnvironmentRecord(endpoints));
    kits::InstallRemoteConfig(std::move(kit));
}

// "http://host:port/" -> "http://host:port".
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// The start-up stopped at one of the app-wide screens (ban, restricted,
// restricted region, no connection, server error), which is open.
bool StoppedAtAppScreen() {
    auto* commander = UICommander::Instance();
    return commander && !commander->ShownScreen().empty();
}

// A request of the backend client is on its way.
bool AwaitingBackend() {
    auto* server = Server::Instance();
    return server && server->HttpClient() && server->HttpClient()->PendingCount() > 0;
}

// Runs frames until the condition holds, at most the given virtual seconds.
// While the backend has not answered, the frames are paced to about a
// millisecond of wall time each, so an answer over the network arrives within
// the virtual limit as it would on a device; the wall clock bounds the run too.
bool RunUntilPaced(engine::World& world, const std::function<bool()>& condition, double limitSeconds) {
    const double end = world.Time() + limitSeconds;
    const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWallLimitSeconds);
    while (!condition()) {
        if (world.Time() >= end || std::chrono::steady_clock::now() >= wallEnd) return false;
        if (AwaitingBackend()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.RunFrame();
    }
    return true;
}

std::string JsonValue(const CustomAnalyticsParameter& parameter) {
    return std::visit([](const auto& value) { return nlohmann::json(value).dump(); }, parameter.parameterValue());
}

// The start-up has reached the home screen: its last step has run.
bool HomeScreenShown() {
    auto* reinit = ReinitSystem::Instance();
    return reinit && reinit->IsInitialized();
}
}  // namespace

std::string FormatEventLine(const std::string& name, const std::vector<std::pair<std::string, std::string>>& jsonValues) {
    std::string line = "event: " + name + " {";
    bool first = true;
    for (const auto& [parameter, value] : jsonValues) {
        if (!first) line += ", ";
        first = false;
        line += nlohmann::json(parameter).dump() + ": " + value;
    }
    return line + "}";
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
    if (options.consent != "accept" && options.consent != "refuse")
        throw std::invalid_argument("--consent takes accept or refuse, not " + options.consent);
    // Only links of the app's own scheme open the app.
    if (options.deepLink && options.deepLink->rfind("trelvik://", 0) != 0)
        throw std::invalid_argument("--deep-link takes a trelvik:// link, not " + *options.deepLink);
    const bool accept = options.consent == "accept";

    kits::Registry::Analytics.Install(std::make_shared<kits::AnalyticsKit>());
    kits::Registry::Attribution.Install(std::make_shared<kits::AttributionKit>());
    // The phone opens the app with the link, as a notification or a web page would.
    engine::PlatformBridge::Instance().SetLaunchLink(options.deepLink);
    auto consentKit = std::make_shared<kits::ConsentKit>();
    consentKit->SetAnswer(accept ? kits::ConsentAnswer::Accept : kits::ConsentAnswer::Refuse);
    kits::InstallConsent(consentKit);

    engine::ScopedSubscription printing;
    if (options.events) {
        printing = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                std::vector<std::pair<std::string, std::string>> values;
                for (const auto& parameter : parameters) values.emplace_back(parameter.parameterName(), JsonValue(parameter));
                std::printf("%s\n", FormatEventLine(name, values).c_str());
                std::fflush(stdout);
            });
    }

    // The simulated user on the app's own consent screens answers as the
    // consent dialog does.
    AppSceneSettings settings;
    settings.termsScreen = [accept](ConsentManagementSystem& consent) {
        if (accept)
            consent.SetConsentAccepted();
        else
            consent.SetConsentRefused();
    };
    settings.consentDeclineConfirmation = [accept](ConsentManagementSystem& consent) {
        if (accept)
            consent.SetConsentAccepted();
        else
            consent.SetConsentRefused();
    };

    // The backend: the one given, or a development backend in this process.
    std::unique_ptr<devbackend::DevBackend> devBackend;
    BackendEndpoints endpoints;
    if (options.backend) {
        const std::string base = WithoutTrailingSlash(*options.backend);
        if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0)
            throw std::invalid_argument("--backend takes an http or https URL, not " + *options.backend);
        endpoints.api = base + "/v1";
        endpoints.collector = base + "/collector";
        std::string keyFile =
            options.backendKey ? *options.backendKey : std::string(ServerEncryptionSettings::kDefaultBackendPublicKeyFile);
        if (!options.backendKey && !std::filesystem::exists(keyFile)) {
            // No development backend has run in this folder: seal for the key
            // pair of this data folder's development backend instead, so the
            // requests go out (a backend with another key refuses them).
            const auto folder = std::filesystem::path(options.dataDir) / "devbackend";
            devbackend::DevKeyStore::LoadOrCreate(folder);
            keyFile = devbackend::DevKeyStore::PublicKeyFile(folder).string();
            std::fprintf(stderr, "trelvik: %s does not exist; sealing the requests for %s\n",
                         std::string(ServerEncryptionSettings::kDefaultBackendPublicKeyFile).c_str(), keyFile.c_str());
        }
        ServerEncryptionSettings::SetBackendPublicKeyFile(keyFile);
    } else {
        const auto scenario = devbackend::ParseScenario(options.scenario);
        if (!scenario) throw std::invalid_argument("unknown --scenario " + options.scenario);
        devbackend::DevBackendOptions backendOptions;
        backendOptions.scenario = *scenario;
        backendOptions.dataDir = std::filesystem::path(options.dataDir) / "devbackend";
        devBackend = std::make_unique<devbackend::DevBackend>(std::move(backendOptions));
        devBackend->Start();
        devBackend->HandPublicKeyToClient();
        endpoints.api = devBackend->ApiEndpoint();
        endpoints.collector = devBackend->CollectorEndpoint();
        endpoints.ping = PingSettings{devBackend->PingEndpoint(), devBackend->PingKey()};
    }
    settings.remoteConfigDefaults[kEnvironmentKey] = EnvironmentRecord(endpoints);
    settings.ping = endpoints.ping;

    engine::WorldOptions worldOptions;
    worldOptions.dataDir = options.dataDir;
    worldOptions.realTime = options.realTime;
    engine::World world(worldOptions);
    InstallRemoteConfig(options, world, endpoints);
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
    ScreenPrinter screens(world, std::cout);
    RegisterAppScenes(world, std::move(settings));
    LoadAppScenes(world);

    if (options.runFor) {
        world.RunFor(*options.runFor);
    } else {
        RunUntilPaced(world, [] { return HomeScreenShown() || StoppedAtAppScreen(); }, kDefaultRunLimit);
        // The screen just opened gets its block once its transition is over.
        world.RunFrame();
        RunUntilPaced(world, [&screens] { return !screens.Pending(); }, ScreenPrinter::kSettleSeconds * 2);
    }
    screens.Flush();

    if (options.script || options.interactive) {
        engine::ScreenDriver::Options driverOptions;
        driverOptions.header = [] { return ScreenPrinter::Header(); };
        // A wait lets the backend answer as it would on a device (a refresh
        // after focus-gained, say), instead of racing past it.
        driverOptions.runFor = [&world](double seconds) {
            if (world.IsPaused())
                world.RunFor(seconds);  // no frames while paused, only the clock
            else
                RunUntilPaced(world, [] { return false; }, seconds);
        };
        engine::ScreenDriver driver(world, std::cout, driverOptions);
        auto result = options.script ? driver.RunScriptFile(*options.script)
                                     : driver.RunInteractive(std::cin, std::cerr);
        screens.Flush();
        if (!result.ok) {
            world.Prefs().Save();
            std::fprintf(stderr, "trelvik: %s\n", result.error.c_str());
            return 1;
        }
    }
    if (!world.Prefs().Save()) throw std::runtime_error("the preference store could not be saved: " + world.Prefs().LastSaveError());
    return 0;
}

}  // namespace trelvik::tools
