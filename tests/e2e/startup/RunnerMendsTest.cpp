// The start-up's hand-offs, consent roads and the runner's refusals, seen on
// the app's own scene and through the trelvik runner.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/backend/UserIdentificationSystem.h"
#include "engine/assets/Assets.h"
#include "app/cashout/CashoutController.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/utils/StringExtensions.h"
#include "app/core/utils/SupportedLanguage.h"
#include "app/core/storage/StorageSystem.h"
#include "app/scenes/AppScenes.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/platform/PlatformBridge.h"
#include "app/startup/ReinitSystem.h"
#include "app/ui/InGameMessageController.h"
#include "app/ui/states/IAwaitableMessage.h"
#include "kits/KitRegistry.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "tests/e2e/startup/ServerPhaseTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

namespace fs = std::filesystem;

// ---- the app's own scene -------------------------------------------------------

class AppSeamsTest : public ServerPhaseTest {
protected:
    void SetUp() override {
        ServerPhaseTest::SetUp();
        // Nothing is left from other tests: what the seams read, the boot installs.
        TR_AnalyticsSystem::Sources() = {};
        TR_AppsFlyerSystem::LinkEnvironmentSource() = nullptr;
        LocalizationSystem::SetBreadcrumbHook({});
        StringExtensions::SetEnumParseErrorLog({});
        crashReports = std::make_shared<kits::SimulatedCrashReportKit>();
        kits::Registry::CrashReports.Install(crashReports);
    }
    void TearDown() override {
        ServerPhaseTest::TearDown();
        kits::Registry::CrashReports.Install(nullptr);
    }
    std::shared_ptr<kits::SimulatedCrashReportKit> crashReports;
};

TEST_F(AppSeamsTest, TheBootedAppInstallsEverySeamFromTheSystemsThatOwnTheData) {
    StartBackend();
    BootAgainstBackend();
    ASSERT_TRUE(RunUntilWall([&] { return HomeShown(); }));

    // The game ranks of the last status answer.
    const auto& sources = TR_AnalyticsSystem::Sources();
    ASSERT_TRUE(sources.gameRanks);
    EXPECT_EQ(sources.gameRanks().has_value(), Server::Instance()->ResponseCheckStatus()->game_ranks.has_value());
    // The cashout controller's current cashout id.
    ASSERT_TRUE(sources.currentCashoutId);
    CashoutController::Instance()->CurrentCashoutId = 4711;
    EXPECT_EQ(sources.currentCashoutId(), "4711");

    // The selected environment and the user's id, for attribution links.
    ASSERT_TRUE(TR_AppsFlyerSystem::LinkEnvironmentSource());
    const auto environment = TR_AppsFlyerSystem::LinkEnvironmentSource()();
    EXPECT_EQ(environment.apiEndpoint, backend->ApiEndpoint());
    EXPECT_EQ(environment.collectorEndpoint, backend->CollectorEndpoint());
    EXPECT_EQ(environment.environmentKey, "development");
    EXPECT_FALSE(environment.userId.empty());
    EXPECT_EQ(environment.userId, UserIdentificationSystem::Instance()->TrelvikUserIdText());

    // The string table's load left its breadcrumb with the crash kit.
    bool tableBreadcrumb = false;
    for (const auto& record : crashReports->Records())
        if ((record.text + record.value).find("localization.json") != std::string::npos) tableBreadcrumb = true;
    EXPECT_TRUE(tableBreadcrumb);

    // An enumeration parse error is an error on the core channel.
    std::vector<LogData> records;
    auto listening = LogUtils::OnLog().SubscribeScoped([&](const LogData& record) { records.push_back(record); });
    (void)StringExtensions::EnumParse<SupportedLanguage>("Klingon");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].channel, "Core");
    EXPECT_EQ(records[0].severity, LogSeverity::Error);
    EXPECT_NE(records[0].GetMessage().find("Klingon"), std::string::npos);
}

// The device's language on a first run of the app's scene: the row whose
// codes hold it, English when none does ("sv" is a country code in the
// Spanish row, not a language of the app).
TEST_F(AppSeamsTest, TheFirstRunTakesTheDevicesLanguage) {
    struct Case {
        const char* code;
        SupportedLanguage language;
    };
    const auto phone = engine::PlatformBridge::Instance().GetDeviceData();
    for (const Case& c : {Case{"fr", SupportedLanguage::French}, Case{"pt-BR", SupportedLanguage::Portuguese},
                          Case{"sv", SupportedLanguage::English}}) {
        SCOPED_TRACE(c.code);
        auto device = phone;
        device.language = c.code;
        engine::PlatformBridge::Instance().SetDeviceData(device);
        TemporaryFolder fresh;
        engine::WorldOptions options;
        options.dataDir = fresh.Path();
        world = std::make_unique<engine::World>(options);
        AppSceneSettings settings;
        settings.httpClient = std::make_shared<engine::ScriptedHttpClient>();
        RegisterAppScenes(*world, std::move(settings));
        LoadAppScenes(*world);
        ASSERT_TRUE(world->RunUntil([] { return LocalizationSystem::Instance() && LocalizationSystem::Instance()->IsInitialized(); }, 10));
        EXPECT_EQ(LocalizationSystem::ResolveLanguage(), c.language);
        auto* storage = StorageSystem::Instance();
        ASSERT_NE(storage, nullptr);
        EXPECT_EQ(storage->storedCurrentLanguage.Value(), c.language);
        world.reset();
    }
    engine::PlatformBridge::Instance().SetDeviceData(phone);
}

