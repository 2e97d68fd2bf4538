// Notifications: the push token to the backend, the permission and its
// pre-prompt, the rotating local reminders, the ban's clear before the
// library has started, and the share sheet.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/trust/LocalNotificationsSystem.h"
#include "app/trust/NativeSharingSystem.h"
#include "app/trust/NotificationsSystem.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds the notification and share sheet kits to the server fixture and keeps each logged analytics
// event as one line of text. SetUp creates no notification system; a test calls
// BuildNotifications, prepares the kit, the configuration and the storage, and only then
// initializes. Table tests drop the world and install a new kit after each row, then build again.
class NotificationsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        kit = std::make_shared<kits::NotificationsKit>();
        kits::Registry::Notifications.Install(kit);
        shareSheet = std::make_shared<kits::ShareSheetKit>();
        kits::Registry::ShareSheet.Install(shareSheet);
        logged = TR_AnalyticsSystem::OnEventLogged().SubscribeScoped(
            [this](const std::string& name, const TR_AnalyticsSystem::Parameters& parameters) {
                // The line is the event's name followed by its parameters in logged order, such as
                // "notification_status_changed status=turned_on", so tests can compare whole
                // events as strings.
                std::string line = name;
                for (const auto& parameter : parameters) line += " " + parameter.parameterName() + "=" + parameter.ValueText();
                events.push_back(line);
            });
    }
    void TearDown() override {
        // Ends the logging first, so nothing logged during the rest of the teardown is added to
        // the events.
        logged.Reset();
        // A token answer still on the library's thread would otherwise reach
        // the dispatcher after the world is gone.
        kit->WaitForAnswers();
        ServerTest::TearDown();
    }
    // The three pointers belong to the world and dangle once it is reset, so this must run again
    // after every reset. The frame at the end lets the new components take part in one update
    // before the test goes on.
    void BuildNotifications() {
        BuildReady();
        notifications = &Add<NotificationsSystem>();
        local = &Add<LocalNotificationsSystem>();
        sharing = &Add<NativeSharingSystem>();
        world->RunFrame();
    }
    // A 200 carries a sealed empty object, while other codes carry a plain body. Each call adds a
    // route and removes none, so a test that changes the answer clears the routes first.
    void RoutePushToken(int status) {
        if (status == 200)
            http->On(engine::HttpMethod::Post, Api("/user/push_token")).ReplyWith(SealedReply(nlohmann::json::object()));
        else
            http->On(engine::HttpMethod::Post, Api("/user/push_token")).Reply(status, "{}");
    }
    // The library answers from its own thread: frames on the wall clock
    // until the condition holds (at most 5 s).
    bool RunUntilWall(const std::function<bool()>& condition) {
        // Virtual time can't wait for another thread, so the limit is measured on the steady
        // clock. The condition is checked after a frame, so at least one frame runs even if it
        // already holds. A timeout returns false, which callers assert on.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            world->RunFrame();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Counts requests made, not uploads that succeeded: one answered with 500 counts too.
    std::size_t TokenUploads() const { return RequestsTo(Api("/user/push_token")).size(); }
    // Starts the permission flow of the old flow and waits for it.
    void AskAtStartUp() {
        // The flag has to be set before Initialize, which starts the flow. Half a second is enough
        // for an immediate answer; a pending one leaves the flow waiting when this returns.
        config->notification_popup_new_flow.value = false;
        notifications->Initialize();
        world->RunFor(0.5);
    }
    std::vector<std::string> Named(const std::string& prefix) const {
        std::vector<std::string> found;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. The order of logging is kept.
        for (const auto& line : events)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }

    std::shared_ptr<kits::NotificationsKit> kit;
    std::shared_ptr<kits::ShareSheetKit> shareSheet;
    std::vector<std::string> events;
    engine::ScopedSubscription logged;
    NotificationsSystem* notifications = nullptr;
    LocalNotificationsSystem* local = nullptr;
    NativeSharingSystem* sharing = nullptr;
};

