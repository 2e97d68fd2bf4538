#include "tools/trelvik/Runner.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include <nlohmann/json.hpp>

#include "app/backend/Server.h"
#include "app/backend/ServerEncryption.h"
#include "app/backend/ServerEncryptionSettings.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/LogUtils.h"
#include "app/records/remoteconfig/AdSpecialOfferConfig.h"
#include "app/records/remoteconfig/AdSystemConfig.h"
#include "app/startup/ReinitSystem.h"
#include "app/scenes/AppHomeExtras.h"
#include "app/scenes/AppScenes.h"
#include "app/ui/TR_UISystem.h"
#include "app/trust/TrustSystem.h"
#include "app/ui/TutorialSystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/assets/Assets.h"
#include "engine/io/FileReading.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/BrowserTabs.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"
#include "engine/text/JsonDepth.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenDriver.h"
#include "kits/KitRegistry.h"
#include "kits/consent/ConsentKit.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tools/devbackend/DevBackend.h"
#include "tools/devbackend/DevFiles.h"
#include "tools/devbackend/DevImages.h"
#include "tools/devbackend/DevKeyStore.h"
#include "tools/trelvik/AdControl.h"
#include "tools/trelvik/CashoutControl.h"
#include "tools/trelvik/ConsentScreensUser.h"
#include "tools/trelvik/DevControl.h"
#include "tools/trelvik/FaceTecControl.h"
#include "tools/trelvik/GamesControl.h"
#include "tools/trelvik/NotificationsControl.h"
#include "tools/trelvik/OfferwallControl.h"
#include "tools/trelvik/PaypalControl.h"
#include "tools/trelvik/ReviewControl.h"
#include "tools/trelvik/ScreenPrinter.h"

namespace trelvik::tools {

namespace {
constexpr double kDefaultRunLimit = 120.0;
constexpr const char* kServedRemoteConfig = "remote_config_served.json";

constexpr const char* kEnvironmentKey = "trelvik_environment_data";
constexpr const char* kLoadingState = "LoadingState";
// A screen or popup over the loading screen that has stood this long, with
// nothing on its way over the network, waits for the user.
constexpr double kWaitingForUserSeconds = 1.0;

// Set by SIGINT and SIGTERM: the run ends as the app would be closed.
std::atomic<int> g_stopSignal{0};

extern "C" void OnStopSignal(int signal) { g_stopSignal.store(signal); }

bool StopRequested() { return g_stopSignal.load() != 0; }

// SIGINT and SIGTERM end the run through its own end (pause, quit, save);
// a read from the terminal is interrupted, not restarted.
void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Where a run's console goes: DATA-DIR/console.log (the last run's), and
// standard error when asked.
class ConsoleFile {
public:
    ConsoleFile(const std::filesystem::path& file, bool alsoStandardError) : alsoStandardError_(alsoStandardError) {
        out_.open(file, std::ios::out | std::ios::trunc);
        std::error_code ec;
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ec);
    }
    void Write(kits::ConsoleLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        if (out_) out_ << (level == kits::ConsoleLevel::Info ? "" : std::string(kits::ToString(level)) + ": ") << text
                       << '\n'
                       << std::flush;
        if (alsoStandardError_) kits::ConsoleWriter::WriteToStandardError(level, text);
    }

private:
    std::mutex mutex_;
    std::ofstream out_;
    bool alsoStandardError_;
};

// Where the app's requests go for this run.
struct BackendEndpoints {
    std::string api;
    std::string collector;
    PingSettings ping;
    // Where the development routes are ("http://127.0.0.1:N").
    std::string base;
};

// The remote-configuration record that points the app at the backend.
std::string EnvironmentRecord(const BackendEndpoints& endpoints) {
    return nlohmann::json{{"api_endpoint", endpoints.api},
                          {"collector_endpoint", endpoints.collector},
                          {"environment_key", "development"}}
        .dump();
}