// A message on the focus list that notes when it runs, and what had run by then.
class NotingMessage : public engine::Component, public IAwaitableMessage {
public:
    std::vector<std::string>* log = nullptr;
    engine::Routine ShowMessage() override {
        auto* reinit = ReinitSystem::Instance();
        log->push_back(reinit && reinit->IsInitialized() ? "message after reinit" : "message");
        co_return;
    }
};

class MessageChainTest : public ServerPhaseTest {
protected:
    // Boots with the consent answered, a noting message first on the focus
    // list, and runs to the end of the start-up.
    void BootAndRunToTheEnd(bool accept) {
        if (accept) {
            StartBackend();
            BootAgainstBackend();
        } else {
            BootAnswering(false);
        }
        ASSERT_TRUE(RunUntilWall([&] { return InGameMessageController::Instance() != nullptr; }));
        world->Build([&] {
            auto& message = world->CreateObject("NotingMessage")->AddComponent<NotingMessage>();
            message.log = &log;
            auto& list = InGameMessageController::Instance()->_awaitableMessagesOnFocus;
            list.insert(list.begin(), &message);
        });
        ASSERT_TRUE(RunUntilWall([&] { return ReinitSystem::Instance() && ReinitSystem::Instance()->IsInitialized(); }));
        world->RunFor(1.0);
    }
    std::vector<std::string> log;
};

TEST_F(MessageChainTest, WithConsentTheMessagesRunAtTheEndBeforeTheReinitSystemStarts) {
    BootAndRunToTheEnd(true);
    // Later data refreshes run the messages again; the first run is the
    // start-up's, before the re-initialisation system starts.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "message");
}

TEST_F(MessageChainTest, WithoutConsentNoMessageCheckRuns) {
    BootAndRunToTheEnd(false);
    EXPECT_TRUE(log.empty());
}

// ---- the runner ----------------------------------------------------------------

TEST(RunnerMends, ARefusalOnTheTermsRoadStopsAtTheTermsScreenWhichOffersNoRefusal) {
    TemporaryFolder folder;
    // The service serves none of the app's served values.
    auto nothing = nlohmann::json::parse(ReadFile(engine::Assets().Root() / "remote_config_served.json"));
    for (auto& item : nothing.items()) item.value() = nullptr;
    std::ofstream(folder.Path() / "empty.json") << nothing.dump();
    const auto result = RunRunner(folder.Path(), "--consent refuse --remote-config empty.json --events");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(LastScreenName(result.out), "TermsAndConditionsState") << result.out;
    EXPECT_EQ(result.out.find("\"consent_result\""), std::string::npos) << "nothing decided";
}

TEST(RunnerMends, AGdprResetIsAskedAgainBeforeTheHomeScreenAndTheHeldEventsGoOut) {
    TemporaryFolder folder;
    const auto result =
        RunRunner(folder.Path(), "--scenario gdpr --consent accept --events --log Analytics=Info --script " +
                                     Walkthrough("gdpr-reset.txt"));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState");
    const std::string given = "\"consent_result\": \"given\"";
    const auto first = result.out.find(given);
    const auto second = result.out.find(given, first + 1);
    ASSERT_NE(second, std::string::npos) << "asked again after the reset\n" << result.out;
    EXPECT_GT(result.out.find("\"online_home_screen_displayed\""), second) << "before the home screen";
    EXPECT_EQ(result.out.find("\"online_home_screen_displayed\"", second), result.out.rfind("\"online_home_screen_displayed\""));
    // Nothing is held once the queue has passed on what waited.
    const auto lastQueued = result.err.rfind("Queued event: ");
    const auto emptied = result.err.rfind("Queue empty: ");
    ASSERT_NE(emptied, std::string::npos) << result.err;
    EXPECT_GT(emptied, lastQueued);
}

TEST(RunnerMends, ARunnerWithoutItsAssetsStopsAndSaysWhereItLooked) {
    TemporaryFolder folder;
    const fs::path program = folder.Path() / "bin" / "trelvik";
    fs::create_directories(program.parent_path());
    fs::copy_file(RunnerPath(), program);
    const auto lost = RunRunner(folder.Path(), "", "env -u TRELVIK_ASSETS", program);
    EXPECT_EQ(lost.status, 1);
    EXPECT_NE(lost.err.find("assets folder was not found"), std::string::npos) << lost.err;
    EXPECT_NE(lost.err.find((folder.Path() / "bin" / "assets").string()), std::string::npos) << lost.err;
    EXPECT_NE(lost.err.find("TRELVIK_ASSETS"), std::string::npos) << lost.err;
    EXPECT_EQ(lost.out.find("screen: "), std::string::npos) << "nothing runs without the string table";

    const auto wrong = RunRunner(folder.Path(), "", "TRELVIK_ASSETS=/nonexistent", program);
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("/nonexistent has no localization.json"), std::string::npos) << wrong.err;
}

TEST(RunnerMends, WithoutTheKeyMaterialTheStartUpSaysSoOnceAndGoesOn) {
    TemporaryFolder folder;
    const fs::path assets = folder.Path() / "assets";
    fs::copy(engine::Assets().Root(), assets, fs::copy_options::recursive);
    fs::remove(assets / "storage_key_material.txt");
    // Without the cipher no stored flag can be read, so every run meets the
    // tutorial; the script skips it.
    const auto result = RunRunner(folder.Path(), "--script " + Walkthrough("tutorial-skip.txt"),
                                  "TRELVIK_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(LastScreenNameUnderNudge(result.out), "HomeState") << result.out;
    const std::string console = ReadFile(folder.Path() / "data" / "console.log");
    const std::string said = "The storage key material asset is missing";
    const auto at = console.find(said);
    ASSERT_NE(at, std::string::npos) << console;
    EXPECT_EQ(console.find(said, at + 1), std::string::npos) << "reported once\n" << console;
}

}  // namespace
}  // namespace trelvik::testing
