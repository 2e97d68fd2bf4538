// The referral page as a runner user meets it, against a development backend
// run beside the runner: a user who has cashed out once and whose friends
// joined through the backend's invitee control opens the page from its home
// section, sees the friends in their order, copies the invite link, and at
// the friend limit shares the store link instead.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/support/OwnBackendRunnerTest.h"
#include "tests/support/ScreenTextReading.h"

namespace trelvik::testing {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ReferralPageRunnerTest : public OwnBackendRunnerTest {
protected:
    // A new user with coins who has cashed out once.
    std::string UserWhoCashedOut() {
        const auto first = Run("");
        EXPECT_EQ(first.status, 0) << first.err;
        const std::string user = User();
        Control("/__dev/credit", {{"user", user}, {"coins", 300000}});
        const auto cashout = Run("--script " + Walkthrough("referral-cashout.txt"));
        EXPECT_EQ(cashout.status, 0) << cashout.err << cashout.out;
        return user;
    }

    void Invite(const std::string& user, int payouts, double commission) {
        Control("/__dev/invitee", {{"user", user}, {"payouts", payouts}, {"commission", commission}});
    }
};

TEST_F(ReferralPageRunnerTest, ThePageListsTheFriendsInOrderAndCopiesTheInviteLink) {
    const std::string user = UserWhoCashedOut();
    // Friends 1 to 4: two payouts; five and $1.20; three and $4.00; one.
    Invite(user, 2, 0);
    Invite(user, 5, 1.2);
    Invite(user, 3, 4.0);
    Invite(user, 1, 0);
    const auto state = State();
    int invitees = 0;
    for (const auto& entry : state["users"])
        if (entry.value("inviter_id", std::string()) == user) ++invitees;
    EXPECT_EQ(invitees, 4) << state.dump();

    const auto run = Run("--events --script " + Walkthrough("referral.txt"));
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_TRUE(Has(run.out, "event: referral_screen_open {}")) << run.out;
    // The page as it opens, then the friends tab by its tab and again by a swipe.
    const auto pages = ScreensOf(run.out, "ReferralPageState");
    ASSERT_GE(pages.size(), 3u) << run.out;
    EXPECT_TRUE(Has(pages[0], "Friends invited: 4/5")) << pages[0];
    EXPECT_TRUE(Has(pages[0], "Your friends get 200 000 coins when they join")) << pages[0];
    EXPECT_FALSE(Has(pages[0], "Friend 3")) << "the friends tab is not shown yet";

    for (const auto& friends : {pages[pages.size() - 2], pages.back()}) {
        const auto third = friends.find("Friend 3");
        const auto second = friends.find("Friend 2");
        const auto first = friends.find("Friend 1");
        const auto fourth = friends.find("Friend 4");
        ASSERT_NE(fourth, std::string::npos) << friends;
        EXPECT_LT(third, second) << friends;
        EXPECT_LT(second, first) << friends;
        EXPECT_LT(first, fourth) << friends;
        EXPECT_TRUE(Has(friends, "\"$4.00\"")) << friends;
        EXPECT_TRUE(Has(friends, "\"$1.20\"")) << friends;
        EXPECT_TRUE(Has(friends, "\"2/3 cashouts\"")) << friends;
        EXPECT_TRUE(Has(friends, "\"1/3 cashouts\"")) << friends;
        EXPECT_TRUE(Has(friends, "\"$5.20\"")) << "the total earned from friends\n" << friends;
    }

    EXPECT_TRUE(Has(run.out, "event: copy_invite_link_clicked {}")) << run.out;
    const auto at = run.out.find("clipboard: ");
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string link = run.out.substr(at + 11, run.out.find('\n', at) - at - 11);
    EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
    EXPECT_TRUE(Has(link, "pid=User_invite")) << link;
    EXPECT_TRUE(Has(pages[0], link)) << "the page shows the link it copies\n" << pages[0];
}

TEST_F(ReferralPageRunnerTest, AtTheFriendLimitTheShareButtonSharesTheStoreLink) {
    const std::string user = UserWhoCashedOut();
    for (int i = 0; i < 5; ++i) Invite(user, 0, 0);
    const auto run = Run("--events --script " + Walkthrough("referral-full.txt"));
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const auto pages = ScreensOf(run.out, "ReferralPageState");
    ASSERT_FALSE(pages.empty()) << run.out;
    EXPECT_TRUE(Has(pages[0], "You have invited as many friends as you can")) << pages[0];
    EXPECT_FALSE(Has(pages[0], "Copy")) << pages[0];
    EXPECT_TRUE(Has(run.out, "event: notification_popup {\"status\": \"invite_button_clicked\"}")) << run.out;
    // The user has cashed out $2.00 already: the message tells the earnings.
    EXPECT_TRUE(Has(run.out, "share-sheet: \"I have already earned $")) << run.out;
    EXPECT_TRUE(Has(run.out,
                    " with Trelvik! Join me: https://play.google.com/store/apps/details?id=com.trelvik.app\" chooser "
                    "\"Select App To Share With\""))
        << run.out;
}

TEST_F(ReferralPageRunnerTest, TheInviteeControlRefusesWhatItCannotMake) {
    httplib::Client control("127.0.0.1", backend->Port());
    const auto answer = [&](const nlohmann::json& body) {
        const auto got = control.Post("/__dev/invitee", body.dump(), "application/json");
        return got ? got->status : -1;
    };
    EXPECT_EQ(answer({{"user", "nobody"}, {"payouts", 1}, {"commission", 1.0}}), 404);
    const auto first = Run("");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(answer({{"user", User()}, {"payouts", -1}}), 400);
    EXPECT_EQ(answer({{"user", User()}, {"payouts", 1}, {"commission", "much"}}), 400);
    EXPECT_EQ(answer({{"user", User()}, {"payouts", 1}, {"commission", -0.5}}), 400);
    EXPECT_EQ(answer({{"user", User()}, {"payouts", 3}, {"commission", 2.5}}), 200);
}

}  // namespace
}  // namespace trelvik::testing
