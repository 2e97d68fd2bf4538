/*
 * Plays the part of the server inside the process: Send picks the handler and the delays at once
 * and queues them, and Pump later runs the handler and passes the response to the completion. The
 * choice is copied into the queue entry, so changing or clearing routes afterwards does not affect
 * requests already sent. Send and Pump both read the time through Now, so replacing the time
 * source or attaching to another world between them compares times of two different clocks.
 * Nothing is locked, so all calls belong on one thread.
 */
#include "engine/net/ScriptedHttpClient.h"

#include <algorithm>
#include <utility>

#include "engine/scene/World.h"

namespace engine {

namespace {
// Frame deltas add up with rounding; a delay that is due within this margin
// counts as passed.
constexpr double kTimeEpsilon = 1e-9;

ScriptedHttpClient::Handler Fixed(HttpResponse response) {
    // Returns a copy on each call, so one route can answer any number of requests.
    return [response = std::move(response)](const HttpRequest&) { return response; };
}

HttpResponse Normalized(HttpResponse response) {
    // A response that already has an error passes unchanged, so a Failure keeps status 0. One with
    // status 503 and no error gets HttpStatus and the matching text.
    if (response.error == HttpError::None) {
        if (response.statusCode == 0) response.statusCode = 200;
        if (response.statusCode >= 400) {
            response.error = HttpError::HttpStatus;
            response.errorText = HttpStatusErrorText(response.statusCode);
        }
    }
    return response;
}
}  // namespace

// ---- routes

ScriptedHttpClient::Route& ScriptedHttpClient::Route::Reply(HttpResponse response) {
    handler_ = Fixed(std::move(response));
    return *this;
}

ScriptedHttpClient::Route& ScriptedHttpClient::Route::Reply(int statusCode, std::string body, HttpHeaders headers) {
    return Reply(HttpResponse::FromStatus(statusCode, body, std::move(headers)));
}

ScriptedHttpClient::Route& ScriptedHttpClient::Route::ReplyWith(Handler handler) {
    handler_ = std::move(handler);
    return *this;
}

ScriptedHttpClient::Route& ScriptedHttpClient::Route::Fail(HttpError error) {
    return Reply(HttpResponse::Failure(error));
}

ScriptedHttpClient::Route& ScriptedHttpClient::Route::AfterFrames(int frames) {
    delayFrames_ = std::max(0, frames);
    return *this;
}

ScriptedHttpClient::Route& ScriptedHttpClient::Route::AfterSeconds(double seconds) {
    delaySeconds_ = std::max(0.0, seconds);
    return *this;
}

// ---- client

ScriptedHttpClient::ScriptedHttpClient()
    : fallback_(Fixed(HttpResponse::Failure(HttpError::CannotConnect))) {}

// Detaches while this class's Pump still exists; by the time the base destructor runs, the
// override is gone.
ScriptedHttpClient::~ScriptedHttpClient() { Detach(); }

ScriptedHttpClient::Route& ScriptedHttpClient::AddRoute(std::optional<HttpMethod> method, std::string url,
                                                        bool prefix) {
    // A deque keeps references to its elements valid when more are added at the end, which lets
    // callers hold on to the returned route.
    Route& route = routes_.emplace_back();
    route.method_ = method;
    route.url_ = std::move(url);
    route.prefix_ = prefix;
    route.order_ = nextRouteOrder_++;
    // Until another answer is set, the route replies 200 with an empty body.
    route.handler_ = Fixed(HttpResponse::FromStatus(200));
    return route;
}

ScriptedHttpClient::Route& ScriptedHttpClient::On(HttpMethod method, std::string url) {
    return AddRoute(method, std::move(url), false);
}

ScriptedHttpClient::Route& ScriptedHttpClient::OnPrefix(HttpMethod method, std::string urlPrefix) {
    return AddRoute(method, std::move(urlPrefix), true);
}

ScriptedHttpClient::Route& ScriptedHttpClient::OnPrefix(std::string urlPrefix) {
    return AddRoute(std::nullopt, std::move(urlPrefix), true);
}

void ScriptedHttpClient::ClearRoutes() { routes_.clear(); }

void ScriptedHttpClient::SetFallback(Handler handler) {
    // An empty handler restores the CannotConnect answer, so fallback_ is never empty and Pump can
    // call it without a check.
    fallback_ = handler ? std::move(handler) : Fixed(HttpResponse::Failure(HttpError::CannotConnect));
}

void ScriptedHttpClient::SetTimeSource(std::function<double()> now) { now_ = std::move(now); }

double ScriptedHttpClient::Now() const {
    if (now_) return now_();
    if (World* world = AttachedWorld()) return world->Time();
    if (World* world = World::Current()) return world->Time();
    return 0;
}

const ScriptedHttpClient::Route* ScriptedHttpClient::Match(const HttpRequest& request) const {
    const Route* best = nullptr;
    auto better = [](const Route& a, const Route* b) {
        if (b == nullptr) return true;
        if (a.prefix_ != b->prefix_) return !a.prefix_;  // exact first
        // For the URL "abc" the prefix "ab" beats "a" even when "a" was added later. Whether a
        // route names a method plays no part in the rank.
        if (a.prefix_ && a.url_.size() != b->url_.size()) return a.url_.size() > b->url_.size();
        return a.order_ > b->order_;
    };
    for (const Route& route : routes_) {
        if (route.method_ && *route.method_ != request.method) continue;
        bool matches = route.prefix_ ? request.url.starts_with(route.url_) : request.url == route.url_;
        if (matches && better(route, best)) best = &route;
    }
    return best;
}

std::size_t ScriptedHttpClient::CountRequests(HttpMethod method, const std::string& url) const {
    return static_cast<std::size_t>(std::count_if(requests_.begin(), requests_.end(), [&](const HttpRequest& r) {
        return r.method == method && r.url == url;
    }));
}

RequestId ScriptedHttpClient::Send(HttpRequest request, Completion onComplete) {
    // Recorded before the check, so refused requests are in the list too.
    requests_.push_back(request);
    double sentAt = Now();
    Pending pending;
    pending.dueTime = sentAt;
    pending.id = nextId_++;
    pending.onComplete = std::move(onComplete);
    if (auto problem = CheckRequest(request)) {
        pending.handler = Fixed(HttpResponse::Failure(HttpError::InvalidRequest, *problem));
    } else if (const Route* route = Match(request)) {
        pending.handler = route->handler_;
        pending.framesLeft = route->delayFrames_;
        pending.dueTime = sentAt + route->delaySeconds_;
    } else {
        pending.handler = fallback_;
    }
    pending.request = std::move(request);
    RequestId id = pending.id;
    pending_.push_back(std::move(pending));
    return id;
}

void ScriptedHttpClient::Abort(RequestId id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

bool ScriptedHttpClient::IsPending(RequestId id) const {
    return std::any_of(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
}

void ScriptedHttpClient::Pump() {
    // A completion that calls Pump returns here at once; otherwise it would run further
    // completions nested inside itself.
    if (pumping_) return;
    pumping_ = true;
    // Clears the flag even when a handler or completion throws, as later pumps would otherwise do
    // nothing.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{pumping_};

    // Only the requests sent before this pump count down and may complete.
    double now = Now();
    std::vector<RequestId> ready;
    for (Pending& pending : pending_) {
        // With AfterFrames(2) the first two pumps only count down, and the third is the first that
        // may complete the request.
        if (pending.framesLeft > 0) {
            --pending.framesLeft;
            continue;
        }
        // Ten frames of 0.1 add up to 0.9999999999999999; the margin lets that pass for a delay of
        // 1 second begun at time 0.
        if (now + kTimeEpsilon >= pending.dueTime) ready.push_back(pending.id);
    }
    for (RequestId id : ready) {
        // Looks each id up afresh, since handlers and completions may send or abort and so
        // invalidate iterators into the queue.
        auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
        if (it == pending_.end()) continue;  // aborted by an earlier completion
        // Taken out of the queue before any callback runs, so IsPending is already false and an
        // Abort of this id from the completion finds nothing.
        Pending pending = std::move(*it);
        pending_.erase(it);
        HttpResponse response = Normalized(pending.handler(pending.request));
        if (pending.onComplete) pending.onComplete(response);
    }
}

}  // namespace engine
