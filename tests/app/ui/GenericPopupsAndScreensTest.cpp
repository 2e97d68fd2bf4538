/*
 * Checks how the generic popup and generic screen turn an open-data record into views, button
 * actions and a close callback, and how PopupUtilities waits for or reports a popup's close. The
 * tests start on screen A, activate a state with a record, advance the world by frames or let it
 * settle, then read node texts, the active state and the history. Record callbacks append
 * "name:event" strings to one shared list, so a single ElementsAre check covers both which
 * callbacks ran and in what order. Replacing a shown record spreads over a frame, so the point at
 * which a test looks matters as much as what it looks at.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ui/generic/PopupUtilities.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "app/ui/generic/UIGenericScreenState.h"
#include "app/ui/generic/ContactUsLocation.h"
#include "tests/app/ui/ScreensTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GenericPopupsAndScreensTest : public ScreensFixture {
protected:
    // A is opened last, so a test begins with A active and nothing behind it: one screen opened
    // over A leaves a history of exactly one entry, A, which later tests rely on.
    void SetUp() override {
        ScreensFixture::SetUp();
        AddState(b, 10);
        AddState(p1, 10);
        AddState(p2, 10);
        OpenA();
    }

    // A popup record whose callbacks write into `calls`, titled with the name.
    GenericPopupOpenData PopupRecord(const std::string& name) {
        GenericPopupOpenData data;
        data.genericScreenData.titleKey = name;
        data.genericScreenData.buttonKey = "ok";
        // The name is captured by value because the callback runs long after the parameter's
        // reference has ended. `this` is captured too, so the records must not outlive the
        // fixture.
        data.onClickMainButton = [this, name] { calls.push_back(name + ":main"); };
        data.onClose = [this, name] { calls.push_back(name + ":close"); };
        return data;
    }
    // The screen's description switches its parts on by flags, so the title and main button need
    // hasTitle and hasMainButton beside their keys. With the flags off, the keys alone show
    // nothing.
    GenericScreenOpenData ScreenRecord(const std::string& name) {
        GenericScreenOpenData data;
        data.genericScreenData.hasTitle = true;
        data.genericScreenData.titleKey = name;
        data.genericScreenData.hasMainButton = true;
        data.genericScreenData.mainButtonTextKey = "retry";
        data.clickMainButtonAction = [this, name] { calls.push_back(name + ":main"); };
        data.onClose = [this, name] { calls.push_back(name + ":close"); };
        return data;
    }

    UIGenericPopupState& popup() { return states->genericPopup; }
    UIGenericScreenState& screen() { return states->genericScreen; }

    // Not cleared within a test, so an expectation lists all entries since the test began and also
    // catches a callback that runs a second time.
    std::vector<std::string> calls;
};

TEST_F(GenericPopupsAndScreensTest, ASecondPopupClosesTheFirstWithItsOwnCloseCallbackAndOpensAFrameLater) {
    popup().Activate(PopupRecord("first"), false);
    Settle();
    ASSERT_EQ(Active(), &popup());
    EXPECT_EQ(TextOf(popup(), "Title"), "first");

    // Replacing takes two steps. The call itself only goes back to A; the next frame runs the
    // first record's close callback and opens the popup again with the second record.
    popup().Activate(PopupRecord("second"), false);
    EXPECT_EQ(Active(), &a) << "the shown popup goes back at once";
    EXPECT_THAT(calls, IsEmpty());
    world->RunFrame();
    EXPECT_THAT(calls, ElementsAre("first:close"));
    EXPECT_EQ(Active(), &popup());
    Settle();
    EXPECT_EQ(TextOf(popup(), "Title"), "second");

    // The tap runs the record's action and leaves the popup open: "second:close" joins the list
    // only after OnBack and a frame. A record that should close on its main button must do so in
    // its own action.
    Tap(popup(), "MainButton");
    EXPECT_THAT(calls, ElementsAre("first:close", "second:main"));
    ui->OnBack();
    world->RunFrame();
    EXPECT_THAT(calls, ElementsAre("first:close", "second:main", "second:close"));
}

TEST_F(GenericPopupsAndScreensTest, ThePopupsViewsShowTheRecordAsDescribed) {
    struct Row {
        const char* name;
        bool hasInfoText;
        // For the popup an empty override counts as none, so the described info key is shown
        // instead. The screen treats an empty override differently, as the next test shows.
        std::string overrideInfoText;
        std::optional<float> fontSize;
        bool icon;
        bool cancel;
        std::string text;
        float shownFontSize;
    };
    // One popup is reused for all rows, so leftovers show up: the first row sets font size 30 and
    // an icon, and the second expects 42 and no icon again. In the last row infoKey is still set,
    // yet hasInfoText being false leaves the text empty.
    for (const Row& row : std::vector<Row>{
             {"override wins", true, "Typed here", 30, true, true, "Typed here", 30},
             {"empty override falls back", true, "", std::nullopt, false, false, "Check your connection and try again.", 42},
             {"no text", false, "", std::nullopt, false, true, "", 42},
         }) {
        GenericPopupOpenData data;
        data.genericScreenData.titleKey = "no_internet_title";
        data.genericScreenData.hasInfoText = row.hasInfoText;
        data.genericScreenData.infoKey = "no_internet_info";
        data.genericScreenData.buttonKey = "retry";
        data.genericScreenData.displayCancelButton = row.cancel;
        if (row.icon) data.genericScreenData.genericPopupIcon = GenericPopupIconData{"icon_gift", {150, 120}};
        data.overrideInfoText = row.overrideInfoText;
        data.overrideFontSize = row.fontSize;
        popup().Activate(data, false);
        Settle();
        EXPECT_EQ(TextOf(popup(), "Title"), "No internet connection") << row.name;
        EXPECT_EQ(TextOf(popup(), "Text"), row.text) << row.name;
        EXPECT_FLOAT_EQ(NodeOf(popup(), "Text")->GetComponent<engine::Text>()->fontSize, row.shownFontSize) << row.name;
        EXPECT_EQ(TextOf(popup(), "MainButton"), "Try again") << row.name;
        EXPECT_EQ(ActiveOf(popup(), "Icon"), row.icon) << row.name;
        if (row.icon) {
            EXPECT_EQ(NodeOf(popup(), "Icon")->GetComponent<engine::Image>()->sprite, "icon_gift");
            EXPECT_EQ(NodeOf(popup(), "Icon")->Rect().sizeDelta, (engine::Vector2{150, 120}));
        }
        EXPECT_EQ(ActiveOf(popup(), "CloseButton"), row.cancel) << row.name;
        // Goes back to A before the next row, so the next Activate is a plain opening and not the
        // replacement of a shown popup.
        ui->OnBack();
        Settle();
    }
}

TEST_F(GenericPopupsAndScreensTest, TheScreensViewsTakeASetOverrideEvenWhenEmpty) {
    struct Row {
        const char* name;
        bool hasTexts;
        // Unset and empty differ here. std::nullopt falls back to the described key, giving "Got
        // it", while a set empty string is shown as it is, and the main button stays visible
        // without a caption.
        std::optional<std::string> override;
        // The secondary button's visibility follows its text: unset and empty both hide it,
        // "Later" shows it.
        std::optional<std::string> secondary;
        std::string shown;
        bool mainShown;
        bool secondaryShown;
    };
    for (const Row& row : std::vector<Row>{
             {"the described key", true, std::nullopt, std::nullopt, "Got it", true, false},
             {"empty override shown empty", true, std::string(), std::string(), "", true, false},
             {"override", true, std::string("my text"), std::string("Later"), "my text", true, true},
             {"nothing described", false, std::nullopt, std::nullopt, "", false, false},
         }) {
        GenericScreenOpenData data;
        auto& description = data.genericScreenData;
        description.id = "sample_screen";
        description.iconSprite = "icon_sample";
        description.iconSize = {300, 200};
        description.hasTitle = description.hasInfoText = description.hasMainButton = row.hasTexts;
        description.titleKey = description.infoKey = description.mainButtonTextKey = "got_it";
        description.hasSupportButton = description.hasCancelButton = row.hasTexts;
        data.overrideTitleText = data.overrideInfoText = data.overrideMainButtonText = row.override;
        data.overrideSecondaryButtonText = row.secondary;
        // Set for all rows, so a hidden secondary button is due to its text and not to a lacking
        // action.
        data.clickSecondaryButtonAction = [this] { calls.push_back("secondary"); };
        screen().Activate(data, false);
        Settle();
        EXPECT_EQ(TextOf(screen(), "Title"), row.shown) << row.name;
        EXPECT_EQ(TextOf(screen(), "Info"), row.shown) << row.name;
        EXPECT_EQ(TextOf(screen(), "MainButton"), row.shown) << row.name;
        EXPECT_EQ(ActiveOf(screen(), "MainButton"), row.mainShown) << row.name;
        EXPECT_EQ(ActiveOf(screen(), "SecondaryButton"), row.secondaryShown) << row.name;
        EXPECT_EQ(TextOf(screen(), "SecondaryButton"), row.secondary.value_or("")) << row.name;
        EXPECT_EQ(ActiveOf(screen(), "SupportButton"), row.hasTexts) << row.name;
        EXPECT_EQ(ActiveOf(screen(), "CloseButton"), row.hasTexts) << row.name;
        EXPECT_EQ(NodeOf(screen(), "Icon")->GetComponent<engine::Image>()->sprite, "icon_sample");
        EXPECT_EQ(NodeOf(screen(), "Icon")->Rect().sizeDelta, (engine::Vector2{300, 200}));
        ui->OnBack();
        Settle();
    }
}

TEST_F(GenericPopupsAndScreensTest, TheScreensButtonsRunTheRecordsActionsAndTheSupportButtonRecordsWhereItWasOpened) {
    auto data = ScreenRecord("sample");
    data.genericScreenData.id = "vpn_reminder";
    data.genericScreenData.hasSupportButton = true;
    data.overrideSecondaryButtonText = "Later";
    data.clickSecondaryButtonAction = [this] { calls.push_back("secondary"); };
    screen().Activate(data, false);
    Settle();
    world->RunFrame();
    Tap(screen(), "MainButton");
    // Checked before the secondary button is tapped, so the one requested clip belongs to the main
    // button. The check on played clips after the next frame then proves that the secondary tap
    // added none.
    EXPECT_THAT(audio->RequestedClips().size(), 1u);
    Tap(screen(), "SecondaryButton");
    EXPECT_THAT(calls, ElementsAre("sample:main", "secondary"));
    world->RunFrame();
    EXPECT_THAT(Played(), ElementsAre("default_button_sound")) << "only the main button sounds";

    // The location is static and outlives a single screen or test. Clearing it first proves that
    // the tap wrote the description's id.
    ContactUsLocation::location.clear();
    Tap(screen(), "SupportButton");
    EXPECT_EQ(ContactUsLocation::location, "vpn_reminder");
}

TEST_F(GenericPopupsAndScreensTest, ANewScreenWhileTheScreenIsShownAloneGoesBackAndReopensWithTheNewRecord) {
    screen().Activate(ScreenRecord("first"), false);
    Settle();
    screen().Activate(ScreenRecord("second"), false);
    EXPECT_EQ(Active(), &a) << "back to the screen beneath at once";
    world->RunFrame();
    EXPECT_EQ(Active(), &screen()) << "and open again a frame later";
    EXPECT_THAT(calls, ElementsAre("first:close"));
    Settle();
    EXPECT_EQ(TextOf(screen(), "Title"), "second");
    Tap(screen(), "MainButton");
    EXPECT_THAT(calls, ElementsAre("first:close", "second:main"));
    // A single entry, A, shows that the screen went back before it reopened. Had the second
    // opening been stacked on the first, the screen itself would be in the history as well.
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History().back().state, &a);
}

TEST_F(GenericPopupsAndScreensTest, ANewScreenWithPopupsOverTheShownOneClosesThemAndRefreshesTheScreen) {
    screen().Activate(ScreenRecord("first"), false);
    Settle();
    p1.Activate(false);
    Settle();
    p2.Activate(false);
    Settle();
    // Here the screen lies under p1 and p2 when the new record arrives. Both popups must go and
    // the screen must take over the record, its button action included, without leaving either
    // popup in the history.
    screen().Activate(ScreenRecord("second"), false);
    world->RunFrames(3);
    EXPECT_EQ(Active(), &screen());
    Settle();
    EXPECT_EQ(TextOf(screen(), "Title"), "second") << "the views show the new record";
    EXPECT_THAT(calls, ElementsAre("first:close")) << "the replaced record ends as if closed";
    Tap(screen(), "MainButton");
    EXPECT_THAT(calls, ElementsAre("first:close", "second:main"));
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History().back().state, &a);
}

TEST_F(GenericPopupsAndScreensTest, ANewScreenWithNothingBeneathTheShownOneRefreshesItInPlace) {
    // Opening the screen now resets the history, so there is no state to go back to and reopen
    // from. The assertion below guards that premise; without it the test could pass by the go-back
    // path.
    ui->_resetHistoryForStates = {&screen()};
    screen().Activate(ScreenRecord("first"), false);
    Settle();
    ASSERT_TRUE(ui->History().empty());
    screen().Activate(ScreenRecord("second"), false);
    world->RunFrames(3);
    EXPECT_EQ(Active(), &screen());
    EXPECT_EQ(TextOf(screen(), "Title"), "second");
    EXPECT_THAT(calls, ElementsAre("first:close"));
}

TEST_F(GenericPopupsAndScreensTest, AScreensCloseCallbackRunsOnceWhateverClosedIt) {
    screen().Activate(ScreenRecord("first"), false);
    Settle();
    // Being replaced counts as a close and uses up the callback. When the screen returns from the
    // history it has none left to run, so leaving it again adds nothing to the list.
    b.Activate(false);  // another screen replaces it
    Settle();
    EXPECT_THAT(calls, ElementsAre("first:close"));
    ui->OnBack();  // it shows again, with its record used up
    Settle();
    EXPECT_EQ(Active(), &screen());
    ui->OnBack();
    Settle();
    EXPECT_THAT(calls, ElementsAre("first:close"));
}

// ---- PopupUtilities

TEST_F(GenericPopupsAndScreensTest, ShowAndWaitEndsOnTheFirstCloseWhetherByBackFaderOrButton) {
    struct Row {
        const char* name;
        std::function<void()> close;
    };
    std::vector<Row> rows{
        {"back key", [this] { PressBack(); }},
        {"fader", [this] { engine::EventSystem::Current(*world)->Tap({20, 20}); }},
        {"its button", [this] { Tap(popup(), "MainButton"); }},
        {"another state", [this] { b.Activate(false); }},
    };
    for (const Row& row : rows) {
        auto data = PopupRecord("waited");
        data.genericScreenData.displayCancelButton = true;
        // Replaces the action set by PopupRecord, since a main button tap does not close the popup
        // by itself.
        data.onClickMainButton = [this] { ui->OnBack(); };
        // The routine is started and not awaited, so the test can act while it waits. Its handle
        // must report running as long as the popup is open and finished within two frames of the
        // close, whatever caused it.
        auto handle = world->Routines().Start(PopupUtilities::ShowAndWait<GenericPopupOpenData>(&popup(), data));
        Settle();
        ASSERT_EQ(Active(), &popup()) << row.name;
        EXPECT_TRUE(world->Routines().IsRunning(handle)) << row.name;
        row.close();
        world->RunFrames(2);
        EXPECT_FALSE(world->Routines().IsRunning(handle)) << row.name;
        EXPECT_NE(Active(), &popup()) << row.name;
        // The "another state" row leaves B showing, so A is activated again to give the next row
        // the same start.
        a.Activate(false);
        Settle();
    }
}

TEST_F(GenericPopupsAndScreensTest, ShowAndWaitWithoutAStateOrItsBehaviourLogsAndEndsAtOnce) {
    auto none = world->Routines().Start(PopupUtilities::ShowAndWait(nullptr));
    // No frame runs between Start and this check, so the routine must end within Start itself. A
    // caller waiting on it is not left hanging.
    EXPECT_FALSE(world->Routines().IsRunning(none));
    EXPECT_TRUE(Logged("PopupUtilities.ShowAndWait: state is null", LogSeverity::Warning));

    // This state is never passed to AddState, so no behaviour is mapped to it. That is logged as
    // an error, while a null state is only a warning.
    UIStatePopup undrawn{"Undrawn"};
    auto missing = world->Routines().Start(UIStatePopupExtensions::ShowAndWait(&undrawn));
    EXPECT_FALSE(world->Routines().IsRunning(missing));
    EXPECT_TRUE(Logged("PopupUtilities.ShowAndWait: Undrawn not in uiBehavioursMapped", LogSeverity::Error));
    EXPECT_EQ(Active(), &a) << "nothing opened";

    // When nothing can be opened the callback is dropped, not called. Code that continues from the
    // callback therefore does not go on in either case.
    PopupUtilities::ShowWithCallback(nullptr, [this] { calls.push_back("called"); });
    PopupUtilities::ShowWithCallback(&undrawn, [this] { calls.push_back("called"); });
    EXPECT_TRUE(Logged("PopupUtilities.ShowWithCallback: state is null", LogSeverity::Warning));
    EXPECT_TRUE(Logged("PopupUtilities.ShowWithCallback: Undrawn not in uiBehavioursMapped", LogSeverity::Error));
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(GenericPopupsAndScreensTest, ShowWithCallbackCallsBackOnceOnTheFirstCloseAndThenLetsGo) {
    UIStatePopupExtensions::ShowWithCallback(&p1, [this] { calls.push_back("closed"); });
    EXPECT_EQ(Active(), &p1) << "it opens at once";
    Settle();
    ui->OnBack();
    // No frame runs after OnBack, so the callback must come from within the close itself.
    EXPECT_THAT(calls, ElementsAre("closed"));
    p1.Activate(false);
    Settle();
    ui->OnBack();
    EXPECT_THAT(calls, ElementsAre("closed"));
    // The list alone could not show this: a handler that stayed attached but ignored later closes
    // would also leave one entry.
    EXPECT_FALSE(UIBehaviour::Mapped(&p1)->OnClose.HasListeners()) << "the handler removed itself";
}

}  // namespace
}  // namespace trelvik::testing
