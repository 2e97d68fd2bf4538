#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/backend/ServerEncryptionSettings.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/scenes/AppScenes.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/consent/ConsentKit.h"
#include "kits/remoteconfig/RemoteConfigKitAccess.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tests/support/ConsentScreensUser.h"
#include "tests/support/TestBackendKey.h"
#include "tests/support/TutorialSeeding.h"

namespace trelvik::testing {

// A folder of its own under the system's temporary folder, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("trelvik-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A folder left by an earlier process that had the same id goes first.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One analytics event as the app logged it.
struct LoggedEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;  // name to value text
    std::uint64_t frame = 0;

    std::string Parameter(const std::string& parameterName) const {
        for (const auto& [parameter, value] : parameters)
            if (parameter == parameterName) return value;
        return {};
    }
};

// Boots the app's scenes on a virtual clock with fresh simulated kits and a
// fresh data folder, and records every analytics event the app logs. The
// backend client talks to `scriptedBackend`, which holds every request unanswered
// (the online start-up then waits in the server phase), unless a test gives
// the scenes a transport of its own or clears `scriptedBackend`.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Dispatcher::DiscardPending();
        analytics = std::make_shared<kits::AnalyticsKit>();
        attribution = std::make_shared<kits::AttributionKit>();
        consent = std::make_shared<kits::ConsentKit>();
        kits::Registry::Analytics.Install(analytics);
        kits::Registry::Attribution.Install(attribution);
        kits::InstallConsent(consent);
        // The remote configuration serves what the runner serves.
        remoteConfig = std::make_shared<kits::SimulatedRemoteConfigKit>();
        remoteConfig->LoadServedValuesFromFile(engine::Assets().Root() / "remote_config_served.json");
        kits::InstallRemoteConfig(remoteConfig);
        recording = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                LoggedEvent event{name, {}, world ? world->FrameCount() : 0};
                for (const auto& parameter : parameters)
                    event.parameters.emplace_back(parameter.parameterName(), parameter.ValueText());
                events.push_back(std::move(event));
            });
        testsupport::UseTestBackendKeyInClient();
        scriptedBackend = std::make_shared<engine::ScriptedHttpClient>();
        scriptedBackend->OnPrefix("").Reply(200).AfterSeconds(1e9);
        // The images of the served values are asked of a client of their own
        // that holds them unanswered, so no test reaches outside the machine.
        scriptedImages = std::make_shared<engine::ScriptedHttpClient>();
        scriptedImages->OnPrefix("").Reply(404).AfterSeconds(1e9);
    }

    void TearDown() override {
        screensUser.reset();
        world.reset();
        recording.Reset();
        kits::InstallRemoteConfig(nullptr);
        ServerEncryptionSettings::ClearBackendPublicKeyOverride();
        Dispatcher::DiscardPending();
    }

    void Boot(AppSceneSettings settings) {
        screensUser.reset();
        engine::WorldOptions options;
        options.dataDir = folder.Path();
        world = std::make_unique<engine::World>(options);
        if (!meetsTutorial) MarkTutorialShown(world->Prefs());
        if (!settings.httpClient) settings.httpClient = scriptedBackend;
        if (!settings.textureHttpClient) settings.textureHttpClient = scriptedImages;
        RegisterAppScenes(*world, std::move(settings));
        LoadAppScenes(*world);
    }

    // The consent dialog and the user on the app's consent screens answer
    // alike (accept, or refuse where the screens offer it).
    void BootAnswering(bool accept, AppSceneSettings settings = {}) {
        consent->SetAnswer(accept ? kits::ConsentAnswer::Accept : kits::ConsentAnswer::Refuse);
        Boot(std::move(settings));
        screensUser = std::make_unique<ConsentScreensUser>(*world, accept);
    }

    bool RunUntilLogged(const std::string& name, const std::string& step = "", double limit = 60) {
        return world->RunUntil([&] { return Find(name, step) != nullptr; }, limit);
    }

    const LoggedEvent* Find(const std::string& name, const std::string& step = "") const {
        for (const auto& event : events)
            if (event.name == name && (step.empty() || event.Parameter("step") == step)) return &event;
        return nullptr;
    }

    int Count(const std::string& name, const std::string& step = "") const {
        int count = 0;
        for (const auto& event : events)
            if (event.name == name && (step.empty() || event.Parameter("step") == step)) ++count;
        return count;
    }

    // The "step" of every "init_step" event, in order.
    std::vector<std::string> InitSteps() const {
        std::vector<std::string> steps;
        for (const auto& event : events)
            if (event.name == "init_step") steps.push_back(event.Parameter("step"));
        return steps;
    }

    // The store of a boot starts as a returning user's, its tutorial shown,
    // so the start-up goes on to the home screen; a test of the tutorial sets
    // this first to meet it as a first run does.
    bool meetsTutorial = false;
    TemporaryFolder folder;
    std::shared_ptr<kits::AnalyticsKit> analytics;
    std::shared_ptr<kits::AttributionKit> attribution;
    std::shared_ptr<kits::ConsentKit> consent;
    std::shared_ptr<kits::SimulatedRemoteConfigKit> remoteConfig;
    std::shared_ptr<engine::ScriptedHttpClient> scriptedBackend;
    std::shared_ptr<engine::ScriptedHttpClient> scriptedImages;
    std::unique_ptr<engine::World> world;
    // Made by BootAnswering; ends before the world.
    std::unique_ptr<ConsentScreensUser> screensUser;
    std::vector<LoggedEvent> events;
    engine::ScopedSubscription recording;
};

}  // namespace trelvik::testing
