/*
 * Checks the start-up chain of InGameMessageController: the remote message, then the notifications
 * reminder, then the maximize-earnings screen, each shown if due, with one completion call at the
 * end. A test sets configuration values, stored ids and dates and the virtual clock, runs the
 * chain, and leaves what is open as a user would. The completion count and the logged statuses
 * then tell whether the chain waited, went on, or went on twice. The notifications system is a
 * fake, so the test decides on the permission and on when the pre-prompt closes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/INotificationsPermission.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/EngineTimeSources.h"
#include "app/core/utils/TimeStamp.h"
#include "app/core/utils/TimeUtility.h"
#include "app/scenes/AppInGameMessages.h"
#include "app/ui/InGameMessageController.h"
#include "engine/platform/PlatformBridge.h"
#include "tests/app/ui/ScreensTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The notifications system as the reminder sees it: a permission the test
// sets, a pre-prompt that stays open until the test closes it, and the
// permission requests made.
class FakeNotifications : public engine::Component, public INotificationsPermission {
public:
    // False by default, so the permission does not hold the reminder back and the day interval
    // decides.
    bool permitted = false;
    int prePrompts = 0;
    // Empty until a pre-prompt is shown. The fake does not call it, so the chain stays held until
    // a test does, and it is kept after a call so that a repeated close can be tried.
    std::function<void()> closePrePrompt;
    std::vector<bool> requests;

    bool HasPermissions() const override { return permitted; }
    void ShowNotificationsPrePrompt(std::function<void()> onComplete) override {
        ++prePrompts;
        closePrePrompt = std::move(onComplete);
    }
    engine::Routine RequestPermissionsSettings(bool openSettings) override {
        // Keeps the argument and not just a count, so a test can tell that the settings were asked
        // for. The routine then ends with nothing to wait for.
        requests.push_back(openSettings);
        co_return;
    }
};

// Gives a UTC text in ticks, the unit of the stored popup dates, so rows can be written as
// readable times.
std::int64_t Ticks(const char* utc) {
    return TimeStamp::ToTicks(TimeStamp::ParseUtc(utc));
}

// The controller as the main scene wires it, over screen A, with the
// storage, analytics and remote-configuration systems it reads, on the
// virtual clock starting on Monday 2026-01-05. By default nothing of the
// chain is due: no remote message, the reminder every 3 days and the
// maximize-earnings screen every 7 (the served values), old reminder flow.
class InGameMessageControllerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        AddStorageAnalyticsAndConfig();
        world->Build([&] {
            notifications = &world->CreateObject("NotificationsSystem")->AddComponent<FakeNotifications>();
            messages = &world->CreateObject("InGameMessageController")->AddComponent<InGameMessageController>();
            WireInGameMessageController(*world, *messages);
        });
        // Reduces analytics to "event status" strings for the two events of interest. Other events
        // are ignored, so expectations on `events` do not break when unrelated logging is added.
        recording = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                if (name != "ingame_message" && name != "notification_popup") return;
                for (const auto& parameter : parameters)
                    if (parameter.parameterName() == "status") events.push_back(name + " " + parameter.ValueText());
            });
        InstallEngineTimeSources();
        SetNow("2026-01-05T10:00:00Z");
        // With no date stored, an interval above 0 shows nothing on the first check and merely
        // stores today. So 3 and 7 keep both steps quiet until a test sets 0 days or stores an
        // older date.
        config->notify_popup_push_activation_days.value = 3;
        config->maximize_earnings_popup_days.value = 7;
        config->notification_popup_new_flow.value = false;
        AddState(b, 10);
        OpenA();
    }
    void TearDown() override {
        // The event hook and the time sources are set through static calls and are not tied to the
        // fixture. The subscription's handler writes into this object, so both are released before
        // the base tears the rest down.
        recording.Reset();
        TimeUtility::SetServerTimeSource({});
        UninstallEngineTimeSources();
        ScreensFixture::TearDown();
    }

    void SetNow(const char* utc) { world->GetClock().SetUtcNow(TimeStamp::ParseUtc(utc)); }

    // Has English texts and no link. The id matters for whether it shows: without everyLaunch it
    // must be higher than the stored id.
    static InGameMessageData Message(int id, bool everyLaunch = false) {
        InGameMessageData message;
        message.active = true;
        message.show_at_every_launch = everyLaunch;
        message.id = id;
        message.title = {{"English", "Double coins weekend"}};
        message.message = {{"English", "Every game pays double coins until Sunday."}};
        message.primary_button_text = {{"English", "Open"}};
        message.secondary_button_text = {{"English", "Later"}};
        return message;
    }

    // Runs the chain; `completed` counts its completions.
    void Check() {
        // Settling carries the chain up to the first thing it shows, or to its completion if
        // nothing is due. The count is not reset here, so a test with several runs either zeroes
        // it or expects the sum.
        messages->CheckInGameMessage([this] { ++completed; });
        Settle();
    }

    UIGenericScreenState& screen() { return states->genericScreen; }
    // The message and the maximize-earnings screen both use the one generic screen state, so the
    // active state cannot tell them apart. The commander's screen name can.
    bool MessageShown() const { return commander->ShownScreen() == InGameMessageController::kInGameMessageScreen; }
    bool MaximizeShown() const { return commander->ShownScreen() == UICommander::kMaximizeEarningsScreen; }
    bool ReminderShown() const { return Active() == &states->genericPopup; }

    // Plain pointers to components that live on the world's objects; the fixture does not own
    // them, and they dangle once the object is destroyed.
    FakeNotifications* notifications = nullptr;
    InGameMessageController* messages = nullptr;
    std::vector<std::string> events;
    int completed = 0;
    engine::ScopedSubscription recording;
};

TEST_F(InGameMessageControllerTest, TheMessageShowsWhenActiveAndNewerThanTheLastShownOrAtEveryLaunch) {
    struct Row {
        const char* name;
        std::optional<InGameMessageData> message;
        int storedId;
        bool shown;
        int storedAfter;
    };
    InGameMessageData inactive = Message(3);
    inactive.active = false;
    // The id must be strictly higher than the stored one. With 5 stored, 5 stays hidden and 6
    // shows and is stored; with 7 stored, 6 stays hidden and the 7 is kept. Showing at every
    // launch passes the id check, as with 6 against 6.
    const std::vector<Row> rows{
        {"no record", std::nullopt, -1, false, -1},
        {"inactive", inactive, -1, false, -1},
        {"the same id", Message(5), 5, false, 5},
        {"a newer id", Message(6), 5, true, 6},
        {"an older id", Message(6), 7, false, 7},
        {"every launch", Message(6, true), 6, true, 6},
        // Nothing shown yet is -1, so a message numbered 0 is new.
        {"id 0 on a first run", Message(0), -1, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        config->ingame_message.value = row.message;
        // Written for each row because a showing in the row before has changed it.
        storage->storedLastInGameMessageShown.SetValue(row.storedId);
        completed = 0;
        Check();
        EXPECT_EQ(MessageShown(), row.shown);
        EXPECT_EQ(storage->storedLastInGameMessageShown.Value(), row.storedAfter);
        EXPECT_EQ(completed, row.shown ? 0 : 1) << "a shown message holds the chain until it is left";
        if (row.shown) {
            Tap(screen(), "SecondaryButton");
            Settle();
            EXPECT_EQ(completed, 1);
            EXPECT_EQ(Active(), &a);
        }
    }

    // Shown once: the next start-up passes it by.
    config->ingame_message.value = Message(8);
    // The last row stored 0, so 8 is new on this run. On the second run 8 meets the stored 8 and
    // the message is passed over.
    Check();
    ASSERT_TRUE(MessageShown());
    Tap(screen(), "SecondaryButton");
    Settle();
    Check();
    EXPECT_FALSE(MessageShown());
    EXPECT_EQ(storage->storedLastInGameMessageShown.Value(), 8);
}

TEST_F(InGameMessageControllerTest, TheMessageShowsItsTextsInTheUsersLanguageElseInEnglish) {
    InGameMessageData message = Message(1);
    // The three text cases are spread over the fields: title and main button have a German entry,
    // the info text has English alone and falls back to it, and the secondary button has no
    // entries. The two German texts stand in different places in their lists, so the position does
    // not decide.
    message.title = {{"English", "Double coins weekend"}, {"German", "Doppelte Münzen am Wochenende"}};
    message.primary_button_text = {{"German", "Öffnen"}, {"English", "Open"}};
    message.secondary_button_text = {};  // no map: no text, so no secondary button
    config->ingame_message.value = message;
    storage->storedCurrentLanguage.SetValue(SupportedLanguage::German);
    Check();
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(TextOf(screen(), "Title"), "Doppelte Münzen am Wochenende");
    EXPECT_EQ(TextOf(screen(), "Info"), "Every game pays double coins until Sunday.") << "English serves German";
    EXPECT_EQ(TextOf(screen(), "MainButton"), "Öffnen");
    EXPECT_FALSE(ActiveOf(screen(), "SecondaryButton"));
    // The close button does not depend on the secondary text, so the message can still be left
    // without using the main button.
    EXPECT_TRUE(ActiveOf(screen(), "CloseButton"));
    EXPECT_THAT(events, ElementsAre("ingame_message displayed"));
}

TEST_F(InGameMessageControllerTest, HoweverTheMessageIsLeftTheChainGoesOnOnce) {
    struct Row {
        const char* name;
        std::function<void()> leave;
        std::vector<std::string> events;
        // The state expected on top afterwards. If B opened over the message, B must stay:
        // continuing the chain may not take a further step back.
        UIStateBase* after;
    };
    // Only the two buttons log a status of their own. Closing, going back and being replaced leave
    // "displayed" as the sole entry, yet they complete the chain just the same.
    const std::vector<Row> rows{
        {"main button", [&] { Tap(screen(), "MainButton"); },
         {"ingame_message displayed", "ingame_message primary_button_clicked"}, &a},
        {"secondary button", [&] { Tap(screen(), "SecondaryButton"); },
         {"ingame_message displayed", "ingame_message secondary_button_clicked"}, &a},
        {"close button", [&] { Tap(screen(), "CloseButton"); }, {"ingame_message displayed"}, &a},
        {"back key", [&] { PressBack(); }, {"ingame_message displayed"}, &a},
        {"another screen over it", [&] { b.Activate(false); }, {"ingame_message displayed"}, &b},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Shown at every launch because the first row's showing counts as having shown id 1; with
        // a plain message the later rows would find nothing to show.
        config->ingame_message.value = Message(1, true);
        events.clear();
        completed = 0;
        Check();
        ASSERT_TRUE(MessageShown());
        row.leave();
        Settle();
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(events, row.events);
        EXPECT_EQ(Active(), row.after);
        // Settles a second time so that a late, repeated completion would have the chance to raise
        // the count.
        Settle();
        EXPECT_EQ(completed, 1) << "once";
        if (Active() != &a) {
            a.Activate(false);
            Settle();
        }
    }
}

TEST_F(InGameMessageControllerTest, TheMainButtonOpensTheMessagesLinkAndADoubleTapGoesBackAndOnOnce) {
    InGameMessageData message = Message(1);
    message.url = {{"English", "https://trelvik.example/weekend"}};
    config->ingame_message.value = message;
    // Puts B between A and the message, so the number of back steps can be seen: one ends on B,
    // two would end on A.
    b.Activate(false);
    Settle();
    // The bridge is a single shared instance that may already hold links, so the test compares
    // with this count and not with zero.
    const auto opened = engine::PlatformBridge::Instance().OpenedUrls().size();
    Check();
    ASSERT_TRUE(MessageShown());
    Tap(screen(), "MainButton");
    // The second tap comes before anything has settled, the third after the screen has been left.
    // Neither may open the link again, complete the chain again or go back past B.
    Tap(screen(), "MainButton");
    Settle();
    Tap(screen(), "MainButton");
    Settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Active(), &b) << "one step back, to the screen the message came over";
    const auto urls = engine::PlatformBridge::Instance().OpenedUrls();
    ASSERT_EQ(urls.size(), opened + 1);
    EXPECT_EQ(urls.back(), "https://trelvik.example/weekend");
}

TEST_F(InGameMessageControllerTest, TheCashoutFlowsShowingRecordsTheMessageAndTheUnrecordedShowingDoesNot) {
    config->ingame_message.value = Message(4);
    int closed = 0;
    messages->ShowInGameMessage([&] { ++closed; });
    Settle();
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(storage->storedLastInGameMessageShown.Value(), 4);
    PressBack();
    Settle();
    EXPECT_EQ(closed, 1);

    // Put back to -1 so that a write by the next call would show. ActivateInGameMessageScreen must
    // open the message and leave the stored id alone.
    storage->storedLastInGameMessageShown.SetValue(-1);
    messages->ActivateInGameMessageScreen();
    Settle();
    EXPECT_TRUE(MessageShown());
    Tap(screen(), "SecondaryButton");
    Settle();
    EXPECT_EQ(Active(), &a);
    EXPECT_EQ(storage->storedLastInGameMessageShown.Value(), -1);

    // Without a message the caller goes on at once.
    config->ingame_message.value.reset();
    // No settling before the check: without a message the callback runs inside the call, so a
    // caller must be ready to go on before ShowInGameMessage returns.
    messages->ShowInGameMessage([&] { ++closed; });
    EXPECT_EQ(closed, 2);
    messages->ActivateInGameMessageScreen();
    Settle();
    EXPECT_EQ(Active(), &a);
}

TEST_F(InGameMessageControllerTest, ASecondShowingOverTheFirstEndsTheFirstAndEachCallerGoesOnOnce) {
    // The start-up's message is open when the cashout flow asks for it too.
    config->ingame_message.value = Message(1);
    std::vector<std::string> closed;
    messages->ShowInGameMessage([&] { closed.push_back("start-up"); });
    Settle();
    // Message 1 was recorded by the first showing and still opens here, so this call does not
    // apply the chain's newer-id test. The first caller's callback runs because its showing was
    // replaced, and the second waits for the user to leave.
    messages->ShowInGameMessage([&] { closed.push_back("cashout"); });
    Settle();
    EXPECT_TRUE(MessageShown());
    EXPECT_THAT(closed, ElementsAre("start-up")) << "the replaced showing is over";
    Tap(screen(), "SecondaryButton");
    Settle();
    EXPECT_THAT(closed, ElementsAre("start-up", "cashout"));
    EXPECT_EQ(Active(), &a);
}

// The reminder and the maximize-earnings screen on their day intervals,
// against the whole UTC dates of the server-synchronised clock.
TEST_F(InGameMessageControllerTest, TheReminderAndMaximizeScreenCountWholeServerDates) {
    enum class Step { Reminder, Maximize };
    struct Row {
        const char* name;
        Step step;
        int days;
        // 0 stands for no date stored yet. With an interval of 0 days the step shows at once; with
        // 3 or 7 the first check stores today, and the interval counts from there.
        std::int64_t storedDay;
        const char* now;
        int serverAheadHours;
        bool shown;
    };
    const std::int64_t monday = Ticks("2026-01-05T00:00:00Z");
    // Days are counted between dates, not hours. From Monday with 3 days, Wednesday 23:59:59 is 2
    // dates on and shows nothing, while Thursday 00:00:01, two seconds later, is 3 dates on and
    // shows.
    const std::vector<Row> rows{
        {"reminder, 0 days, first run", Step::Reminder, 0, 0, "2026-01-05T10:00:00Z", 0, true},
        {"reminder, 3 days, first run", Step::Reminder, 3, 0, "2026-01-05T10:00:00Z", 0, false},
        {"reminder, 3 days, on Thursday", Step::Reminder, 3, monday, "2026-01-08T08:00:00Z", 0, true},
        {"maximize, 7 days, first run", Step::Maximize, 7, 0, "2026-01-05T10:00:00Z", 0, false},
        {"maximize, 0 days, first run", Step::Maximize, 0, 0, "2026-01-05T10:00:00Z", 0, true},
        {"maximize, 3 days, on Tuesday", Step::Maximize, 3, monday, "2026-01-06T12:00:00Z", 0, false},
        {"maximize, 3 days, late Wednesday", Step::Maximize, 3, monday, "2026-01-07T23:59:59Z", 0, false},
        {"maximize, 3 days, early Thursday", Step::Maximize, 3, monday, "2026-01-08T00:00:01Z", 0, true},
        {"maximize, 3 days, a week on", Step::Maximize, 3, monday, "2026-01-12T09:00:00Z", 0, true},
        // The device says Wednesday; the server says Thursday, and decides.
        {"maximize, 3 days, server already Thursday", Step::Maximize, 3, monday, "2026-01-07T23:00:00Z", 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool reminder = row.step == Step::Reminder;
        SetNow(row.now);
        const auto ahead = std::chrono::hours(row.serverAheadHours);
        // The offset is captured by value because the source is kept beyond this loop pass, until
        // the next row or the tear-down replaces it.
        TimeUtility::SetServerTimeSource([ahead] { return TimeUtility::DeviceUtcNow() + ahead; });
        // Integer division drops the time of day and leaves midnight. The added day fits the one
        // row with an offset: 23:00 on Wednesday plus 2 hours is 01:00 on Thursday. A new row
        // whose offset does not cross midnight would need a different sum.
        const std::int64_t today = Ticks(row.now) / TimeStamp::TicksPerDay * TimeStamp::TicksPerDay +
                                   (row.serverAheadHours ? TimeStamp::TicksPerDay : 0);
        // The other step is not due.
        config->notify_popup_push_activation_days.value = reminder ? row.days : 1000;
        config->maximize_earnings_popup_days.value = reminder ? 1000 : row.days;
        // The step not under test gets today's date and an interval of 1000 days, so 0 days have
        // passed and it stays quiet. Storing 0 there would make its first check write a date as
        // well.
        storage->storedLastNotificationsPopupShown.SetValue(reminder ? row.storedDay : today);
        storage->storedLastMaximizePopupShown.SetValue(reminder ? today : row.storedDay);
        completed = 0;
        Check();
        EXPECT_EQ(reminder ? ReminderShown() : MaximizeShown(), row.shown);
        StoredLong& stored =
            reminder ? storage->storedLastNotificationsPopupShown : storage->storedLastMaximizePopupShown;
        // A check that is not due leaves an existing date as it was. If it stored today instead,
        // daily start-ups would keep pushing the interval on and the step would never come due.
        const std::int64_t expectedDay = row.shown || row.storedDay == 0 ? today : row.storedDay;
        EXPECT_EQ(stored.Value(), expectedDay) << "a showing, or a first check, stores today's date";
        if (row.shown) {
            EXPECT_EQ(completed, 0);
            PressBack();
            // The back key is enough for the reminder. For the maximize-earnings screen the main
            // button is tapped as well, which is how the other tests leave it.
            if (!reminder) Tap(screen(), "MainButton");
            Settle();
        }
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Active(), &a);
    }
}

TEST_F(InGameMessageControllerTest, PermittedNotificationsGetNoReminderWhateverTheDays) {
    notifications->permitted = true;
    // With 0 days the reminder is due by date, so the permission alone can keep it away. The new
    // flow is tried first, then the old one.
    config->notify_popup_push_activation_days.value = 0;
    config->notification_popup_new_flow.value = true;
    Check();
    EXPECT_FALSE(ReminderShown());
    EXPECT_EQ(notifications->prePrompts, 0);
    EXPECT_EQ(completed, 1);
    config->notification_popup_new_flow.value = false;
    Check();
    EXPECT_FALSE(ReminderShown());
    EXPECT_EQ(completed, 2);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(InGameMessageControllerTest, TheNewFlowHandsTheReminderToThePrePromptAndGoesOnOnceItCloses) {
    config->notification_popup_new_flow.value = true;
    config->notify_popup_push_activation_days.value = 0;
    // Makes the next step due too, so that a chain which did not wait for the pre-prompt would
    // show it at once.
    config->maximize_earnings_popup_days.value = 0;
    Check();
    EXPECT_EQ(notifications->prePrompts, 1);
    EXPECT_FALSE(ReminderShown());
    EXPECT_FALSE(MaximizeShown()) << "the chain waits for the pre-prompt";
    ASSERT_TRUE(notifications->closePrePrompt);
    // Copied so that the same callback can be called again once the chain has moved past it.
    auto close = notifications->closePrePrompt;
    close();
    Settle();
    EXPECT_TRUE(MaximizeShown());
    Tap(screen(), "MainButton");
    Settle();
    // The chain has already completed, so this repeated close may neither reopen the
    // maximize-earnings screen nor raise the completion count.
    close();  // a second close continues nothing
    Settle();
    EXPECT_EQ(Active(), &a);
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(events, IsEmpty()) << "the pre-prompt logs its own events";
}

TEST_F(InGameMessageControllerTest, TheOldFlowPopupAsksForTheSettingsAndLogsOpenAndCancelHoweverItCloses) {
    struct Row {
        const char* name;
        std::function<void()> leave;
        std::vector<bool> requests;
    };
    auto& popup = states->genericPopup;
    const std::vector<Row> rows{
        {"main button", [&] { Tap(popup, "MainButton"); }, {true}},
        {"close button", [&] { Tap(popup, "CloseButton"); }, {}},
        {"back key", [&] { PressBack(); }, {}},
    };
    // At 0 days the reminder is due again on the same date, so all rows can run although the first
    // has already stored today.
    config->notify_popup_push_activation_days.value = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        notifications->requests.clear();
        completed = 0;
        Check();
        ASSERT_TRUE(ReminderShown());
        EXPECT_EQ(TextOf(popup, "Title"), "Turn on notifications");
        EXPECT_EQ(TextOf(popup, "MainButton"), "Open settings");
        EXPECT_EQ(completed, 0);
        row.leave();
        Settle();
        EXPECT_EQ(Active(), &a);
        EXPECT_EQ(notifications->requests, row.requests);
        // "cancel" is logged for any close, also after the main button was used, so it marks the
        // end of the popup and not a refusal. The permission requests tell the two apart.
        EXPECT_THAT(events, ElementsAre("notification_popup open", "notification_popup cancel"));
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(InGameMessageControllerTest, TheChainShowsTheMessageTheReminderAndTheMaximizeScreenInTurn) {
    // All three steps are due at once, so their order is down to the chain. Each appears only
    // after the one before has been left, and the completion waits for the last.
    config->ingame_message.value = Message(2);
    config->notify_popup_push_activation_days.value = 0;
    config->maximize_earnings_popup_days.value = 0;
    Check();
    ASSERT_TRUE(MessageShown());
    PressBack();
    Settle();
    ASSERT_TRUE(ReminderShown());
    PressBack();
    Settle();
    ASSERT_TRUE(MaximizeShown());
    EXPECT_EQ(completed, 0);
    Tap(screen(), "MainButton");
    Settle();
    EXPECT_EQ(Active(), &a);
    EXPECT_EQ(completed, 1);
    EXPECT_THAT(events,
                ElementsAre("ingame_message displayed", "notification_popup open", "notification_popup cancel"));
}

TEST_F(InGameMessageControllerTest, EveryKeyOfItsDescriptionsIsInTheStringTable) {
    const auto& screenData = descriptions->inGameMessage.data;
    const auto& popupData = descriptions->notificationsPopup.data;
    // Looks up the English text of each key, so a key renamed in the descriptions or in the table
    // alone fails here, with the key itself in the message.
    for (const auto& key : {screenData.titleKey, screenData.infoKey, screenData.mainButtonTextKey, popupData.titleKey,
                            popupData.infoKey, popupData.buttonKey})
        EXPECT_TRUE(LocalizationSystem::FindText(SupportedLanguage::English, key)) << key;
}

TEST_F(InGameMessageControllerTest, WithoutItsScreensOrSystemsTheChainStillEnds) {
    config->ingame_message.value = Message(1);
    config->notify_popup_push_activation_days.value = 0;
    // The message and the reminder are both due, but what they need to open is gone. The chain
    // must pass over them and still complete, or a start-up waiting on it would stop here.
    messages->_inGameMessageScreen = nullptr;
    messages->_notificationsPopupData = nullptr;
    Check();
    EXPECT_EQ(Active(), &a);
    EXPECT_EQ(completed, 1);

    // Takes the whole notifications system away, after which `notifications` dangles and must not
    // be used. The count was not reset, so 2 means that this second run completed as well.
    world->DestroyImmediate(&notifications->Object());
    Check();
    EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace trelvik::testing