// The remote-configuration service serves the app's own served values with
// the given file's keys laid over them, and the environment of this run's
// backend; a file that does not read ends the run.
void InstallRemoteConfig(const RunnerOptions& options, const engine::World& world, const BackendEndpoints& endpoints) {
    auto kit = std::make_shared<kits::SimulatedRemoteConfigKit>();
    if (world.GetAssets().Exists(kServedRemoteConfig))
        kit->LoadServedValuesFromFile(world.GetAssets().Root() / kServedRemoteConfig);
    if (options.remoteConfigFile) kit->LayServedValuesFromFile(*options.remoteConfigFile);
    kit->SetServedValue(kEnvironmentKey, EnvironmentRecord(endpoints));
    // The images come from the backend's /cdn/, so a run reaches nothing
    // outside this machine.
    devbackend::DevImages::PointServedImagesAt(*kit, endpoints.base + "/cdn/");
    // The sheet of test devices is the backend's too; its address carries a
    // query, as the app appends "&randomint=".
    kit->SetServedValue("qa_devices_url", endpoints.base + "/__dev/qa_devices?sheet=tsv");
    kits::InstallRemoteConfig(std::move(kit));
}

// A record the run serves (the given file's, laid over the app's own served
// values, else the served one), none when it has none or it does not read.
template <typename Record>
std::optional<Record> ServedRecord(const RunnerOptions& options, const engine::World& world, const char* key) {
    std::vector<std::filesystem::path> files;
    if (options.remoteConfigFile) files.emplace_back(*options.remoteConfigFile);
    if (world.GetAssets().Exists(kServedRemoteConfig)) files.push_back(world.GetAssets().Root() / kServedRemoteConfig);
    try {
        for (const auto& file : files) {
            std::ifstream in(file);
            const auto served = nlohmann::json::parse(in);
            auto it = served.find(key);
            if (it == served.end()) continue;
            if (it->is_null()) return std::nullopt;
            // A value is a record or, as a service serves it, its JSON text.
            const auto record = it->is_string() ? nlohmann::json::parse(it->get<std::string>()) : *it;
            return record.get<Record>();
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The "ad_special_offer_config" the run serves.
std::optional<AdSpecialOfferConfig> ServedAdSpecialOffer(const RunnerOptions& options, const engine::World& world) {
    return ServedRecord<AdSpecialOfferConfig>(options, world, "ad_special_offer_config");
}

// The backend pays the interstitial placements the run serves and keeps
// their gap.
void HandServedPlacements(const RunnerOptions& options, const engine::World& world, devbackend::DevEconomy& economy) {
    const auto config = ServedRecord<AdSystemConfig>(options, world, "ad_system_config");
    if (!config) return;
    for (const auto& [placement, coins] : config->interstitial_placements)
        economy.milestoneCoins[placement + "_ad_watched"] = coins;
    economy.minTimeBetweenAds = std::chrono::duration<double>(config->min_time_between_ads);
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

// The start-up waits for the user on the first-run tutorial's slides.
bool WaitingOnTutorial() {
    auto* tutorial = TutorialSystem::Instance();
    return tutorial && tutorial->IsWaitingForUser();
}

// The start-up waits for the user on the first-run trust screen.
bool WaitingOnTrust() {
    auto* trust = TrustSystem::Instance();
    return trust && trust->IsWaitingForUser();
}

// Runs frames until the condition holds, the game time limit passes or a stop
// signal comes; the world's clock rule lets the network answer in time.
bool RunUntil(engine::World& world, const std::function<bool()>& condition, double limitSeconds) {
    return world.RunUntil([&condition] { return StopRequested() || condition(); }, limitSeconds) && !StopRequested();
}

// Runs that much game time (only the clock moves while the app is paused).
void RunFor(engine::World& world, double seconds) {
    if (world.IsPaused()) {
        world.RunFor(seconds);
        return;
    }
    const double end = world.Time() + seconds - 1e-9;
    RunUntil(world, [&world, end] { return world.Time() >= end || world.IsQuitting(); }, seconds + 1.0);
}

// Why the --backend URL cannot be used, or none: an http or https URL, plain
// http only to this machine (the app sends nothing in clear over a network).
std::optional<std::string> BackendUrlRefusal(const std::string& url) {
    const bool plain = url.rfind("http://", 0) == 0;
    if (!plain && url.rfind("https://", 0) != 0) return "takes an http or https URL";
    const engine::HttpRequest probe(engine::HttpMethod::Get, url + "/v1");
    if (auto refusal = engine::HttpClient::CheckRequest(probe))
        return plain ? "takes plain http only to this machine (127.0.0.1, localhost); use https for other hosts ("
                           + *refusal + ")"
                     : "is not a usable URL (" + *refusal + ")";
    return std::nullopt;
}

// The language code the simulated phone reports: letters, then an optional
// region ("de", "pt-BR", "zh_TW").
bool IsLanguageCode(const std::string& code) {
    std::size_t i = 0;
    while (i < code.size() && std::isalpha(static_cast<unsigned char>(code[i]))) ++i;
    if (i < 2 || i > 3) return false;
    if (i == code.size()) return true;
    if (code[i] != '-' && code[i] != '_') return false;
    std::size_t region = ++i;
    while (i < code.size() && std::isalnum(static_cast<unsigned char>(code[i]))) ++i;
    return i == code.size() && i - region >= 2 && i - region <= 4;
}

// The simulated phone's SIM card, battery and motion sensors: a phone on a
// table, its battery draining by one percentage point every ten minutes.
void SetUpSimulatedPhone(engine::PlatformBridge& phone) {
    auto device = phone.GetDeviceData();
    device.simOperatorName = "Lumen Mobile";
    phone.SetDeviceData(std::move(device));
    phone.SetBattery(0.85f, engine::BatteryStatus::Discharging, 0.01f / 600.0f);
    engine::SensorsData sensors;
    sensors.hasAccelerometer = true;
    sensors.acceleration = {0, -1, 0};
    sensors.hasGyroscope = true;
    sensors.gyroscopeEnableDelay = 0.5;
    sensors.magneticHeading = 90;
    sensors.rawMagneticVector = {20, -5, 40};
    phone.SetSensors(sensors);
}

std::string JsonValue(const CustomAnalyticsParameter& parameter) {
    return std::visit([](const auto& value) { return nlohmann::json(value).dump(); }, parameter.parameterValue());
}

// The start-up has reached the home screen: its last step has run.
bool HomeScreenShown() {
    auto* reinit = ReinitSystem::Instance();
    return reinit && reinit->IsInitialized();
}

std::string FormatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// The start-up waits for the user: a screen or popup stands over the loading
// screen, its transition over and nothing on its way over the network, and
// the start-up has not moved on for a while.
bool WaitingForUser(const engine::World& world, const ScreenPrinter& screens) {
    if (screens.Pending() || world.RealWorkOutstanding()) return false;
    const std::string active = ScreenPrinter::Header();
    return active != kLoadingState && active != "(no state)" && screens.SecondsSinceChange() >= kWaitingForUserSeconds;
}

// The app's read-only files (the string table above all) must be there: a
// run without them would show raw keys. Stops the run with where it looked.
void RequireAssets(const engine::Assets& assets) {
    constexpr const char* kStringTable = "localization.json";
    if (assets.IsAvailable() && assets.Exists(kStringTable)) return;
    std::string message;
    if (assets.IsAvailable()) {
        message = "the assets folder " + assets.Root().string() + " has no " + kStringTable;
    } else {
        message = "the app's assets folder was not found; looked in";
        const char* separator = " ";
        for (const auto& candidate : engine::Assets::DefaultRootCandidates()) {
            message += separator + candidate.string();
            separator = ", ";
        }
    }
    throw std::runtime_error(message + " (set TRELVIK_ASSETS to the folder that holds " + kStringTable + ")");
}

// The in-process backend listens on the port of the data folder's last run
// when it is free (so the image addresses, and with them the app's image
// cache, stay the same across relaunches), else on any free port.
std::unique_ptr<devbackend::DevBackend> StartInProcessBackend(devbackend::DevBackendOptions options) {
    const auto portFile = options.dataDir / "last_port";
    int lastPort = 0;
    try {
        if (auto text = devbackend::DevFiles::Read(portFile)) {
            const int port = std::atoi(text->c_str());
            if (port > 0 && port < 65536) lastPort = port;
        }
    } catch (const std::exception&) {
        lastPort = 0;
    }
    std::unique_ptr<devbackend::DevBackend> backend;
    if (lastPort != 0) {
        auto again = options;
        again.port = lastPort;
        backend = std::make_unique<devbackend::DevBackend>(std::move(again));
        try {
            backend->Start();
        } catch (const devbackend::DevBackendError&) {
            backend.reset();
        }
    }
    if (!backend) {
        options.port = 0;
        backend = std::make_unique<devbackend::DevBackend>(std::move(options));
        backend->Start();
    }
    try {
        devbackend::DevFiles::WriteAtomically(portFile, std::to_string(backend->Port()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trelvik: the backend's port is not kept: %s\n", e.what());
    }
    return backend;
}

// The --conversion-data file: a JSON object of reasonable size; anything
// else ends the run.
std::string ReadConversionData(const std::string& file) {
    constexpr std::size_t kMaxConversionDataBytes = 64 * 1024;
    std::string text;
    try {
        text = engine::ReadRegularFile(file, kMaxConversionDataBytes);
    } catch (const engine::FileReadError& e) {
        throw std::runtime_error(std::string("--conversion-data: ") + e.what());
    }
    if (auto problem = engine::JsonDepth::Problem(text); !problem.empty())
        throw std::runtime_error("--conversion-data " + file + ": " + problem);
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) throw std::runtime_error("--conversion-data " + file + " is not a JSON object");
    return parsed.dump();
}

// The simulated phone of a data folder: its device and advertising ids are
// made on the folder's first run and kept in DATA-DIR/phone.json, so two data
// folders are two phones, also for one shared backend, and a relaunch is the
// same phone.
void GivePhoneItsIdentity(const std::filesystem::path& dataDir) {
    const auto file = dataDir / "phone.json";
    nlohmann::json kept;
    try {
        if (auto text = devbackend::DevFiles::Read(file)) kept = nlohmann::json::parse(*text, nullptr, false);
    } catch (const std::exception&) {
        kept = nullptr;
    }
    const auto text = [&kept](const char* key) {
        const auto it = kept.is_object() ? kept.find(key) : kept.end();
        return kept.is_object() && it != kept.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    std::string deviceId = text("device_id");
    std::string advertisingId = text("advertising_id");
    if (deviceId.empty() || advertisingId.empty()) {
        if (std::filesystem::exists(file))
            std::fprintf(stderr, "trelvik: %s does not read; the phone gets new ids\n", file.string().c_str());
        std::string guid = ServerEncryption::NewGuid();
        guid.erase(std::remove(guid.begin(), guid.end(), '-'), guid.end());
        deviceId = guid.substr(0, 16);
        advertisingId = ServerEncryption::NewGuid();
        devbackend::DevFiles::WriteAtomically(
            file, nlohmann::json{{"device_id", deviceId}, {"advertising_id", advertisingId}}.dump());
    }
    auto& phone = engine::PlatformBridge::Instance();
    phone.SetDeviceId(deviceId);
    phone.SetAdvertisingId(advertisingId);
}

// Every end of a run is an end of the app, as when a phone closes it: the
// app is paused, then quits, and the store is saved.
void EndApp(engine::World& world) {
    world.SetPaused(true);
    world.Quit();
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
    if (options.deviceLanguage && !IsLanguageCode(*options.deviceLanguage))
        throw std::invalid_argument("--device-language takes a language code such as de or pt-BR, not " +
                                    *options.deviceLanguage);
    std::optional<devbackend::Scenario> scenario;
    if (!options.backend) {
        scenario = devbackend::ParseScenario(options.scenario);
        if (!scenario) throw std::invalid_argument("unknown --scenario " + options.scenario);
    }
    const bool accept = options.consent == "accept";
    InstallStopSignals();

    // The simulated phone and its kits.
    kits::Registry::Analytics.Install(std::make_shared<kits::AnalyticsKit>());
    auto attribution = std::make_shared<kits::AttributionKit>();
    if (options.conversionDataFile) attribution->AnswerConversion(ReadConversionData(*options.conversionDataFile));
    kits::Registry::Attribution.Install(attribution);
    auto& phone = engine::PlatformBridge::Instance();
    // The phone opens the app with the link, as a notification or a web page would.
    phone.SetLaunchLink(options.deepLink);
    if (options.deviceLanguage) {
        auto device = phone.GetDeviceData();
        device.language = *options.deviceLanguage;
        phone.SetDeviceData(std::move(device));
    }
    SetUpSimulatedPhone(phone);
    auto consentKit = std::make_shared<kits::ConsentKit>();
    consentKit->SetAnswer(accept ? kits::ConsentAnswer::Accept : kits::ConsentAnswer::Refuse);
    kits::InstallConsent(consentKit);
    // The simulated ad-mediation kit, driven by the `ad` action.
    auto adKit = std::make_shared<kits::SimulatedAdMediationKit>();
    kits::Registry::AdMediation.Install(adKit);
    kits::Registry::PreBid.Install(std::make_shared<kits::SimulatedPreBidKit>());
    // The simulated notifications library, driven by the `notifications` action.
    auto notificationsKit = std::make_shared<kits::NotificationsKit>();
    kits::Registry::Notifications.Install(notificationsKit);
    auto faceTecKit = std::make_shared<kits::SimulatedFaceTecKit>();
    kits::Registry::FaceTec.Install(faceTecKit);
    // The simulated store review service, driven by the `review` action.
    auto reviewKit = std::make_shared<kits::ReviewKit>();
    kits::Registry::Reviews.Install(reviewKit);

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

    // Every link the app opens outside itself, with the package it is for.
    engine::ScopedSubscription openedLinks =
        engine::PlatformBridge::Instance().OnUrlOpened().SubscribeScoped([](const engine::OpenedLink& link) {
            // A sign-in page's query (its state) stays off the output.
            const std::string url = PaypalControl::PrintableLink(link.url);
            std::printf("%s\n", GamesControl::OpenLine(url, link.package ? &*link.package : nullptr).c_str());
            std::fflush(stdout);
        });

    // Every in-app browser tab the app opens, as an opened link.
    engine::ScopedSubscription browserTabs =
        engine::BrowserTabs::Instance().OnLaunched().SubscribeScoped([](const engine::CustomTabLaunch& tab) {
            std::printf("%s (browser tab)\n", GamesControl::OpenLine(tab.url, nullptr).c_str());
            std::fflush(stdout);
        });

    // Every activity the app starts on the phone (the e-mail app).
    engine::ScopedSubscription startedIntents =
        engine::PlatformBridge::Instance().OnIntentStarted().SubscribeScoped([](const engine::StartedIntent& intent) {
            std::string line = "intent: " + intent.action;
            for (const auto& category : intent.categories) line += " " + category;
            for (const auto& flag : intent.flags) line += " " + flag;
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });

    AppSceneSettings settings;

    // The world first: it makes the data folder (owner-only), and the
    // in-process backend runs on its clock.
    engine::WorldOptions worldOptions;
    worldOptions.dataDir = options.dataDir;
    worldOptions.realTime = options.realTime;
    engine::World world(worldOptions);
    RequireAssets(world.GetAssets());
    GivePhoneItsIdentity(world.DataDir());
    // A test device: the phone's advertising id is the build-time list's.
    if (options.testDevice)
        engine::PlatformBridge::Instance().SetAdvertisingId(AppHomeExtras::QADevices().front().IDFA);
    ConsoleFile console(world.DataDir() / "console.log", options.console);
    kits::Registry::Console.Install(std::make_shared<kits::ConsoleWriter>(
        [&console](kits::ConsoleLevel level, const std::string& text) { console.Write(level, text); }));

    // The backend: the one given, or a development backend in this process
    // that shares the app's clock and keeps its users in DATA-DIR/devbackend,
    // so a relaunch meets the same user. It is stopped before the world ends.
    std::unique_ptr<devbackend::DevBackend> devBackend;
    BackendEndpoints endpoints;
    if (options.backend) {
        const std::string base = WithoutTrailingSlash(*options.backend);
        if (auto refusal = BackendUrlRefusal(base)) throw std::invalid_argument("--backend " + *refusal);
        endpoints.base = base;
        endpoints.api = base + "/v1";
        endpoints.collector = base + "/collector";
        std::string keyFile =
            options.backendKey ? *options.backendKey : std::string(ServerEncryptionSettings::kDefaultBackendPublicKeyFile);
        if (!options.backendKey && !std::filesystem::exists(keyFile)) {
            // No development backend has run in this folder: seal for the key
            // pair of this data folder's development backend instead, so the
            // requests go out (a backend with another key refuses them).
            const auto folder = world.DataDir() / "devbackend";
            devbackend::DevKeyStore::LoadOrCreate(folder);
            keyFile = devbackend::DevKeyStore::PublicKeyFile(folder).string();
            std::fprintf(stderr, "trelvik: %s does not exist; sealing the requests for %s\n",
                         std::string(ServerEncryptionSettings::kDefaultBackendPublicKeyFile).c_str(), keyFile.c_str());
        }
        ServerEncryptionSettings::SetBackendPublicKeyFile(keyFile);
    } else {
        devbackend::DevBackendOptions backendOptions;
        backendOptions.scenario = *scenario;
        // The backend pays the special offer the app is served.
        if (auto offer = ServedAdSpecialOffer(options, world)) backendOptions.economy.adSpecialOffer = *offer;
        HandServedPlacements(options, world, backendOptions.economy);
        backendOptions.dataDir = world.DataDir() / "devbackend";
        backendOptions.keepState = true;
        engine::Clock* clock = &world.GetClock();
        backendOptions.clock = [clock] { return clock->UtcNow(); };
        devBackend = StartInProcessBackend(std::move(backendOptions));
        devBackend->HandPublicKeyToClient();
        endpoints.base = devBackend->BaseUrl();
        endpoints.api = devBackend->ApiEndpoint();
        endpoints.collector = devBackend->CollectorEndpoint();
        endpoints.ping = PingSettings{devBackend->PingEndpoint(), devBackend->PingKey()};
    }
    struct StopBackend {
        std::unique_ptr<devbackend::DevBackend>& backend;
        ~StopBackend() {
            if (backend) backend->Stop();
        }
    } stopBackend{devBackend};
    settings.remoteConfigDefaults[kEnvironmentKey] = EnvironmentRecord(endpoints);
    settings.ping = endpoints.ping;
    // The games-manager backend (its presets) is the same backend.
    settings.gamesManagerHost = endpoints.base + "/";
    // Support tickets go to the backend's stand-in of the ticket service, the brand in its path.
    settings.supportAddressPrefix = endpoints.base + "/zendesk/";
    settings.supportDomain = "";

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

    // --consent on the app's own consent screens: the simulated user answers
    // them as the consent dialog, whenever one shows (in the start-up wait,
    // and also once a script's taps move a first run on past the tutorial to
    // the terms screen), once the screen's block is printed.
    auto consentUser =
        std::make_unique<ConsentScreensUser>(world, accept, [&screens] { return !screens.Pending(); });

    // The start-up runs until the home screen is shown or the app waits for
    // the user (an app-wide screen, or any screen over the loading screen
    // that does not move on without a tap); --run-for runs that long instead.
    if (options.runFor) {
        RunFor(world, *options.runFor);
    } else {
        RunUntil(world,
                 [&] {
                     return HomeScreenShown() || StoppedAtAppScreen() || WaitingOnTutorial() ||
                            WaitingOnTrust() || WaitingForUser(world, screens);
                 },
                 kDefaultRunLimit);
        // The screen just opened gets its block once its transition is over.
        if (!StopRequested()) world.RunFrame();
        RunUntil(world, [&screens] { return !screens.Pending(); }, ScreenPrinter::kSettleSeconds * 2);
    }
    screens.Flush();

    // A start-up that is still on its way when the run's time is up is not a
    // run that ended as asked.
    engine::ScreenDriver::Result result;
    const double limit = options.runFor.value_or(kDefaultRunLimit);
    if (!StopRequested() &&
        !(HomeScreenShown() || StoppedAtAppScreen() || WaitingOnTutorial() || WaitingOnTrust() ||
          WaitingForUser(world, screens))) {
        result.ok = false;
        result.error = "the start-up did not reach the home screen or a screen that waits for the user within " +
                       FormatSeconds(limit) + " virtual seconds (it stands at " + ScreenPrinter::Header() + ")";
    } else if ((options.script || options.interactive) && !StopRequested()) {
        engine::ScreenDriver::Options driverOptions;
        driverOptions.header = [] { return ScreenPrinter::Header(); };
        driverOptions.runFor = [&world](double seconds) { RunFor(world, seconds); };
        engine::ScreenDriver driver(world, std::cout, driverOptions);
        DevControl dev(endpoints.base, [] {
            auto* identity = UserIdentificationSystem::Instance();
            return identity ? identity->TrelvikUserIdText() : std::string();
        });
        driver.AddCommand(
            "dev", [&dev](const std::vector<std::string>& args) { return dev.Run(args, std::cout); },
            DevControl::Usage());
        AdControl ads(adKit);
        driver.AddCommand(
            "ad", [&ads](const std::vector<std::string>& args) { return ads.Run(args, std::cout); },
            AdControl::Usage());
        GamesControl games(world);
        for (auto [verb, run, usage] :
             {std::tuple{"install", &GamesControl::Install, GamesControl::InstallUsage()},
              std::tuple{"uninstall", &GamesControl::Uninstall, GamesControl::UninstallUsage()},
              std::tuple{"games", &GamesControl::Games, GamesControl::GamesUsage()},
              std::tuple{"play", &GamesControl::Play, GamesControl::PlayUsage()}})
            driver.AddCommand(
                verb, [&games, run](const std::vector<std::string>& args) { return (games.*run)(args, std::cout); },
                usage);
        NotificationsControl notifications(notificationsKit);
        driver.AddCommand(
            "notifications",
            [&notifications](const std::vector<std::string>& args) { return notifications.Run(args, std::cout); },
            NotificationsControl::Usage());
        CashoutControl cashout(driverOptions.runFor);
        driver.AddCommand(
            "cashout", [&cashout](const std::vector<std::string>& args) { return cashout.Run(args); },
            CashoutControl::Usage());
        // The user on the PayPal sign-in page.
        PaypalControl paypal(world, driverOptions.runFor);
        driver.AddCommand(
            "paypal", [&paypal](const std::vector<std::string>& args) { return paypal.Run(args, std::cout); },
            PaypalControl::Usage());
        FaceTecControl faceTec(faceTecKit);
        driver.AddCommand(
            "facetec", [&faceTec](const std::vector<std::string>& args) { return faceTec.Run(args, std::cout); },
            FaceTecControl::Usage());
        ReviewControl reviews(reviewKit);
        driver.AddCommand(
            "review", [&reviews](const std::vector<std::string>& args) { return reviews.Run(args, std::cout); },
            ReviewControl::Usage());
        OfferwallControl offerwalls;
        driver.AddCommand(
            "offerwall", [&offerwalls](const std::vector<std::string>& args) { return offerwalls.Run(args, std::cout); },
            OfferwallControl::Usage());
        // The simulated phone's clipboard (what the debug menu's fields copy).
        driver.AddCommand(
            "clipboard",
            [](const std::vector<std::string>& args) {
                if (!args.empty()) return std::string("clipboard: takes no words");
                std::cout << "clipboard: " << engine::PlatformBridge::Instance().ClipboardText() << "\n" << std::flush;
                return std::string();
            },
            "clipboard                    prints the text on the simulated phone's clipboard");
        // The simulated share sheet: what the app handed it since the last look.
        std::size_t sharesSeen = 0;
        driver.AddCommand(
            "share-sheet",
            [&sharesSeen](const std::vector<std::string>& args) {
                if (!args.empty()) return std::string("share-sheet: takes no words");
                auto sheet = kits::Registry::ShareSheet();
                const auto shares = sheet ? sheet->Shares() : std::vector<kits::ShareRequest>{};
                if (shares.size() <= sharesSeen) std::cout << "share-sheet: nothing shared\n";
                for (std::size_t i = sharesSeen; i < shares.size(); ++i) {
                    std::cout << "share-sheet: \"" << shares[i].text << "\"";
                    if (shares[i].chooserTitle) std::cout << " chooser \"" << *shares[i].chooserTitle << "\"";
                    if (shares[i].file) std::cout << " file " << *shares[i].file;
                    std::cout << "\n";
                }
                std::cout << std::flush;
                sharesSeen = shares.size();
                return std::string();
            },
            "share-sheet                  prints what the app handed the simulated share sheet since the last look");
        result = options.script ? driver.RunScriptFile(*options.script) : driver.RunInteractive(std::cin, std::cerr);
        screens.Flush();
    }
    consentUser.reset();
    faceTecKit->JoinAnswers();
    EndApp(world);
    const bool saved = world.Prefs().Save();
    if (const int signal = g_stopSignal.load(); signal != 0) return 128 + signal;
    if (!result.ok) {
        std::fprintf(stderr, "trelvik: %s\n", result.error.c_str());
        return 1;
    }
    if (!saved) throw std::runtime_error("the preference store could not be saved: " + world.Prefs().LastSaveError());
    return 0;
}

}  // namespace trelvik::tools
