// The face check as the face-verification component posts it, and the
// payouts it allows: one check passed since the last payout.

#include <gtest/gtest.h>

#include "tests/e2e/devbackend/DevBackendTestSupport.h"

namespace devbackendtest {
namespace {

json Voucher(int cashoutId) { return json{{"cashout_id", cashoutId}, {"voucher_payout_option_id", 501}}; }

TEST_F(DevBackendTest, APayoutNeedsAFaceCheckPassedSinceTheLastPayout) {
    const std::string userId = NewUser();
    ASSERT_TRUE(backend->CreditCoins(userId, 400000));

    const json refused = Post("/v1/user/payouts/create", Voucher(1), Stamp(userId)).Json();
    EXPECT_EQ(refused.value("error", ""), "invalid_user_status") << refused.dump();
    EXPECT_TRUE(backend->User(userId)->payouts.empty());

    PassFaceCheck(userId);
    const json created = Post("/v1/user/payouts/create", Voucher(2), Stamp(userId)).Json();
    EXPECT_EQ(created.value("error", "?"), "") << created.dump();
    // The same attempt sent again still gets its payout; a new one needs a new check.
    EXPECT_EQ(Post("/v1/user/payouts/create", Voucher(2), Stamp(userId)).Json(), created);
    EXPECT_EQ(Post("/v1/user/payouts/create", Voucher(3), Stamp(userId)).Json().value("error", ""),
              "invalid_user_status");
    EXPECT_EQ(backend->User(userId)->payouts.size(), 1u);
}

TEST_F(DevBackendTest, TheCheckAnswersItsOutcomeWithoutTheAppsHeadersButStillOpensTheEnvelope) {
    const std::string userId = NewUser();
    const auto body = [&](const json& payload) {
        return trelvik::ServerEncryption::GetEncryptedPayload("/user/facetec/check", payload, Stamp(userId));
    };

    const Reply passed = PostRaw("/v1/user/facetec/check", body(json{{"face_scan", "AAEC"}}), httplib::Headers{});
    ASSERT_EQ(passed.status, 200) << passed.body;
    EXPECT_TRUE(passed.sealed);
    const json answer = passed.Json();
    EXPECT_EQ(answer.value("result", ""), "success");
    EXPECT_EQ(answer.value("session_id", "").rfind("dev-facetec-", 0), 0u) << answer.dump();
    EXPECT_EQ(answer.value("user_accounts_count", -1), 1);
    EXPECT_EQ(answer.value("max_accounts_count", -1), 3);

    // Not an envelope, no request id, no known user: refused all the same.
    EXPECT_EQ(PostRaw("/v1/user/facetec/check", R"({"face_scan":"AAEC"})", httplib::Headers{}).status, 400);
    const std::string noId = trelvik::ServerEncryption::GetPayloadAfterEncryption(
        json{{"trelvik_user_id", userId}, {"face_scan", "AAEC"}}.dump());
    EXPECT_EQ(PostRaw("/v1/user/facetec/check", json{{"data", noId}}.dump(), httplib::Headers{}).status, 400);
    const Reply stranger = PostRaw("/v1/user/facetec/check",
                                   trelvik::ServerEncryption::GetEncryptedPayload(
                                       "/user/facetec/check", json{{"face_scan", "AAEC"}}, Stamp("no-such-user")),
                                   httplib::Headers{});
    EXPECT_EQ(stranger.status, 400) << stranger.body;

    // The app's other routes still want its headers.
    EXPECT_EQ(PostRaw("/v1/user/facetec/session_token", body(json::object()), httplib::Headers{}).status, 400);
}

}  // namespace
}  // namespace devbackendtest
