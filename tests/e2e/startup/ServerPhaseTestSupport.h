#pragma once

// The whole app booting against a development backend on a loopback port:
// the app's scenes on the virtual clock, its requests over real HTTP. Waits
// for the backend are bounded by the wall clock.

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "app/backend/EnvironmentUtils.h"
#include "app/backend/Server.h"
#include "app/backend/ServerEncryptionSettings.h"
#include "app/backend/encryption/EncryptionComponent.h"
#include "app/startup/Initialization.h"
#include "app/scenes/AppUIStates.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "app/ui/UI_Loading.h"
#include "app/ui/states/UIStateBase.h"
#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/TestBackendKey.h"
#include "tests/support/WallClockFrames.h"
#include "tools/devbackend/DevBackend.h"
#include "tools/devbackend/DevImages.h"

namespace trelvik::testing {

class ServerPhaseTest : public AppFixture {
protected:
    static constexpr double kWallLimitSeconds = 60;

    void SetUp() override {
        AppFixture::SetUp();
        scriptedBackend.reset();
        EnvironmentUtils::Reset();
        EncryptionComponent::ForgetKeys();
    }

    void TearDown() override {
        AppFixture::TearDown();
        if (backend) backend->Stop();
        ServerEncryptionSettings::ClearBackendPublicKeyOverride();
        EncryptionComponent::ForgetKeys();
        EnvironmentUtils::Reset();
    }

    void StartBackend(devbackend::Scenario scenario = devbackend::Scenario::Normal) {
        devbackend::DevBackendOptions options;
        options.privateKey = testsupport::TestBackendKey();
        options.scenario = scenario;
        backend = std::make_unique<devbackend::DevBackend>(std::move(options));
        backend->Start();
        backend->HandPublicKeyToClient();
    }

    // Boots the app with consent accepted, pointed at the backend.
    void BootAgainstBackend() {
        const std::string environment = nlohmann::json{
            {"api_endpoint", backend->ApiEndpoint()},
            {"collector_endpoint", backend->CollectorEndpoint()},
            {"environment_key",
             "development"}}.dump();
        remoteConfig->SetServedValue("trelvik_environment_data", environment);
        devbackend::DevImages::PointServedImagesAt(*remoteConfig, backend->CdnBase());
        AppSceneSettings settings;
        settings.remoteConfigDefaults["trelvik_environment_data"] = environment;
        settings.ping = PingSettings{backend->PingEndpoint(), backend->PingKey()};
        BootAnswering(true, std::move(settings));
    }

    // Runs frames until the condition holds or the wall-clock limit passes.
    bool RunUntilWall(const std::function<bool()>& condition, double wallSeconds = kWallLimitSeconds) {
        return testing::RunFramesUntilWall(*world, condition, wallSeconds);
    }

    AppUIStates& States() { return AppUIStates::Of(*world); }
    UIStateBase* Active() const {
        return TR_UISystem::Instance() ? TR_UISystem::Instance()->ActiveState() : nullptr;
    }

    // The app-wide screen with that description id is open.
    bool ScreenOpen(const std::string& name) const {
        auto* commander = UICommander::Instance();
        return commander && commander->ShownScreen() == name;
    }

    // Taps the main (retry) button of the app-wide screen on show, once it
    // has moved in, as a user would; false when none is shown.
    bool TapRetry() {
        auto* commander = UICommander::Instance();
        if (!commander || commander->ShownScreen().empty()) return false;
        world->RunFor(0.5);
        auto* behaviour = UIBehaviour::Mapped(&States().genericScreen);
        auto* button = behaviour ? behaviour->GetUIStateData().Content()->Find("MainButton") : nullptr;
        auto* events = engine::EventSystem::Current(*world);
        return button && events && events->TapNode(*button).clicked == button;
    }

    // Closes the first-game nudge's popup over the home screen, when it is up.
    void CloseNudge() {
        if (Active() != &States().genericPopup) return;
        TR_UISystem::Instance()->OnBack();
        world->RunFor(0.5);
    }

    // The home screen, or the first-game nudge's popup opened over it.
    bool HomeShown() {
        if (Active() == &States().home) return true;
        const auto& history = TR_UISystem::Instance()->History();
        return Active() == &States().genericPopup && !history.empty() && history.back().state == &States().home;
    }

    static std::string LoadingText() {
        return UI_Loading::Instance() ? UI_Loading::Instance()->Text() : "<none>";
    }

    std::unique_ptr<devbackend::DevBackend> backend;
};

}  // namespace trelvik::testing
