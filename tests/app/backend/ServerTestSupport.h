#pragma once

// A world with the backend client and the systems around it, over a scripted
// transport: the status, balance and payout answers are whatever a test
// routes, and every request body can be opened as the backend would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/cashout/CashoutController.h"
#include "app/earning/TasksSystem.h"
#include "app/backend/EnvironmentUtils.h"
#include "app/backend/Server.h"
#include "app/backend/ServerEncryptionSettings.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/backend/encryption/BackendEnvelope.h"
#include "app/backend/encryption/EncryptionComponent.h"
#include "app/cashout/FaceTec.h"
#include "app/cashout/PaypalSystem.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/startup/Initialization.h"
#include "app/startup/ReinitSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/EngineTimeSources.h"
#include "app/core/utils/TimeStamp.h"
#include "app/core/utils/TimeUtility.h"
#include "app/trust/ConsentManagementSystem.h"
#include "app/ui/InGameMessageController.h"
#include "app/ui/TR_UISystem.h"
#include "app/scenes/AppScenes.h"
#include "app/scenes/AppUIPrefabs.h"
#include "app/scenes/AppUIStates.h"
#include "app/ui/UICommander.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "app/ui/states/UIState.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/World.h"
#include "kits/KitRegistry.h"
#include "kits/analytics/AnalyticsKit.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/TestBackendKey.h"

namespace trelvik::testing {

// The start-up object without its start-up: a test says when the app counts
// as initialised.
class TestInitialization : public Initialization {
public:
    void MarkInitialized() { SetInitialized(); }

protected:
    void Awake() override { Singleton<Initialization>::Awake(); }
};

// Counts the message checks that follow a refresh.
class CountingMessages : public InGameMessageController {
public:
    void CheckMessagesOnFocus(std::function<void()> onComplete) override {
        ++onFocusChecks;
        InGameMessageController::CheckMessagesOnFocus(std::move(onComplete));
    }
    int onFocusChecks = 0;
};

inline const char* const kApi = "https://api.test/v1";
inline const char* const kCollector = "https://collector.test/collect";

inline std::string Api(const std::string& path) {
    return std::string(kApi) + path;
}

// A status answer of a user in good standing.
inline nlohmann::json StatusAnswer(const std::string& userId = "user-1") {
    return {{"trelvik_user_id", userId},
            {"ban_status", "not_banned"},
            {"currency", "USD"},
            {"server_time", "2026-03-01T12:00:00.0000000Z"}};
}

inline nlohmann::json BalanceAnswer(int balance = 100, int activePeriod = 1) {
    return {{"balance", balance},
            {"coin_goal", 1000},
            {"coin_goal_bonus", 50},
            {"coin_goal_enabled", true},
            {"cashout", 0.5},
            {"cashout_max", 100},
            {"next_cashout_timestamp", "2026-03-01T13:00:00Z"},
            {"first_open_timestamp", "2026-02-01T08:00:00Z"},
            {"active_period", activePeriod}};
}

class ServerTest : public ::testing::Test {
protected:
    // The device's UTC time when the world starts.
    static std::chrono::system_clock::time_point Start() {
        return TimeStamp::ParseUtc("2026-03-01T12:00:00Z");
    }

    void SetUp() override {
        Dispatcher::DiscardPending();
        kits::Registry::Reset();
        crash = std::make_shared<kits::SimulatedCrashReportKit>();
        kits::Registry::CrashReports.Install(crash);
        analytics = std::make_shared<kits::AnalyticsKit>();
        kits::Registry::Analytics.Install(analytics);
        engine::PlatformBridge::Instance().Reset();
        EnvironmentUtils::Reset();
        EncryptionComponent::ForgetKeys();
        testsupport::UseTestBackendKeyInClient();
        FaceTec::FaceTecStarted = false;
        http = std::make_shared<engine::ScriptedHttpClient>();
        remoteConfig[std::string("trelvik_environment_data")] = nlohmann::json{
            {"api_endpoint", kApi},
            {"collector_endpoint", kCollector},
            {"environment_key", "staging"}}.dump();
    }

