/*
 * Runs the preset list in a world where the phone passes for a test device and feeds it JSON
 * bodies directly through its load callback. The list filters the names and shows them through a
 * pool of reused rows, so the helpers look at active rows and skip the rest. A tap stores the
 * preset's name in the preferences, where the restart test looks for it again. The phone's
 * advertising identifier belongs to a process-wide object, so the fixture saves it first and puts
 * it back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"
#include "app/scenes/AppHomeExtras.h"
#include "app/trust/devtools/TR_RCConfigObject.h"
#include "app/trust/devtools/TR_RCConfigsController.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/Button.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "tests/app/ui/conditions/RemoteConfigFixture.h"

namespace trelvik {
namespace {

// The preset selector of the scene builder on a test device.
class TR_RCConfigsControllerTest : public testing::RemoteConfigFixture {
protected:
    void SetUp() override {
        RemoteConfigFixture::SetUp();
        kits::Registry::CrashReports.Install(crash);
        auto& phone = engine::PlatformBridge::Instance();
        savedId = phone.GetAdvertisingId();
        // Two things together make this a test device: the phone reports the identifier of the
        // first listed device, and the games manager built below holds that same list.
        phone.SetAdvertisingId(AppHomeExtras::QADevices().front().IDFA);
        world->Build([&] {
            auto& games = world->CreateObject("GamesManagerSystem")->AddComponent<GamesManagerSystem>();
            games._qaDevicesVariable = std::make_shared<QADevicesVariable>("qa", AppHomeExtras::QADevices());
        });
        // The template has to be in place before the selector is opened, since the list under test
        // is built from it.
        remoteConfig->_presetSelectorTemplate = AppHomeExtras::PresetSelector(*world);
        remoteConfig->OpenPresetSelector();
        world->RunFrame();
        list = TR_RCConfigsController::Instance();
        // A fatal failure in SetUp makes the framework skip the test body but still run TearDown,
        // which is why savedId is filled before this point.
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        engine::PlatformBridge::Instance().SetAdvertisingId(savedId);
        RemoteConfigFixture::TearDown();
    }

    // The names the shown rows hold, top to bottom.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        // The pool may hold empty references and rows that are switched off; a row that is off can
        // still carry an old name, so both are passed over.
        for (const auto& row : list->ItemPool())
            if (row && row->Object().ActiveSelf()) names.push_back(row->PresetName());
        return names;
    }
    // Returns null when no active row shows the name. The tests use the result directly, so they
    // must ask for a name that is on screen.
    TR_RCConfigObject* Row(const std::string& name) const {
        for (const auto& row : list->ItemPool())
            if (row && row->Object().ActiveSelf() && row->PresetName() == name) return row.Get();
        return nullptr;
    }

    std::shared_ptr<kits::SimulatedCrashReportKit> crash = std::make_shared<kits::SimulatedCrashReportKit>();
    std::string savedId;
    TR_RCConfigsController* list = nullptr;
};

TEST_F(TR_RCConfigsControllerTest, TheSearchIsCaseInsensitiveContainmentAndThePoolFitsTheNames) {
    list->OnConfigsLoaded(std::string(R"(["Alpha","beta","Gamma"])"), "");
    EXPECT_EQ(list->PoolSize(), 3) << "3 names in a viewport of 9 rows";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
    // In lower case "ga" occurs in "gamma" but not in "alpha" or "beta", so one name is left.
    list->FilterList("GA");
    EXPECT_EQ(list->FilteredConfigs(), (std::vector<std::string>{"Gamma"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Gamma"}));
    list->FilterList("zzz");
    EXPECT_TRUE(Shown().empty());
    EXPECT_FLOAT_EQ(list->_content->Rect().sizeDelta.y, list->Step()) << "at least one step high";
    // An empty search matches everything, which brings the content back to a height of three
    // steps.
    list->FilterList("");
    EXPECT_FLOAT_EQ(list->_content->Rect().sizeDelta.y, 3 * list->Step());
}

TEST_F(TR_RCConfigsControllerTest, TheRowsFollowTheScrollPositionAndClampAtTheEnd) {
    std::string body = "[";
    // Builds ["p0","p1",...,"p19"], with a comma before each name except the first.
    for (int i = 0; i < 20; ++i) body += (i ? ",\"p" : "\"p") + std::to_string(i) + "\"";
    list->OnConfigsLoaded(body + "]", "");
    // Two and a half steps down, p2 is half scrolled out but still needs its row: 2.5 is cut to
    // index 2, and that row lies two steps below the top, at -2 steps.
    list->_content->Rect().anchoredPosition.y = 2.5f * list->Step();
    list->UpdateItems();
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().front(), "p2");
    EXPECT_FLOAT_EQ(static_cast<engine::Node&>(Row("p2")->Object()).Rect().anchoredPosition.y, -2 * list->Step());
    // Far past the end the first index is held back so that the whole pool stays in use and its
    // last row shows p19.
    list->_content->Rect().anchoredPosition.y = 100000;
    list->UpdateItems();
    EXPECT_EQ(Shown().back(), "p19");
    EXPECT_EQ(static_cast<int>(Shown().size()), list->PoolSize());
}

TEST_F(TR_RCConfigsControllerTest, ATappedRowIsSavedAndGreenAndTheRestartKeepsOnlyIt) {
    list->OnConfigsLoaded(std::string(R"(["no_goal","other"])"), "");
    Row("no_goal")->Object().GetComponent<engine::Button>()->Invoke();
    EXPECT_EQ(world->Prefs().GetString(TR_RemoteConfigSystem::kSAVED_PRESET_NAME), "no_goal");
    EXPECT_TRUE(Row("no_goal")->IsSelected());
    EXPECT_FALSE(Row("other")->IsSelected());

    // An unrelated key shows that the restart wipes the preferences at large and does not just
    // leave the preset alone.
    world->Prefs().SetString("some_key", "x");
    list->KillApp();
    EXPECT_FALSE(world->Prefs().HasKey("some_key"));
    EXPECT_EQ(world->Prefs().GetString(TR_RemoteConfigSystem::kSAVED_PRESET_NAME), "no_goal");
    EXPECT_TRUE(world->IsQuitting());
}

TEST_F(TR_RCConfigsControllerTest, AListThatIsNotAnArrayIsReportedAndLeavesTheListAsItWas) {
    list->OnConfigsLoaded(std::string(R"(["kept"])"), "");
    list->OnConfigsLoaded(std::string(R"({"not":"a list"})"), "");
    list->OnConfigsLoaded(std::nullopt, "Cannot connect");
    EXPECT_EQ(list->AllConfigs(), (std::vector<std::string>{"kept"}));
    const auto reports = crash->Exceptions();
    // Both bad loads are reported, one for a body of the wrong shape and one for a missing body.
    // The count is asserted first because front and back need a non-empty list.
    ASSERT_EQ(reports.size(), 2u);
    // rfind with position 0 can match only at the very start, so this tests for a prefix and
    // leaves the parser's own wording open.
    EXPECT_EQ(reports.front().message.rfind("Failed to load remote config presets: ", 0), 0u) << reports.front().message;
    EXPECT_EQ(reports.back().message, "Failed to load remote config presets: Cannot connect");
    list->DeleteSavedConfigs();
    EXPECT_FALSE(world->Prefs().HasKey(TR_RemoteConfigSystem::kSAVED_PRESET_NAME));
}

TEST_F(TR_RCConfigsControllerTest, OffATestDeviceTheSelectorSwitchesItselfOff) {
    engine::PlatformBridge::Instance().SetAdvertisingId("5f2b9c1e-7a43-4d8e-9b6a-0c1d2e3f4a5b");
    // SetUp opened the selector while the phone still counted as a test device, so it is closed
    // and opened again under the new identifier.
    list->Object().SetActive(false);
    remoteConfig->OpenPresetSelector();
    EXPECT_FALSE(list->Object().ActiveSelf());
}

}  // namespace
}  // namespace trelvik
