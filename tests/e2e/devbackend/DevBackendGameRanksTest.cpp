// The development backend's game ranks and suppression lists, set per user.

#include <gtest/gtest.h>

#include "tests/e2e/devbackend/DevBackendTestSupport.h"

namespace devbackendtest {
namespace {

class DevBackendGameRanksTest : public DevBackendTest {
protected:
    // The request lists two games, a and b, so ranks the backend computes itself have two entries.
    // The tests use that count to tell a computed answer from a scripted one.
    json Status(const std::string& userId) {
        const json payload = {{"available_games", json::array({{{"bundle_id", "com.halvoric.a"}},
                                                                {{"bundle_id", "com.halvoric.b"}}})}};
        const Reply reply = Post("/v1/user/check_status", payload, Stamp(userId));
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.Json();
    }
};

TEST_F(DevBackendGameRanksTest, ScriptedRanksAndSuppressionReplaceTheComputedOnesUntilCleared) {
    const std::string user = NewUser();
    EXPECT_EQ(Status(user)["game_ranks"].size(), 2u) << "computed: every listed game";
    EXPECT_EQ(Status(user)["suppress_if_installed"], json::array());

    // One entry for b alone, against the two that are computed, so an answer equal to this list
    // can only be the scripted one.
    const json ranks = json::array({{{"bundle_id", "com.halvoric.b"}, {"rank", 1}, {"state", 2}, {"app_type", 0}}});
    EXPECT_EQ(Control("game_ranks", {{"user", user}, {"ranks", ranks}}).status, 200);
    EXPECT_EQ(Control("suppression", {{"user", user},
                                      {"if_installed", json::array({"com.halvoric.a"})},
                                      {"if_uninstalled", json::array({"com.halvoric.c"})}})
                  .status,
              200);
    json status = Status(user);
    EXPECT_EQ(status["game_ranks"], ranks);
    EXPECT_EQ(status["suppress_if_installed"], json::array({"com.halvoric.a"}));
    EXPECT_EQ(status["suppress_if_uninstalled"], json::array({"com.halvoric.c"}));
    const json state = json::parse(Get("/__dev/state", {}).body);
    EXPECT_EQ(state["game_ranks"][user], ranks);
    EXPECT_EQ(state["suppression"][user]["if_uninstalled"], json::array({"com.halvoric.c"}));

    // A null list takes the script away and the count goes back from one to two. An empty list,
    // set next through the backend object, is a script in its own right: the user then gets no
    // ranks at all, not the computed ones.
    EXPECT_EQ(Control("game_ranks", {{"user", user}, {"ranks", nullptr}}).status, 200);
    EXPECT_EQ(Status(user)["game_ranks"].size(), 2u) << "computed again";
    EXPECT_TRUE(backend->SetGameRanks(user, std::vector<trelvik::GameRank>{}));
    EXPECT_EQ(Status(user)["game_ranks"], json::array());
}

TEST_F(DevBackendGameRanksTest, BadBodiesAndUnknownUsersAreRefused) {
    const std::string user = NewUser();
    // A missing member is refused while a null one clears the script, so the route has to tell the
    // two apart and must not read an absent member as null.
    EXPECT_EQ(Control("game_ranks", {{"user", user}}).status, 400) << "no ranks member";
    EXPECT_EQ(Control("game_ranks", {{"user", user}, {"ranks", "fast"}}).status, 400);
    EXPECT_EQ(Control("game_ranks", {{"user", user}, {"ranks", json::array({{{"rank", "x"}}})}}).status, 400);
    EXPECT_EQ(Control("suppression", {{"user", user}, {"if_installed", 5}}).status, 400);
    EXPECT_EQ(Control("game_ranks", {{"user", "nobody"}, {"ranks", json::array()}}).status, 404);
    // The body gives neither list, yet the answer is 404 and not 400: the unknown user decides it.
    EXPECT_EQ(Control("suppression", {{"user", "nobody"}}).status, 404);
    EXPECT_FALSE(backend->SetSuppression("nobody", {}, {}));
}

}  // namespace
}  // namespace devbackendtest
