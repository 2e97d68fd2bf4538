#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

class World;

// Identifies a sent request; never 0.
using RequestId = std::uint64_t;

// Sends HTTP requests without blocking. Completions are called only from
// Pump, so on the thread that pumps (the main thread, once a frame when the
// client is attached to a world), never from inside Send or Abort.
//
// A request is pending from Send until its completion is called (it is no
// longer pending while its completion runs) or it is aborted. Send and Abort
// may be called from inside a completion; a client must not be destroyed from
// inside one of its own completions.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    HttpClient();
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; its completion is called exactly once, from a later
    // Pump, unless the request is aborted first. A request that cannot be sent
    // (see CheckRequest) completes with InvalidRequest, also from Pump.
    virtual RequestId Send(HttpRequest request, Completion onComplete) = 0;
    // Stops a pending request; its completion is never called. Unknown or
    // finished ids are ignored.
    virtual void Abort(RequestId id) = 0;
    virtual bool IsPending(RequestId id) const = 0;
    virtual std::size_t PendingCount() const = 0;
    // Whether a request is on its way over a real transport (a socket); a
    // scripted client's requests are not. While one is, the world's virtual
    // clock follows the wall.
    virtual bool RealTransfersPending() const { return false; }
    // Moves the transfers on and calls the completions of those that finished.
    virtual void Pump() = 0;

    // Pumps once a frame as a frame pump of the world (after the routines);
    // attaching again moves the pump to the new world. The world must outlive
    // the attachment: detach or destroy the client first.
    void Attach(World& world);
    void Detach();
    World* AttachedWorld() const { return world_; }

    // Expires when the client is destroyed, so that code that may outlive the
    // client (a routine killed late) can tell before touching it.
    std::weak_ptr<const void> Liveness() const { return liveness_; }

    // Why the request cannot be sent, or empty when it can: only absolute
    // http and https URLs, plain http only to loopback hosts, header names of
    // token characters, no control characters in header values, no body with
    // HEAD. Both clients apply it.
    static std::optional<std::string> CheckRequest(const HttpRequest& request);
    // localhost, 127.x.x.x or [::1] (as a URL gives the host).
    static bool IsLoopbackHost(std::string_view host);

private:
    World* world_ = nullptr;
    int pumpId_ = 0;
    std::shared_ptr<const void> liveness_;
};

}  // namespace engine
