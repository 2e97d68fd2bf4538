#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/remoteconfig/RemoteConfigHooks.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/trust/ConsentManagementSystem.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/consent/ConsentKit.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik::testing {

// One log record as a listener of LogUtils::OnLog saw it.
struct SeenLog {
    std::string channel;
    LogSeverity severity;
    std::string message;
};

// Name to value text of an event's parameters, in order.
using Texts = std::vector<std::pair<std::string, std::string>>;

inline Texts TextsOf(const std::vector<kits::AnalyticsParameter>& parameters) {
    Texts texts;
    for (const auto& parameter : parameters)
        texts.emplace_back(parameter.name,
                           std::visit(
                               [](const auto& value) {
                                   if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                                       return value;
                                   else
                                       return std::to_string(value);
                               },
                               parameter.value));
    return texts;
}

// How AnalyticsFixture::Build sets up the systems.
struct AnalyticsSetup {
    // The stored terms answer before the systems start.
    TermsAndConditionsStatus terms = TermsAndConditionsStatus::Unkown;
    // Whether the consent system has initialised.
    bool consentInitialized = true;
    // Remote-configuration values, key to the item's text.
    std::map<std::string, std::string> config;
    // The device's UTC time at the start.
    std::optional<std::chrono::system_clock::time_point> utcStart;
    // Runs on the initialised storage before the other systems exist.
    std::function<void(StorageSystem&)> prepareStorage;
};

// The analytics and attribution systems in a world of their own, with the
// systems they read: storage, remote configuration and consent (the
// consent-management platform off, so the stored terms answer decides, and
// an unanswered one keeps tracking undecided). Fresh simulated kits; every
// log record and every logged event is kept.
class AnalyticsFixture : public ::testing::Test {
protected:
    using Setup = AnalyticsSetup;

    void SetUp() override {
        Isolate();
        analytics = std::make_shared<kits::AnalyticsKit>();
        attribution = std::make_shared<kits::AttributionKit>();
        crash = std::make_shared<kits::SimulatedCrashReportKit>();
        kits::Registry::Analytics.Install(analytics);
        kits::Registry::Attribution.Install(attribution);
        kits::Registry::CrashReports.Install(crash);
        kits::InstallConsent(std::make_shared<kits::ConsentKit>());
        logListening = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            logs.push_back(SeenLog{record.channel, record.severity, record.GetMessage()});
        });
        eventRecording = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                LoggedEvent event{name, {}, world ? world->FrameCount() : 0};
                for (const auto& parameter : parameters)
                    event.parameters.emplace_back(parameter.parameterName(), parameter.ValueText());
                logged.push_back(std::move(event));
            });
    }

    void TearDown() override {
        world.reset();
        logListening.Reset();
        eventRecording.Reset();
        Isolate();
    }

    static void Isolate() {
        Dispatcher::DiscardPending();
        kits::Registry::Reset();
        kits::InstallConsent(nullptr);
        RemoteConfigHooks::Reset();
        TR_AnalyticsSystem::Sources() = {};
        TR_AppsFlyerSystem::LinkEnvironmentSource() = nullptr;
        engine::PlatformBridge::Instance().Reset();
    }

    // Makes the world and its systems; the world of an earlier Build goes
    // first (the same data folder again is a relaunch).
    void Build(Setup setup = {}) {
        world.reset();
        engine::WorldOptions options;
        options.dataDir = folder.Path();
        options.utcStart = setup.utcStart;
        world = std::make_unique<engine::World>(options);
        storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
        config = &world->CreateObject("TR_RemoteConfigSystem")->AddComponent<TR_RemoteConfigSystem>();
        auto values = setup.config;
        values.emplace("consent_management_data", R"({"cmp_enabled":false,"requires_cmp_consent":true})");
        SetRemoteConfig(*config, values);
        storage->Initialize();
        if (setup.terms != TermsAndConditionsStatus::Unkown) storage->SetTermsAndConditionsStatus(setup.terms);
        if (setup.prepareStorage) setup.prepareStorage(*storage);
        consent = &world->CreateObject("ConsentManagementSystem")->AddComponent<ConsentManagementSystem>();
        if (setup.consentInitialized) {
            world->Routines().Start(consent->Initialize(), consent);
            ASSERT_TRUE(consent->IsInitialized());
        }
        system = &world->CreateObject("TR_AnalyticsSystem")->AddComponent<TR_AnalyticsSystem>();
        appsFlyer = &world->CreateObject("TR_AppsFlyerSystem")->AddComponent<TR_AppsFlyerSystem>();
    }

    // Loads each value into its item, in the item's text form.
    static void SetRemoteConfig(TR_RemoteConfigSystem& remoteConfig, const std::map<std::string, std::string>& values) {
        for (const auto& [key, text] : values) {
            auto* item = remoteConfig.Items().Find(key);
            ASSERT_NE(item, nullptr) << key;
            item->LoadFromString(text);
        }
    }

    // Decides the terms answer the consent gate reads.
    void Decide(TermsAndConditionsStatus status) { storage->SetTermsAndConditionsStatus(status); }

    std::vector<std::string> SentNames() const { return analytics->EventNames(); }
    std::vector<std::string> AttributionNames() const {
        std::vector<std::string> names;
        for (const auto& event : attribution->Events()) names.push_back(event.name);
        return names;
    }

    std::vector<SeenLog> Logs(const std::string& channel, std::optional<LogSeverity> severity = std::nullopt) const {
        std::vector<SeenLog> found;
        for (const auto& record : logs)
            if (record.channel == channel && (!severity || record.severity == *severity)) found.push_back(record);
        return found;
    }
    int CountLogs(const std::string& channel, const std::string& part) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const SeenLog& record) {
            return record.channel == channel && record.message.find(part) != std::string::npos;
        }));
    }
    const LoggedEvent* FindLogged(const std::string& name) const {
        for (const auto& event : logged)
            if (event.name == name) return &event;
        return nullptr;
    }

    TemporaryFolder folder;
    std::shared_ptr<kits::AnalyticsKit> analytics;
    std::shared_ptr<kits::AttributionKit> attribution;
    std::shared_ptr<kits::SimulatedCrashReportKit> crash;
    std::unique_ptr<engine::World> world;
    StorageSystem* storage = nullptr;
    TR_RemoteConfigSystem* config = nullptr;
    ConsentManagementSystem* consent = nullptr;
    TR_AnalyticsSystem* system = nullptr;
    TR_AppsFlyerSystem* appsFlyer = nullptr;
    std::vector<SeenLog> logs;
    std::vector<LoggedEvent> logged;
    engine::ScopedSubscription logListening;
    engine::ScopedSubscription eventRecording;
};

}  // namespace trelvik::testing
