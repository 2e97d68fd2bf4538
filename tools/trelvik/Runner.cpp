#include "tools/trelvik/Runner.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/startup/ReinitSystem.h"
#include "app/scenes/AppScenes.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"
#include "engine/ui/ScreenDriver.h"
#include "kits/KitRegistry.h"
#include "kits/consent/ConsentKit.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tools/trelvik/ScreenPrinter.h"

namespace trelvik::tools {

namespace {
constexpr double kDefaultRunLimit = 120.0;
constexpr const char* kServedRemoteConfig = "remote_config_served.json";

// The remote-configuration service serves the given file, or the app's own
// served values; a file that does not read ends the run.
void InstallRemoteConfig(const RunnerOptions& options, const engine::World& world) {
    auto kit = std::make_shared<kits::SimulatedRemoteConfigKit>();
    if (options.remoteConfigFile) {
        kit->LoadServedValuesFromFile(*options.remoteConfigFile);
    } else if (world.GetAssets().Exists(kServedRemoteConfig)) {
        kit->LoadServedValuesFromFile(world.GetAssets().Root() / kServedRemoteConfig);
    }
    kits::InstallRemoteConfig(std::move(kit));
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

    engine::WorldOptions worldOptions;
    worldOptions.dataDir = options.dataDir;
    worldOptions.realTime = options.realTime;
    engine::World world(worldOptions);
    InstallRemoteConfig(options, world);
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

    if (options.runFor)
        world.RunFor(*options.runFor);
    else
        world.RunUntil([&screens] { return HomeScreenShown() && !screens.Pending(); }, kDefaultRunLimit);
    screens.Flush();

    if (options.script || options.interactive) {
        engine::ScreenDriver::Options driverOptions;
        driverOptions.header = [] { return ScreenPrinter::Header(); };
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
