/*
 * Drives the curl-based HTTP client against servers on the loopback interface and checks what goes
 * out and what comes back. A request is handed over with Send, and its completion runs only when
 * the client is pumped, either by the frames of the world it is attached to or by a direct Pump
 * call. Most tests go through Fetch, which runs frames until the answer is in. LoopbackServer is
 * used where parsed requests are enough, RawServer where the exact bytes or a dropped connection
 * matter. The last tests cover aborting, detaching, destruction and the routine form, where
 * completions must be held back or dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/CurlHttpClient.h"
#include "engine/net/SendAndWait.h"
#include "engine/scene/World.h"
#include "tests/engine/net/NetTestSupport.h"

namespace {

using engine::CurlHttpClient;
using engine::HttpError;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using nettest::RunUntilAnswered;

class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { client.Attach(world); }

    // Sends and runs frames until the answer is in.
    HttpResponse Fetch(HttpRequest request, double wallSeconds = 10) {
        std::optional<HttpResponse> answer;
        client.Send(std::move(request), [&answer](const HttpResponse& response) { answer = response; });
        // A non-fatal check, since gtest's fatal ones cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(RunUntilAnswered(world, [&] { return answer.has_value(); }, wallSeconds));
        // Without an answer the caller gets a transport failure to compare against, not an empty
        // optional to read.
        return answer.value_or(HttpResponse::Failure(HttpError::Transport, "test: no answer"));
    }

    // Members are destroyed in reverse order, so the client goes first, while the world it is
    // attached to and the server still exist.
    engine::World world;
    nettest::LoopbackServer server;
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, AnswerArrivesThroughWorldFramesWithStatusHeadersAndBody) {
    std::optional<HttpResponse> answer;
    HttpRequest request(HttpMethod::Get, server.Url("/image"));
    auto id = client.Send(request, [&answer](const HttpResponse& response) { answer = response; });

    EXPECT_NE(id, 0u);
    EXPECT_TRUE(client.IsPending(id));
    EXPECT_EQ(client.PendingCount(), 1u);
    // No frame has run since Send, so even a fast server cannot have caused a completion yet.
    EXPECT_FALSE(answer.has_value()) << "completions come only from the pump";

    ASSERT_TRUE(RunUntilAnswered(world, [&] { return answer.has_value(); }));
    EXPECT_FALSE(client.IsPending(id));
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_TRUE(answer->IsSuccess());
    EXPECT_TRUE(answer->HasHttpAnswer());
    EXPECT_EQ(answer->statusCode, 200);
    EXPECT_EQ(answer->errorText, "");
    EXPECT_EQ(answer->ContentType(), "image/png");
    EXPECT_EQ(answer->Header("last-modified"), "Wed, 21 Oct 2015 07:28:00 GMT");
    // The same header is read in two spellings because header names do not depend on case.
    EXPECT_EQ(answer->Header("LAST-MODIFIED"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_FALSE(answer->FindHeader("X-Absent").has_value());
    EXPECT_EQ(answer->body, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
}

TEST_F(CurlHttpClientTest, PostCarriesBodyBytesAndHeadersBothWays) {
    // A zero byte, 0xff and a line end would expose any handling of the body as text or as a
    // zero-terminated string.
    std::vector<std::uint8_t> bytes{'{', 0x00, 0xff, 0x7f, '}', '\r', '\n'};
    HttpRequest request(HttpMethod::Post, server.Url("/echo"));
    request.AddHeader("Content-Type", "application/json").AddHeader("X-Test", "forty two");
    request.body = bytes;

    HttpResponse answer = Fetch(request);

    EXPECT_EQ(answer.statusCode, 200);
    EXPECT_EQ(answer.body, bytes);
    EXPECT_EQ(answer.Header("x-method"), "POST");
    // The echo route sends the value of X-Test back under this other name, so it proves the trip
    // in both directions.
    EXPECT_EQ(answer.Header("X-Echo-Test"), "forty two");
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(server.Seen().size(), 1u);
    auto seen = server.Seen()[0];
    EXPECT_EQ(seen.body, std::string(bytes.begin(), bytes.end()));
    auto contentType = seen.headers.find("Content-Type");
    ASSERT_NE(contentType, seen.headers.end());
    EXPECT_EQ(contentType->second, "application/json");
}

TEST_F(CurlHttpClientTest, EachMethodReachesTheServerAsItself) {
    struct Case {
        HttpMethod method;
        std::string body;
    };
    // The body is compared in every case, so methods sent without one must also come back with an
    // empty echo.
    for (const Case& c : std::vector<Case>{{HttpMethod::Get, ""},
                                           {HttpMethod::Post, ""},
                                           {HttpMethod::Put, "put body"},
                                           {HttpMethod::Delete, ""}}) {
        SCOPED_TRACE(engine::ToString(c.method));
        HttpRequest request(c.method, server.Url("/echo"));
        request.SetBody(c.body);
        HttpResponse answer = Fetch(request);
        EXPECT_EQ(answer.statusCode, 200);
        // The server fills X-Method from the request line it parsed, not from anything the client
        // says about itself.
        EXPECT_EQ(answer.Header("X-Method"), engine::ToString(c.method));
        EXPECT_EQ(answer.BodyText(), c.body);
    }
}

TEST_F(CurlHttpClientTest, HeadReadsHeadersWithoutBody) {
    // The server has no HEAD route of its own: httplib answers HEAD through the GET handler, which
    // sets the same headers, and leaves the body out.
    HttpResponse answer = Fetch(HttpRequest(HttpMethod::Head, server.Url("/image")));

    EXPECT_TRUE(answer.IsSuccess());
    EXPECT_EQ(answer.Header("Last-Modified"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_TRUE(answer.body.empty());
    ASSERT_EQ(server.Seen().size(), 1u);
    EXPECT_EQ(server.Seen()[0].method, "HEAD");
}

TEST_F(CurlHttpClientTest, AnswersComeAsSentWithoutDecompression) {
    HttpRequest request(HttpMethod::Get, server.Url("/text"));
    // Asking for gzip by hand must not switch on decoding in the client, which would hide the
    // bytes the server really sent.
    request.AddHeader("Accept-Encoding", "gzip");

    HttpResponse answer = Fetch(request);

    EXPECT_EQ(answer.statusCode, 200);
    EXPECT_EQ(answer.Header("Content-Encoding"), "gzip");
    ASSERT_GE(answer.body.size(), 2u);
    // 0x1f 0x8b opens every gzip stream, so the body is still compressed; decoded, it would begin
    // with the letter a.
    EXPECT_EQ(answer.body[0], 0x1f);
    EXPECT_EQ(answer.body[1], 0x8b);
}

TEST_F(CurlHttpClientTest, ErrorStatusGivesStatusLineTextAndKeepsTheAnswer) {
    struct Case {
        int status;
        std::string text;
    };
    for (const Case& c : std::vector<Case>{{500, "HTTP/1.1 500 Internal Server Error"},
                                           {422, "HTTP/1.1 422 Unprocessable Entity"},
                                           {404, "HTTP/1.1 404 Not Found"},
                                           {503, "HTTP/1.1 503 Service Unavailable"}}) {
        SCOPED_TRACE(c.status);
        HttpResponse answer = Fetch(HttpRequest(HttpMethod::Get, server.Url("/status/" + std::to_string(c.status))));
        EXPECT_FALSE(answer.IsSuccess());
        // An error status is a failure but not a transport error, because the server did answer.
        EXPECT_FALSE(answer.IsTransportError());
        EXPECT_TRUE(answer.HasHttpAnswer());
        EXPECT_EQ(answer.error, HttpError::HttpStatus);
        EXPECT_EQ(answer.errorText, c.text);
        EXPECT_EQ(answer.statusCode, c.status);
        EXPECT_EQ(answer.ContentType(), "application/json");
        // The route sends this body with whatever status is asked for, so a failed request must
        // still hand over its body.
        EXPECT_EQ(answer.BodyText(), R"({"error":"not_supported_country"})");
    }
}

TEST_F(CurlHttpClientTest, RefusedConnectionSaysCannotConnect) {
    // ClosedPort gives a loopback port without a listener, so the connection is refused at once
    // and the timeout plays no part.
    std::string url = "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/v1/user/check_status";

    HttpResponse answer = Fetch(HttpRequest(HttpMethod::Post, url).SetTimeout(10));

    EXPECT_EQ(answer.error, HttpError::CannotConnect);
    EXPECT_EQ(answer.errorText, "Cannot connect to destination host");
    EXPECT_TRUE(answer.IsTransportError());
    EXPECT_FALSE(answer.HasHttpAnswer());
    EXPECT_EQ(answer.statusCode, 0);
    EXPECT_TRUE(answer.body.empty());
}

TEST_F(CurlHttpClientTest, UnresolvableHostAlsoSaysCannotConnect) {
    // The top-level name .invalid is reserved and never resolves. Waiting up to 15 seconds leaves
    // room for the request's own 10 second timeout to end it first if name lookup hangs.
    HttpResponse answer = Fetch(HttpRequest(HttpMethod::Get, "https://no-such-host.invalid/ping").SetTimeout(10), 15);

    EXPECT_EQ(answer.error, HttpError::HostNotFound);
    // The error kind differs from that of a refused connection, yet the text has to share its
    // wording.
    EXPECT_NE(answer.errorText.find("Cannot connect"), std::string::npos) << answer.errorText;
}

TEST_F(CurlHttpClientTest, SlowAnswerPastTheTimeoutGivesRequestTimeout) {
    // The route holds its answer for up to 10 seconds, far past the 0.3 seconds allowed here.
    HttpResponse answer = Fetch(HttpRequest(HttpMethod::Get, server.Url("/slow")).SetTimeout(0.3));

    EXPECT_EQ(answer.error, HttpError::Timeout);
    EXPECT_EQ(answer.errorText, "Request timeout");
    EXPECT_EQ(answer.errorText.find("Cannot connect"), std::string::npos);
    EXPECT_EQ(answer.statusCode, 0);
}

TEST_F(CurlHttpClientTest, ConnectionDroppedWithoutAnswerIsNotCannotConnect) {
    // With an empty answer the server reads the whole request and then closes without writing a
    // byte.
    nettest::RawServer dropper("");

    HttpResponse answer = Fetch(HttpRequest(HttpMethod::Post, dropper.Url("/collector")).SetBody("{}"));

    EXPECT_EQ(answer.error, HttpError::ConnectionLost);
    EXPECT_EQ(answer.errorText, "Connection lost before the answer was complete");
    // Shows that the request did arrive, so the failure came after connecting.
    EXPECT_FALSE(dropper.Received().empty());
}

TEST_F(CurlHttpClientTest, AnswersPastTheLargestSizeFailAsATransportErrorHoweverTheyCome) {
    constexpr std::size_t kLimit = 64 * 1024;
    struct Case {
        std::string path;
        std::size_t limit;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"/bytes/65536", kLimit, true},         // exactly the limit
        {"/chunked/65536", kLimit, true},
        {"/bytes/65537", kLimit, false},        // announced by Content-Length
        {"/chunked/1048576", kLimit, false},    // found out as it arrives
        {"/endless", kLimit, false},            // would never end by itself
        {"/endless", HttpRequest::kDefaultMaxAnswerBytes, false},
        {"/bytes/" + std::to_string(HttpRequest::kDefaultMaxAnswerBytes + 1), HttpRequest::kDefaultMaxAnswerBytes,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
        HttpRequest request(HttpMethod::Get, server.Url(c.path));
        // The default limit is left unset on purpose, so those cases test the value a request has
        // when nobody chooses one.
        if (c.limit != HttpRequest::kDefaultMaxAnswerBytes) request.SetMaxAnswerBytes(c.limit);
        // Longer than the 10 seconds Fetch waits, so the timeout cannot be what ends the endless
        // answers.
        request.SetTimeout(20);
        HttpResponse answer = Fetch(request);
        if (c.taken) {
            EXPECT_TRUE(answer.IsSuccess()) << answer.errorText;
            // The limit is inclusive: 65536 bytes pass with a limit of 65536, and 65537 do not.
            EXPECT_EQ(answer.body.size(), c.limit);
            continue;
        }
        EXPECT_EQ(answer.error, HttpError::Transport);
        EXPECT_EQ(answer.errorText,
                  "Transport error: the answer is larger than " + std::to_string(c.limit) + " bytes");
        EXPECT_EQ(answer.errorText.find("Cannot connect"), std::string::npos);
        // The server had already begun a normal answer, but status, headers and partial body are
        // all dropped once the limit is passed.
        EXPECT_EQ(answer.statusCode, 0);
        EXPECT_TRUE(answer.body.empty());
        EXPECT_TRUE(answer.headers.empty());
    }
}

TEST_F(CurlHttpClientTest, SendsTheHeadersInOrderAndNoContentHeadersOfItsOwn) {
    // A raw server is needed because order and spelling of the header lines can only be judged
    // from the bytes as sent.
    nettest::RawServer raw("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
    HttpRequest request(HttpMethod::Post, raw.Url("/v1/user/balance"));
    request.AddHeader("Content-Type", "application/json")
        .AddHeader("Accept-Encoding", "application/json")
        .AddHeader("TR-Bundle-ID", "com.example.app")
        .AddHeader("TR-Bundle-Version", "1.2.3")
        .AddHeader("TR-Platform", "android")
        .AddHeader("X-Empty", "");
    const std::size_t size = (1u << 20) + 1;  // large enough for libcurl to ask "Expect: 100-continue"
    request.SetBody(std::string(size, 'x'));

    HttpResponse answer = Fetch(request);

    EXPECT_EQ(answer.statusCode, 204);
    EXPECT_TRUE(answer.IsSuccess());
    std::string sent = raw.Received();
    std::size_t headEnd = sent.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos);
    // The two extra characters keep the line end of the last header, so a search text ending in a
    // line end can match there too.
    std::string head = sent.substr(0, headEnd + 2);
    // The 4 stands for the blank-line separator between head and body.
    EXPECT_EQ(sent.size(), headEnd + 4 + size) << "the whole body went out";
    EXPECT_EQ(head.rfind("POST /v1/user/balance HTTP/1.1\r\n", 0), 0u) << head;
    // Each line must be found after the one before it. The search texts begin with a line end, so
    // the first match always lies past 0.
    std::size_t last = 0;
    for (const char* line : {"\r\nContent-Type: application/json\r\n", "\r\nAccept-Encoding: application/json\r\n",
                             "\r\nTR-Bundle-ID: com.example.app\r\n", "\r\nTR-Bundle-Version: 1.2.3\r\n",
                             "\r\nTR-Platform: android\r\n", "\r\nX-Empty:"}) {
        std::size_t at = head.find(line);
        ASSERT_NE(at, std::string::npos) << line << " missing in\n" << head;
        EXPECT_GT(at, last) << line << " out of order in\n" << head;
        last = at;
    }
    EXPECT_EQ(head.find("Expect:"), std::string::npos) << head;
    // This is the content type libcurl gives a POST by default when none is set.
    EXPECT_EQ(head.find("x-www-form-urlencoded"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nContent-Length: " + std::to_string(size) + "\r\n"), std::string::npos) << head;
}

TEST_F(CurlHttpClientTest, PostWithoutBodySendsNoContentType) {
    nettest::RawServer raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");

    HttpResponse answer = Fetch(HttpRequest(HttpMethod::Post, raw.Url("/v1/user/payouts")));

    EXPECT_EQ(answer.BodyText(), "{}");
    std::string sent = raw.Received();
    // Libcurl would add a form content type to a POST by itself, so its absence has to be arranged
    // by the client.
    EXPECT_EQ(sent.find("Content-Type"), std::string::npos) << sent;
    // An empty POST still states its length, which tells the server not to wait for a body.
    EXPECT_NE(sent.find("\r\nContent-Length: 0\r\n"), std::string::npos) << sent;
}

TEST_F(CurlHttpClientTest, RequestsThatMustNotGoOutFailAsInvalidWithoutReachingTheNetwork) {
    std::string port = std::to_string(server.Port());
    struct Case {
        HttpRequest request;
        std::string reason;
    };
    // Several cases point at the running test server, so a request that slipped through would show
    // up in Seen. The host 127.0.0.1.example.com only starts like a loopback address, and the line
    // break in the X-Test value would otherwise start a header line of its own.
    std::vector<Case> cases{
        {HttpRequest(HttpMethod::Get, ""), "empty URL"},
        {HttpRequest(HttpMethod::Get, "not a url"), "malformed URL"},
        {HttpRequest(HttpMethod::Get, "ftp://127.0.0.1:" + port + "/echo"), "only http and https URLs are allowed"},
        {HttpRequest(HttpMethod::Get, "file:///etc/passwd"), "only http and https URLs are allowed"},
        {HttpRequest(HttpMethod::Get, "http://example.com/echo"), "plain http is allowed only to loopback hosts"},
        {HttpRequest(HttpMethod::Get, "http://127.0.0.1.example.com/"), "plain http is allowed only to loopback hosts"},
        {HttpRequest(HttpMethod::Get, server.Url("/echo")).AddHeader("X-Test", "a\r\nX-Injected: 1"),
         "control character in the value of header X-Test"},
        {HttpRequest(HttpMethod::Get, server.Url("/echo")).AddHeader("Bad Name", "1"), "malformed header name"},
        {HttpRequest(HttpMethod::Head, server.Url("/echo")).SetBody("x"), "a HEAD request carries no body"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.request.url);
        std::optional<HttpResponse> answer;
        client.Send(c.request, [&answer](const HttpResponse& response) { answer = response; });
        EXPECT_FALSE(answer.has_value()) << "even a refused request completes from the pump";
        // One direct pump must be enough, because a refused request has no network work to wait
        // for.
        client.Pump();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->error, HttpError::InvalidRequest);
        EXPECT_EQ(answer->errorText, "Invalid request: " + c.reason);
        EXPECT_EQ(answer->errorText.find("Cannot connect"), std::string::npos);
    }
    EXPECT_TRUE(server.Seen().empty());
}

TEST(HttpClientLoopbackHost, OnlyLoopbackNamesAndAddressesCount) {
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.1.2.3", "127.255.255.255", "[::1]"}) {
        EXPECT_TRUE(engine::HttpClient::IsLoopbackHost(host)) << host;
    }
    // Near misses: the address before the block, too few parts, a part above 255, a leading zero,
    // and names that merely contain a loopback name.
    for (const char* host : {"128.0.0.1", "10.0.0.1", "127.0.0", "127.0.0.256", "127.0.0.1.example.com",
                             "localhost.example.com", "mylocalhost", "0127.0.0.1", "[::2]", ""}) {
        EXPECT_FALSE(engine::HttpClient::IsLoopbackHost(host)) << host;
    }
}

TEST_F(CurlHttpClientTest, LocalhostByNameIsAllowedOverPlainHttp) {
    HttpResponse answer =
        Fetch(HttpRequest(HttpMethod::Get, "http://localhost:" + std::to_string(server.Port()) + "/image"));

    EXPECT_EQ(answer.statusCode, 200) << answer.errorText;
}

TEST_F(CurlHttpClientTest, AbortedRequestNeverCompletes) {
    bool called = false;
    auto id = client.Send(HttpRequest(HttpMethod::Get, server.Url("/slow")),
                          [&called](const HttpResponse&) { called = true; });
    // Waits until the server holds the request, so the abort hits a transfer under way and not one
    // that has yet to start.
    ASSERT_TRUE(RunUntilAnswered(world, [&] { return !server.Seen().empty(); }));

    client.Abort(id);
    client.Abort(id);  // twice, and unknown ids, are harmless
    client.Abort(987654);

    EXPECT_FALSE(client.IsPending(id));
    EXPECT_EQ(client.PendingCount(), 0u);
    // Gives the pump plenty of chances to deliver a completion that should no longer exist.
    world.RunFrames(30);
    EXPECT_FALSE(called);
}

TEST_F(CurlHttpClientTest, CompletionMayAbortAnotherFinishedRequest) {
    // Refused requests are finished at once, so both wait for the same pump.
    int calls = 0;
    // Both ids are captured by reference: second is still 0 when the first lambda is made, but is
    // set long before a pump runs that lambda.
    engine::RequestId first = 0;
    engine::RequestId second = 0;
    first = client.Send(HttpRequest(HttpMethod::Get, "ftp://127.0.0.1/a"), [&](const HttpResponse&) {
        ++calls;
        client.Abort(second);
    });
    second = client.Send(HttpRequest(HttpMethod::Get, "ftp://127.0.0.1/b"), [&](const HttpResponse&) {
        ++calls;
        client.Abort(first);
    });
    EXPECT_EQ(client.PendingCount(), 2u);

    client.Pump();
    client.Pump();

    // Whichever completion runs first removes the other, even though both were ready for the same
    // pump. The second Pump shows that nothing was merely postponed.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, RequestSentFromACompletionIsAnsweredInALaterPump) {
    std::vector<int> statuses;
    client.Send(HttpRequest(HttpMethod::Get, server.Url("/image")), [&](const HttpResponse& first) {
        statuses.push_back(first.statusCode);
        client.Send(HttpRequest(HttpMethod::Get, server.Url("/status/500")),
                    [&](const HttpResponse& second) { statuses.push_back(second.statusCode); });
        // The count covers only the new request: the one being completed has already left the
        // pending list when its completion runs.
        EXPECT_EQ(client.PendingCount(), 1u);
    });

    ASSERT_TRUE(RunUntilAnswered(world, [&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses, (std::vector<int>{200, 500}));
}

TEST_F(CurlHttpClientTest, DetachedClientIsNotPumpedByTheWorld) {
    // Undoes the attachment made in SetUp.
    client.Detach();
    EXPECT_EQ(client.AttachedWorld(), nullptr);
    std::optional<HttpResponse> answer;
    client.Send(HttpRequest(HttpMethod::Get, server.Url("/image")),
                [&answer](const HttpResponse& response) { answer = response; });

    world.RunFrames(200);
    EXPECT_FALSE(answer.has_value());
    // The request is kept, not dropped, so attaching again below is enough to finish it.
    EXPECT_EQ(client.PendingCount(), 1u);

    client.Attach(world);
    ASSERT_TRUE(RunUntilAnswered(world, [&] { return answer.has_value(); }));
    EXPECT_EQ(answer->statusCode, 200);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsPendingRequests) {
    bool called = false;
    {
        // A second client in the same world, destroyed at the end of this block with both of its
        // requests still pending.
        CurlHttpClient local;
        local.Attach(world);
        local.Send(HttpRequest(HttpMethod::Get, server.Url("/slow")), [&called](const HttpResponse&) { called = true; });
        // The slow request must have reached the server first, so that destruction meets a live
        // transfer.
        ASSERT_TRUE(RunUntilAnswered(world, [&] { return !server.Seen().empty(); }));
        // Finished but not yet delivered: dropped as well.
        local.Send(HttpRequest(HttpMethod::Get, ""), [&called](const HttpResponse&) { called = true; });
        EXPECT_EQ(local.PendingCount(), 2u);
    }
    world.RunFrames(5);  // the pump went with the client
    EXPECT_FALSE(called);
}

// ---- the routine form

TEST_F(CurlHttpClientTest, SendAndWaitEndsWithTheAnswer) {
    // Shared between the routine, which fills it, and the test, which reads it after the routine
    // has ended.
    auto answer = std::make_shared<HttpResponse>();
    auto handle = world.Routines().Start(
        engine::SendAndWait(&client, HttpRequest(HttpMethod::Post, server.Url("/echo")).SetBody("ping"), answer));

    // Waits for the routine to end, not for the answer, so a routine that never finished would
    // fail here.
    ASSERT_TRUE(RunUntilAnswered(world, [&] { return !world.Routines().IsRunning(handle); }));
    EXPECT_EQ(answer->statusCode, 200);
    EXPECT_EQ(answer->BodyText(), "ping");
}

TEST_F(CurlHttpClientTest, KillingTheWaitingRoutineAbortsTheRequest) {
    auto answer = std::make_shared<HttpResponse>();
    auto handle =
        world.Routines().Start(engine::SendAndWait(&client, HttpRequest(HttpMethod::Get, server.Url("/slow")), answer));
    ASSERT_TRUE(RunUntilAnswered(world, [&] { return !server.Seen().empty(); }));
    EXPECT_EQ(client.PendingCount(), 1u);

    world.Routines().Kill(handle);

    // No frame runs after Kill, so the abort has to happen as the routine is torn down.
    EXPECT_EQ(client.PendingCount(), 0u);
    // The answer object still has its initial status, since no response was ever stored in it.
    EXPECT_EQ(answer->statusCode, 0);
}

}  // namespace
