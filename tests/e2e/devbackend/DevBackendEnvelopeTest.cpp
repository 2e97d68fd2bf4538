/*
 * Exercises the development backend through its HTTP paths and checks both what a client reads
 * back and what the backend stores. Post takes plain JSON with a user stamp and yields a reply
 * whose opened text can be parsed, while PostRaw takes a finished body, which lets a test damage,
 * repeat or omit parts of a request. A test first obtains a user id from a status request or
 * NewUser, then stamps later requests with it. The backend object from the fixture is used beside
 * the HTTP calls to credit coins, count users and look at stored payouts.
 */
#include <set>

#include "app/records/backend/WebCallsClasses.h"
#include "engine/text/Base64.h"
#include "tests/e2e/devbackend/DevBackendTestSupport.h"
#include "tests/support/BackendFixtures.h"

namespace devbackendtest {
namespace {

using trelvik::BalanceData;
using trelvik::ParseRecord;
using trelvik::Response_Payout;
using trelvik::StatusData;

// The order matters: the status request goes out with an empty user id and only device ids, and
// the id it returns stamps the balance and payouts requests.
TEST_F(DevBackendTest, StatusBalanceAndPayoutsRoundTripThroughTheEnvelope) {
    // The start-up's three requests, as the app sends them.
    const Reply status = Post("/v1/user/check_status", json{{"locale", "de"}}, Stamp("", "idfv-1", "idfa-1"));
    ASSERT_EQ(status.status, 200) << status.body;
    EXPECT_TRUE(status.sealed) << "answers travel sealed under the request's session key";
    ASSERT_TRUE(status.opened);
    const auto statusData = ParseRecord<StatusData>(status.plain);
    const std::string userId = statusData.trelvik_user_id;
    // 32 hexadecimal digits and 4 hyphens make 36 characters; an empty id would otherwise be
    // carried into the requests below.
    ASSERT_EQ(userId.size(), 36u) << "a GUID user id";
    EXPECT_EQ(statusData.ban_status, "not_banned");
    EXPECT_EQ(statusData.currency, "USD");
    // The same instant is expected again for two balance time stamps, so this exact match relies
    // on a backend clock that does not move between the requests.
    EXPECT_EQ(statusData.server_time, "2026-01-02T03:04:05.0000000Z");
    EXPECT_FALSE(status.Json().contains("gdpr_request")) << "a GDPR reset is only sent when one is tested";
    EXPECT_FALSE(statusData.ping_required);

    // A PayPal option, a Tremendous option and a voucher vendor.
    ASSERT_TRUE(statusData.payout_options && statusData.voucher_vendors);
    // The flags gather over the whole list, so the order of the options is free. The PayPal brand
    // and its login requirement must sit on the same option to count.
    bool paypal = false;
    bool tremendous = false;
    for (const auto& option : *statusData.payout_options) {
        paypal = paypal || (option.brand_name == "PayPal" && option.require_paypal_login);
        tremendous = tremendous || option.is_tremendous;
    }
    EXPECT_TRUE(paypal);
    EXPECT_TRUE(tremendous);
    // The size must be asserted before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(statusData.voucher_vendors->size(), 1u);
    EXPECT_EQ(statusData.voucher_vendors->front().voucher_payout_options.size(), 2u);

    const Reply balance = Post("/v1/user/balance", std::nullopt, Stamp(userId, "idfv-1", "idfa-1"));
    ASSERT_EQ(balance.status, 200) << balance.body;
    const auto balanceData = ParseRecord<BalanceData>(balance.plain);
    EXPECT_EQ(balanceData.balance, 0);
    EXPECT_GT(balanceData.coin_goal, 0);
    EXPECT_TRUE(balanceData.coin_goal_enabled);
    EXPECT_EQ(balanceData.active_period, 1);
    EXPECT_EQ(balanceData.next_cashout_timestamp, "2026-01-02T03:04:05.0000000Z")
        << "always a valid round-trip time stamp; not in the future, so a cashout is allowed";
    EXPECT_EQ(balanceData.first_open_timestamp, "2026-01-02T03:04:05.0000000Z");
    ASSERT_TRUE(balanceData.task_group);
    bool adTask = false;
    for (const auto& task : balanceData.task_group->tasks) {
        adTask = adTask || task.milestone == "ad_special_offer_watched";
    }
    EXPECT_TRUE(adTask);
    EXPECT_TRUE(balanceData.money_safe);

    const Reply payouts = Post("/v1/user/payouts", std::nullopt, Stamp(userId));
    ASSERT_EQ(payouts.status, 200) << payouts.body;
    // Read as raw JSON rather than as records, so that the outermost type itself can be checked; a
    // user without payouts gets an empty array, not null or a wrapping object.
    const auto list = payouts.Json();
    ASSERT_TRUE(list.is_array()) << "a bare JSON array";
    EXPECT_TRUE(list.empty());
}

TEST_F(DevBackendTest, AUserIsFoundByItsIdThenItsDeviceIdsAndOnlyAStatusRequestMakesOne) {
    const std::string byIdfv = NewUser("idfv-7");
    EXPECT_EQ(backend->UserIds().size(), 1u);
    EXPECT_EQ(NewUser("idfv-7"), byIdfv) << "known device, same user";
    const Reply byId = Post("/v1/user/check_status", json::object(), Stamp(byIdfv));
    EXPECT_EQ(byId.Json()["trelvik_user_id"], byIdfv);
    // With user id and idfv both empty, the idfa is the only thing left to find a user by. The
    // count thus goes from one user for idfv-7 to two, and the repeat below must leave it at two.
    const Reply byIdfa = Post("/v1/user/check_status", json::object(), Stamp("", "", "idfa-9"));
    EXPECT_NE(byIdfa.Json()["trelvik_user_id"], byIdfv) << "an unknown device is a new user";
    const Reply again = Post("/v1/user/check_status", json::object(), Stamp("", "", "idfa-9"));
    EXPECT_EQ(again.Json()["trelvik_user_id"], byIdfa.Json()["trelvik_user_id"]);
    EXPECT_EQ(backend->UserIds().size(), 2u);

    const Reply stranger = Post("/v1/user/balance", std::nullopt, Stamp("not-a-user"));
    EXPECT_EQ(stranger.status, 400);
    EXPECT_EQ(stranger.Json()["error"], "unknown_user");
    EXPECT_EQ(backend->UserIds().size(), 2u);
}

// The backend's answers use the members and JSON types of the golden answers the
// app's record tests parse.
TEST_F(DevBackendTest, AnswersHaveTheShapeOfTheGoldenFixtures) {
    // The check runs one way and one level deep: a member only the golden answer has goes
    // unnoticed, and nested objects need their own call. A failed ASSERT_TRUE leaves just this
    // lambda, and it must precede golden[it.key()], as a const json may not be indexed with an
    // absent key.
    const auto sameShape = [](const json& answer, const json& golden, const std::string& where) {
        for (auto it = answer.begin(); it != answer.end(); ++it) {
            ASSERT_TRUE(golden.contains(it.key())) << where << ": the golden answer has no \"" << it.key() << "\"";
            const json& expected = golden[it.key()];
            // A null on either side says nothing about the member's real type, so only the name is
            // checked then.
            if (expected.is_null() || it->is_null()) {
                continue;
            }
            // The JSON library keeps signed, unsigned and floating numbers as separate types, so 1
            // against 1.5 would differ by type() although both are numbers.
            const bool numbers = expected.is_number() && it->is_number();
            EXPECT_TRUE(numbers || expected.type() == it->type()) << where << "." << it.key();
        }
    };
    const std::string userId = NewUser("idfv-1");
    ASSERT_TRUE(backend->CreditCoins(userId, 250000));
    const json status = Post("/v1/user/check_status", json::object(), Stamp(userId)).Json();
    const json goldenStatus = trelvik::testsupport::ReadBackendFixtureJson("status_full.json");
    sameShape(status, goldenStatus, "status");
    sameShape(status["payout_options"][0], goldenStatus["payout_options"][0], "payout option");
    sameShape(status["voucher_vendors"][0], goldenStatus["voucher_vendors"][0], "voucher vendor");
    EXPECT_NO_THROW(ParseRecord<StatusData>(status.dump()));

    const json balance = Post("/v1/user/balance", std::nullopt, Stamp(userId)).Json();
    EXPECT_EQ(balance["wallet_balance"], balance["balance"]) << "vouchers are paid from the coins";
    const json goldenBalance = trelvik::testsupport::ReadBackendFixtureJson("balance_full.json");
    sameShape(balance, goldenBalance, "balance");
    sameShape(balance["task_group"], goldenBalance["task_group"], "task group");
    EXPECT_NO_THROW(ParseRecord<BalanceData>(balance.dump()));

    // Sign-in and face check come before the payout is created, on a user who was credited above.
    SignInWithPaypal(userId);
    PassFaceCheck(userId);
    const json created = Post("/v1/user/payouts/create",
                              json{{"cashout_id", 7},
                                   {"payout_option_id", 1},
                                   {"email", kPaypalEmail},
                                   {"full_name", "Jane"},
                                   {"full_address", "1 Main Street"}},
                              Stamp(userId))
                             .Json();
    const json goldenPayouts = trelvik::testsupport::ReadBackendFixtureJson("payouts_list.json");
    ASSERT_TRUE(created.contains("payout")) << created.dump();
    sameShape(created["payout"], goldenPayouts[0], "payout");
    const auto payouts = Post("/v1/user/payouts", std::nullopt, Stamp(userId));
    const auto list = ParseRecord<std::vector<Response_Payout>>(payouts.plain);
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(list[0].sponsored_payout_option);
    EXPECT_EQ(list[0].sponsored_payout_option->brand_name, "PayPal");
    EXPECT_TRUE(list[0].payout_reward);
}

TEST_F(DevBackendTest, RequestsWithoutTheAppsHeadersAreRefused) {
    const std::string userId = NewUser();
    // Seals a new envelope on each call, so that no request here is a repeat of an earlier one.
    const auto body = [&] { return trelvik::ServerEncryption::GetEncryptedPayload("", std::nullopt, Stamp(userId)); };
    for (const char* missing : {"TR-Platform", "TR-Bundle-ID", "TR-Bundle-Version"}) {
        // A fresh copy each round, so exactly one header is absent at a time.
        httplib::Headers headers = AppHeaders();
        headers.erase(missing);
        const Reply reply = PostRaw("/v1/user/balance", body(), headers);
        EXPECT_EQ(reply.status, 400) << missing;
        EXPECT_EQ(reply.Json()["error"], "missing_headers") << missing;
        EXPECT_EQ(reply.Json()["header"], missing);
    }
    httplib::Headers ios = AppHeaders();
    // The headers are a multimap: emplace without the erase would add a second TR-Platform beside
    // the first.
    ios.erase("TR-Platform");
    ios.emplace("TR-Platform", "ios");
    EXPECT_EQ(PostRaw("/v1/user/balance", body(), ios).status, 400);
    // A header that is present but empty is refused just like an absent one.
    httplib::Headers empty = AppHeaders();
    empty.erase("TR-Bundle-Version");
    empty.emplace("TR-Bundle-Version", "");
    EXPECT_EQ(PostRaw("/v1/user/balance", body(), empty).status, 400);
    EXPECT_EQ(Collect("milestone", json{{"name", "x"}}, Stamp(userId)).status, 200)
        << "the collector checks the same headers, which the app sends";
    // The control case: the same kind of body is accepted here, which ties the refusals above to
    // the headers.
    EXPECT_EQ(PostRaw("/v1/user/balance", body()).status, 200);
}

TEST_F(DevBackendTest, BodiesThatDoNotOpenAreRejectedAsInvalidInput) {
    const std::string userId = NewUser();
    const std::string envelope = trelvik::ServerEncryption::GetEncryptedPayload("", std::nullopt, Stamp(userId));
    // The damage is done to the decoded bytes and encoded again, so the data stays valid Base64
    // and the refusal has to come from opening the envelope.
    const auto bytes = *engine::Base64::Decode(json::parse(envelope)["data"].get<std::string>());
    const std::size_t wrapped = trelvik::testsupport::TestBackendKey().WrappedKeySize();
    struct Case {
        const char* part;
        std::size_t index;
    };
    // The offsets follow the layout: 3 leading bytes, the wrapped key, a 12-byte nonce, the
    // ciphertext, and the tag at the end. With a 256-byte wrapped key the first three cases hit
    // bytes 20, 264 and 275. A change to the layout must be carried over here, or a case would
    // damage another part than its label says.
    for (const Case c : {Case{"wrapped key", 3 + 17}, Case{"nonce", 3 + wrapped + 5}, Case{"ciphertext", 3 + wrapped + 12 + 4},
                         Case{"tag", bytes.size() - 2}}) {
        auto changed = bytes;
        // XOR with 1 flips the lowest bit, so the byte is certain to change whatever its value, as
        // 0x41 becomes 0x40.
        changed[c.index] ^= 0x01;
        const Reply reply =
            PostRaw("/v1/user/balance", json{{"data", engine::Base64::Encode(changed)}}.dump());
        EXPECT_EQ(reply.status, 400) << c.part;
        EXPECT_EQ(reply.body, R"({"error":"invalid_input"})") << c.part << ": a plain error answer";
    }
    // In turn: no members, a wrong member, no JSON at all, data that decodes to just three bytes,
    // and data that is not a string.
    for (const std::string& body : {std::string("{}"), std::string(R"({"balance":1})"), std::string("not json"),
                                   std::string(R"({"data":"AAAA"})"), std::string(R"({"data":7})")}) {
        EXPECT_EQ(PostRaw("/v1/user/balance", body).status, 400) << body;
    }
    // Sealed properly, but without the envelope's own members.
    const std::string bare = trelvik::ServerEncryption::GetPayloadAfterEncryption(json{{"trelvik_user_id", userId}}.dump());
    EXPECT_EQ(PostRaw("/v1/user/balance", json{{"data", bare}}.dump()).status, 400) << "no request id";
    // Posted last and for the first time, which shows that the envelope the damaged copies came
    // from was good.
    EXPECT_EQ(PostRaw("/v1/user/balance", envelope).status, 200) << "the untouched envelope opens";
}

TEST_F(DevBackendTest, AStateChangingRequestSentAgainIsAnsweredButNotAppliedAgain) {
    const std::string userId = NewUser();
    const auto credited = backend->CreditCoins(userId, 150000);
    ASSERT_TRUE(credited);

    PassFaceCheck(userId);
    // The same voucher purchase, byte for byte, twice.
    const std::string envelope = trelvik::ServerEncryption::GetEncryptedPayload(
        "/user/payouts/create", json{{"cashout_id", 5}, {"voucher_payout_option_id", 501}}, Stamp(userId));
    const Reply first = PostRaw("/v1/user/payouts/create", envelope);
    const Reply second = PostRaw("/v1/user/payouts/create", envelope);
    ASSERT_EQ(first.status, 200);
    // A repeat that was refused would show here as a different answer, even with balance and
    // payouts unchanged.
    EXPECT_EQ(first.Json(), second.Json());
    // From a balance of 150000, one purchase leaves 150000 - 120000 = 30000.
    EXPECT_EQ(BalanceOf(userId), *credited - 120000) << "the voucher's 120000 coins are taken once";
    EXPECT_EQ(backend->User(userId)->payouts.size(), 1u);
}

}  // namespace
}  // namespace devbackendtest
