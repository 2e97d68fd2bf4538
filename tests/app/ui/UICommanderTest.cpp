/*
 * Drives UICommander through the app's generic screen and popups and checks what the user sees,
 * which state is active and when callbacks run. The tests start with screen A open, call a Show
 * method, let the transition settle, read the texts from the canvas and go back to A before the
 * next case. The one generic screen is reused for the different messages, so leftovers of an
 * earlier message would show up in a later row. Callbacks often record the active state, which
 * reveals whether the commander went back before or after calling them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/records/backend/StatusData.h"
#include "app/core/IStartupScreens.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/UICommander.h"
#include "app/ui/generic/PopupUtilities.h"
#include "tests/app/ui/ScreensTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class UICommanderTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        AddStorageAnalyticsAndConfig();
        recording = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                // Other analytics events are ignored; funnel collects the "step" value of funnel
                // events in the order they are logged.
                if (name != "funnel_event") return;
                for (const auto& parameter : parameters)
                    if (parameter.parameterName() == "step") funnel.push_back(parameter.ValueText());
            });
        // b has to exist before the tests that replace a commander screen with it; it stays closed
        // while A is opened.
        AddState(b, 10);
        OpenA();
    }
    void TearDown() override {
        // The subscription's callback captures this and writes to funnel, so it is ended before
        // the base fixture is taken down.
        recording.Reset();
        ScreensFixture::TearDown();
    }

    UIGenericScreenState& screen() { return states->genericScreen; }

    // What the generic screen shows, once settled.
    struct Shown {
        // Rows fill this by position: title, info, button text, whether the button is shown, icon
        // sprite. A new field in the middle would shift them.
        std::string title, info, button;
        bool buttonShown = false;
        std::string icon;
    };
    Shown ShownScreen() {
        Settle();
        return {TextOf(screen(), "Title"), TextOf(screen(), "Info"), TextOf(screen(), "MainButton"),
                ActiveOf(screen(), "MainButton"), NodeOf(screen(), "Icon")->GetComponent<engine::Image>()->sprite};
    }

    std::vector<std::string> funnel;
    engine::ScopedSubscription recording;
};

TEST_F(UICommanderTest, EachAppWideScreenOpensTheGenericScreenWithItsTexts) {
    struct Row {
        const char* name;
        std::function<void()> show;
        Shown expected;
    };
    // The callbacks do not matter here; their timing has its own tests below.
    auto noop = [] {};
    std::vector<Row> rows{
        {"no internet", [&] { commander->ShowNoInternetScreen(noop); },
         {"No internet connection", "Check your connection and try again.", "Try again", true, "icon_no_internet"}},
        {"server error", [&] { commander->ShowServerErrorScreen(noop); },
         {"Something went wrong", "We could not reach our server. Please try again in a moment.", "Try again", true,
          "icon_server_error"}},
        {"ban", [&] { commander->ShowBanScreen(nullptr); },
         {"Account suspended", "Your account has been suspended because it broke our terms of use.", "", false,
          "icon_banned"}},
        {"restricted", [&] { commander->ShowRestrictedScreen(); },
         {"Account restricted", "Your account can no longer earn rewards.", "", false, "icon_restricted"}},
        {"restricted region", [&] { commander->ShowRestrictedRegionScreen(); },
         {"Not available in your region", "Trelvik is not available in your country yet.", "", false,
          "icon_restricted_region"}},
        {"maximize earnings", [&] { commander->ShowMaximizeEarningsScreen(); },
         {"Maximize your earnings", "Play every day and try new games to earn coins faster.", "Got it", true,
          "icon_maximize_earnings"}},
        {"VPN reminder", [&] { commander->ShowVPNReminderScreen(noop); },
         {"Turn off your VPN", "While a VPN is on, offers and rewards may not work. Turn it off to keep earning.",
          "Got it", true, "icon_vpn_reminder"}},
    };
    for (const Row& row : rows) {
        row.show();
        Shown shown = ShownScreen();
        EXPECT_EQ(Active(), &screen()) << row.name;
        EXPECT_EQ(shown.title, row.expected.title) << row.name;
        EXPECT_EQ(shown.info, row.expected.info) << row.name;
        EXPECT_EQ(shown.buttonShown, row.expected.buttonShown) << row.name;
        // The text of a hidden button is not compared, since the user cannot see it and the shared
        // screen may still hold one from an earlier row.
        if (row.expected.buttonShown) {
            EXPECT_EQ(shown.button, row.expected.button) << row.name;
        }
        EXPECT_EQ(shown.icon, row.expected.icon) << row.name;
        // The screens a user may need help from offer support.
        const std::string name = row.name;
        const bool support = name == "server error" || name == "ban" || name == "restricted" ||
                             name == "restricted region";
        EXPECT_EQ(ActiveOf(screen(), "SupportButton"), support) << row.name;
        EXPECT_FALSE(ActiveOf(screen(), "CloseButton")) << row.name;
        // The history must end with A, otherwise OnBack below would not return the user to the
        // screen they came from.
        EXPECT_EQ(ui->History().back().state, &a) << row.name << ": opened forward over the screen";
        ui->OnBack();
        Settle();
        // An assertion rather than an expectation: if A is not back, the rows after this one would
        // start from the wrong screen.
        ASSERT_EQ(Active(), &a) << row.name;
    }
}

TEST_F(UICommanderTest, EveryKeyTheDescriptionsUseIsInTheStringTable) {
    // This key is listed by hand because the ban screen picks it from the ban reason, as the
    // rolling limit test below shows.
    std::vector<std::string> keys{"rolling_accounts_limit_info"};
    for (const auto* screen : {&descriptions->noInternet, &descriptions->serverError, &descriptions->serverErrorBan,
                               &descriptions->restricted, &descriptions->restrictedRegion,
                               &descriptions->maximizeEarnings, &descriptions->vpnReminder}) {
        // A key counts only when its has-flag is set; a description without a main button, for
        // example, adds no button key.
        const auto& data = screen->data;
        if (data.hasTitle) keys.push_back(data.titleKey);
        if (data.hasInfoText) keys.push_back(data.infoKey);
        if (data.hasMainButton) keys.push_back(data.mainButtonTextKey);
    }
    for (const auto* popup : {&descriptions->installGameAndroid, &descriptions->importantFeedback, &descriptions->quit}) {
        keys.push_back(popup->data.titleKey);
        if (popup->data.hasInfoText) keys.push_back(popup->data.infoKey);
        keys.push_back(popup->data.buttonKey);
    }
    // Only English is checked for the full list of keys; the loop after it covers the other
    // languages for the limit text alone.
    for (const auto& key : keys) EXPECT_TRUE(LocalizationSystem::FindText(SupportedLanguage::English, key)) << key;
    // Each language's limit text keeps its placeholder.
    for (const auto& [language, texts] : localization->Languages()) {
        auto text = texts.find("rolling_accounts_limit_info");
        ASSERT_NE(text, texts.end());
        // Without "{0}" there would be no place for the number, and "Only 3 accounts" would lose
        // its 3.
        EXPECT_NE(text->second.find("{0}"), std::string::npos) << SupportedLanguages::Name(language);
    }
}

TEST_F(UICommanderTest, TheRetryOfTheNoInternetAndServerErrorScreensRunsOncePerTap) {
    for (bool serverError : {false, true}) {
        int retries = 0;
        // Counts calls and does not go back, which leaves the screen open for the second tap.
        auto retry = [&] { ++retries; };
        if (serverError)
            commander->ShowServerErrorScreen(retry);
        else
            commander->ShowNoInternetScreen(retry);
        Settle();
        // Opening the screen must not run the retry by itself.
        EXPECT_EQ(retries, 0);
        Tap(screen(), "MainButton");
        EXPECT_EQ(retries, 1);
        Settle();
        Tap(screen(), "MainButton");
        EXPECT_EQ(retries, 2) << "the screen stays until the caller goes back";
        world->RunFrame();
        EXPECT_EQ(Played().back(), "default_button_sound");
        // The retry leaves the screen up, so the test closes it before the other variant is
        // opened.
        ui->OnBack();
        Settle();
    }
}

TEST_F(UICommanderTest, TheStartUpsNoInternetScreenIsTheRealOneAndItsRetryGoesBackFirst) {
    // The start-up code reaches these screens through an installed interface, and building the
    // commander is enough to install it.
    auto installed = IStartupScreens::Installed();
    ASSERT_NE(installed, nullptr);
    std::vector<UIStateBase*> retriedOn;
    // Records the state active at the moment of the retry: a means the commander had already gone
    // back, the generic screen would mean it had not.
    installed->ShowNoInternetConnection([&] { retriedOn.push_back(Active()); });
    EXPECT_EQ(Active(), &screen());
    EXPECT_EQ(ShownScreen().title, "No internet connection");
    Tap(screen(), "MainButton");
    EXPECT_THAT(retriedOn, ElementsAre(&a)) << "back on the screen beneath when the retry runs";
    Settle();
    EXPECT_EQ(Active(), &a);

    world->Destroy(&commander->Object());
    world->RunFrame();
    EXPECT_EQ(IStartupScreens::Installed(), nullptr) << "a destroyed commander leaves no screens behind";
}

TEST_F(UICommanderTest, TheBanScreenShowsTheRestrictedTextForTheRollingAccountsLimit) {
    struct Row {
        const char* name;
        // An empty optional becomes a null pointer in the call below, which is how the commander
        // is told that there is no status answer.
        std::optional<StatusData> status;
        std::string title;
        std::string info;
    };
    StatusData rolling;
    rolling.ban_reason = "rolling_accounts_limit";
    // The 3 replaces "{0}" in the limit text, giving "Only 3 accounts can be verified on one
    // device."
    rolling.face_accounts_rolling_limit = 3;
    StatusData other;
    other.ban_reason = "fraud";
    for (const Row& row : std::vector<Row>{
             {"rolling limit", rolling, "Account restricted",
              "Only 3 accounts can be verified on one device. This account can no longer earn rewards."},
             {"other reason", other, "Account suspended",
              "Your account has been suspended because it broke our terms of use."},
             {"no status answer", std::nullopt, "Account suspended",
              "Your account has been suspended because it broke our terms of use."},
         }) {
        // The pointer refers into the row, and the vector of rows lives until the loop ends, so it
        // stays valid while the screen is shown.
        commander->ShowBanScreen(row.status ? &*row.status : nullptr);
        Shown shown = ShownScreen();
        EXPECT_EQ(shown.title, row.title) << row.name;
        EXPECT_EQ(shown.info, row.info) << row.name;
        ui->OnBack();
        Settle();
    }
}

TEST_F(UICommanderTest, EachBanFunnelStepIsLoggedOnceOverTheAppsLife) {
    commander->ShowBanScreen(nullptr);
    Settle();
    // Shown a second time without going back; the step must still be logged once.
    commander->ShowBanScreen(nullptr);
    Settle();
    EXPECT_THAT(funnel, ElementsAre("banned_popup_inapp"));
    // The step is also kept in storage, so the record of having logged it does not depend on the
    // commander object.
    EXPECT_THAT(storage->storedTriggeredFunnelEvents.Value().list, ElementsAre("banned_popup_inapp"));
}

TEST_F(UICommanderTest, AMalformedRollingLimitTextIsShownUnformattedAndLogged) {
    // The table's text as a translator might break it.
    auto& english = const_cast<LocalizationSystem::Table&>(localization->Languages().at(SupportedLanguage::English));
    // The brace after the 0 is missing, so "{0 accounts}" is not a valid placeholder. Formatting
    // fails, and the raw text is expected instead of an empty line or an exception.
    english["rolling_accounts_limit_info"] = "Only {0 accounts}";
    StatusData rolling;
    rolling.ban_reason = "rolling_accounts_limit";
    rolling.face_accounts_rolling_limit = 3;
    commander->ShowBanScreen(&rolling);
    EXPECT_EQ(ShownScreen().info, "Only {0 accounts}");
    bool logged = false;
    // Searches for the key inside the message, since Logged() would need the exact wording and
    // severity.
    for (const auto& line : log) logged = logged || line.message.find("rolling_accounts_limit_info") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(UICommanderTest, TheVpnAndMaximizeScreensGoBackThenCallBackOnceAndAlsoWhenClosedOtherwise) {
    for (bool vpn : {true, false}) {
        // By the main button: back first, then the callback.
        std::vector<UIStateBase*> closedOn;
        // The active state tells the order: a in the list means the screen was already left when
        // the callback ran.
        auto onClose = [&] { closedOn.push_back(Active()); };
        if (vpn)
            commander->ShowVPNReminderScreen(onClose);
        else
            commander->ShowMaximizeEarningsScreen(onClose);
        Settle();
        Tap(screen(), "MainButton");
        // Checked before Settle(), so the callback has come with the tap and does not wait for the
        // exit to finish. The check after settling shows that the end of the exit does not call it
        // again.
        EXPECT_THAT(closedOn, ElementsAre(&a)) << vpn;
        Settle();
        EXPECT_THAT(closedOn, ElementsAre(&a)) << vpn << ": once";

        // Replaced by another screen: the callback still comes, once.
        int closes = 0;
        auto counted = [&] { ++closes; };
        if (vpn)
            commander->ShowVPNReminderScreen(counted);
        else
            commander->ShowMaximizeEarningsScreen(counted);
        Settle();
        // Opening b closes the screen without its button, and a caller waiting on the callback
        // must still be released.
        b.Activate(false);
        Settle();
        EXPECT_EQ(closes, 1) << vpn;
        // Walking back through the history must not bring the same callback a second time.
        ui->OnBack();
        Settle();
        ui->OnBack();
        Settle();
        EXPECT_EQ(closes, 1) << vpn;
        // Puts A on top whatever the history holds, so the next pass starts from the same screen.
        a.Activate(false);
        Settle();
    }
    commander->ShowMaximizeEarningsScreen();  // no callback
    Settle();
    Tap(screen(), "MainButton");
    Settle();
    EXPECT_EQ(Active(), &a);
}

TEST_F(UICommanderTest, AMessageWaitingOnTheVpnScreenEndsAndTheNextOneFollows) {
    std::vector<std::string> order;
    struct Messages {
        // The arguments are copied into the coroutine's frame, but they are pointers, so the
        // commander and order must outlive the routine.
        static engine::Routine Run(UICommander* commander, std::vector<std::string>* order) {
            // The flag is shared by the routine and the callback given to the commander, so it
            // stays valid whichever of them is released last.
            auto done = std::make_shared<bool>(false);
            std::function<void()> markDone = [done] { *done = true; };
            commander->ShowVPNReminderScreen(markDone);
            std::function<bool()> isDone = [done] { return *done; };
            co_await engine::WaitUntil(isDone);
            order->push_back("vpn done");
            // Opened straight after the wait ends, while the previous screen may still be leaving;
            // the new message must win over that exit.
            commander->ShowMaximizeEarningsScreen();
            order->push_back("next shown");
        }
    };
    auto handle = world->Routines().Start(Messages::Run(commander, &order));
    Settle();
    EXPECT_THAT(order, IsEmpty());
    PressBack();  // the screen has no back button: nothing happens
    Settle();
    EXPECT_THAT(order, IsEmpty());
    Tap(screen(), "MainButton");
    // WaitUntil looks at the flag as frames pass, so the tap alone does not resume the routine.
    world->RunFrames(2);
    EXPECT_THAT(order, ElementsAre("vpn done", "next shown"));
    EXPECT_FALSE(world->Routines().IsRunning(handle));
    EXPECT_EQ(ShownScreen().title, "Maximize your earnings");
}

TEST_F(UICommanderTest, TheInstallAndFeedbackPopupsGoBackFromTheirButtonAndCompleteWhenTheyClose) {
    int installDone = 0;
    commander->ShowInstallGamePopup([&] { ++installDone; });
    Settle();
    EXPECT_EQ(Active(), &states->genericPopup);
    EXPECT_EQ(TextOf(states->genericPopup, "Title"), "Install a game");
    EXPECT_TRUE(ActiveOf(states->genericPopup, "Icon"));
    EXPECT_EQ(TextOf(states->genericPopup, "MainButton"), "OK");
    Tap(states->genericPopup, "MainButton");
    EXPECT_EQ(Active(), &a);
    // The active state changes with the tap, but completion is checked after a frame has run.
    world->RunFrame();
    EXPECT_EQ(installDone, 1);

    int feedbackDone = 0;
    commander->ShowFeedbackDisclaimerPopup([&] { ++feedbackDone; });
    Settle();
    // This popup uses a separate modal state, and that is why the tap beside it further down has
    // no effect.
    EXPECT_EQ(Active(), &states->genericModalPopup);
    EXPECT_EQ(TextOf(states->genericModalPopup, "Title"), "Your feedback matters");
    engine::EventSystem::Current(*world)->Tap({20, 20});
    Settle();
    EXPECT_EQ(Active(), &states->genericModalPopup) << "a tap beside the modal popup does nothing";
    Tap(states->genericModalPopup, "MainButton");
    world->RunFrame();
    EXPECT_EQ(feedbackDone, 1);

    GenericPopupDataState described;
    // Only the title key is set: "ok" is looked up in the string table and shown as "OK", so raw
    // popup data is localized as well.
    described.data.titleKey = "ok";
    commander->ShowPopupByData(described);
    Settle();
    EXPECT_EQ(TextOf(states->genericPopup, "Title"), "OK");
    Tap(states->genericPopup, "MainButton");
    EXPECT_EQ(Active(), &a);
}

TEST_F(UICommanderTest, TheCashoutPopupOpensWhenForcedOrWithoutVoucherPayoutsTheScreenOtherwise) {
    UIState cashoutScreen{"CashoutScreen"};
    UIStatePopup cashoutPopup{"CashoutPopup"};
    AddState(cashoutScreen, 10);
    AddState(cashoutPopup, 10);
    // The commander's own references are pointed at states of this test, so the active state shows
    // which branch it took.
    commander->_cashoutScreen = &cashoutScreen;
    commander->_cashoutPopup = &cashoutPopup;
    struct Row {
        bool forcePopup;
        const char* voucherPayout;
        UIStateBase* opens;
    };
    // The popup opens if it is forced or voucher payouts are not enabled. Forced with enabled true
    // still gives the popup; not forced with enabled true is the one row that gives the screen.
    for (const Row& row : std::vector<Row>{{true, R"({"enabled": true})", &cashoutPopup},
                                           {true, R"({"enabled": false})", &cashoutPopup},
                                           {false, R"({"enabled": false})", &cashoutPopup},
                                           {false, "", &cashoutPopup},
                                           {false, R"({"enabled": true})", &cashoutScreen}}) {
        // The setting changes between rows on the same commander, so it has to be read at the time
        // of the call.
        config->voucher_payout.LoadFromString(row.voucherPayout);
        commander->ShowCashoutScreen(row.forcePopup);
        EXPECT_EQ(Active(), row.opens) << row.forcePopup << " " << row.voucherPayout;
        a.Activate(false);
        Settle();
    }
    EXPECT_EQ(commander->CashoutScreen(), &cashoutScreen);
}

TEST_F(UICommanderTest, AScreenWithoutItsDescriptionIsLoggedAndWhoeverWaitsOnItGoesOn) {
    commander->_maximizeEarningsScreenData = nullptr;
    int closed = 0;
    commander->ShowMaximizeEarningsScreen([&] { ++closed; });
    EXPECT_EQ(Active(), &a);
    // The callback has run by the time the call returns although no screen opened, so a routine
    // waiting as in the test above would not hang.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(
        Logged("UICommander: cannot open the maximize earnings screen: it has no description", LogSeverity::Error));
}

}  // namespace
}  // namespace trelvik::testing
