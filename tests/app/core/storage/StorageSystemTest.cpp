/*
 * Checks persistence by launching a storage system over a data folder, often twice, and comparing
 * what the second launch reads with what the first one wrote. Each test builds a world, calls
 * Initialize to load the items and count the session, then assigns values; ending the launch's
 * scope before the next one opens stands for closing the app. Some tests damage the store in
 * between and follow the reports through the crash kit, the console and the log. The folder is the
 * only state that launches share, apart from the process-wide kit registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/core/logging/LogUtils.h"
#include "app/core/storage/StorageSystem.h"
#include "kits/KitRegistry.h"
#include "kits/console/ConsoleCapture.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "engine/scene/World.h"

namespace trelvik {
namespace {

namespace fs = std::filesystem;

// One launch of the app over a data folder: a world with a storage system.
struct Launch {
    // The world already reads the store file while it is constructed, whereas Initialize is left
    // to the test, which can act between the two steps.
    explicit Launch(const fs::path& dir) : world(Options(dir)) {
        system = &world.CreateObject("StorageSystem")->AddComponent<StorageSystem>();
    }
    // Static because it runs in the initialiser list, before any member exists.
    static engine::WorldOptions Options(const fs::path& dir) {
        engine::WorldOptions options;
        options.dataDir = dir;
        return options;
    }
    engine::World world;
    // Refers to a component in the world above, so it is usable only as long as this Launch lives.
    StorageSystem* system;
};

class StorageSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together give every test its own folder, even when several test
        // processes run at once.
        dir = fs::temp_directory_path() /
              ("trelvik-storage-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Reads the file itself instead of asking Prefs, so it shows what is really on disk. A missing
    // file gives an empty string, which is why callers check for that before searching the text.
    std::string RawStore() const {
        std::ifstream in(dir / "preferences.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir;
};

TEST_F(StorageSystemTest, AFirstRunWritesOnlyPlainDefaultsAndCountsTheFirstSession) {
    Launch launch(dir);
    auto& s = *launch.system;
    int changes = 0;
    s.storedMainTutorialShown.OnValueChanged.Subscribe([&] { ++changes; });
    s.storedMainTutorialShown.SetValue(true);
    EXPECT_EQ(changes, 0) << "an encrypted item saves nothing before initialisation";
    // Plain defaults are not stored on construction either; they appear only with Initialize, as
    // checked below.
    EXPECT_FALSE(launch.world.Prefs().HasKey("storedInstalledGames"));

    s.Initialize();
    EXPECT_FALSE(s.storedMainTutorialShown.Value()) << "the load replaces what was assigned before";
    EXPECT_TRUE(s.storedCurrentLanguageUpdated.Value());
    // Initialize itself counts the session: the first launch over a folder gives 1, a second gives
    // 2.
    EXPECT_EQ(s.storedSessionNumber.Value(), 1);
    EXPECT_EQ(s.storedLastBalanceDisplayed.Value(), -1);
    EXPECT_EQ(launch.world.Prefs().GetString("storedInstalledGames"), R"({"list":[]})");
    EXPECT_EQ(launch.world.Prefs().GetString("storedCurrentLanguage"), "English");

    // The value is false already. Going from 0 to exactly 1 also shows that the load raised no
    // change event.
    s.storedMainTutorialShown.SetValue(false);
    EXPECT_EQ(changes, 1) << "after initialisation every assignment writes, also an unchanged one";
}

TEST_F(StorageSystemTest, EveryTypedFormRoundTripsAcrossARelaunch) {
    {
        Launch launch(dir);
        auto& s = *launch.system;
        s.Initialize();
        s.storedFullName.SetValue("Zoë Ångström 日本");
        s.storedMainTutorialShown.SetValue(true);
        s.storedRetentionDays.SetValue(-42);
        // Too large for 32 bits, so any narrowing on the way to the store or back would show.
        s.storedTasksTutorialLastShown.SetValue(638'000'000'000'000'000LL);
        // 0.1 has no exact binary form and is compared with EXPECT_EQ below, so the stored text
        // must carry enough digits to restore the very same float. The double in the next line
        // needs more digits than a float can hold.
        s.storedCashout.SetValue(0.1f);
        s.storedUserLifetimeAdRevenue.SetValue(0.0123456789012345);
        s.storedTotalGameplayTime.SetValue(12.5f);
        s.storedCurrentLanguage.SetValue(SupportedLanguage::Hungarian);
        s.storedInstalledGames.SetValue(ListString{{"com.a", "com.b"}});
        // JSON object keys are strings, so the integer keys must survive conversion to text and
        // back, including the sign of -1.
        s.storedProvidersEmails.SetValue(DictionaryIntString{{{-1, "me@example.com"}, {7, "pay@example.com"}}});
        s.storedPlayedGamesTimestamps.SetValue(DictionaryStringInt{{{"com.a", 1700000000}}});
        s.storedPaypalProcessedCodes.SetValue(ListString{{"code-1"}});
        s.storedAddress.SetValue("");
        launch.world.RunFrame();
    }
    // The first launch has been destroyed by now, so these values can only come from the folder.
    Launch again(dir);
    auto& s = *again.system;
    s.Initialize();
    EXPECT_EQ(s.storedFullName.Value(), "Zoë Ångström 日本");
    EXPECT_TRUE(s.storedMainTutorialShown.Value());
    EXPECT_EQ(s.storedRetentionDays.Value(), -42);
    EXPECT_EQ(s.storedTasksTutorialLastShown.Value(), 638'000'000'000'000'000LL);
    EXPECT_EQ(s.storedCashout.Value(), 0.1f);
    EXPECT_EQ(s.storedUserLifetimeAdRevenue.Value(), 0.0123456789012345);
    EXPECT_EQ(s.storedTotalGameplayTime.Value(), 12.5f);
    EXPECT_EQ(s.storedCurrentLanguage.Value(), SupportedLanguage::Hungarian);
    EXPECT_EQ(again.world.Prefs().GetString("storedCurrentLanguage"), "Hungarian");
    EXPECT_EQ(s.storedInstalledGames.Value().list, (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_EQ(s.storedProvidersEmails.Value().dict.at(-1), "me@example.com");
    EXPECT_EQ(s.storedPlayedGamesTimestamps.Value().dict.at("com.a"), 1700000000);
    EXPECT_EQ(s.storedPaypalProcessedCodes.Value().list.at(0), "code-1");
    EXPECT_EQ(s.storedAddress.Value(), "") << "an empty text comes back through the default";
    EXPECT_EQ(s.storedSessionNumber.Value(), 2);
}

TEST_F(StorageSystemTest, TheStoreHoldsNoEncryptedIdOrValueInTheClear) {
    {
        Launch launch(dir);
        launch.system->Initialize();
        launch.system->storedFullName.SetValue("Plainly Visible Name");
        launch.system->storedProvidersEmails.SetValue(DictionaryIntString{{{3, "secret-mail@example.com"}}});
        launch.system->storedPushTokens.SetValue(DictionaryStringString{{{"prod", "push-token-value"}}});
    }
    // Read after the launch has ended, when its values have reached the file.
    std::string raw = RawStore();
    ASSERT_FALSE(raw.empty());
    // The session number is never assigned in this test; its id is searched for because Initialize
    // writes that item by itself.
    for (const char* clear : {"storedFullName", "Plainly Visible Name", "storedProvidersEmails",
                              "secret-mail@example.com", "storedPushTokens", "push-token-value",
                              "storedSessionNumber"})
        EXPECT_EQ(raw.find(clear), std::string::npos) << clear;
    EXPECT_NE(raw.find("storedInstalledGames"), std::string::npos) << "plain items keep their id as key";
}

TEST_F(StorageSystemTest, TheSameIdAlwaysMapsToTheSameKeyAndDifferentIdsToDifferentKeys) {
    Launch launch(dir);
    launch.system->Initialize();
    // A value is found again after a relaunch only if its key depends on nothing but the id, so
    // two separate items with one id must agree.
    StoredInt a("some.id"), b("some.id"), c("other.id");
    EXPECT_EQ(a.ObfuscatedPrefKey(), b.ObfuscatedPrefKey());
    EXPECT_NE(a.ObfuscatedPrefKey(), c.ObfuscatedPrefKey());
}

TEST_F(StorageSystemTest, ACorruptValueFallsBackToItsDefaultAndTheRestLoads) {
    std::string cashoutKey, nameKey;
    {
        Launch launch(dir);
        launch.system->Initialize();
        launch.system->storedCashout.SetValue(3.5f);
        launch.system->storedFullName.SetValue("Kept");
        cashoutKey = launch.system->storedCashout.ObfuscatedPrefKey();
        // Written past the item, straight into the store. The three values fail in different ways:
        // text that is not Base64, JSON that does not parse, and a language name that is not
        // known.
        launch.world.Prefs().SetString(cashoutKey, "not base64 at all!");
        launch.world.Prefs().SetString("storedInstalledGames", "{broken json");
        launch.world.Prefs().SetString("storedCurrentLanguage", "Klingon");
    }
    auto crash = std::make_shared<kits::SimulatedCrashReportKit>();
    // Must be in place before Initialize, which sends the reports. The shared pointer keeps them
    // readable after the registry is reset.
    kits::Registry::CrashReports.Install(crash);
    Launch again(dir);
    again.system->Initialize();
    kits::Registry::Reset();
    ASSERT_EQ(crash->Exceptions().size(), 3u) << "each unreadable item is reported once";
    EXPECT_NE(crash->Exceptions()[0].message.find("storedCashout"), std::string::npos);
    for (const auto& report : crash->Exceptions())
        EXPECT_EQ(report.message.find("broken json"), std::string::npos) << "never the stored text";
    EXPECT_EQ(again.system->storedCashout.Value(), 0.f);
    EXPECT_TRUE(again.system->storedInstalledGames.Value().list.empty());
    EXPECT_EQ(again.system->storedFullName.Value(), "Kept");
    EXPECT_TRUE(again.system->IsInitialized());
    // Reaching 2 shows that the counter was loaded and raised despite the three damaged
    // neighbours.
    EXPECT_EQ(again.system->storedSessionNumber.Value(), 2);
}

TEST_F(StorageSystemTest, AStoreSetAsideOnLoadIsReportedByTheNameItWasSetAsideAs) {
    // An ofstream creates no folders, so without this the torn file would never be written.
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // launch reads it.
    std::ofstream(dir / "preferences.json") << "{\"entries\": {\"torn";
    auto crash = std::make_shared<kits::SimulatedCrashReportKit>();
    kits::Registry::CrashReports.Install(crash);
    kits::ConsoleCapture console;
    std::vector<std::string> storageLines;
    // Keeps only the "Storage" channel, so that lines from other parts of the app cannot disturb
    // the exact count below.
    auto listening = LogUtils::OnLog().SubscribeScoped([&storageLines](const LogData& record) {
        if (record.channel == "Storage") storageLines.push_back(record.GetMessage());
    });

    Launch launch(dir);
    // The file was set aside during construction of the world, but the report is made only in
    // Initialize, so the new name can be picked up here first.
    const auto& load = launch.world.PrefsLoadResult();
    ASSERT_EQ(load.status, engine::LoadStatus::Corrupt);
    const std::string asideName = load.keptAs.filename().string();
    // rfind with position 0 matches only at the start, so this tests for a prefix; what follows it
    // is left open.
    ASSERT_EQ(asideName.rfind("preferences.json.corrupt-", 0), 0u) << asideName;
    launch.system->Initialize();
    kits::Registry::Reset();

    // One check serves the crash report, the console and the log, which must all give both the
    // cause and the new file name.
    const auto mentionsTheFile = [&asideName](const std::string& text) {
        return text.find("set aside as " + asideName) != std::string::npos &&
               text.find("preferences.json was corrupt") != std::string::npos;
    };
    ASSERT_EQ(crash->Exceptions().size(), 1u);
    EXPECT_TRUE(mentionsTheFile(crash->Exceptions()[0].message)) << crash->Exceptions()[0].message;
    const auto errors = console.Texts(kits::ConsoleLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(mentionsTheFile(errors[0])) << errors[0];
    EXPECT_EQ(errors[0].rfind("[STORAGE] ", 0), 0u) << errors[0];
    ASSERT_EQ(storageLines.size(), 1u);
    EXPECT_TRUE(mentionsTheFile(storageLines[0])) << storageLines[0];
    EXPECT_TRUE(launch.system->IsInitialized());
    EXPECT_EQ(launch.system->storedSessionNumber.Value(), 1) << "the app starts with an empty store";
}

TEST_F(StorageSystemTest, ASoundOrMissingStoreIsNotReported) {
    auto crash = std::make_shared<kits::SimulatedCrashReportKit>();
    kits::Registry::CrashReports.Install(crash);
    kits::ConsoleCapture console;
    // The first round starts without a file and the second reads the one saved by the first,
    // covering both the missing and the sound store.
    for (int launchNumber = 0; launchNumber < 2; ++launchNumber) {
        Launch launch(dir);
        launch.system->Initialize();
        ASSERT_TRUE(launch.world.Prefs().Save());
    }
    kits::Registry::Reset();
    EXPECT_TRUE(crash->Exceptions().empty());
    EXPECT_TRUE(console.Texts(kits::ConsoleLevel::Error).empty());
}

TEST_F(StorageSystemTest, SessionTimeFollowsPauseAndResumeOnTheVirtualClock) {
    Launch launch(dir);
    launch.system->Initialize();
    launch.world.RunFor(10);  // the session starts at the first frame
    launch.world.SetPaused(true);
    // Pausing already adds the running stretch to the total, here 10 s.
    float afterPause = launch.system->storedTotalGameplayTime.Value();
    EXPECT_NEAR(afterPause, 10, 0.1);
    launch.world.RunFor(100);  // paused time does not count
    launch.world.SetPaused(false);
    launch.world.RunFor(5);
    launch.world.Quit();
    // 10 s before the pause plus 5 s after it; counting the paused stretch would give 115.
    EXPECT_NEAR(launch.system->storedTotalGameplayTime.Value(), 15, 0.1);

    // A folder of its own makes this total start at zero instead of the 15 s above.
    Launch quitWhilePaused(dir / "second");
    quitWhilePaused.system->Initialize();
    quitWhilePaused.world.RunFor(4);
    quitWhilePaused.world.SetPaused(true);
    quitWhilePaused.world.Quit();
    // Pause and quit both close a stretch of play, so adding it twice would give 8.
    EXPECT_NEAR(quitWhilePaused.system->storedTotalGameplayTime.Value(), 4, 0.1) << "pause then quit adds it once";
}

TEST_F(StorageSystemTest, TheAdClickCounterCarriesOverToTheNextSession) {
    {
        Launch launch(dir);
        launch.system->Initialize();
        launch.system->storedAdsClickedCount.SetValue(4);
    }
    Launch again(dir);
    again.system->Initialize();
    // Initialize raises the session number but must leave this counter as it was.
    EXPECT_EQ(again.system->storedAdsClickedCount.Value(), 4);
}

}  // namespace
}  // namespace trelvik
