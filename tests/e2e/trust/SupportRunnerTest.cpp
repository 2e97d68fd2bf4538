// Support as a banned user meets it in the runner: the ban screen's support
// button, the support screen, the ticket, its fallback and the help popup.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/startup/StartupTestSupport.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One script tries a message that is too short and then a long enough one. The runner's output is
// in order of time, so positions in it show that the warning came before the single request, and
// the state printed at the end shows what the backend kept.
TEST(SupportRunner, TheBanScreensSupportButtonFilesATicketOnceTheMessageIsLongEnough) {
    TemporaryFolder folder;
    const auto result = RunRunner(folder.Path(), "--scenario banned --events --script " + Walkthrough("support.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;

    const auto screens = SplitScreens(result.out);
    ASSERT_GE(screens.size(), 4u) << result.out;
    // Other generic screens carry this name too, such as the earnings screen in the profile test,
    // so the support button is what marks this one as the ban screen.
    const auto ban = ScreensOf(result.out, "GenericScreenState");
    ASSERT_FALSE(ban.empty()) << result.out;
    EXPECT_THAT(ban.front(), HasSubstr("[SupportButton]")) << ban.front();

    const auto support = ScreensOf(result.out, "SupportDataState");
    // Two dumps at least are needed, as the first is checked for the preselected reason and the
    // last for the red note.
    ASSERT_GE(support.size(), 2u) << result.out;
    EXPECT_THAT(support[0], HasSubstr("Dropdown #")) << support[0];
    EXPECT_THAT(support[0], HasSubstr("\"A problem with my payout\"")) << "the second reason, preselected";
    // Too short: nothing is sent and the note is red.
    const std::string red = "label \"Message (<color=#E8162F>at least 50 characters</color>)\"";
    EXPECT_THAT(support.back(), HasSubstr(red)) << support.back();
    // Each search gives the first occurrence. Both must exist before the comparison, since npos
    // would make the order meaningless.
    const auto tooShort = result.out.find(red);
    const auto sent = result.out.find("event: support_request {}");
    ASSERT_NE(tooShort, std::string::npos) << result.out;
    ASSERT_NE(sent, std::string::npos) << result.out;
    EXPECT_LT(tooShort, sent);
    // One event for two attempts, so the short message caused none.
    EXPECT_EQ(CountOf(result.out, "event: support_request {}"), 1);
    // From the request on, the note appears without its colour tag, so the warning was taken back.
    EXPECT_THAT(result.out.substr(sent), HasSubstr("label \"Message (at least 50 characters)\""));

    const auto popup = ScreensOf(result.out, "SupportSuccessPopupState");
    ASSERT_FALSE(popup.empty()) << result.out;
    EXPECT_THAT(popup.back(), HasSubstr("Thank you!"));
    // Its OK goes back past the support screen to the ban screen.
    EXPECT_EQ(LastScreenName(result.out), "GenericScreenState") << result.out;

    // The backend's state: exactly one ticket, with the fields of its user.
    const auto state = result.out.find("\"support_tickets\"");
    ASSERT_NE(state, std::string::npos) << result.out;
    // Cut from the key to the end, so that texts on the earlier screens cannot satisfy the checks
    // on the ticket.
    const std::string tickets = result.out.substr(state);
    EXPECT_EQ(CountOf(tickets, "\"subject\": \"A problem with my payout\""), 1) << tickets;
    // The ticket carries the key of the reason here, while its subject carries the text the user
    // saw.
    EXPECT_THAT(tickets, HasSubstr("\"21979852851741\": \"payout_issue\""));
    // The two "banned" values are separate facts. In SupportTicketE2ETest a regular user who
    // writes from the location "banned" has "banned" in this field but "not_banned" in
    // 22026862215965.
    EXPECT_THAT(tickets, HasSubstr("\"21979115340573\": \"banned\""));
    EXPECT_THAT(tickets, HasSubstr("\"22026862215965\": \"banned\""));
    EXPECT_THAT(tickets, HasSubstr("\"21980487027229\": 0.0"));
    EXPECT_THAT(tickets, HasSubstr("\"email\": \"banned.user@example.com\""));
}

// When the ticket fails, the user gets an error screen with an e-mail link already filled in. The
// request event comes first, so the link is a fallback after a real attempt.
TEST(SupportRunner, AFailedTicketOffersTheSupportEmail) {
    TemporaryFolder folder;
    const auto result =
        RunRunner(folder.Path(), "--scenario banned --events --script " + Walkthrough("support-fail.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto error = ScreensOf(result.out, "SupportErrorScreenState");
    ASSERT_FALSE(error.empty()) << result.out;
    EXPECT_THAT(error.back(), HasSubstr("Your message was not sent")) << error.back();
    EXPECT_THAT(error.back(), HasSubstr("\"Send an e-mail\""));
    EXPECT_THAT(result.out, Not(HasSubstr("screen: SupportSuccessPopupState")));
    const auto event = result.out.find("event: support_request {}");
    const auto mail = result.out.find("open: mailto:support@trelvik.example?subject=");
    ASSERT_NE(event, std::string::npos) << result.out;
    ASSERT_NE(mail, std::string::npos) << result.out;
    EXPECT_LT(event, mail);
    // Takes the link up to the end of its line: a start at 100 and a line break at 180 give 80
    // characters.
    const std::string link = result.out.substr(mail, result.out.find('\n', mail) - mail);
    EXPECT_THAT(link, HasSubstr("A%20problem%20with%20my%20payout"));
    // Percent-encoded form of "Reason: payout_issue".
    EXPECT_THAT(link, HasSubstr("Reason%3A%20payout_issue"));
    // A mailto link has no form encoding, so a plus sign would show up in the mail as a plus
    // instead of a space.
    EXPECT_THAT(link, Not(HasSubstr("+")));
}

TEST(SupportRunner, TheHelpLinkOpensTheQuestionsWhichOpenAndClose) {
    TemporaryFolder folder;
    const auto result =
        RunRunner(folder.Path(), "--scenario banned --events --script " + Walkthrough("support-help.txt"));
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto help = ScreensOf(result.out, "HelpPopupState");
    // With three dumps the closed, opened and closed again states are separate entries: index 0,
    // index 1 and index 2.
    ASSERT_GE(help.size(), 3u) << result.out;
    const std::string answer = "Play the games in the app, watch videos and complete offers.";
    const std::string& opened = help[help.size() - 2];
    EXPECT_THAT(help.front(), HasSubstr("\"How do I earn coins?\""));
    EXPECT_THAT(help.front(), Not(HasSubstr(answer)));
    EXPECT_THAT(opened, HasSubstr(answer)) << opened;
    EXPECT_THAT(help.back(), Not(HasSubstr(answer))) << help.back();
    // Closing the section must not log a second opening.
    EXPECT_EQ(CountOf(result.out, "event: help_popup_section_open {\"section\": \"1\"}"), 1) << result.out;
}

}  // namespace
}  // namespace trelvik::testing
