/*
 * Drives a Server against a scripted HTTP client and checks how it handles the answers for
 * balance, payouts, PayPal, ratings, the money safe, invitations, face verification, Trustpilot,
 * the collector and the ping. A test builds the world, scripts a route, sends a request and then
 * runs the world with Settle, RunUntil or RunFor so that the callback can fire. The checks read
 * the callback's argument, stored values, recorded requests, log lines and crash keys. The balance
 * tests also share a journal, a list of strings that spies and an event subscription fill in call
 * order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/balance/BackendCoinsDetector.h"
#include "app/balance/BalanceService.h"
#include "app/balance/PendingRewardsQueue.h"
#include "app/balance/UI_BalanceGoalController.h"
#include "app/core/ApplicationInfo.h"
#include "app/core/logging/LogUtils.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/earning/TasksSystem.h"
#include "app/earning/offerwall/OfferwallSystem.h"
#include "tests/app/backend/BalanceJournal.h"
#include "tests/app/backend/ServerTestSupport.h"

namespace trelvik::testing {
namespace {

using nlohmann::json;

class ServerEndpointsTest : public ServerTest {
protected:
    // The journal is created first because the setup lambda passes it to AddBalanceJournal while
    // the world is being built. The goal controller that comes back is then published through the
    // static Active pointer.
    void BuildWithSpies() {
        journal = std::make_shared<std::vector<std::string>>();
        BuildReady([&](engine::World& w) { goal = &AddBalanceJournal(w, journal); });
        UI_BalanceGoalController::Active = goal;
        // The event writes into the same list as the spies, so its place among their calls can be
        // compared and not just the fact that it was raised.
        balanceUpdates = server->OnBalanceUpdate.SubscribeScoped([&] { journal->push_back("event"); });
    }

    // The exchange empties the shared vector in place and does not replace the pointer. The spies
    // therefore go on writing into the same object, and a check sees just the entries made since
    // the last take.
    std::vector<std::string> TakeJournal() { return std::exchange(*journal, {}); }

    // Sends one balance request and runs the world until its callback has fired. The answer itself
    // is ignored, since callers look at the side effects. A failed ASSERT leaves this helper but
    // not the calling test.
    void RequestBalance(const json& answer) {
        RouteBalance(answer);
        bool done = false;
        server->GetUserBalanceRequest([&](std::optional<BalanceData>) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }

    // Shared with the spies. BuildWithSpies fills it, so TakeJournal, which dereferences it, needs
    // that call first.
    Journal journal;
    // Not owned here: it points at the controller that AddBalanceJournal put into the world, and
    // it stays null until BuildWithSpies has run.
    UI_BalanceGoalController* goal = nullptr;
    // Being declared last, this is destroyed first, which ends the subscription while the journal
    // its lambda writes to still exists.
    engine::ScopedSubscription balanceUpdates;
};

// Sends three answers with periods 4, 4 and 5 and compares the whole journal after each, so an
// extra, lost or moved call fails the test as much as a wrong argument does.
TEST_F(ServerEndpointsTest, TheBalanceAnswerIsHandedOutInOrderAndTheFirstNeverResets) {
    BuildWithSpies();
    // The order is part of the contract. The reservations come before the calls that set the new
    // data, and the event comes last, so a listener to OnBalanceUpdate finds systems that already
    // hold the answer. In the detector entry 150 is the balance and 1000 the goal target.
    const std::vector<std::string> handOut = {"offerwalls.reserve",
                                              "tasks.reserve",
                                              "detector.pre_reserve:150,1000,50,true",
                                              "cashout.set_data",
                                              "balance.set_total:150",
                                              "tasks.set_data",
                                              "money_safe.set_data",
                                              "event"};
    RequestBalance(BalanceAnswer(150, 4));
    EXPECT_EQ(TakeJournal(), handOut) << "the first answer, whatever its period, does not reset";

    RequestBalance(BalanceAnswer(150, 4));
    EXPECT_EQ(TakeJournal(), handOut) << "the same period";

    // The flag is raised by hand so that the later EXPECT_FALSE proves the reset lowered it;
    // otherwise the check could pass on a flag that was down from the start.
    goal->ShouldShowGoalAnimation = true;
    RequestBalance(BalanceAnswer(150, 5));
    // Going from period 4 to 5 puts three reset entries in front of the usual eight. The detector
    // is reset to the new balance, 150, and the normal hand-out follows unchanged, giving eleven
    // entries.
    std::vector<std::string> withReset = {"queue.clear", "balance.complete_tween", "detector.reset:150"};
    withReset.insert(withReset.end(), handOut.begin(), handOut.end());
    EXPECT_EQ(TakeJournal(), withReset);
    EXPECT_FALSE(goal->ShouldShowGoalAnimation);
    UI_BalanceGoalController::Active = nullptr;
}

// The balance 321 and the period 2 are passed in here. The goal, the cashout value and the two
// time stamps are the ones BalanceAnswer fills in itself.
TEST_F(ServerEndpointsTest, TheBalanceAnswerSetsTheControllerAndTheFirstOpenTime) {
    BuildReady();
    RequestBalance(BalanceAnswer(321, 2));
    EXPECT_TRUE(cashout->BalanceFetched());
    EXPECT_EQ(cashout->Balance(), 321);
    EXPECT_EQ(cashout->ActivePeriod(), 2);
    EXPECT_EQ(cashout->GoalTarget(), 1000);
    EXPECT_FLOAT_EQ(cashout->Cashout(), 0.5f);
    // The ASSERT guards the next line, because dereferencing an empty optional is undefined
    // behaviour. The same pattern is used for the first open time.
    ASSERT_TRUE(cashout->NextCashoutTimestamp().has_value());
    EXPECT_EQ(*cashout->NextCashoutTimestamp(), TimeStamp::ParseUtc("2026-03-01T13:00:00Z"));
    // The cashout value has to reach storage as well as the controller. Plain equality is fine
    // here because 0.5 has an exact binary form.
    EXPECT_EQ(storage->storedCashout.Value(), 0.5f);
    ASSERT_TRUE(server->FirstOpenTimestampUtc().has_value());
    EXPECT_EQ(*server->FirstOpenTimestampUtc(), TimeStamp::ParseUtc("2026-02-01T08:00:00Z"));
    ASSERT_TRUE(server->BalanceResponse().has_value());
}

// The bodies fail in different ways: text that is not JSON, JSON whose balance is a text, and no
// body at all. All three must end the same way for the caller.
TEST_F(ServerEndpointsTest, AnUnreadableBalanceIsNoAnswerAndChangesNothing) {
    BuildWithSpies();
    for (const std::string& body :
         {std::string("garbage"), std::string(R"({"balance":"lots"})"), std::string()}) {
        http->On(engine::HttpMethod::Post, Api("/user/balance")).Reply(200, body);
        // Two levels of optional keep two facts apart. The outer one is filled once the callback
        // has run, even with an empty answer, and the inner one tells whether a balance came with
        // it.
        std::optional<std::optional<BalanceData>> got;
        server->GetUserBalanceRequest([&](std::optional<BalanceData> answer) { got = answer; });
        ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
        EXPECT_FALSE(got->has_value()) << body;
        // Both the spies and the OnBalanceUpdate listener write to the journal, so an empty one
        // shows that no spied system was touched and no event was raised.
        EXPECT_TRUE(TakeJournal().empty()) << body;
    }
}

// A plain success answer to a sealed request is not believed: no balance, and a report.
TEST_F(ServerEndpointsTest, APlainBalanceAnswerIsRefusedAndReported) {
    BuildWithSpies();
    // The body is well-formed and its balance is a number, so nothing but the lack of a seal is
    // left as the ground for refusing it.
    http->On(engine::HttpMethod::Post, Api("/user/balance")).Reply(200, R"({"balance":5})");
    std::optional<std::optional<BalanceData>> got;
    server->GetUserBalanceRequest([&](std::optional<BalanceData> answer) { got = answer; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->has_value());
    EXPECT_TRUE(TakeJournal().empty());
    // The last report is the one examined, so reports made earlier in the test do not disturb the
    // check.
    const auto reports = crash->Exceptions();
    ASSERT_FALSE(reports.empty());
    EXPECT_THAT(reports.back().message, ::testing::HasSubstr("without its seal"));
}

// Walks through three payout endpoints in turn: details that parse, a creation refused by the
// backend, and a list with an entry that cannot be read.
TEST_F(ServerEndpointsTest, PayoutAnswersAreParsedWithTheirBreadcrumb) {
    BuildReady();
    // The content type is scripted explicitly because the breadcrumb check below reads it back as
    // net_content_type.
    http->On(engine::HttpMethod::Post, Api("/user/payouts/payout"))
        .ReplyWith(SealedReply(R"({"id":5,"status":"pending","amount":2.5})", 200,
                               {{"Content-Type", "application/json"}}));
    std::optional<Response_Payout> payout;
    server->SendGetPayoutDetailsRequest(5, [&](std::optional<Response_Payout> answer) { payout = answer; });
    Settle();
    ASSERT_TRUE(payout.has_value());
    EXPECT_EQ(payout->id, 5);
    // The crash keys describe the latest answer, so they are read here, before the next request
    // writes its own.
    EXPECT_EQ(CrashKey("net_expected"), "Response_Payout");
    EXPECT_EQ(CrashKey("net_content_type"), "application/json");

    // A refusal by the backend is still an answer. The null payout parses, the optional is filled,
    // and the caller learns the reason from the error member, so an empty optional stays reserved
    // for requests without a usable answer.
    http->On(engine::HttpMethod::Post, Api("/user/payouts/create"))
        .ReplyWith(SealedReply(std::string(R"({"payout":null,"error":"invalid_email"})")));
    std::optional<Response_CreatePayout> created;
    server->SendCreatePayoutRequest(1, "x", "y", "z", 0, "",
                                    [&](std::optional<Response_CreatePayout> answer) { created = answer; });
    Settle();
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->error, "invalid_email");

    // The id is a text here but a number in the details answer above. One such entry makes the
    // whole list come back as none, not as a shorter list.
    http->On(engine::HttpMethod::Post, Api("/user/payouts")).ReplyWith(SealedReply(std::string(R"([{"id":"x"}])")));
    // An expectation inside a callback proves nothing if the callback does not run, so the call
    // itself is recorded and checked after Settle.
    bool called = false;
    server->SendGetPayoutsListRequest([&](std::optional<std::vector<Response_Payout>> list) {
        called = true;
        EXPECT_FALSE(list.has_value());
    });
    Settle();
    EXPECT_TRUE(called);
}

// The PayPal answer: what it stores and what it reports.
TEST_F(ServerEndpointsTest, ThePaypalAnswerStoresTheAccountAndReportsItsStatus) {
    BuildReady();
    // This reply is plain JSON without a seal, and it is accepted: the PayPal endpoint works
    // outside the envelope that the balance and payout answers use. The empty locality is there
    // for the address check below.
    http->On(engine::HttpMethod::Post, Api("/paypal/user_data"))
        .Reply(200, json{{"paypal_data",
                          {{"name", "Jane Doe"},
                           {"email", "jane@example.com"},
                           {"address",
                            {{"street_address", "1 Main St"},
                             {"locality", ""},
                             {"region", "CA"},
                             {"postal_code", "94000"},
                             {"country", "US"}}},
                           {"verified_account", "true"},
                           {"status", 2},
                           {"user_accounts_count", 1},
                           {"max_accounts_count", 3}}}}
                        .dump());
    // Holds the four callback arguments so they can be checked after Settle. Wrapping it in an
    // optional also shows whether the callback ran.
    struct Report {
        PaypalLoginStatus status;
        int count;
        int max;
        std::optional<std::string> verified;
    };
    std::optional<Report> report;
    auto record = [&](PaypalLoginStatus s, std::int32_t c, std::int32_t m, std::optional<std::string> v) {
        report = Report{s, c, m, std::move(v)};
    };
    server->GetPaypalUserData("auth-code", "openid", record);
    Settle();
    ASSERT_TRUE(report.has_value());
    // Status 2 in the answer becomes Duplicate. The account is stored all the same, as the storage
    // checks below show: a duplicate counts as logged in, with its email, name and address kept.
    EXPECT_EQ(report->status, PaypalLoginStatus::Duplicate);
    EXPECT_EQ(report->count, 1);
    EXPECT_EQ(report->max, 3);
    EXPECT_EQ(report->verified.value_or(""), "true");
    EXPECT_TRUE(storage->storedPaypalLoggedIn.Value());
    EXPECT_EQ(storage->storedProvidersEmails.Value().dict.at(-1), "jane@example.com")
        << "no PayPal option: key -1";
    EXPECT_EQ(storage->storedFullName.Value(), "Jane Doe");
    // The five address parts are joined with a comma and a space. The empty locality between the
    // street and CA leaves no doubled comma behind.
    EXPECT_EQ(storage->storedAddress.Value(), "1 Main St, CA, 94000, US") << "empty parts are skipped";
    EXPECT_EQ(CrashKey("net_expected"), "PaypalDataResponse");
    // The email stood in the answer body, so its absence from the preview shows that the
    // breadcrumb masks it before keeping it.
    EXPECT_EQ(CrashKey("net_body_preview").find("jane@example.com"), std::string::npos);
}

TEST_F(ServerEndpointsTest, APaypalAnswerWithoutAccountReportsFailure) {
    BuildReady();
    // A value stored beforehand lets the end of the test show that none of the four failures
    // overwrote the address; an empty one could not tell.
    storage->storedAddress.SetValue("kept");
    struct Case {
        const char* what;
        std::function<void()> route;
    };
    // A case carries a function that scripts its route, because the failures differ in kind: two
    // unusable bodies with status 200, a transport error and an error status.
    const std::vector<Case> cases = {
        {"no paypal_data",
         [&] { http->On(engine::HttpMethod::Post, Api("/paypal/user_data")).Reply(200, "{}"); }},
        {"garbage",
         [&] { http->On(engine::HttpMethod::Post, Api("/paypal/user_data")).Reply(200, "<html>"); }},
        {"offline",
         [&] {
             http->On(engine::HttpMethod::Post, Api("/paypal/user_data"))
                 .Fail(engine::HttpError::CannotConnect);
         }},
        {"an error status",
         [&] {
             http->On(engine::HttpMethod::Post, Api("/paypal/user_data")).Reply(400, R"({"paypal_data":{}})");
         }},
    };
    for (const auto& c : cases) {
        c.route();
        // A counter is used, not a flag, since the callback must run exactly once and a second
        // call would go unnoticed with a bool.
        int calls = 0;
        server->GetPaypalUserData(
            "code", "scope",
            [&](PaypalLoginStatus s, std::int32_t count, std::int32_t max, std::optional<std::string> v) {
                ++calls;
                EXPECT_EQ(s, PaypalLoginStatus::Failed) << c.what;
                // On failure both counts are -1, which keeps an unknown number apart from a real
                // count of zero.
                EXPECT_EQ(count, -1) << c.what;
                EXPECT_EQ(max, -1) << c.what;
                EXPECT_FALSE(v.has_value()) << c.what;
            });
        Settle();
        EXPECT_EQ(calls, 1) << c.what;
    }
    EXPECT_FALSE(storage->storedPaypalLoggedIn.Value());
    EXPECT_EQ(storage->storedAddress.Value(), "kept");
}

// The callback receives a plain RatingResponseData, not an optional, so failure shows as default
// records. The log line is what tells the kinds of failure apart, which is why each case has its
// own expected start.
TEST_F(ServerEndpointsTest, AppRatingsAlwaysAnswerTwoRecords) {
    BuildReady();
    std::vector<std::string> trustLines;
    // Lines from other channels are left out. The subscription is scoped, so it must stay in a
    // local variable for as long as lines are wanted.
    auto listening = LogUtils::OnLog().SubscribeScoped([&](const LogData& record) {
        if (record.channel == "TrustSystem") trustLines.push_back(record.GetMessage());
    });
    // These are the same values as in the JSON of the half answer below: rating 4.5, 10 reviews,
    // 20 ratings and the same time stamp.
    const StoreRating google{4.5f, 10, 20, "2026-02-28T00:00:00Z"};
    struct Case {
        const char* what;
        std::function<void()> route;
        StoreRating googlePlay;
        const char* logStart;
    };
    const std::string url = Api("/app_rating?app=trelvik");
    // The log texts follow where the handling stopped. An empty body is logged like a failed
    // request, although the code is 200 and the result Success, while garbage reaches the parser
    // and gets the shorter text ending in a colon.
    const std::vector<Case> cases = {
        {"offline",
         [&] { http->On(engine::HttpMethod::Get, url).Fail(engine::HttpError::CannotConnect); },
         {},
         "GetAppRatings failed - error: Cannot connect to destination host, responseCode: 0, result: "
         "ConnectionError"},
        {"an empty body",
         [&] { http->On(engine::HttpMethod::Get, url).Reply(200, ""); },
         {},
         "GetAppRatings failed - error: , responseCode: 200, result: Success"},
        {"garbage",
         [&] { http->On(engine::HttpMethod::Get, url).Reply(200, "<html>"); },
         {},
         "GetAppRatings failed: "},
        {"a half answer",
         [&] {
             // Only google_play is present. That half must be filled while the Trustpilot half
             // stays at its default, so one absent member does not discard the other.
             http->On(engine::HttpMethod::Get, url)
                 .Reply(
                     200,
                     R"({"google_play":{"rating":4.5,"number_of_reviews":10,"number_of_ratings":20,"last_updated_at":"2026-02-28T00:00:00Z"}})");
         },
         google, "GetAppRatings response: "},
        {"a server error",
         [&] { http->On(engine::HttpMethod::Get, url).Reply(503, "busy"); },
         {},
         "GetAppRatings failed - error: HTTP/1.1 503 Service Unavailable, responseCode: 503, result: "
         "ProtocolError"},
    };
    for (const auto& c : cases) {
        c.route();
        // Cleared for each case so that the last line checked below cannot come from the case
        // before.
        trustLines.clear();
        int calls = 0;
        RatingResponseData got;
        server->GetAppRatings([&](RatingResponseData ratings) {
            ++calls;
            got = ratings;
        });
        Settle();
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(got.google_play, c.googlePlay) << c.what;
        // No body in the table holds a trustpilot member, so this record stays at its default in
        // all five cases, the half answer included.
        EXPECT_EQ(got.trustpilot, StoreRating{}) << c.what;
        ASSERT_FALSE(trustLines.empty()) << c.what;
        EXPECT_THAT(trustLines.back(), ::testing::StartsWith(c.logStart)) << c.what;
    }
}

// One money-safe request of each kind at a time.
TEST_F(ServerEndpointsTest, ASecondMoneySafeRequestInFlightSendsNothingAndIsNeverCalledBack) {
    BuildReady();
    // Both answers are held back for two frames, which keeps the first open and the first claim in
    // flight while the second calls are made.
    http->On(engine::HttpMethod::Post, Api("/money_safe/open"))
        .ReplyWith(SealedReply(std::string(R"({"error":"","earnings":0.5})")))
        .AfterFrames(2);
    http->On(engine::HttpMethod::Post, Api("/money_safe/claim_keys"))
        .ReplyWith(SealedReply(std::string(R"({"error":""})")))
        .AfterFrames(2);
    int firstOpen = 0, secondOpen = 0, firstClaim = 0, secondClaim = 0;
    std::optional<MoneySafeOpenResponse> opened;
    server->OpenMoneySafe("me", [&](std::optional<MoneySafeOpenResponse> answer) {
        ++firstOpen;
        opened = answer;
        // The flag is cleared before the completion runs: a new open is taken.
        server->OpenMoneySafe("me", [&](std::optional<MoneySafeOpenResponse>) {});
    });
    // This call is dropped while the first open is pending. Its callback is not run even when the
    // first answer arrives, so a caller cannot wait on it.
    server->OpenMoneySafe("me", [&](std::optional<MoneySafeOpenResponse>) { ++secondOpen; });
    // The claim goes out although an open is in flight: the two kinds are limited separately.
    server->ClaimMoneySafeKey("me", 3, [&](bool success) {
        ++firstClaim;
        EXPECT_TRUE(success);
    });
    // A different number, 4 after 3, does not get past the limit, which goes by the kind of
    // request and not by its arguments.
    server->ClaimMoneySafeKey("me", 4, [&](bool) { ++secondClaim; });
    // Counted before Settle, while the first requests are unanswered. Later the first completion
    // sends another open, and the count would be two.
    EXPECT_EQ(RequestsTo(Api("/money_safe/open")).size(), 1u);
    EXPECT_EQ(RequestsTo(Api("/money_safe/claim_keys")).size(), 1u);
    Settle();
    EXPECT_EQ(firstOpen, 1);
    EXPECT_EQ(secondOpen, 0);
    EXPECT_EQ(firstClaim, 1);
    EXPECT_EQ(secondClaim, 0);
    ASSERT_TRUE(opened.has_value());
    EXPECT_FLOAT_EQ(opened->earnings, 0.5f);
    EXPECT_EQ(RequestsTo(Api("/money_safe/open")).size(), 2u) << "the open sent from the completion";

    // After a failure the next request goes out too.
    http->On(engine::HttpMethod::Post, Api("/money_safe/claim_keys")).Fail(engine::HttpError::Timeout);
    bool failed = true;
    server->ClaimMoneySafeKey("me", 3, [&](bool success) { failed = !success; });
    Settle();
    EXPECT_TRUE(failed);
    // A null callback is accepted. The request is recorded as soon as it is sent, so no Settle is
    // needed: the answered claim, the timed-out one and this one make three.
    server->ClaimMoneySafeKey("me", 3, nullptr);
    EXPECT_EQ(RequestsTo(Api("/money_safe/claim_keys")).size(), 3u);
}

// Status 200 with nothing in the body completes with no value and leaves no report, unlike the
// plain balance body above, which is refused with one.
TEST_F(ServerEndpointsTest, AnEmptyMoneySafeAnswerIsNone) {
    BuildReady();
    http->On(engine::HttpMethod::Post, Api("/money_safe/open")).Reply(200, "");
    bool called = false;
    server->OpenMoneySafe("me", [&](std::optional<MoneySafeOpenResponse> answer) {
        called = true;
        EXPECT_FALSE(answer.has_value());
    });
    Settle();
    EXPECT_TRUE(called);
    EXPECT_TRUE(crash->Exceptions().empty()) << "an empty body is no error";
}

TEST_F(ServerEndpointsTest, BoolEndpointsReportTransportSuccess) {
    BuildReady();
    // The token request counts 204 as false, whereas the invitation report in the next test
    // accepts 204. The two rules are separate, so a shared success check would break one of them.
    struct Case {
        const char* what;
        int status;
        bool token;
    };
    for (const Case& c : {Case{"200", 200, true}, Case{"204", 204, false}, Case{"500", 500, false}}) {
        http->ClearRoutes();
        // The prefix route catches every POST below the API address, and ClearRoutes above removes
        // the one scripted for the previous status.
        http->OnPrefix(engine::HttpMethod::Post, kApi).Reply(c.status, "");
        std::optional<bool> token;
        server->SendUserToken("t", [&](bool ok) { token = ok; });
        Settle();
        // An optional is compared with a bool here. An empty optional equals neither true nor
        // false, so a callback that did not run fails this check too.
        EXPECT_EQ(token, c.token) << c.what;
    }
}

// The table fixes the borders between the three outcomes: 200 and 204 are accepted, 400 and 404
// are refused, and a redirect, a server error or a transport error has failed. Callers can thus
// tell a backend that said no from one that gave no verdict.
TEST_F(ServerEndpointsTest, TheInvitationReportTellsARefusalFromAFailure) {
    BuildReady();
    struct Case {
        const char* what;
        // The case receives the route by reference and scripts it itself, so replies with a status
        // and transport errors fit in one table.
        std::function<void(engine::ScriptedHttpClient::Route&)> answer;
        ReportOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"200", [](auto& route) { route.Reply(200, ""); }, ReportOutcome::Accepted},
        {"204", [](auto& route) { route.Reply(204, ""); }, ReportOutcome::Accepted},
        {"400", [](auto& route) { route.Reply(400, R"({"error":"invalid_input"})"); }, ReportOutcome::Refused},
        {"404", [](auto& route) { route.Reply(404, ""); }, ReportOutcome::Refused},
        {"302", [](auto& route) { route.Reply(302, ""); }, ReportOutcome::Failed},
        {"500", [](auto& route) { route.Reply(500, ""); }, ReportOutcome::Failed},
        {"503", [](auto& route) { route.Reply(503, ""); }, ReportOutcome::Failed},
        {"time-out", [](auto& route) { route.Fail(engine::HttpError::Timeout); }, ReportOutcome::Failed},
        {"no connection", [](auto& route) { route.Fail(engine::HttpError::CannotConnect); }, ReportOutcome::Failed},
    };
    for (const Case& c : cases) {
        http->ClearRoutes();
        // Clearing the recorded requests for each case leaves just the last one after the loop,
        // which is why a single request is expected there.
        http->ClearRequests();
        c.answer(http->On(engine::HttpMethod::Post, Api("/user/invited")));
        std::optional<ReportOutcome> outcome;
        server->SendReferralData("me", "friend", [&](ReportOutcome got) { outcome = got; });
        Settle();
        ASSERT_TRUE(outcome.has_value()) << c.what;
        EXPECT_EQ(*outcome, c.outcome) << c.what << ": " << ToString(*outcome);
    }
    const auto sent = RequestsTo(Api("/user/invited"));
    ASSERT_EQ(sent.size(), 1u);
    const auto payload = Payload(sent.front());
    EXPECT_EQ(payload["trelvik_user_id"], "me");
    EXPECT_EQ(payload["inviter_user_id"], "friend");
}

TEST_F(ServerEndpointsTest, TheFaceVerificationTokenIsParsedAndNeverLogged) {
    BuildReady();
    // Lines are collected from every channel, and the subscription starts before the request so
    // that sending is covered as well as answering.
    std::vector<std::string> lines;
    auto listening = LogUtils::OnLog().SubscribeScoped(
        [&](const LogData& record) { lines.push_back(record.GetMessage()); });
    http->On(engine::HttpMethod::Post, Api("/user/facetec/session_token"))
        .ReplyWith([](const engine::HttpRequest& request) {
            // The answer is built from the request, because Sealed takes the request it replies
            // to; a fixed body could not be prepared in advance.
            return engine::HttpResponse::FromStatus(200,
                                                    Sealed(request, {{"session_token", "tok-secret-1"}}));
        });
    std::optional<Response_SessionToken> token;
    server->SendFaceTecSessionTokenRequest(
        [&](std::optional<Response_SessionToken> answer) { token = answer; });
    Settle();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->session_token, "tok-secret-1");
    // The token was parsed just above, so the server did have it in hand. It must show up neither
    // in the log lines nor in the crash reporter's lines, which are two separate outputs.
    for (const auto& line : lines) EXPECT_EQ(line.find("tok-secret-1"), std::string::npos) << line;
    for (const auto& line : CrashLines()) EXPECT_EQ(line.find("tok-secret-1"), std::string::npos) << line;
}

// Runs the same request three times, with a good answer, a time-out and a link of the wrong type,
// and checks both the callback and the closing log line of each run.
TEST_F(ServerEndpointsTest, TheTrustpilotRequestLogsAndCallsBack) {
    BuildReady();
    std::vector<std::string> lines;
    auto listening = LogUtils::OnLog().SubscribeScoped([&](const LogData& record) {
        if (record.channel == "AppRating") lines.push_back(record.GetMessage());
    });
    const std::string url = Api("/trustpilot_review_invitation?app=trelvik");
    http->On(engine::HttpMethod::Post, url).ReplyWith(SealedReply(std::string(R"({"url":"https://trustpilot.test/i/1"})")));
    std::optional<Response_TrustpilotLink> link;
    server->SendTrustpilotLinkRequest("a@b.test", "A", "de-DE",
                                      [&](std::optional<Response_TrustpilotLink> answer) { link = answer; });
    Settle();
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->url, "https://trustpilot.test/i/1");
    // Exactly two lines are expected, one for sending and one for the answer. The list is not
    // cleared afterwards, so the later checks look at its last line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Requesting Trustpilot link");
    EXPECT_THAT(lines[1], ::testing::StartsWith("Trustpilot response: "));
    for (const auto& line : lines) EXPECT_EQ(line.find("/i/1"), std::string::npos) << "a personal link: " << line;

    http->On(engine::HttpMethod::Post, url).Fail(engine::HttpError::Timeout);
    bool none = false;
    server->SendTrustpilotLinkRequest("a@b.test", "A", "",
                                      [&](std::optional<Response_TrustpilotLink> answer) { none = !answer; });
    Settle();
    EXPECT_TRUE(none);
    EXPECT_EQ(lines.back(), "Trustpilot request failed: Request timeout");

    // The answer arrives sealed and is valid JSON, but its url is a number. That is logged as a
    // parsing failure, distinct from the failed request above.
    http->On(engine::HttpMethod::Post, url).ReplyWith(SealedReply(std::string(R"({"url":5})")));
    server->SendTrustpilotLinkRequest("a@b.test", "A", "",
                                      [&](std::optional<Response_TrustpilotLink> answer) { none = !answer; });
    Settle();
    EXPECT_TRUE(none);
    EXPECT_THAT(lines.back(), ::testing::StartsWith("Trustpilot response parsing failed: "));
}

// The collector records.
TEST_F(ServerEndpointsTest, CollectorRecordsCarryTheirTypeAndTheEnvelopeMembers) {
    BuildReady();
    // The user id is set before anything is sent, because the checks below expect it in all three
    // payloads.
    ids->OnTrelvikUserIdReceived("user-1");
    http->On(engine::HttpMethod::Post, kCollector).Reply(200, R"({"status":"ok"})");
    server->FireCustomAdImpression(json{{"bundle_id", "com.other.app"}, {"revenue", 0.01}});
    // No bundle id is given here, so the app's own is filled in. The record before it brings one
    // of its own, which must not be overwritten.
    server->FireCustomAdImpression(json{{"revenue", 0.02}});
    bool milestoneDone = false;
    server->FireMilestone("ad_special_offer_watched", 40,
                          [&](const Server::MilestoneResult& result) { milestoneDone = result.delivered; });
    Settle();
    EXPECT_TRUE(milestoneDone);
    const auto sent = RequestsTo(kCollector);
    ASSERT_EQ(sent.size(), 3u);
    // An envelope with the test key opens the sent bodies as the backend would. The type comes out
    // beside the payload, not as one of its members.
    BackendEnvelope backend(testsupport::TestBackendKey());
    auto kept = backend.OpenRequest(sent[0].BodyText());
    auto added = backend.OpenRequest(sent[1].BodyText());
    auto milestone = backend.OpenRequest(sent[2].BodyText());
    EXPECT_EQ(kept.type.value_or(""), "custom_ad_impression");
    EXPECT_EQ(kept.payload.at("bundle_id"), "com.other.app") << "the caller's bundle id is kept";
    EXPECT_EQ(added.payload.at("bundle_id"), ApplicationInfo::Identifier());
    EXPECT_EQ(added.payload.at("trelvik_version"), ApplicationInfo::Version());
    EXPECT_EQ(milestone.type.value_or(""), "milestone");
    EXPECT_EQ(milestone.payload.at("name"), "ad_special_offer_watched");
    EXPECT_EQ(milestone.payload.at("coins"), 40);
    EXPECT_EQ(milestone.payload.at("app_bundle"), ApplicationInfo::Identifier());
    // These members are expected in every record, whatever the caller passed. Pointers avoid
    // copying the three opened requests.
    for (const auto* opened : {&kept, &added, &milestone}) {
        EXPECT_TRUE(opened->payload.contains("request_id"));
        EXPECT_TRUE(opened->payload.contains("request_timestamp"));
        EXPECT_EQ(opened->payload.at("trelvik_user_id"), "user-1");
        EXPECT_TRUE(opened->payload.contains("idfv"));
    }
    // The text is parsed without opening the envelope. With no type given the member has to be
    // absent, not null or empty.
    EXPECT_FALSE(
        json::parse(server->GetGameLikeEncryptedPayload(std::nullopt, std::nullopt)).contains("type"))
        << "no type, no member";
}

// The completion must run once even when nothing was delivered, with delivered set to false, so a
// caller waiting on it is not left hanging.
TEST_F(ServerEndpointsTest, TheMilestoneCompletionRunsOnFailureToo) {
    BuildReady();
    http->On(engine::HttpMethod::Post, kCollector).Fail(engine::HttpError::CannotConnect);
    int done = 0;
    server->FireMilestone("m", 1, [&](const Server::MilestoneResult& result) {
        EXPECT_FALSE(result.delivered);
        ++done;
    });
    Settle();
    EXPECT_EQ(done, 1);
}

TEST_F(ServerEndpointsTest, TheCollectorPayloadLineMasksTheIdentifiers) {
    BuildReady();
    // A distinctive id is used so that a plain text search over the log lines finds it if any line
    // lets it through.
    ids->OnTrelvikUserIdReceived("user-secret-id");
    std::vector<std::string> lines;
    auto listening = LogUtils::OnLog().SubscribeScoped(
        [&](const LogData& record) { lines.push_back(record.GetMessage()); });
    server->GetGameLikeEncryptedPayload(json{{"name", "m"}}, std::string("milestone"));
    // The search for the id would also pass if the payload line were not logged at all, so its
    // presence is checked separately. Calling rfind with position 0 tests for a prefix.
    bool seen = false;
    for (const auto& line : lines) {
        if (line.rfind("Payload milestone: ", 0) == 0) seen = true;
        EXPECT_EQ(line.find("user-secret-id"), std::string::npos) << line;
    }
    EXPECT_TRUE(seen);
}

// The ping: sent again after a growing pause with a cap, never in a tight loop.
TEST_F(ServerEndpointsTest, APingNotAnswered204IsRetriedWithGrowingCappedDelays) {
    BuildReady();
    std::vector<double> sentAt;
    // The time is stored before the status is chosen, so the list size is the number of the
    // current ping: the first nine get 500 and the tenth gets 204.
    int answered204After = 10;
    http->On(engine::HttpMethod::Get, "https://ping.test/ping").ReplyWith([&](const engine::HttpRequest&) {
        sentAt.push_back(world->Time());
        return engine::HttpResponse::FromStatus(static_cast<int>(sentAt.size()) >= answered204After ? 204
                                                                                                    : 500);
    });
    server->CallPing();
    server->CallPing();  // one at a time
    // The nine pauses add up to 243 seconds, 63 for the first six and 180 for the last three.
    // Running 400 leaves ample time for an eleventh ping to show up if the retries did not stop.
    world->RunFor(400);
    ASSERT_EQ(sentAt.size(), 10u) << "stops once answered 204";
    std::vector<double> gaps;
    for (std::size_t i = 1; i < sentAt.size(); ++i) gaps.push_back(sentAt[i] - sentAt[i - 1]);
    // The pause doubles from 1 to 32 seconds. The next step would be 64, so the cap of 60 takes
    // over and stays. A second ping loop from the repeated CallPing would add entries and spoil
    // these gaps.
    const std::vector<double> expected = {1, 2, 4, 8, 16, 32, 60, 60, 60};
    ASSERT_EQ(gaps.size(), expected.size());
    for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.1) << i;
    EXPECT_FALSE(server->IsPinging());
}

TEST_F(ServerEndpointsTest, ThePingNeedsItsSettings) {
    BuildReady();
    // One thing is wrong in each setting: an empty address with a well-formed key, a key that is
    // too short, and a key of the right length in capitals. The first and last keys differ in case
    // alone.
    for (const PingSettings& settings :
         {PingSettings{"", std::string(64, 'a')}, PingSettings{"https://ping.test/ping", "short"},
          PingSettings{"https://ping.test/ping", std::string(64, 'A')}}) {
        server->SetPingSettings(settings);
        server->CallPing();
        EXPECT_FALSE(server->IsPinging());
    }
    // A few frames are run before counting, so a request that was put off instead of refused would
    // be seen as well.
    world->RunFrames(3);
    EXPECT_TRUE(http->Requests().empty());
    // The counterpart to the refusals: a rule that turned down every key would pass the loop above
    // but fail here.
    EXPECT_TRUE(PingSettings::IsValidKey("9f1c2e7a4b8d06f35a1e9c7b2d4f6a8e0c3b5d7f9a1e2c4b6d8f0a2c4e6b8d0f"));
}

}  // namespace
}  // namespace trelvik::testing
