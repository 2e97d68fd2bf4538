#include "tools/trelvik/Runner.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/startup/ReinitSystem.h"
#include "app/scenes/AppScenes.h"
#include "engine/scene/World.h"
#include "kits/analytics/AnalyticsKit.h"
#include "kits/attribution/AttributionKit.h"
#include "kits/consent/ConsentKit.h"

namespace trelvik::tools {

namespace {
constexpr double kDefaultRunLimit = 120.0;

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

int Run(const RunnerOptions& options) {
    for (const auto& channel : options.logChannels)
        if (channel.find('=') == std::string::npos)
            throw std::invalid_argument("--log takes CHANNEL=LEVEL, not " + channel);
    if (options.consent != "accept" && options.consent != "refuse")
        throw std::invalid_argument("--consent takes accept or refuse, not " + options.consent);
    const bool accept = options.consent == "accept";

    kits::InstallAnalytics(std::make_shared<kits::AnalyticsKit>());
    kits::InstallAttribution(std::make_shared<kits::AttributionKit>());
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
    RegisterAppScenes(world, std::move(settings));
    LoadAppScenes(world);

    if (options.runFor)
        world.RunFor(*options.runFor);
    else
        world.RunUntil(HomeScreenShown, kDefaultRunLimit);
    if (!world.Prefs().Save()) throw std::runtime_error("the preference store could not be saved: " + world.Prefs().LastSaveError());
    return 0;
}

}  // namespace trelvik::tools
