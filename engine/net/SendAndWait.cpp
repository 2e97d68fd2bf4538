/*
 * Bridges the client's completion to a waiting routine: the completion fills a shared WaitState,
 * and the routine waits until that is done, the client is gone or the request is no longer
 * pending.
 */
#include "engine/net/SendAndWait.h"

#include <functional>
#include <utility>

namespace engine {

namespace {

struct WaitState {
    bool done = false;
    HttpResponse response;
};

// Aborts the request when the routine's frame goes before the answer came.
struct AbortUnlessDone {
    HttpClient* client;
    std::weak_ptr<const void> clientAlive;
    RequestId id;
    std::shared_ptr<WaitState> state;
    ~AbortUnlessDone() {
        // The liveness test must come before the raw pointer is used, as the client may already be
        // destroyed.
        if (state->done || clientAlive.expired()) return;
        client->Abort(id);
    }
};

}  // namespace

Routine SendAndWait(HttpClient* client, HttpRequest request, std::shared_ptr<HttpResponse> out) {
    if (client == nullptr) {
        if (out) *out = HttpResponse::Failure(HttpError::InvalidRequest, "no HTTP client");
        co_return;
    }
    auto state = std::make_shared<WaitState>();
    HttpClient::Completion onComplete = [state](const HttpResponse& response) {
        state->response = response;
        state->done = true;
    };
    RequestId id = client->Send(std::move(request), std::move(onComplete));
    AbortUnlessDone guard{client, client->Liveness(), id, state};
    std::weak_ptr<const void> clientAlive = client->Liveness();
    std::function<bool()> finished = [state, client, clientAlive, id] {
        // IsPending comes last because client dangles once clientAlive has expired.
        return state->done || clientAlive.expired() || !client->IsPending(id);
    };
    co_await WaitUntil(std::move(finished));
    // No answer came: the request was aborted elsewhere or the client was destroyed. Setting done
    // keeps the guard from calling Abort.
    if (!state->done) {
        state->response = HttpResponse::Failure(HttpError::Aborted);
        state->done = true;
    }
    if (out) *out = std::move(state->response);
}

}  // namespace engine
