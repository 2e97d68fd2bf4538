// Opening an offer wall from its list entry or its button: the selection
// sound, and the notifications pre-prompt on the first such tap.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/earning/offerwall/OfferwallEntry.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "app/earning/offerwall/UI_OfferwallShowContentButton.h"
#include "kits/offerwall/OfferwallKits.h"
#include "tests/app/earning/games/GamesTestSupport.h"

namespace trelvik::testing {
namespace {

// Adds a survey kit and the offer-wall system to the games fixture. The survey kit's launch count
// shows whether the "prodege" wall opened.
class OfferwallEntryTest : public GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        surveys = std::make_shared<kits::SurveyKit>();
        kits::Registry::Surveys.Install(surveys);
    }

    // Builds a world whose only configured wall is "prodege". The configuration is filled in
    // before Initialize, because that is where the providers are created from it.
    void BuildWalls() {
        BuildGames();
        world->Build([&] { offerwalls = &Add<OfferwallSystem>(); });
        OfferwallItemData prodege;
        prodege.provider_id = "prodege";
        config->offerwall_config.value = OfferwallConfigItem{{prodege}, {}};
        offerwalls->Initialize();
        item = prodege;
    }

    // Looks through the clips asked for so far, so it reports a request for the sound and not its
    // playback.
    bool SoundAsked() const {
        for (const auto& clip : audio->RequestedClips())
            if (clip.id == "selection_sound") return true;
        return false;
    }

    std::shared_ptr<kits::SurveyKit> surveys;
    OfferwallSystem* offerwalls = nullptr;
    OfferwallItemData item;
};

// The pre-prompt appears only if the new flow is on, it was not shown before and notifications are
// not yet permitted. Rows two to four each break one of these conditions.
TEST_F(OfferwallEntryTest, ATapOpensTheWallAtOnceOrAfterTheFirstPrePrompt) {
    struct Row {
        const char* what;
        bool flagBefore;
        bool permitted;
        bool newFlow;
        bool prePrompt;
        bool flagAfter;
    };
    const std::vector<Row> rows = {
        {"the first tap", false, false, true, true, true},
        {"the pre-prompt was shown before", true, false, true, false, true},
        {"notifications already permitted", false, true, true, false, false},
        {"the old flow", false, false, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A new kit starts its launch count at zero, so each row can expect exact numbers.
        surveys = std::make_shared<kits::SurveyKit>();
        kits::Registry::Surveys.Install(surveys);
        BuildWalls();
        storage->storedNotificationPopupOnInstallShown.SetValue(row.flagBefore);
        prePrompt->permitted = row.permitted;
        config->notification_popup_new_flow.value = row.newFlow;
        auto& entry = world->CreateObject("Entry")->AddComponent<OfferwallEntry>();
        entry.SetData(item);
        entry.OnClick();
        EXPECT_TRUE(SoundAsked());
        EXPECT_EQ(prePrompt->shown, row.prePrompt ? 1 : 0);
        // With a pre-prompt the wall waits for its completion; without one it has opened already.
        EXPECT_EQ(surveys->Launches(), row.prePrompt ? 0 : 1);
        EXPECT_EQ(storage->storedNotificationPopupOnInstallShown.Value(), row.flagAfter) << "set at once";
        // Completing the prompt must open the waiting wall, but add no second launch in the rows
        // where it was already open.
        prePrompt->Complete();
        EXPECT_EQ(surveys->Launches(), 1) << "the wall opens once";
        world.reset();
    }
}

TEST_F(OfferwallEntryTest, TheButtonOpensTheWallOfItsProvider) {
    BuildWalls();
    // With the new flow off, no pre-prompt comes between the tap and the wall, so one launch is
    // expected immediately.
    config->notification_popup_new_flow.value = false;
    engine::Node* node = world->CreateObject("Button");
    auto& button = node->AddComponent<engine::Button>();
    node->AddComponent<UI_OfferwallShowContentButton>()._providerId = "prodege";
    world->RunFrame();
    button.onClick.Raise();
    EXPECT_EQ(surveys->Launches(), 1);
    EXPECT_TRUE(SoundAsked());
    // Checked with ASSERT because the next line reads the first parameter.
    ASSERT_FALSE(EventParameters("offerwall_open").empty());
    EXPECT_EQ(EventParameters("offerwall_open")[0].second, "prodege");
}

}  // namespace
}  // namespace trelvik::testing
