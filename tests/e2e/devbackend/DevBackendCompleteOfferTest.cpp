// The development backend's completed offers: credited at once, reported in
// one status answer.

#include <gtest/gtest.h>

#include "tests/e2e/devbackend/DevBackendTestSupport.h"

namespace devbackendtest {
namespace {

class DevBackendCompleteOfferTest : public DevBackendTest {
protected:
    json Status(const std::string& userId) {
        const Reply reply = Post("/v1/user/check_status", json::object(), Stamp(userId));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.Json();
    }
};

TEST_F(DevBackendCompleteOfferTest, ACompletedOfferIsCreditedAndListedInTheNextStatusAnswerOnly) {
    const std::string user = NewUser();
    const Reply first = Control("complete_offer", {{"user", user}, {"id", 11}, {"provider_id", "tapjoy"},
                                                   {"offer_title", "Tile Quest"}, {"task_name", "Reach level 5"},
                                                   {"coins", 100}, {"offer_icon_url", "http://x/cdn/a.png"}});
    ASSERT_EQ(first.status, 200) << first.body;
    ASSERT_TRUE(backend->CompleteOffer(user, {12, "tapjoy", "Tile Quest", "Reach level 10", 50, "", ""}));
    EXPECT_EQ(backend->CreditCoins(user, 0), first.Json()["balance"].get<int>() + 50);

    const json offers = Status(user)["completed_offers"];
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0]["id"], 11);
    EXPECT_EQ(offers[0]["offer_title"], "Tile Quest");
    EXPECT_EQ(offers[0]["offer_icon_url"], "http://x/cdn/a.png");
    EXPECT_FALSE(offers[0]["created_at"].get<std::string>().empty());
    EXPECT_EQ(offers[1]["coins"], 50);
    EXPECT_EQ(Status(user)["completed_offers"], json::array()) << "reported once";
}

TEST_F(DevBackendCompleteOfferTest, BadBodiesAndUnknownUsersAreRefused) {
    const std::string user = NewUser();
    EXPECT_EQ(Control("complete_offer", {{"user", user}, {"coins", 10}}).status, 400) << "no id";
    EXPECT_EQ(Control("complete_offer", {{"user", user}, {"id", 1}, {"coins", "ten"}}).status, 400);
    EXPECT_EQ(Control("complete_offer", {{"user", user}, {"id", 1}, {"coins", -5}}).status, 400);
    EXPECT_EQ(Control("complete_offer", {{"user", "nobody"}, {"id", 1}, {"coins", 5}}).status, 404);
    EXPECT_FALSE(backend->CompleteOffer("nobody", {}));
}

}  // namespace
}  // namespace devbackendtest
