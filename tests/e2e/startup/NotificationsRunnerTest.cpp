// Notifications as a runner user meets them: the old flow asks at start-up,
// registers the push token and schedules the served reminders.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;

// One run covers the whole chain: the permission events must come in the order displayed,
// accepted, turned on, and the same output must then hold the reminders and the push token.
TEST(NotificationsRunner, TheOldFlowAsksAtStartUpRegistersAndSchedulesTheServedReminders) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--events --remote-config " + Walkthrough("old-notification-flow.json") +
                                                     " --script " + Walkthrough("notifications.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto shown = result.out.find("event: notification_permission_popup_displayed {\"version\": \"0\"}\n");
    const auto accepted = result.out.find("event: notification_permission_popup_accepted {\"version\": \"0\"}\n");
    const auto on = result.out.find("event: notification_status_changed {\"status\": \"turned_on\"}\n");
    ASSERT_NE(shown, std::string::npos) << result.out;
    ASSERT_NE(accepted, std::string::npos) << result.out;
    ASSERT_NE(on, std::string::npos) << result.out;
    EXPECT_LT(shown, accepted);
    EXPECT_LT(accepted, on);
    // The adjacent literals join into one string, so both reminders must stand directly under the
    // heading, the 4 h one before the 72 h one, with no line between them.
    EXPECT_THAT(result.out, HasSubstr("notifications:\n"
                                      "  \"Your coins are waiting\" \"Come back and collect your rewards.\" in 4 h\n"
                                      "  \"Your coins are waiting\" \"Come back and collect your rewards.\" in 72 h\n"));
    EXPECT_THAT(result.out, HasSubstr("\"push_token\": \"sim-push-token-0001\""));
    // The token is expected in the output by the check above, so only a log line that begins with
    // it is ruled out. Both streams are joined to cover a log line on either.
    EXPECT_THAT(result.err + result.out, ::testing::Not(HasSubstr("log: [Trelvik] sim-push-token")));
}

// With the served (new) flow a game tile's first tap opens the pre-prompt;
// its close is followed by the permission request, then the install popup.
TEST(NotificationsRunner, AGameTapOpensThePrePromptWhoseCloseAsksForThePermission) {
    // The answer is spliced into the event name that is searched for, and statusChanged says
    // whether a status change event must appear or must be absent.
    struct Row {
        const char* script;
        const char* answer;
        bool statusChanged;
    };
    for (const Row row : {Row{"preprompt.txt", "accepted", true}, Row{"preprompt-deny.txt", "declined", false}}) {
        SCOPED_TRACE(row.script);
        // Each row gets a new folder, so nothing stored by the accepting run can reach the
        // declining one.
        TemporaryFolder folder;
        const auto result = RunRunner(folder.Path(), std::string("--events --script ") + Walkthrough(row.script));
        ASSERT_EQ(result.status, 0) << result.err << result.out;
        const auto firstHome = result.out.find("screen: HomeState\n");
        // Equal first and last positions mean the popup event was printed at most once. Both are
        // npos when it is absent, which would also be equal; the assertion on shown below rules
        // that case out.
        EXPECT_EQ(result.out.find("notification_permission_popup_displayed"), result.out.rfind("notification_permission_popup_displayed"));
        EXPECT_LT(firstHome, result.out.find("notification_permission_popup_displayed")) << "nothing asked at start-up";
        const auto prompt = result.out.find("screen: NotificationPrePromptState1\n");
        const auto shown = result.out.find("event: notification_permission_popup_displayed {\"version\": \"1\"}\n");
        const auto answer = result.out.find(std::string("event: notification_permission_popup_") + row.answer +
                                            " {\"version\": \"1\"}\n");
        const auto popup = result.out.find("screen: InstallGameState\n");
        // These four must be found before the order checks, since a missing right-hand offset
        // would satisfy a less-than. A failed assertion leaves the whole test, so the second row
        // does not run after it.
        ASSERT_NE(prompt, std::string::npos) << result.out;
        ASSERT_NE(shown, std::string::npos) << result.out;
        ASSERT_NE(answer, std::string::npos) << result.out;
        ASSERT_NE(popup, std::string::npos) << result.out;
        EXPECT_LT(prompt, shown);
        EXPECT_LT(shown, answer);
        EXPECT_LT(answer, popup);
        // Compares two truth values, so it works both ways: the accepted row needs the event, and
        // the declined row fails if it is printed at all.
        EXPECT_EQ(result.out.find("notification_status_changed") != std::string::npos, row.statusChanged);
    }
}

}  // namespace
}  // namespace trelvik::testing
