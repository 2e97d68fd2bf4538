/*
 * Drives a scripted HTTP client by hand and checks what its callers get back. Tests register
 * routes with canned answers, send requests, then move time on, either with Pump or by running
 * frames of the world the client is attached to, which pump it as well. An answer reaches its
 * callback from inside a pump and not from Send, so a test that looks at it too early sees an
 * empty slot. The later tests await requests from routines run by the world, where the routine
 * wakes one frame after the pump that answered. Delays in seconds follow the world's virtual clock
 * or a time source given by the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/ScriptedHttpClient.h"
#include "engine/net/SendAndWait.h"
#include "engine/scene/World.h"

namespace {

using engine::HttpError;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::ScriptedHttpClient;

// The scheme matters: a plain http address to a host other than loopback is refused even when a
// route matches it.
const std::string kApi = "https://api.test/v1";

// A world and a client attached to it, new for each test, so routes, recorded requests and ids do
// not carry over.
class ScriptedHttpClientTest : public ::testing::Test {
protected:
    // After this a world frame pumps the client and its delays in seconds follow the world's
    // clock. Calling Pump directly still works.
    void SetUp() override { http.Attach(world); }

    // Sends and keeps the answer once it comes.
    std::shared_ptr<std::optional<HttpResponse>> Send(HttpRequest request) {
        // The callback holds its own reference to the slot, so the slot lives on even when a test
        // drops the returned pointer. An empty optional means the request has not completed yet.
        auto answer = std::make_shared<std::optional<HttpResponse>>();
        http.Send(std::move(request), [answer](const HttpResponse& response) { *answer = response; });
        return answer;
    }

    // Declared before the client, so it is destroyed after it: the client never outlives the world
    // it is attached to.
    engine::World world;
    ScriptedHttpClient http;
};

TEST_F(ScriptedHttpClientTest, RoutesPickTheMostSpecificAndThenTheLatestAnswer) {
    // The routes overlap on purpose. An exact URL beats a prefix, a longer prefix beats a shorter
    // one, and among equals the latest registration wins.
    http.OnPrefix(kApi).Reply(299, "any method under the api");
    http.OnPrefix(HttpMethod::Post, kApi + "/user").Reply(201, "user prefix");
    http.OnPrefix(HttpMethod::Post, kApi + "/user/pay").Reply(202, "longer prefix");
    http.On(HttpMethod::Post, kApi + "/user/balance").Reply(200, "first exact");
    http.On(HttpMethod::Post, kApi + "/user/balance").Reply(200, "latest exact");
    http.On(HttpMethod::Get, kApi + "/app_rating?app=trelvik").Reply(200, "with query");

    struct Case {
        HttpMethod method;
        std::string url;
        int status;
        std::string body;
    };
    // "/user/payouts" starts with both "/user" and "/user/pay", so the longer prefix answers with
    // 202. "/user/balance/extra" is no exact match and does not start with "/user/pay", so it
    // falls back to 201. The query is part of an exact URL: "/app_rating" without it drops to the
    // 299 route, as does a GET on a URL that only POST routes name exactly.
    std::vector<Case> cases{
        {HttpMethod::Post, kApi + "/user/balance", 200, "latest exact"},
        {HttpMethod::Post, kApi + "/user/balance/extra", 201, "user prefix"},
        {HttpMethod::Post, kApi + "/user/payouts", 202, "longer prefix"},
        {HttpMethod::Get, kApi + "/user/balance", 299, "any method under the api"},
        {HttpMethod::Get, kApi + "/app_rating?app=trelvik", 200, "with query"},
        {HttpMethod::Get, kApi + "/app_rating", 299, "any method under the api"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto answer = Send(HttpRequest(c.method, c.url));
        // One pump is enough, because a route without a delay is due at the first pump after Send.
        http.Pump();
        // Reading an empty optional is undefined, so the test must stop here if no answer came.
        ASSERT_TRUE(answer->has_value());
        EXPECT_EQ((*answer)->statusCode, c.status);
        EXPECT_EQ((*answer)->BodyText(), c.body);
    }
}

TEST_F(ScriptedHttpClientTest, UnroutedRequestFailsAsIfNothingListened) {
    http.On(HttpMethod::Post, kApi + "/user/balance").Reply(200, "{}");

    // The URL has a route, but for another method, which counts as no route at all.
    auto wrongMethod = Send(HttpRequest(HttpMethod::Get, kApi + "/user/balance"));
    auto unknown = Send(HttpRequest(HttpMethod::Post, "https://elsewhere.test/"));
    http.Pump();

    for (auto* answer : {wrongMethod.get(), unknown.get()}) {
        ASSERT_TRUE(answer->has_value());
        EXPECT_EQ((*answer)->error, HttpError::CannotConnect);
        EXPECT_EQ((*answer)->errorText, "Cannot connect to destination host");
        // No HTTP exchange took place, so there is no status to report.
        EXPECT_EQ((*answer)->statusCode, 0);
    }

    // The fallback takes over for requests that no route matches, in place of the connection
    // failure above.
    http.SetFallback([](const HttpRequest&) { return HttpResponse::FromStatus(404); });
    auto afterFallback = Send(HttpRequest(HttpMethod::Get, "https://elsewhere.test/"));
    http.Pump();
    EXPECT_EQ((*afterFallback)->errorText, "HTTP/1.1 404 Not Found");
}

TEST_F(ScriptedHttpClientTest, RefusesWhatTheRealClientRefuses) {
    // This route covers the plain http address below, so its failure can come only from the scheme
    // check and not from a lack of routes.
    http.OnPrefix("http://api.test").Reply(200);

    auto plain = Send(HttpRequest(HttpMethod::Get, "http://api.test/v1"));
    // Loopback passes the scheme check and then finds no route. The different error,
    // CannotConnect, shows that it got that far.
    auto loopback = Send(HttpRequest(HttpMethod::Get, "http://127.0.0.1:8080/v1"));
    http.Pump();

    EXPECT_EQ((*plain)->error, HttpError::InvalidRequest);
    EXPECT_EQ((*plain)->errorText, "Invalid request: plain http is allowed only to loopback hosts");
    EXPECT_EQ((*loopback)->error, HttpError::CannotConnect);
    // A refused request is recorded like the others.
    EXPECT_EQ(http.Requests().size(), 2u);
}

TEST_F(ScriptedHttpClientTest, FailuresCarryTheFixedTexts) {
    struct Case {
        HttpError error;
        std::string text;
    };
    std::vector<Case> cases{
        {HttpError::CannotConnect, "Cannot connect to destination host"},
        {HttpError::HostNotFound, "Cannot connect to destination host: the host name could not be resolved"},
        {HttpError::Timeout, "Request timeout"},
        {HttpError::ConnectionLost, "Connection lost before the answer was complete"},
        {HttpError::SecureConnection, "Secure connection failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same URL is registered again in each turn. The latest registration wins, so each
        // failure replaces the one before it.
        http.On(HttpMethod::Get, kApi + "/x").Fail(c.error);
        auto answer = Send(HttpRequest(HttpMethod::Get, kApi + "/x"));
        http.Pump();
        ASSERT_TRUE(answer->has_value());
        EXPECT_EQ((*answer)->error, c.error);
        EXPECT_EQ((*answer)->errorText, c.text);
        EXPECT_TRUE((*answer)->IsTransportError());
    }
}

TEST_F(ScriptedHttpClientTest, ErrorStatusIsAnAnswerWithItsStatusLineText) {
    http.On(HttpMethod::Post, kApi + "/user/check_status").Reply(422, R"({"error":"not_supported_country"})");
    // Only the status is set here. The error text expected below, "HTTP/1.1 500 Internal Server
    // Error", has to be filled in by the client.
    HttpResponse raw;
    raw.statusCode = 500;
    http.On(HttpMethod::Post, kApi + "/user/balance").Reply(raw);
    // A response with nothing set arrives as a plain 200 success.
    http.On(HttpMethod::Post, kApi + "/user/payouts").Reply(HttpResponse());

    auto region = Send(HttpRequest(HttpMethod::Post, kApi + "/user/check_status"));
    auto server = Send(HttpRequest(HttpMethod::Post, kApi + "/user/balance"));
    auto bare = Send(HttpRequest(HttpMethod::Post, kApi + "/user/payouts"));
    http.Pump();

    EXPECT_EQ((*region)->error, HttpError::HttpStatus);
    EXPECT_EQ((*region)->errorText, "HTTP/1.1 422 Unprocessable Entity");
    EXPECT_EQ((*region)->BodyText(), R"({"error":"not_supported_country"})");
    // The error field is set, yet this still counts as an HTTP answer and keeps its body, unlike a
    // transport error.
    EXPECT_TRUE((*region)->HasHttpAnswer());
    EXPECT_EQ((*server)->errorText, "HTTP/1.1 500 Internal Server Error");
    EXPECT_TRUE((*bare)->IsSuccess());
    EXPECT_EQ((*bare)->statusCode, 200);
}

TEST_F(ScriptedHttpClientTest, CompletesOnlyFromThePump) {
    http.On(HttpMethod::Get, kApi + "/a").Reply(200, "a");
    // Starts as true, so the check for false below can pass only if the callback wrote it.
    bool pendingDuringCompletion = true;
    std::optional<HttpResponse> answer;
    // Declared before Send because the callback reads it by reference. That works only as the
    // callback runs later, in a pump, when the id has been assigned.
    engine::RequestId id = 0;
    id = http.Send(HttpRequest(HttpMethod::Get, kApi + "/a"), [&](const HttpResponse& response) {
        // By the time the callback runs, its own request is no longer pending.
        pendingDuringCompletion = http.IsPending(id);
        answer = response;
    });

    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(http.IsPending(id));
    EXPECT_EQ(http.PendingCount(), 1u);

    world.RunFrame();

    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->BodyText(), "a");
    EXPECT_FALSE(pendingDuringCompletion);
    EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(ScriptedHttpClientTest, FrameDelayHoldsTheAnswerThatManyFrames) {
    // A delay of 3 lets three whole frames pass; the answer comes in the fourth. With no delay it
    // comes in the first.
    http.On(HttpMethod::Get, kApi + "/slow").Reply(200).AfterFrames(3);
    auto answer = Send(HttpRequest(HttpMethod::Get, kApi + "/slow"));

    world.RunFrames(3);
    EXPECT_FALSE(answer->has_value());
    world.RunFrame();
    EXPECT_TRUE(answer->has_value());
}

TEST_F(ScriptedHttpClientTest, SecondsDelayRunsOnTheVirtualClock) {
    http.On(HttpMethod::Post, kApi + "/user/check_status").Fail(HttpError::Timeout).AfterSeconds(20);
    auto answer = Send(HttpRequest(HttpMethod::Post, kApi + "/user/check_status"));

    // The two steps fall on either side of the limit: 19.9 seconds is too early, and 19.9 + 0.2 =
    // 20.1 is past the 20. The time is virtual, so the test does not really wait.
    world.RunFor(19.9);
    EXPECT_FALSE(answer->has_value());
    world.RunFor(0.2);
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->errorText, "Request timeout");
}

TEST_F(ScriptedHttpClientTest, SecondsDelayTakesAGivenTimeSource) {
    // Not attached to any world, so the test must supply both the clock and the pumps.
    ScriptedHttpClient detached;
    double now = 100;
    // Read by reference, so changing the local variable moves the client's clock.
    detached.SetTimeSource([&now] { return now; });
    detached.On(HttpMethod::Get, kApi + "/a").Reply(200).AfterSeconds(5);
    bool done = false;
    detached.Send(HttpRequest(HttpMethod::Get, kApi + "/a"), [&done](const HttpResponse&) { done = true; });

    now = 104.9;
    detached.Pump();
    EXPECT_FALSE(done);
    // Sent at 100 with a delay of 5, the request is due at 105. Reaching that time exactly is
    // enough.
    now = 105;
    detached.Pump();
    EXPECT_TRUE(done);
}

TEST_F(ScriptedHttpClientTest, HandlerSeesTheRequestAndAnswersWhenItCompletes) {
    int balance = 10;
    http.On(HttpMethod::Post, kApi + "/user/balance")
        .ReplyWith([&balance](const HttpRequest& request) {
            return HttpResponse::FromStatus(200, request.BodyText() + ":" + std::to_string(balance));
        })
        .AfterFrames(1);
    auto answer = Send(HttpRequest(HttpMethod::Post, kApi + "/user/balance").SetBody("req"));
    balance = 25;  // changed while the request is in flight

    // A delay of one frame makes the answer due in the second one.
    world.RunFrames(2);

    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->BodyText(), "req:25");
}

TEST_F(ScriptedHttpClientTest, RecordsEveryRequestAsSent) {
    // The delay keeps the first request in flight, so Abort hits it before any answer.
    http.On(HttpMethod::Post, kApi + "/user/balance").Reply(200).AfterFrames(5);
    HttpRequest request(HttpMethod::Post, kApi + "/user/balance");
    request.AddHeader("Content-Type", "application/json").AddHeader("TR-Platform", "android").SetBody(R"({"a":1})");
    request.SetTimeout(20);
    // A null callback is accepted. The request object is passed by copy here, so it can be sent
    // again below.
    auto aborted = http.Send(request, nullptr);
    http.Abort(aborted);
    Send(HttpRequest(HttpMethod::Get, "https://unrouted.test/"));
    Send(request);
    world.RunFrames(10);

    // The aborted and the unrouted request count too: recording does not depend on how a request
    // ends.
    ASSERT_EQ(http.Requests().size(), 3u);
    const HttpRequest& first = http.Requests()[0];
    EXPECT_EQ(first.method, HttpMethod::Post);
    EXPECT_EQ(first.url, kApi + "/user/balance");
    EXPECT_EQ(first.headers, (engine::HttpHeaders{{"Content-Type", "application/json"}, {"TR-Platform", "android"}}));
    EXPECT_EQ(first.BodyText(), R"({"a":1})");
    EXPECT_EQ(first.timeoutSeconds, 20);
    EXPECT_EQ(http.Requests()[1].url, "https://unrouted.test/");
    // The aborted send and the repeated one; the unrouted GET has another URL and method.
    EXPECT_EQ(http.CountRequests(HttpMethod::Post, kApi + "/user/balance"), 2u);
    EXPECT_EQ(http.CountRequests(HttpMethod::Get, kApi + "/user/balance"), 0u);

    http.ClearRequests();
    EXPECT_TRUE(http.Requests().empty());
}

TEST_F(ScriptedHttpClientTest, AbortedRequestNeverCompletesEvenWhenDueInTheSamePump) {
    http.OnPrefix(kApi).Reply(200);
    int calls = 0;
    // Both ids are declared up front, because each callback aborts the other request through a
    // reference.
    engine::RequestId first = 0;
    engine::RequestId second = 0;
    first = http.Send(HttpRequest(HttpMethod::Get, kApi + "/a"), [&](const HttpResponse&) {
        ++calls;
        http.Abort(second);
    });
    second = http.Send(HttpRequest(HttpMethod::Get, kApi + "/b"), [&](const HttpResponse&) {
        ++calls;
        http.Abort(first);
    });

    world.RunFrames(3);

    // Both requests are due in the same pump. Whichever callback runs first aborts the other, so
    // exactly one call is right in either order.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(ScriptedHttpClientTest, RequestSentFromACompletionWaitsForTheNextPump) {
    http.OnPrefix(kApi).Reply(200);
    std::vector<std::string> order;
    http.Send(HttpRequest(HttpMethod::Get, kApi + "/first"), [&](const HttpResponse&) {
        order.push_back("first");
        // This request has no delay, yet the pump that is running must not pick it up. Otherwise a
        // callback that keeps sending could hold one pump for ever.
        http.Send(HttpRequest(HttpMethod::Get, kApi + "/second"), [&](const HttpResponse&) { order.push_back("second"); });
    });

    http.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    http.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

// ---- the routine form

TEST_F(ScriptedHttpClientTest, SendAndWaitResumesTheFrameAfterTheAnswer) {
    http.On(HttpMethod::Post, kApi + "/user/balance").Reply(200, R"({"balance":5})").AfterFrames(2);
    // Shared with the routine, which writes the answer into it; the test reads it once the routine
    // has ended.
    auto answer = std::make_shared<HttpResponse>();
    auto handle = world.Routines().Start(
        engine::SendAndWait(&http, HttpRequest(HttpMethod::Post, kApi + "/user/balance"), answer));

    world.RunFrames(3);  // answered in the third frame's pump
    // The answer is there, but the routine looks for it only on its next turn, in the fourth
    // frame.
    EXPECT_TRUE(world.Routines().IsRunning(handle));
    world.RunFrame();
    EXPECT_FALSE(world.Routines().IsRunning(handle));
    EXPECT_EQ(answer->BodyText(), R"({"balance":5})");
}

// The shared pointers are taken by value, so the coroutine's frame keeps them alive across its
// suspensions. The client is a bare pointer and must outlive the routine. The limit is 3 seconds,
// and the way the inner wait ended goes into the status.
engine::Routine WaitWithTimeout(ScriptedHttpClient* http, std::shared_ptr<HttpResponse> answer,
                                std::shared_ptr<engine::TaskStatus> status) {
    *status = co_await engine::Timeout(
        engine::SendAndWait(http, HttpRequest(HttpMethod::Get, kApi + "/app_rating"), answer), 3.0);
}

TEST_F(ScriptedHttpClientTest, TimeoutAroundSendAndWaitAbortsTheRequest) {
    // The answer is due at 10 seconds and the limit is 3, so running 3.5 seconds passes the limit
    // and stays well short of the answer.
    http.On(HttpMethod::Get, kApi + "/app_rating").Reply(200).AfterSeconds(10);
    auto answer = std::make_shared<HttpResponse>();
    // Starts with a value other than the expected one, so TimedOut must have been written by the
    // routine.
    auto status = std::make_shared<engine::TaskStatus>(engine::TaskStatus::Completed);
    world.Routines().Start(WaitWithTimeout(&http, answer, status));
    // Start runs the routine up to its first wait, so the request is already out before any frame
    // has run.
    EXPECT_EQ(http.PendingCount(), 1u);

    world.RunFor(3.5);

    EXPECT_EQ(*status, engine::TaskStatus::TimedOut);
    EXPECT_EQ(http.PendingCount(), 0u);
    // The timeout ends the wait from outside, and the answer keeps its initial state.
    EXPECT_EQ(answer->statusCode, 0);
}

TEST_F(ScriptedHttpClientTest, SendAndWaitEndsWithAbortedWhenTheRequestIsAbortedElsewhere) {
    // A delay this long keeps the answer itself from ending the wait.
    http.OnPrefix(kApi).Reply(200).AfterFrames(100);
    auto answer = std::make_shared<HttpResponse>();
    auto handle =
        world.Routines().Start(engine::SendAndWait(&http, HttpRequest(HttpMethod::Get, kApi + "/a"), answer));

    world.RunFrame();
    http.Abort(1);  // the first id this client handed out
    // The routine finds out about the abort on its next turn, so it needs one more frame.
    world.RunFrame();

    EXPECT_FALSE(world.Routines().IsRunning(handle));
    EXPECT_EQ(answer->error, HttpError::Aborted);
    EXPECT_EQ(answer->errorText, "Request aborted");
}

TEST(SendAndWaitWithoutClient, EndsAtOnceWithInvalidRequest) {
    engine::World world;
    auto answer = std::make_shared<HttpResponse>();
    // With no client there is nothing to wait for: the routine ends inside Start, without a single
    // frame.
    auto handle = world.Routines().Start(engine::SendAndWait(nullptr, HttpRequest(HttpMethod::Get, kApi), answer));

    EXPECT_FALSE(world.Routines().IsRunning(handle));
    EXPECT_EQ(answer->error, HttpError::InvalidRequest);
    EXPECT_EQ(answer->errorText, "Invalid request: no HTTP client");
}

TEST(ScriptedHttpClientLifetime, RoutineKilledAfterItsClientIsGoneDoesNotTouchIt) {
    // Lives longer than the client below, and so does the routine it runs.
    engine::World world;
    auto answer = std::make_shared<HttpResponse>();
    // Declared outside the block so the routine can still be asked about after the client is
    // destroyed.
    engine::RoutineHandle handle;
    {
        ScriptedHttpClient http;
        http.Attach(world);
        // Keeps the request unanswered until the block ends and the client goes away under the
        // waiting routine.
        http.OnPrefix(kApi).Reply(200).AfterFrames(100);
        handle = world.Routines().Start(engine::SendAndWait(&http, HttpRequest(HttpMethod::Get, kApi + "/a"), answer));
        world.RunFrame();
    }
    world.RunFrame();  // the routine sees the client gone and ends
    EXPECT_FALSE(world.Routines().IsRunning(handle));
    EXPECT_EQ(answer->error, HttpError::Aborted);
}

}  // namespace
