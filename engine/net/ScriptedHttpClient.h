#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine {

// The HTTP client for tests: answers from scripted routes instead of the
// network, records every request, and, like the real client, completes only
// from Pump (once a frame when attached to a world).
//
//   ScriptedHttpClient http;
//   http.Attach(world);
//   http.On(HttpMethod::Post, "https://api.test/v1/user/balance")
//       .Reply(HttpResponse::FromStatus(200, R"({"balance":5})"))
//       .AfterSeconds(0.5);
//   http.OnPrefix(HttpMethod::Get, "https://cdn.test/").Fail(HttpError::Timeout);
//
// Which route answers: an exact URL route before a prefix route, a longer
// prefix before a shorter one, and among equals the route added last (so a
// test can override an earlier answer). A route without a method matches
// every method. A request no route matches fails with CannotConnect, as if
// nothing listened there (see SetFallback). Requests the real client would
// refuse (HttpClient::CheckRequest) fail with InvalidRequest, unrouted.
//
// A route's answer is made when the request completes, so a handler sees the
// state of the test at that moment and may add routes or send requests. An
// answer with a status of 400 or more gets the HttpStatus error; one with
// status 0 and no error counts as 200.
class ScriptedHttpClient final : public HttpClient {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    class Route {
    public:
        Route& Reply(HttpResponse response);
        // A status and a body (and optionally headers) as the answer.
        Route& Reply(int statusCode, std::string body = {}, HttpHeaders headers = {});
        Route& ReplyWith(Handler handler);
        // A transport failure with the kind's fixed text.
        Route& Fail(HttpError error);
        // The answer waits this many frames (pumps) more than it would without
        // delay; without one it comes with the first pump after the send.
        Route& AfterFrames(int frames);
        // The answer waits until this much time (the time source's, by default
        // the world's game time) has passed since the send; combines with
        // AfterFrames (both must have passed).
        Route& AfterSeconds(double seconds);

    private:
        friend class ScriptedHttpClient;
        std::optional<HttpMethod> method_;
        std::string url_;
        bool prefix_ = false;
        std::uint64_t order_ = 0;
        Handler handler_;
        int delayFrames_ = 0;
        double delaySeconds_ = 0;
    };

    ScriptedHttpClient();
    ~ScriptedHttpClient() override;

    // Routes; the reference stays valid until ClearRoutes.
    Route& On(HttpMethod method, std::string url);
    Route& OnPrefix(HttpMethod method, std::string urlPrefix);
    Route& OnPrefix(std::string urlPrefix);  // any method
    void ClearRoutes();
    // Answers the requests no route matches.
    void SetFallback(Handler handler);

    // Where AfterSeconds takes its time from. By default the attached world's
    // game time, else the current world's, else 0.
    void SetTimeSource(std::function<double()> now);

    // Every request sent, in order, whatever became of it.
    const std::vector<HttpRequest>& Requests() const { return requests_; }
    std::size_t CountRequests(HttpMethod method, const std::string& url) const;
    void ClearRequests() { requests_.clear(); }

    RequestId Send(HttpRequest request, Completion onComplete) override;
    void Abort(RequestId id) override;
    bool IsPending(RequestId id) const override;
    std::size_t PendingCount() const override { return pending_.size(); }
    void Pump() override;

private:
    struct Pending {
        RequestId id = 0;
        HttpRequest request;
        Completion onComplete;
        Handler handler;  // makes the answer at completion
        int framesLeft = 0;
        double dueTime = 0;
    };

    Route& AddRoute(std::optional<HttpMethod> method, std::string url, bool prefix);
    const Route* Match(const HttpRequest& request) const;
    double Now() const;

    std::deque<Route> routes_;
    std::uint64_t nextRouteOrder_ = 1;
    Handler fallback_;
    std::function<double()> now_;
    std::vector<HttpRequest> requests_;
    std::deque<Pending> pending_;  // in the order sent
    RequestId nextId_ = 1;
    bool pumping_ = false;
};

}  // namespace engine