    void TearDown() override {
        world.reset();
        UninstallEngineTimeSources();
        TimeUtility::SetServerTimeSource({});
        ServerEncryptionSettings::ClearBackendPublicKeyOverride();
        EncryptionComponent::ForgetKeys();
        EnvironmentUtils::Reset();
        FaceTec::FaceTecStarted = false;
        engine::PlatformBridge::Instance().Reset();
        kits::Registry::Reset();
        Dispatcher::DiscardPending();
    }

    // The systems of one run. `extra` adds objects first, so a spy derived
    // from one of the systems below stands in for it.
    void Build(const std::function<void(engine::World&)>& extra = {}) {
        engine::WorldOptions options;
        options.dataDir = folder.Path();
        options.utcStart = Start();
        world = std::make_unique<engine::World>(options);
        InstallEngineTimeSources();
        world->Build([&] {
            if (extra) extra(*world);
            Add<Dispatcher>();
            Add<ReinitSystem>();
            Add<StorageSystem>();
            Add<TR_RemoteConfigSystem>().SetSceneDefaults(remoteConfig);
            Add<ConsentManagementSystem>();
            Add<TR_AnalyticsSystem>();
            Add<UserIdentificationSystem>();
            Add<TestInitialization>();
            auto& uiSystem = Add<TR_UISystem>();
            uiSystem._loadingState = &loadingState;
            uiSystem._homeState = &homeState;
            uiSystem._resetHistoryForStates = {&homeState};
            // The app's own app-wide screens, tapped as a user would.
            AppUIPrefabs::EventSystem(*world);
            WireUICommander(*world, Add<UICommander>());
            AddAppWideScreens(*world);
            Add<CashoutController>();
            Add<TasksSystem>();
            Add<CountingMessages>();
            Add<PaypalSystem>();
            auto& added = Add<Server>();
            added.SetHttpClient(transport ? transport : std::static_pointer_cast<engine::HttpClient>(http));
            added.SetPingSettings({"https://ping.test/ping", std::string(64, 'a')});
            added.SetLoadingState(&loadingState);
        });
        // Duplicates (the systems a spy stands in for) are gone after a frame.
        world->RunFrame();
        reinit = ReinitSystem::Instance();
        storage = StorageSystem::Instance();
        config = TR_RemoteConfigSystem::Instance();
        consent = ConsentManagementSystem::Instance();
        analyticsSystem = TR_AnalyticsSystem::Instance();
        ids = UserIdentificationSystem::Instance();
        initialization = static_cast<TestInitialization*>(Initialization::Instance());
        ui = TR_UISystem::Instance();
        commander = UICommander::Instance();
        cashout = CashoutController::Instance();
        messages = dynamic_cast<CountingMessages*>(InGameMessageController::Instance());
        server = Server::Instance();
        storage->Initialize();
    }

    // The app as the start-up leaves it: consent given, identifiers read,
    // the environment chosen and the start-up finished.
    void BuildReady(const std::function<void(engine::World&)>& extra = {}) {
        Build(extra);
        storage->SetTermsAndConditionsStatus(TermsAndConditionsStatus::Accepted);
        EnvironmentUtils::Init();
        ids->Initialize();
        initialization->MarkInitialized();
    }

    template <typename T>
    T& Add() {
        return world->CreateObject(typeid(T).name())->AddComponent<T>();
    }

    bool RunUntil(const std::function<bool()>& condition, double seconds = 30) {
        return world->RunUntil(condition, seconds);
    }

    // The id of the app-wide screen on show ("no_internet", "banned",
    // "restricted"...), "" when the generic screen is not the active state.
    std::string ShownScreen() const {
        auto& screen = AppUIStates::Of(*world).genericScreen;
        return ui && ui->ActiveState() == &screen ? screen.Data.genericScreenData.id : std::string();
    }

