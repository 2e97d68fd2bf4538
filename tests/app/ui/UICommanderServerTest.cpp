/*
 * Runs UICommander and the VPN reminder against status answers that travel through the backend
 * client, instead of handing the commander a StatusData directly. A test sets the answer with
 * AnswerStatus, triggers a screen or starts the reminder routine, and then reads which screen is
 * shown. The answer has to be requested before the screen is opened, because the latest one
 * decides the ban text and whether the reminder appears.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/CultureInfo.h"
#include "app/ui/VpnReminderMessageController.h"
#include "engine/ui/Text.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {
namespace {

// The app-wide screens over the backend client's latest status answer, in
// English.
class UICommanderServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        savedCulture = CultureInfo::Current();
        CultureInfo::SetCurrent(CultureInfo::FromName("en-US"));
        BuildReady([this](engine::World& w) {
            localization = &w.CreateObject("LocalizationSystem")->AddComponent<LocalizationSystem>();
            vpn = &w.CreateObject("VpnReminderMessageController")->AddComponent<VpnReminderMessageController>();
        });
        // Loading the string table is itself a routine, so it is started and given a frame before
        // the assertion reads its result.
        world->Routines().Start(localization->Initialize());
        world->RunFrame();
        ASSERT_TRUE(localization->IsInitialized());
        ui->Initialize();
        world->RunFor(1);
    }
    void TearDown() override {
        ServerTest::TearDown();
        // The current culture is shared by the whole process, so it is put back for the tests that
        // run after this one.
        CultureInfo::SetCurrent(savedCulture);
    }

    void AnswerStatus(const nlohmann::json& changes) {
        auto status = StatusAnswer();
        // update() replaces top-level keys and keeps the rest of StatusAnswer(). Each call starts
        // from a new answer, so a face_accounts_rolling_limit of 3 from one call does not carry
        // over to the next.
        status.update(changes);
        RouteStatus(status);
        RequestStatus();
    }
    std::string ShownInfo() {
        // Gives the screen half a second to fill in. The lookups below are not checked for null,
        // so call this only while the generic screen is mapped and has an Info node.
        world->RunFor(0.5);
        auto& screen = AppUIStates::Of(*world).genericScreen;
        auto* info = UIBehaviour::Mapped(&screen)->GetUIStateData().Content()->Find("Info");
        return info->GetComponent<engine::Text>()->text;
    }

    CultureInfo savedCulture = CultureInfo::Current();
    LocalizationSystem* localization = nullptr;
    VpnReminderMessageController* vpn = nullptr;
};

TEST_F(UICommanderServerTest, TheBanScreenReadsTheLatestStatusAnswer) {
    // The reason selects the restricted screen although ban_status says banned, and the limit of 3
    // ends up in the text as "Only 3 accounts".
    AnswerStatus({{"ban_status", "banned"}, {"ban_reason", "rolling_accounts_limit"}, {"face_accounts_rolling_limit", 3}});
    commander->ShowBanScreen();
    EXPECT_EQ(ShownScreen(), "restricted");
    EXPECT_EQ(ShownInfo(), "Only 3 accounts can be verified on one device. This account can no longer earn rewards.");

    ui->OnBack();
    AnswerStatus({{"ban_status", "banned"}, {"ban_reason", "vpn"}});
    commander->ShowBanScreen();
    EXPECT_EQ(ShownScreen(), "banned");
}

TEST_F(UICommanderServerTest, TheVpnReminderMessageShowsWhenTheStatusAsksAndEndsWhenTheScreenCloses) {
    // No status answer yet, then one without the flag: the message ends at once.
    auto none = world->Routines().Start(vpn->ShowMessage());
    // No frame has run since Start, so the routine must have finished within its first step.
    EXPECT_FALSE(world->Routines().IsRunning(none));
    AnswerStatus({{"show_vpn_reminder", false}});
    auto without = world->Routines().Start(vpn->ShowMessage());
    EXPECT_FALSE(world->Routines().IsRunning(without));
    EXPECT_EQ(ShownScreen(), "");

    AnswerStatus({{"show_vpn_reminder", true}});
    auto shown = world->Routines().Start(vpn->ShowMessage());
    EXPECT_EQ(ShownScreen(), "vpn_reminder");
    world->RunFor(2);
    EXPECT_TRUE(world->Routines().IsRunning(shown)) << "it waits for the user";
    ASSERT_TRUE(TapRetry());  // its main button
    world->RunFrames(2);
    EXPECT_FALSE(world->Routines().IsRunning(shown));
    EXPECT_EQ(ShownScreen(), "");

    // Closed some other way, it ends too.
    auto again = world->Routines().Start(vpn->ShowMessage());
    ASSERT_EQ(ShownScreen(), "vpn_reminder");
    // Closing without the button has to release the routine too, or whatever waits on the message
    // would hang.
    ui->OnBack();
    world->RunFrames(2);
    EXPECT_FALSE(world->Routines().IsRunning(again));
}

}  // namespace
}  // namespace trelvik::testing