// Initialize runs four times: with an empty token, with a token whose upload fails, with the same
// token whose upload succeeds, and once more. Only the second and third send a request, giving two
// uploads for four registrations.
TEST_F(NotificationsTest, ThePushTokenGoesToTheBackendOncePerRunAndAFailedUploadIsNotRecorded) {
    BuildNotifications();
    RoutePushToken(500);
    kit->SetPushToken("");
    config->notification_popup_new_flow.value = true;
    kit->SetPermissionStatus(kits::PermissionStatus::Allowed);
    notifications->Initialize();
    ASSERT_TRUE(RunUntilWall([&] { return Dispatcher::PendingCount() == 0 && kit->InitCalls() == 1; }));
    // Further time for anything the empty token might have started, since an upload that must not
    // happen can't be waited for.
    world->RunFor(0.5);
    EXPECT_EQ(TokenUploads(), 0u) << "an empty token is ignored";
    EXPECT_FALSE(local->IsInitialized());

    kit->SetPushToken("tok-1");
    notifications->Initialize();
    // The text after the assertion is built only when it fails; it then lists the requested
    // addresses, the token and the number of registrations.
    ASSERT_TRUE(RunUntilWall([&] { return TokenUploads() == 1; })) << [&] {
        std::string urls;
        for (const auto& request : http->Requests()) urls += request.url + " ";
        return urls + " token=" + notifications->Token + " init=" + std::to_string(kit->InitCalls());
    }();
    Settle();
    EXPECT_TRUE(local->IsInitialized()) << "on the first token";
    EXPECT_EQ(Payload(RequestsTo(Api("/user/push_token"))[0])["token"], "tok-1");

    // The 500 route has to go before the 200 one is added, so that the next upload can't meet the
    // old answer.
    http->ClearRoutes();
    RoutePushToken(200);
    notifications->Initialize();
    ASSERT_TRUE(RunUntilWall([&] { return TokenUploads() == 2; })) << "the failed upload was not recorded";
    Settle();
    notifications->Initialize();
    // No third upload is expected, so the wait is for the fourth registration and an empty
    // dispatcher, with one more second before counting.
    ASSERT_TRUE(RunUntilWall([&] { return kit->InitCalls() == 4 && Dispatcher::PendingCount() == 0; }));
    world->RunFor(1);
    Settle();
    EXPECT_EQ(TokenUploads(), 2u) << "taken once in this run";
    EXPECT_EQ(notifications->Token, "tok-1");
}

TEST_F(NotificationsTest, AStoredTokenOfTheEnvironmentIsNotSentAgain) {
    BuildNotifications();
    storage->storedPushTokens.SetValue(DictionaryStringString{{{"staging", "tok-1"}}});
    // The system was built before the token was stored. Replacing its whole object gives a new one
    // that starts with the stored value in place; the old pointer is dead until the next line.
    world->DestroyImmediate(&notifications->Object());
    notifications = &Add<NotificationsSystem>();
    RoutePushToken(200);
    kit->SetPushToken("tok-1");
    kit->SetPermissionStatus(kits::PermissionStatus::Allowed);
    config->notification_popup_new_flow.value = true;
    notifications->Initialize();
    // The local reminders start on the first token, so this shows that the token has arrived and
    // that the zero below isn't merely counted too early.
    ASSERT_TRUE(RunUntilWall([&] { return local->IsInitialized(); }));
    Settle();
    EXPECT_EQ(TokenUploads(), 0u);
}