    // Taps the main (retry) button of the screen on show, once it has moved
    // in; false when no app-wide screen is shown.
    bool TapRetry() {
        if (ShownScreen().empty()) return false;
        world->RunFor(0.5);
        auto& screen = AppUIStates::Of(*world).genericScreen;
        auto* button = UIBehaviour::Mapped(&screen)->GetUIStateData().Content()->Find("MainButton");
        return button && engine::EventSystem::Current(*world)->TapNode(*button).clicked == button;
    }

    // Runs until no request is pending (and one frame more).
    void Settle() {
        RunUntil([&] { return http->PendingCount() == 0; });
        world->RunFrame();
    }

    // The payload the backend reads out of an enveloped request.
    static nlohmann::json Payload(const engine::HttpRequest& request) {
        return BackendEnvelope(testsupport::TestBackendKey()).OpenRequest(request.BodyText()).payload;
    }

    // The answer sealed under the session key the request brought.
    static std::string Sealed(const engine::HttpRequest& request, const nlohmann::json& answer) {
        auto opened = BackendEnvelope(testsupport::TestBackendKey()).OpenRequest(request.BodyText());
        return BackendEnvelope::SealAnswer(answer, opened.sessionKey);
    }

    // The requests sent to a URL, in order.
    std::vector<engine::HttpRequest> RequestsTo(const std::string& url) const {
        std::vector<engine::HttpRequest> found;
        for (const auto& request : http->Requests())
            if (request.url == url) found.push_back(request);
        return found;
    }

    void RouteStatus(const nlohmann::json& answer) {
        http->On(engine::HttpMethod::Post, Api("/user/check_status")).Reply(200, answer.dump());
    }
    void RouteBalance(const nlohmann::json& answer) {
        http->On(engine::HttpMethod::Post, Api("/user/balance")).Reply(200, answer.dump());
    }
    void RoutePayouts(const nlohmann::json& answer = nlohmann::json::array()) {
        http->On(engine::HttpMethod::Post, Api("/user/payouts")).Reply(200, answer.dump());
    }

    // Sends the status request and waits for its answer.
    void RequestStatus() {
        bool done = false;
        server->GetUserStatusRequest([&] { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }

    // Lines the crash-report service received.
    std::vector<std::string> CrashLines() const { return crash->LogLines(); }
    std::string CrashKey(const std::string& key) const {
        auto keys = crash->CustomKeys();
        auto it = keys.find(key);
        return it == keys.end() ? std::string("<unset>") : it->second;
    }

    TemporaryFolder folder;
    // The UI states the systems share (they outlive the world).
    UIState loadingState{"LoadingState"};
    UIState homeState{"HomeState"};
    UIState otherState{"OtherState"};
    std::map<std::string, std::string> remoteConfig;
    std::shared_ptr<kits::SimulatedCrashReportKit> crash;
    std::shared_ptr<kits::AnalyticsKit> analytics;
    std::shared_ptr<engine::ScriptedHttpClient> http;
    // Another transport for the Server instead of the scripted one.
    std::shared_ptr<engine::HttpClient> transport;
    std::unique_ptr<engine::World> world;
    ReinitSystem* reinit = nullptr;
    StorageSystem* storage = nullptr;
    TR_RemoteConfigSystem* config = nullptr;
    ConsentManagementSystem* consent = nullptr;
    TR_AnalyticsSystem* analyticsSystem = nullptr;
    UserIdentificationSystem* ids = nullptr;
    TestInitialization* initialization = nullptr;
    TR_UISystem* ui = nullptr;
    UICommander* commander = nullptr;
    CashoutController* cashout = nullptr;
    CountingMessages* messages = nullptr;
    Server* server = nullptr;
};

}  // namespace trelvik::testing