TEST_F(NotificationsTest, ThePermissionAnswerDecidesTheEventsAndTheStoredStatus) {
    struct Row {
        const char* what;
        kits::PermissionStatus before;
        kits::PermissionAnswer answer;
        int storedBefore;
        std::vector<std::string> events;
        int storedAfter;
    };
    using S = kits::PermissionStatus;
    using A = kits::PermissionAnswer;
    // A status change is logged only when the answer differs from the stored value: a grant over 0
    // logs turned_on and stores 1, a grant over 1 logs no change. In the first row the kit would
    // deny, but permission already exists, so nobody is asked and the stored 0 stays.
    const std::vector<Row> rows = {
        {"already allowed", S::Allowed, A::Deny, 0, {}, 0},
        {"granted", S::NotRequested, A::Grant, 0,
         {"notification_permission_popup_displayed version=0", "notification_permission_popup_accepted version=0",
          "notification_status_changed status=turned_on"},
         1},
        {"granted again", S::Denied, A::Grant, 1,
         {"notification_permission_popup_displayed version=0", "notification_permission_popup_accepted version=0"}, 1},
        {"denied", S::NotRequested, A::Deny, 1,
         {"notification_permission_popup_displayed version=0", "notification_permission_popup_declined version=0",
          "notification_status_changed status=turned_off"},
         0},
        {"denied for good", S::DeniedForGood, A::DenyForGood, 0,
         {"notification_permission_popup_displayed version=0", "notification_permission_popup_declined version=0"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BuildNotifications();
        kit->SetPermissionStatus(row.before);
        kit->SetNextPermissionAnswer(row.answer);
        storage->storedNotificationStatus.SetValue(row.storedBefore);
        // Drops what earlier rows and the build have logged, leaving only this row's events.
        events.clear();
        AskAtStartUp();
        std::vector<std::string> seen = Named("notification_");
        EXPECT_EQ(seen, row.events);
        EXPECT_EQ(storage->storedNotificationStatus.Value(), row.storedAfter);
        EXPECT_EQ(kit->InitCalls(), 1) << "registers after asking";
        // The old world goes before its kit is replaced. The new kit counts its registrations from
        // zero, which the check for exactly one needs in every row.
        world.reset();
        kit = std::make_shared<kits::NotificationsKit>();
        kits::Registry::Notifications.Install(kit);
    }
}

// Registration waits for the answer however long it takes: none after 3.5 seconds, then one soon
// after the grant, which also stores 1.
TEST_F(NotificationsTest, APendingRequestWaitsForItsAnswer) {
    BuildNotifications();
    kit->SetNextPermissionAnswer(kits::PermissionAnswer::Pending);
    AskAtStartUp();
    world->RunFor(3);
    EXPECT_EQ(kit->InitCalls(), 0) << "still waiting";
    kit->AnswerPendingRequest(true);
    world->RunFor(0.2);
    EXPECT_EQ(kit->InitCalls(), 1);
    EXPECT_EQ(storage->storedNotificationStatus.Value(), 1);
}

// Android asks for the notification permission at run time from API 33 on. With API 32 there is
// nothing to request, so the callback runs inside the call; with API 34 it follows the request.
TEST_F(NotificationsTest, ThePrePromptCompletesAtOnceOnOldPhonesAndElseAfterTheRequest) {
    BuildNotifications();
    // A copy, so each change to it takes effect only once it is handed back through SetDeviceData.
    auto device = engine::PlatformBridge::Instance().GetDeviceData();
    device.operatingSystem = "Android OS 12 / API-32";
    engine::PlatformBridge::Instance().SetDeviceData(device);
    int completed = 0;
    notifications->ShowNotificationsPrePrompt([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(kit->PermissionRequests(), 0);

    device.operatingSystem = "Android OS 14 / API-34";
    engine::PlatformBridge::Instance().SetDeviceData(device);
    config->notification_prompt_versions.value = {1};
    notifications->ShowNotificationsPrePrompt([&] { ++completed; });
    // The request is due after 0.5 seconds: 0.4 is still too early, and the next run reaches 0.9.
    world->RunFor(0.4);
    EXPECT_EQ(kit->PermissionRequests(), 0) << "half a second after the pre-prompt";
    world->RunFor(0.5);
    EXPECT_EQ(kit->PermissionRequests(), 1);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(notifications->SelectedPrePromptVersion, 0) << "no screen for version 1: version 0";
    world->RunFor(1);
    EXPECT_EQ(completed, 2) << "once";
}

// The other tests of the new flow set the status to Allowed and do register; here it is left as
// the kit starts.
TEST_F(NotificationsTest, TheNewFlowWithoutPermissionNeitherAsksNorRegistersAtStartUp) {
    BuildNotifications();
    config->notification_popup_new_flow.value = true;
    notifications->Initialize();
    world->RunFor(1);
    EXPECT_EQ(kit->PermissionRequests(), 0);
    EXPECT_EQ(kit->InitCalls(), 0);
}

TEST_F(NotificationsTest, TheRemindersRotateByTheOnesThatFired) {
    struct Row {
        const char* what;
        int storedIndex;
        bool scheduledBefore;
        int hoursLater;
        std::vector<int> delays;
        int notifications;
        int newIndex;
        std::vector<std::pair<int, int>> scheduled;  // (notification, delay)
    };
    // The new index is the stored one plus the delays that have passed, wrapped at the number of
    // notifications. In "two fired", 80 hours are past 24 and 72 but not 168, so 1 + 2 wraps to 0
    // among three. In "none fired", index 2 stays and the delays take notifications 2, 3 and 0 of
    // four. With no notifications or no delays the index is left alone.
    const std::vector<Row> rows = {
        {"never scheduled", 0, false, 0, {24, 72, 168}, 3, 0, {{0, 24}, {1, 72}, {2, 168}}},
        {"two fired", 1, true, 80, {24, 72, 168}, 3, 0, {{0, 24}, {1, 72}, {2, 168}}},
        {"none fired", 2, true, 10, {24, 72, 168}, 4, 2, {{2, 24}, {3, 72}, {0, 168}}},
        {"no notifications", 5, true, 500, {24}, 0, 5, {}},
        {"no delays", 0, true, 30, {}, 2, 0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BuildNotifications();
        LocalNotificationsData data;
        for (int i = 0; i < row.notifications; ++i)
            data.notifications.push_back({"title_" + std::to_string(i), "message_" + std::to_string(i), {}, {}, false});
        data.delays = row.delays;
        config->local_notifications_data.value = data;
        const auto now = DateTimeExtensions::ToTimestamp(TimeUtility::DeviceUtcNow());
        storage->storedLastNotificationIndexShown.SetValue(row.storedIndex);
        // Zero stands for never scheduled. Otherwise the time lies the given hours back in
        // seconds, so 80 hours are 288000.
        storage->storedScheduleNotificationsTimestamp.SetValue(
            row.scheduledBefore ? static_cast<std::int32_t>(now - row.hoursLater * 3600) : 0);
        // A leftover that must be cancelled. If it stayed, its three-letter title would make the
        // substr(6) below throw.
        kit->ScheduleNotification(7, "old", "old", 1);
        // The library hasn't been started here, so the manager is handed over directly before
        // scheduling.
        local->SetManager(&notifications->Manager());
        local->ScheduleNotifications();

        std::vector<std::pair<int, int>> scheduled;
        // "title_" has six characters, so the rest of the title is the notification's number in
        // the configured list.
        for (const auto& notification : kit->Scheduled())
            scheduled.emplace_back(std::stoi(notification.title.substr(6)), notification.delayHours);
        EXPECT_EQ(scheduled, row.scheduled) << "the old one cancelled first";
        EXPECT_EQ(storage->storedLastNotificationIndexShown.Value(), row.newIndex);
        // The timestamp is renewed even in rows that schedule nothing. Two seconds of tolerance
        // cover the time since now was read.
        EXPECT_NEAR(storage->storedScheduleNotificationsTimestamp.Value(), now, 2);
        world.reset();
        kit = std::make_shared<kits::NotificationsKit>();
        kits::Registry::Notifications.Install(kit);
    }
}

TEST_F(NotificationsTest, TheMessageTakesAValueInTheUsersCurrencyAGameOrNothing) {
    BuildNotifications();
    // A fixed seed makes the random values the same on each run.
    local->Seed(7);
    RouteStatus([] {
        auto status = StatusAnswer();
        status["currency"] = "EUR";
        return status;
    }());
    RequestStatus();
    // Takes the notification by value, so the message text is set on a copy.
    const auto message = [&](LocalNotificationData notification) {
        notification.message = "Win {value} today";
        return local->GetNotificationMessage(notification);
    };
    // The upper bound is excluded: 5 and 10 give values from 5 to 9. Twenty draws make a value
    // outside the range likely to show.
    for (int i = 0; i < 20; ++i) {
        auto text = message({"t", "", {{"EUR", 5}}, {{"EUR", 10}}, false});
        ASSERT_TRUE(text.has_value());
        // The number starts after the four characters of "Win ", and stoi stops at the currency
        // sign behind it.
        const int value = std::stoi(text->substr(4));
        EXPECT_GE(value, 5);
        EXPECT_LE(value, 9);
        // The euro sign is three bytes in UTF-8 and the last is 0xAC, so either test finds it.
        EXPECT_EQ(text->back() == '\xAC' || text->find("\u20AC") != std::string::npos, true) << *text;
    }
    // The user's currency is EUR, but a notification with only USD values falls back to those.
    // From 3 up to but not including 4 leaves just 3.
    EXPECT_EQ(message({"t", "", {{"USD", 3}}, {{"USD", 4}}, false}), "Win 3$ today");
    EXPECT_EQ(message({"t", "", {{"EUR", 6}}, {{"EUR", 6}}, false}).value().substr(0, 5), "Win 6") << "min = max";
    EXPECT_EQ(message({"t", "", {{"GBP", 1}}, {{"GBP", 2}}, false}), std::nullopt) << "neither currency";
    EXPECT_EQ(message({"t", "", {}, {}, true}), std::nullopt) << "no installed game";
    EXPECT_EQ(message({"t", "", {}, {}, false}), "Win {value} today");
    // With the bounds reversed the first argument comes back.
    EXPECT_EQ(local->RandomValue(9, 3), 9);
}

TEST_F(NotificationsTest, ABansClearRunsBeforeTheLibraryStartedAndAgainWhenItHas) {
    BuildNotifications();
    kit->ScheduleNotification(1, "t", "m", 4);
    // Initialize hasn't run yet, so this clear has to reach the library directly and also be
    // repeated once the library is up.
    local->ClearAllNotifications();
    EXPECT_EQ(kit->ClearCalls(), 1) << "the library's clear at once";
    EXPECT_THAT(kit->Scheduled(), IsEmpty());
    kit->SetPermissionStatus(kits::PermissionStatus::Allowed);
    config->notification_popup_new_flow.value = true;
    // Without reminders in the configuration, the start-up has nothing of its own to schedule.
    config->local_notifications_data.value = LocalNotificationsData{};
    notifications->Initialize();
    ASSERT_TRUE(RunUntilWall([&] { return notifications->Manager().IsInitialized(); }));
    EXPECT_GE(kit->ClearCalls(), 2) << "again on onInit";
}

TEST_F(NotificationsTest, TheShareSheetGetsTextsAndPicturesOfTheCacheFolderOnly) {
    BuildNotifications();
    // Dropped rather than kept for later: the list at the end doesn't contain it.
    sharing->ShareText("before", true, "T");
    EXPECT_THAT(shareSheet->Shares(), IsEmpty()) << "before Initialize";
    sharing->Initialize();
    const auto cache = world->DataDir() / NativeSharingSystem::kCacheFolder;
    std::filesystem::create_directories(cache);
    std::ofstream(cache / "a.png") << "png";
    // This file exists outside the cache folder, so the refusals below come from its place and not
    // from a missing file.
    std::ofstream(world->DataDir() / "secret.png") << "png";

    sharing->ShareText("x", true, "T");
    sharing->ShareText("x", false, "T");
    EXPECT_TRUE(sharing->ShareScreenshotAndText("x", "a.png", true, "T"));
    EXPECT_FALSE(sharing->ShareScreenshotAndText("x", (world->DataDir() / "secret.png").string(), true, "T"));
    // A relative name is looked up in the cache folder, and ".." climbs out of it.
    EXPECT_FALSE(sharing->ShareScreenshotAndText("x", "../secret.png", true, "T"));
    EXPECT_FALSE(sharing->ShareScreenshotAndText("x", "missing.png", true, "T"));
    sharing->TestShare();
    // Paths are compared as text, so the expected one is resolved too, in case the temporary
    // folder is reached through a link.
    const std::string picture = std::filesystem::weakly_canonical(cache / "a.png").string();
    // ElementsAre checks number and order, so the refused pictures must leave no entry. The second
    // entry has no title because its flag was false.
    EXPECT_THAT(shareSheet->Shares(),
                ElementsAre(kits::ShareRequest{"x", std::nullopt, std::nullopt, "T"},
                            kits::ShareRequest{"x", std::nullopt, std::nullopt, std::nullopt},
                            kits::ShareRequest{"x", picture, "image/*", "T"},
                            kits::ShareRequest{"I am sharing this text as an example that I can", std::nullopt,
                                               std::nullopt, "Select App To Share With"}));
}

}  // namespace
}  // namespace trelvik::testing
