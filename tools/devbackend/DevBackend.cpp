/*
 * Runs an HTTP backend on the loopback address for development and tests. An app request goes
 * through Serve, which checks it, opens its envelope, applies a forced failure or scenario, runs
 * the route's handler on the DevService and seals the answer with the request's own session key.
 * The control routes under "/__dev/" and the public DevBackend methods change the same state under
 * one mutex. Start prepares key, saved state and routes once and then listens; Stop ends the
 * listening but keeps all of these, so a later Start goes on with them on the same port.
 */
#include "tools/devbackend/DevBackend.h"

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

#include <httplib.h>

#include "app/backend/ServerEncryptionSettings.h"
#include "app/backend/encryption/BackendEnvelope.h"
#include "app/backend/encryption/EnvelopeError.h"
#include "app/core/utils/TimeStamp.h"
#include "app/records/backend/RecordJson.h"
#include "engine/text/JsonDepth.h"
#include "tools/devbackend/DevGamesManager.h"
#include "tools/devbackend/DevSupportTickets.h"
#include "tools/devbackend/DevImages.h"
#include "tools/devbackend/DevKeyStore.h"
#include "tools/devbackend/DevPresets.h"
#include "tools/devbackend/DevReplayGuard.h"
#include "tools/devbackend/DevService.h"

namespace devbackend {

namespace {

using nlohmann::json;

// Used both to bind the server and to compare with a caller's remote address, so it has to stay a
// numeric address: "localhost" would bind but would match no caller.
constexpr const char* kHost = "127.0.0.1";
// The most one /__dev/milestone call counts.
constexpr int kMaxMilestoneCount = 1000;

// The most payouts and the largest commission one /__dev/invitee call gives.
constexpr int kMaxInviteePayouts = 100;
// In whole units of the currency. ServeControl multiplies by 100 before AddInvitee, so the largest
// amount handed on is 100,000,000.
constexpr int kMaxInviteeCommission = 1000000;
// The most one /__dev/clock call moves the clock on: a year.
constexpr double kMaxClockAdvanceSeconds = 366.0 * 24 * 3600;

// Decides more than the parsing in Serve: only an enveloped request brings a session key, so only
// its answer can be sealed, and a route that reads no body is not followed by a save of the state.
enum class BodyKind {
    Enveloped,  // {"data": sealed payload} (the collector adds "type")
    Plain,      // a plain JSON object
    None,       // no body is read
};

// What a handler sees of a request, however the body came in. The payload stays an empty object
// when no body is read, so looking up a member in it works on every route.
struct Incoming {
    json payload = json::object();
    std::optional<std::string> type;  // the collector's record type
    std::string apiKey;               // the "Api-Key" header (the ping)
};

using Handler = std::function<DevAnswer(DevService&, const Incoming&, TimePoint)>;

// One entry of the app's API. The defaults describe an enveloped POST with the app's headers that
// changes nothing, so AddRoutes only sets what differs.
struct Route {
    std::string path;
    bool post = true;
    BodyKind body = BodyKind::Enveloped;
    // Also makes a fresh "request_timestamp" a condition: Serve refuses a stale one on these
    // routes and only logs a warning on the others.
    bool mutating = false;       // answered from memory when its request id comes again
    // When false, Serve also skips the scenario lookup, so the route answers normally whatever
    // scenario is set.
    bool checksHeaders = true;   // the app's own headers are required
    bool appHeaders = true;      // false: a route the app's components call with their own request
    std::string requiredApp;     // the "app" query parameter it needs, when not empty
    Handler handle;
};

bool IsGuid(const std::string& text) {
    static const std::regex guid("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$");
    return std::regex_match(text, guid);
}

// A whole number member that fits 32 bits; none otherwise.
std::optional<std::int32_t> Int32Member(const json& body, const char* key) {
    // The body must be a JSON object, which ParsePlainBody ensures for the callers. A number
    // written as 5.0 is parsed as a floating-point value and gives none, as a text does.
    auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    // Read in 64 bits first, so 2147483648 is refused instead of turning into a negative 32-bit
    // number.
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// A plain body read as a JSON object; on failure a discarded value and why.
json ParsePlainBody(const std::string& body, std::string& problem) {
    // The depth is checked on the raw text, so a body that is nested too deep is never handed to
    // the parser.
    problem = engine::JsonDepth::Problem(body);
    // With exceptions switched off, the parser reports bad text as a discarded value. Callers have
    // to test is_discarded() before they look up members.
    json parsed = problem.empty() ? json::parse(body, nullptr, false) : json(json::value_t::discarded);
    // Valid JSON of another kind, such as [1] or 5, is refused here too, so that callers can use
    // find() without a check of the type.
    if (problem.empty() && (parsed.is_discarded() || !parsed.is_object())) {
        problem = "the body is not a JSON object";
        parsed = json(json::value_t::discarded);
    }
    return parsed;
}

// Loses the connection: the status line and headers go out, the promised body never does.
void Drop(httplib::Response& res) {
    res.status = 200;
    // 256 bytes are announced, and the provider gives up before writing one. The client therefore
    // sees a 200 whose body breaks off, a transport error and not an HTTP error status.
    res.set_content_provider(
        256, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

}  // namespace

// Everything behind the public class. `mutex` guards the service state, `waitMutex` the `stopping`
// flag and `logMutex` the log callback. Log is also called while `mutex` is held, so the order is
// `mutex` before `logMutex`, and the callback must not call a DevBackend method that takes
// `mutex`.
struct DevBackend::Impl {
    explicit Impl(DevBackendOptions opts)
        : options(std::move(opts)), service(options.economy, options.scenario) {}

    // Declared before `service`, which is built from it: members are initialised in the order of
    // their declaration, not in that of the initialiser list.
    DevBackendOptions options;

    // Serving.
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // Set by the listening thread when it leaves its loop, and read by Start and IsRunning without
    // a lock, hence atomic.
    std::atomic<bool> listenEnded{false};
    // 0 until the first Start, then the bound port. It outlives Stop, so a restart comes back
    // under the same address.
    int port = 0;
    bool prepared = false;  // key, state and routes are ready
    // Empty until the first Start has chosen a key. Serve uses it without the lock, so it must not
    // change while the server runs.
    std::optional<trelvik::BackendEnvelope> envelope;
    // Filled once by AddRoutes. The server's handlers keep references to the elements, so adding
    // or removing one while a server exists would leave them dangling.
    std::vector<Route> routes;

    // State, under `mutex`.
    mutable std::mutex mutex;
    DevService service;
    // Failures waiting for a request, one queue per full request path. The oldest is taken first,
    // and each serves one request.
    std::map<std::string, std::deque<DevFailure>> failures;
    DevReplayGuard replays;
    DevImages images;
    DevPresets presets;
    DevGamesManager gamesManager;
    DevSupportTickets supportTickets;
    // Empty unless the state is kept. SaveState then returns at once, so callers need not ask
    // whether there is a file.
    std::filesystem::path stateFile;
    // What the state file holds, once this run has read or written it.
    struct WrittenState {
        DevUserStore users;
        json requests;
        json images;
    };
    // Compared with the current state to skip writes that would change nothing. It is empty after
    // a failed write, which makes the next SaveState try again.
    std::optional<WrittenState> written;

    // Held answers wait here; Stop wakes them.
    std::mutex waitMutex;
    std::condition_variable waitCondition;
    // Guarded by `waitMutex`. Stop sets it and Start clears it again.
    bool stopping = false;

    // Seconds added to the clock by tests and the "clock" control. It is atomic because Now() and
    // AdvanceClock run without `mutex`. SaveState does not write it, so a new process starts at 0.
    std::atomic<std::int64_t> clockOffsetSeconds{0};
    std::mutex logMutex;

    TimePoint Now() const {
        // The offset also applies on top of a clock given in the options, so a test with a fixed
        // clock can still be moved on.
        const TimePoint base = options.clock ? options.clock() : std::chrono::system_clock::now();
        return base + std::chrono::seconds(clockOffsetSeconds.load());
    }

    void Log(const std::string& line) {
        if (options.log) {
            std::lock_guard lock(logMutex);
            options.log(line);
        }
    }

    // Waits for the delay; false when the backend stops first.
    bool Hold(std::chrono::milliseconds delay) {
        std::unique_lock lock(waitMutex);
        // wait_for returns the predicate's value: true as soon as `stopping` is set, false when
        // the whole delay has passed. The negation turns this into "the delay was served". A
        // spurious wake-up does not end the wait, because the predicate is asked again.
        return !waitCondition.wait_for(lock, delay, [this] { return stopping; });
    }

    // Writes the state file unless it already holds this state: most requests
    // only read, and a user with thousands of payouts takes a while to write.
    void SaveState() {
        // Expects `mutex` to be held, since it reads the users, request ids and images without
        // locking.
        if (stateFile.empty()) {
            return;
        }
        try {
            json requests = replays.ToJson();
            json shownImages = images.ToJson();
            // All three parts must match. A repeated request that changes nothing ends here
            // without touching the disk.
            if (written && written->users == service.Users() && written->requests == requests &&
                written->images == shownImages) {
                return;
            }
            // The request ids and images go into the file next to the users. Start gets them back
            // from Load under the same two names, so a name changed here must change there as
            // well.
            service.Users().Save(stateFile, {{"requests", requests}, {"images", shownImages}});
            // Set only after Save has returned, so `written` does not claim a state that failed to
            // reach the file. The users are copied, because the live store goes on changing.
            written = WrittenState{service.Users(), std::move(requests), std::move(shownImages)};
        } catch (const std::exception& e) {
            // A failed write is logged and not passed on: the change stays in memory and the
            // request still gets its answer.
            written.reset();
            Log(std::string("warning: ") + e.what());
        }
    }

    // Expects `mutex` to be held. Taking a failure uses it up: with three queued for a path, the
    // next three requests to it are hit and the fourth is served normally. The path must match
    // exactly.
    std::optional<DevFailure> TakeFailure(const std::string& path) {
        auto it = failures.find(path);
        if (it == failures.end() || it->second.empty()) {
            return std::nullopt;
        }
        DevFailure failure = it->second.front();
        it->second.pop_front();
        if (it->second.empty()) {
            failures.erase(it);
        }
        return failure;
    }

    // An answer is sealed only when it asks for it and the request brought a key. A null key
    // therefore gives plain JSON even for an answer marked for sealing, which the refusals before
    // and outside an envelope rely on.
    static void Write(httplib::Response& res, const DevAnswer& answer, const trelvik::SessionKey* key) {
        res.status = answer.status;
        // A 204 must not have a body, so not even a JSON null is written.
        if (answer.status == 204) {
            return;
        }
        const std::string body = answer.seal && key != nullptr ? trelvik::BackendEnvelope::SealAnswer(answer.body, *key)
                                                               : answer.body.dump();
        res.set_content(body, "application/json");
    }

    void Serve(const Route& route, const httplib::Request& req, httplib::Response& res);
    void ServeImage(const httplib::Request& req, httplib::Response& res);
    // Takes no lock itself: ServeControl calls it with `mutex` already held, and locking a
    // std::mutex twice in one thread is undefined. The public Snapshot locks first.
    nlohmann::json StateSnapshot() const {
        auto snapshot = service.Snapshot();
        snapshot["images"] = images.Counts();
        snapshot["gamesmanager"] = gamesManager.Snapshot();
        snapshot["support_tickets"] = supportTickets.Snapshot();
        return snapshot;
    }
    void ServeControl(const std::string& name, const httplib::Request& req, httplib::Response& res);
    // The task routes ("milestone", "task_group"): the status and body to answer,
    // none for another route. Called with the lock held.
    std::optional<std::pair<int, json>> ServeTaskControl(const std::string& name, const json& body);
    // The money-safe route ("money_safe"), as ServeTaskControl.
    std::optional<std::pair<int, json>> ServeMoneySafeControl(const std::string& name, const json& body);
    // Returns true when the name was one of its own and `answer` has been called, for errors as
    // well; the caller must then not answer again.
    bool ServeBannersOrPreset(const std::string& name, const json& body, const std::function<void(int, json)>& answer);
    void ServePresets(const httplib::Request& req, httplib::Response& res);
    // The games-manager log upload and the test-device sheet: plain, no app
    // headers, no envelope. An upload's body never reaches the log.
    void ServeLoggerUpload(const httplib::Request& req, httplib::Response& res);
    void ServeSupportTicket(const httplib::Request& req, httplib::Response& res);
    // A plain route's delay and dropped connection; true when the connection was dropped.
    bool HoldOrDrop(const std::optional<DevFailure>& failure, const httplib::Request& req, httplib::Response& res) {
        // The delay comes before the drop, so a failure with both lets the client wait first and
        // then breaks the connection. When the backend stops during the wait, the connection is
        // dropped as well.
        if (failure && failure->delay.count() > 0) {
            Log("holding " + req.method + " " + req.path + " for " + std::to_string(failure->delay.count()) + " ms");
            if (!Hold(failure->delay)) {
                Drop(res);
                return true;
            }
        }
        if (failure && failure->drop) {
            Log(req.method + " " + req.path + " -> connection dropped");
            Drop(res);
            return true;
        }
        return false;
    }
    void ServeQaSheet(const httplib::Request& req, httplib::Response& res);
    void AddRoutes();
};

// The order of the steps matters. A request refused for its headers, its app or its envelope
// returns before TakeFailure, so it does not use up a queued failure. The failure in turn comes
// before the handler, so a request that is dropped or failed by force has changed nothing.
void DevBackend::Impl::Serve(const Route& route, const httplib::Request& req, httplib::Response& res) {
    const auto finish = [&](const DevAnswer& answer, const trelvik::SessionKey* key) {
        Write(res, answer, key);
        Log(req.method + " " + req.path + " -> " + std::to_string(answer.status));
    };

    if (route.checksHeaders && route.appHeaders) {
        for (const char* header : {"TR-Platform", "TR-Bundle-ID", "TR-Bundle-Version"}) {
            const std::string value = req.get_header_value(header);
            // The platform must be exactly "android"; for the other two headers any non-empty
            // value will do.
            const bool ok = std::string_view(header) == "TR-Platform" ? value == "android" : !value.empty();
            if (!ok) {
                finish(DevAnswer::Plain(400, {{"error", "missing_headers"}, {"header", header}}), nullptr);
                return;
            }
        }
    }
    if (!route.requiredApp.empty() && req.get_param_value("app") != route.requiredApp) {
        finish(DevAnswer::Error(400, "invalid_input"), nullptr);
        return;
    }

    // The request's payload and session key.
    Incoming incoming;
    // Stays empty for plain routes and those without a body, whose answers therefore go out
    // unsealed.
    std::optional<trelvik::SessionKey> key;
    std::string requestId;
    TimePoint sentAt{};
    if (route.body == BodyKind::Enveloped) {
        try {
            auto opened = envelope->OpenRequest(req.body);
            incoming.payload = std::move(opened.payload);
            incoming.type = std::move(opened.type);
            // Copied out of the opened request because the answer is sealed much later, after any
            // hold and after the handler.
            key = opened.sessionKey;
        } catch (const trelvik::EnvelopeError& e) {
            Log("rejected " + req.path + ": " + e.what());
            finish(DevAnswer::Error(400, "invalid_input"), nullptr);
            return;
        }
        auto id = incoming.payload.find("request_id");
        // Every enveloped request needs an id, reads included, although only mutating routes look
        // it up later.
        if (id == incoming.payload.end() || !id->is_string() || !IsGuid(id->get<std::string>())) {
            Log("rejected " + req.path + ": no request id");
            finish(DevAnswer::Error(400, "invalid_input"), nullptr);
            return;
        }
        requestId = id->get<std::string>();
        auto stamp = incoming.payload.find("request_timestamp");
        // A missing stamp, one that is not a text and one that does not parse all give none, which
        // counts as not fresh.
        const auto sent = stamp != incoming.payload.end() && stamp->is_string()
                              ? trelvik::TimeStamp::TryParseUtc(stamp->get<std::string>())
                              : std::nullopt;
        // A state-changing request is let in only inside the window, where its
        // id is remembered. A read changes nothing when replayed, and the status
        // request is how a client with a wrong clock learns the right time, so
        // those are only warned about.
        const bool fresh = sent && DevReplayGuard::IsFresh(*sent, Now());
        const std::string off = "the request time stamp is missing or more than " +
                                std::to_string(DevReplayGuard::kWindow.count()) + " minutes off the backend's clock";
        if (!fresh && route.mutating) {
            Log("rejected " + req.path + ": " + off);
            // The two errors tell the client apart what went wrong: "request_expired" for a
            // readable time outside the window, "invalid_input" for no readable time at all.
            finish(DevAnswer::Error(400, sent ? "request_expired" : "invalid_input"), nullptr);
            return;
        }
        if (!fresh) {
            Log("warning: " + req.path + ": " + off);
        }
        // The default time can only remain on a route that is not mutating, where no request id is
        // remembered, so it never reaches the replay guard.
        sentAt = sent.value_or(TimePoint{});
    } else if (route.body == BodyKind::Plain) {
        std::string problem;
        auto parsed = ParsePlainBody(req.body, problem);
        if (parsed.is_discarded()) {
            Log("rejected " + req.path + ": " + problem);
            finish(DevAnswer::Error(400, "invalid_input"), nullptr);
            return;
        }
        incoming.payload = std::move(parsed);
    }
    incoming.apiKey = req.get_header_value("Api-Key");
    // Points into the local `key`, which lives until the answer has been written.
    const trelvik::SessionKey* sealKey = key ? &*key : nullptr;

    std::optional<DevFailure> failure;
    Scenario scenario = Scenario::Normal;
    {
        // The lock covers only these two lookups and is released before the hold below. Kept
        // longer, one slow answer would block every other request and control call.
        std::lock_guard lock(mutex);
        failure = TakeFailure(req.path);
        if (route.checksHeaders) {  // the ping has no user and no scenario
            scenario = service.ScenarioFor(incoming.payload);
        }
    }

    // A queued failure takes the place of the scenario altogether: with a failure that has no
    // delay, a user in the Slow scenario is answered without waiting.
    std::chrono::milliseconds delay{0};
    if (failure) {
        delay = failure->delay;
    } else if (scenario == Scenario::Slow) {
        delay = options.slowAnswerDelay;
    }
    if (delay.count() > 0) {
        Log("holding " + req.method + " " + req.path + " for " + std::to_string(delay.count()) + " ms");
        if (!Hold(delay)) {
            Log(req.method + " " + req.path + " -> dropped: the backend stops");
            Drop(res);
            return;
        }
    }
    // Dropped before the handler runs and before the id is remembered, so a retry with the same
    // request id is applied as if it were the first.
    if ((failure && failure->drop) || (!failure && scenario == Scenario::Drop)) {
        Log(req.method + " " + req.path + " -> connection dropped");
        Drop(res);
        return;
    }
    // An HTML page stands for an answer that did not come from the API, so it is neither JSON nor
    // sealed. Such a failure must carry a status along with its page.
    if (failure && failure->html) {
        res.status = *failure->status;
        res.set_content(*failure->html, "text/html");
        Log(req.method + " " + req.path + " -> " + std::to_string(res.status) + " (an HTML page)");
        return;
    }
    // A failure with a given answer is sealed like a real one unless it asks for plain; without
    // one, a built-in error goes out plain, "server_error" from 500 up and "forced_failure" below.
    // A failure that only has a delay passes this block and gets the real answer.
    if (failure && failure->status) {
        DevAnswer forced;
        forced.status = *failure->status;
        if (failure->answer) {
            forced.body = *failure->answer;
            forced.seal = !failure->plain;
        } else {
            forced.body = {{"error", forced.status >= 500 ? "server_error" : "forced_failure"}};
            forced.seal = false;
        }
        finish(forced, sealKey);
        return;
    }
    if (!failure && scenario == Scenario::ServerError) {
        finish(DevAnswer::Error(500, "server_error"), nullptr);
        return;
    }

    DevAnswer answer;
    {
        // The lock is held from the lookup of the id to Remember. Two copies of a request that
        // arrive together therefore cannot both find the id unknown and both be applied.
        std::lock_guard lock(mutex);
        if (route.mutating && !requestId.empty()) {
            replays.ForgetStale(Now());
            if (const DevAnswer* first = replays.Find(requestId)) {
                Log("repeated request id on " + req.path + ": answered, not applied again");
                // Copied while the lock is held, since the pointer leads into the guard. What is
                // remembered is the unsealed answer, so the repeat is sealed with the session key
                // of this request and not of the first one.
                answer = *first;
            } else {
                answer = route.handle(service, incoming, Now());
                // Whatever the handler answers is remembered, an error too: a repeat of a refused
                // request gets the same refusal even if it would succeed by now.
                replays.Remember(requestId, sentAt, answer);
            }
        } else {
            answer = route.handle(service, incoming, Now());
        }
        // Done for reads as well, because their handlers also get a service they can change. When
        // nothing has changed, SaveState writes nothing.
        if (route.body != BodyKind::None) {
            SaveState();
        }
    }
    // Sealing and writing happen after the lock is released, so encryption does not hold up other
    // requests.
    finish(answer, sealKey);
}

// An image under "/cdn/": plain, with no app headers and no envelope, and
// counted; a failure set for its path comes first.
void DevBackend::Impl::ServeImage(const httplib::Request& req, httplib::Response& res) {
    const bool head = req.method == "HEAD";
    // The image store knows its paths without the prefix: "/cdn/a/b.png" is looked up as
    // "a/b.png". The failures below use the full request path.
    const std::string path = req.path.substr(std::string_view("/cdn/").size());
    std::optional<DevFailure> failure;
    {
        std::lock_guard lock(mutex);
        // Counted before a failure is applied, so requests that end in an error or a dropped
        // connection show up in the counts too.
        images.CountRequest(path, head);
        failure = TakeFailure(req.path);
    }
    if (HoldOrDrop(failure, req, res)) {
        return;
    }
    if (failure && failure->status) {
        res.status = *failure->status;
        // With a forced status the HTML page wins over a JSON answer, and the fixed error text is
        // used when neither is given.
        if (failure->html) {
            res.set_content(*failure->html, "text/html");
        } else {
            res.set_content(failure->answer ? failure->answer->dump() : std::string(R"({"error":"forced_failure"})"),
                            "application/json");
        }
        Log(req.method + " " + req.path + " -> " + std::to_string(res.status) + " (forced)");
        return;
    }
    std::optional<DevImages::Image> image;
    {
        // Locked a second time because the hold above must run without the lock. An image put
        // during the hold is thus served in its newer form. The copy can be sent after the lock is
        // gone.
        std::lock_guard lock(mutex);
        image = images.Find(path);
    }
    if (!image) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        Log(req.method + " " + req.path + " -> 404");
        return;
    }
    res.status = 200;
    res.set_header("Last-Modified", image->lastModified);
    res.set_content(image->bytes, image->contentType);
    Log(req.method + " " + req.path + " -> 200");
}

// Answers every "/__dev/" control. The checks that need no state come first; from the lock on, one
// control runs as a whole, so no app request sees it half done. Each branch validates its input
// before it calls the service and saves only after a change that succeeded.
void DevBackend::Impl::ServeControl(const std::string& name, const httplib::Request& req, httplib::Response& res) {
    const auto answer = [&](int status, json body) {
        res.status = status;
        res.set_content(body.dump(), "application/json");
        Log(req.method + " " + req.path + " -> " + std::to_string(status));
    };
    if (req.remote_addr != kHost) {
        answer(403, {{"error", "loopback_only"}});
        return;
    }
    // Comes as a GET without a body, so it has to be answered before the body is parsed.
    if (name == "state") {
        std::lock_guard lock(mutex);
        answer(200, StateSnapshot());
        return;
    }
    std::string problem;
    const json body = ParsePlainBody(req.body, problem);
    if (body.is_discarded()) {
        answer(400, {{"error", "invalid_input"}, {"detail", problem}});
        return;
    }
    // A missing member and one of another type both give "". Branches that must tell missing from
    // empty ask body.contains() first.
    const auto text = [&](const char* key) {
        auto it = body.find(key);
        return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Held to the end of the function. The helpers called below, the state snapshot and SaveState
    // all rely on it and must not lock again.
    std::lock_guard lock(mutex);
    if (auto tasks = ServeTaskControl(name, body)) {
        answer(tasks->first, std::move(tasks->second));
        return;
    }
    if (auto safe = ServeMoneySafeControl(name, body)) {
        answer(safe->first, std::move(safe->second));
        return;
    }
    if (ServeBannersOrPreset(name, body, answer)) return;
    if (name == "qa_devices") {
        std::string error;
        if (!gamesManager.SetRows(body, error)) {
            answer(400, {{"error", "invalid_input"}, {"detail", error}});
            return;
        }
        // Answers with the rows as the manager now holds them and not with the text that was sent.
        answer(200, gamesManager.Snapshot()["qa_devices"]);
        return;
    }
    if (name == "complete_offer") {
        const auto id = Int32Member(body, "id");
        const auto coins = Int32Member(body, "coins");
        // Zero coins are accepted, a negative number is not. The "credit" control below passes
        // negative numbers on to the service.
        if (!id || !coins || *coins < 0) {
            answer(400, {{"error", "invalid_input"}});
            return;
        }
        trelvik::CompletedOfferData offer;
        offer.id = *id;
        offer.provider_id = text("provider_id");
        offer.offer_title = text("offer_title");
        offer.task_name = text("task_name");
        offer.coins = *coins;
        offer.offer_icon_url = text("offer_icon_url");
        auto balance = service.CompleteOffer(text("user"), std::move(offer), Now());
        if (!balance) {
            answer(404, {{"error", "unknown_user"}});
            return;
        }
        SaveState();
        answer(200, {{"balance", *balance}});
        return;
    }
    if (name == "credit") {
        const auto coins = Int32Member(body, "coins");
        if (!coins) {
            answer(400, {{"error", "invalid_input"}});
            return;
        }
        auto balance = service.Credit(text("user"), *coins);
        if (!balance) {
            answer(404, {{"error", "unknown_user"}});
            return;
        }
        SaveState();
        answer(200, {{"balance", *balance}});
    } else if (name == "payout_settle") {
        const auto id = Int32Member(body, "id");
        if (!id) {
            answer(400, {{"error", "invalid_input"}});
            return;
        }
        // No status means "success", but a status that is empty or not a text is refused, so a
        // mistyped value does not settle the payout as a success.
        const std::string status = body.contains("status") ? text("status") : "success";
        if (status.empty()) {
            answer(400, {{"error", "invalid_input"}});
            return;
        }
        auto payout = service.SettlePayout(*id, status, text("error"));
        if (!payout) {
            answer(404, {{"error", "not_found"}});
            return;
        }
        SaveState();
        answer(200, {{"payout", trelvik::record_json::WriteValue(*payout)}});
    } else if (name == "fail_next") {
        const std::string path = text("path");
        std::string error;
        auto failure = DevFailure::FromJson(body, error);
        // No count means 1. A count that is not a 32-bit whole number becomes 0 and fails the
        // range check below, so "2" as a text is refused instead of being read as 1.
        const int times = body.contains("count") ? Int32Member(body, "count").value_or(0) : 1;
        if (path.empty() || path.front() != '/' || !failure || times < 1 || times > 1000) {
            answer(400, {{"error", "invalid_input"}, {"detail", error.empty() ? "give a \"path\" and a count" : error}});
            return;
        }
        // Stored under the full path that TakeFailure looks up: "/user/balance" goes to
        // "/v1/user/balance". New failures line up behind those still waiting for that path.
        auto& queue = failures[DevBackend::ApiPath(path)];
        for (int i = 0; i < times; ++i) {
            queue.push_back(*failure);
        }
        answer(200, json::object());
    } else if (name == "scenario") {
        const auto nameIt = body.find("name");
        // None when no name is given. With a user that is a valid request and hands none to the
        // service as the user's scenario; without a user a name is required. An unknown name is an
        // error in both cases.
        std::optional<Scenario> scenario;
        if (nameIt != body.end() && nameIt->is_string()) {
            scenario = ParseScenario(nameIt->get<std::string>());
            if (!scenario) {
                answer(400, {{"error", "unknown_scenario"}, {"scenarios", ScenarioNameList()}});
                return;
            }
        }
        // A member "user" of any kind selects the user branch, so a malformed user id gives an
        // error and does not change the scenario for everybody.
        if (body.contains("user")) {
            if (!service.SetUserScenario(text("user"), scenario)) {
                answer(404, {{"error", "unknown_user"}});
                return;
            }
            SaveState();
        } else if (scenario) {
            service.SetGlobalScenario(*scenario);
        } else {
            answer(400, {{"error", "invalid_input"}});
            return;
        }
        answer(200, {{"scenario", scenario ? json(std::string(ScenarioName(*scenario))) : json()}});
    } else if (name == "clock") {
        // Moves the backend's clock on by whole seconds (payouts settle, bans
        // end, periods turn as if that time had passed).
        const auto advance = body.find("advance");
        // Only forward: a negative number is refused.
        if (advance == body.end() || !advance->is_number() || !std::isfinite(advance->get<double>()) ||
            advance->get<double>() < 0 || advance->get<double>() > kMaxClockAdvanceSeconds) {
            answer(400, {{"error", "invalid_input"},
                         {"detail", "give \"advance\": seconds from 0 to " + std::to_string(kMaxClockAdvanceSeconds)}});
            return;
        }
        // The fraction is cut off, so 90.7 moves the clock by 90 seconds. Calls add up, and the
        // limit holds for each call alone.
        clockOffsetSeconds += static_cast<std::int64_t>(advance->get<double>());
        answer(200, {{"now", trelvik::TimeStamp::FormatRoundTrip(Now())}});
    } else if (name == "image") {
        std::string path = text("path");
        // Both "/cdn/a.png" and "a.png" are accepted; 5 is the length of "/cdn/". The answer gives
        // the short form.
        if (path.rfind("/cdn/", 0) == 0) {
            path = path.substr(5);
        }
        const auto touch = body.find("touch");
        std::string error;
        if (!images.Put(path, text("type"), touch != body.end() && touch->is_boolean() && touch->get<bool>(), Now(),
                        error)) {
            answer(400, {{"error", "invalid_input"}, {"detail", error}});
            return;
        }
        SaveState();
        // Can be used without a check: Put has just succeeded for this path and the lock is still
        // held.
        const auto image = images.Find(path);
        answer(200, {{"path", path}, {"type", image->contentType}, {"last_modified", image->lastModified}});
    } else if (name == "invitee") {
        // A friend of the user who joined through the user's link, with payouts
        // and the inviter's commission in the user's currency (a JSON number).
        const auto payouts = body.contains("payouts") ? Int32Member(body, "payouts") : std::optional<std::int32_t>(0);
        // Missing payouts count as 0, while a value that is not a 32-bit whole number leaves
        // `payouts` empty and is refused below.
        const auto commission = body.find("commission");
        // True as well when no commission is given, which then counts as 0. It is false only for a
        // member that is present and not a number.
        const bool commissionGiven = commission == body.end() || commission->is_number();
        const double amount = commission != body.end() && commission->is_number() ? commission->get<double>() : 0.0;
        if (!payouts || *payouts < 0 || *payouts > kMaxInviteePayouts || !commissionGiven || !std::isfinite(amount) ||
            amount < 0 || amount > kMaxInviteeCommission) {
            answer(400, {{"error", "invalid_input"},
                         {"detail", "give \"payouts\" from 0 to " + std::to_string(kMaxInviteePayouts) +
                                        " and a \"commission\" from 0 to " + std::to_string(kMaxInviteeCommission)}});
            return;
        }
        // Converted to hundredths by rounding, not by cutting: 0.29 * 100.0 is slightly below 29
        // in floating point and would otherwise become 28.
        auto id = service.AddInvitee(text("user"), *payouts, std::llround(amount * 100.0), Now());
        if (!id) {
            answer(404, {{"error", "unknown_user"}});
            return;
        }
        SaveState();
        answer(200, {{"id", *id}});
    } else if (name == "new_period") {
        auto period = service.StartNewPeriod(text("user"), Now());
        if (!period) {
            answer(404, {{"error", "unknown_user"}});
            return;
        }
        SaveState();
        answer(200, {{"active_period", *period}});
    } else {
        answer(404, {{"error", "not_found"}});
    }
}

// Returns none for a name it does not serve, so that ServeControl can try the next group. A bad
// request to one of its own names still returns a pair, with 400 or 404.
std::optional<std::pair<int, json>> DevBackend::Impl::ServeTaskControl(const std::string& name, const json& body) {
    const auto userIt = body.find("user");
    const std::string user = userIt != body.end() && userIt->is_string() ? userIt->get<std::string>() : std::string();
    if (name == "milestone") {
        const auto milestoneIt = body.find("milestone");
        const std::string milestone =
            milestoneIt != body.end() && milestoneIt->is_string() ? milestoneIt->get<std::string>() : std::string();
        // A missing count is 1; one that is present but not a 32-bit whole number stays empty and
        // is refused, not replaced by 1.
        const auto count = body.contains("count") ? Int32Member(body, "count") : std::optional<std::int32_t>(1);
        if (milestone.empty() || !count || *count < 1 || *count > kMaxMilestoneCount) {
            return std::pair{400, json{{"error", "invalid_input"},
                                       {"detail", "give a \"milestone\" and a \"count\" from 1 to " +
                                                      std::to_string(kMaxMilestoneCount)}}};
        }
        if (!service.CountGameMilestone(user, milestone, *count)) {
            return std::pair{404, json{{"error", "unknown_user"}}};
        }
        SaveState();
        // Not null here, since the count above succeeded for this user under the same lock. It is
        // read afterwards so that the answer shows the balance and tasks with the new count in
        // them.
        const DevUser* counted = service.Users().Find(user);
        return std::pair{200, json{{"balance", counted->balance},
                                   {"task_group", trelvik::record_json::WriteValue(counted->taskGroup)}}};
    }
    if (name == "task_group") {
        std::optional<trelvik::TaskGroup> group;
        // A missing member and null are treated alike: the service is given no group and decides
        // what the user has from then on. The answer shows the result.
        if (const auto it = body.find("task_group"); it != body.end() && !it->is_null()) {
            try {
                trelvik::TaskGroup given;
                // Read into a local value first, so a record that fails halfway leaves the user's
                // present group untouched.
                trelvik::record_json::ReadValue(*it, given);
                group = std::move(given);
            } catch (const trelvik::RecordParseError& e) {
                // The record's error path starts inside the group. The member's name is put before
                // it, so the caller sees where in the body to look; an empty path means the group
                // itself.
                const std::string where = e.Path().empty() ? "task_group" : "task_group." + e.Path();
                return std::pair{400, json{{"error", "invalid_input"}, {"detail", where + ": " + e.Problem()}}};
            }
            if (group->id.empty()) {
                return std::pair{400, json{{"error", "invalid_input"}, {"detail", "the task group needs an \"id\""}}};
            }
        }
        auto replaced = service.ReplaceTaskGroup(user, std::move(group), Now());
        if (!replaced) {
            return std::pair{404, json{{"error", "unknown_user"}}};
        }
        SaveState();
        return std::pair{200, json{{"task_group", trelvik::record_json::WriteValue(*replaced)}}};
    }
    return std::nullopt;
}

std::optional<std::pair<int, json>> DevBackend::Impl::ServeMoneySafeControl(const std::string& name,
                                                                          const json& body) {
    if (name != "money_safe") return std::nullopt;
    const auto userIt = body.find("user");
    const std::string user = userIt != body.end() && userIt->is_string() ? userIt->get<std::string>() : std::string();
    const auto safeIt = body.find("money_safe");
    // Unlike a task group, a missing member is an error here. Only an explicit null switches the
    // safe off, so a misspelled name cannot do it by accident.
    if (safeIt == body.end()) {
        return std::pair{400, json{{"error", "invalid_input"},
                                   {"detail", "give \"money_safe\": a safe record, or null to switch it off"}}};
    }
    std::optional<trelvik::MoneySafeData> safe;
    if (!safeIt->is_null()) {
        try {
            trelvik::MoneySafeData given;
            trelvik::record_json::ReadValue(*safeIt, given);
            safe = std::move(given);
        } catch (const trelvik::RecordParseError& e) {
            const std::string where = e.Path().empty() ? "money_safe" : "money_safe." + e.Path();
            return std::pair{400, json{{"error", "invalid_input"}, {"detail", where + ": " + e.Problem()}}};
        }
    }
    if (!service.SetMoneySafe(user, std::move(safe))) {
        return std::pair{404, json{{"error", "unknown_user"}}};
    }
    SaveState();
    // Refers into the user store, which is fine while the caller's lock is held. The answer shows
    // the stored safe, or null when it is off.
    const auto& now = service.Users().Find(user)->moneySafe;
    return std::pair{200, json{{"money_safe", now ? trelvik::record_json::WriteValue(*now) : json()}}};
}

// The banners of a user and the presets of the games-manager routes; false
// for any other control.
bool DevBackend::Impl::ServeBannersOrPreset(const std::string& name, const json& body,
                                            const std::function<void(int, json)>& answer) {
    const auto text = [&](const char* key) {
        auto it = body.find(key);
        return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (name == "banners") {
        auto list = body.find("banners");
        std::vector<trelvik::BannerItem> banners;
        try {
            // Thrown so that a missing list and an entry that cannot be converted share one way
            // out: a 400 with the exception's text as the detail.
            if (list == body.end() || !list->is_array()) throw std::invalid_argument("give \"banners\": a list");
            // The whole list is converted before the service is called, so one bad banner leaves
            // the user's present ones in place.
            banners = list->get<std::vector<trelvik::BannerItem>>();
        } catch (const std::exception& e) {
            answer(400, {{"error", "invalid_input"}, {"detail", e.what()}});
            return true;
        }
        if (!service.SetUserBanners(text("user"), std::move(banners))) {
            answer(404, {{"error", "unknown_user"}});
            return true;
        }
        answer(200, {{"banners", *list}});
        return true;
    }
    if (name == "game_ranks" || name == "suppression") {
        // Set by whichever of the two services calls runs, so that the unknown-user answer and the
        // final answer are written once for both names.
        bool known = false;
        try {
            if (name == "game_ranks") {
                auto list = body.find("ranks");
                if (list == body.end()) throw std::invalid_argument("give \"ranks\": a list, or null");
                std::optional<std::vector<trelvik::GameRank>> ranks;
                if (!list->is_null()) {
                    if (!list->is_array()) throw std::invalid_argument("give \"ranks\": a list, or null");
                    // Makes an empty but present list. [] thus reaches the service as "a list with
                    // no ranks", while null reaches it as no list at all.
                    ranks.emplace();
                    for (const auto& entry : *list) ranks->push_back(entry.get<trelvik::GameRank>());
                }
                known = service.SetUserGameRanks(text("user"), std::move(ranks));
            } else {
                // A missing or null list is passed on as an empty one, not as "leave it as it is":
                // a call that names only one list sends the other empty.
                const auto list = [&body](const char* key) {
                    auto it = body.find(key);
                    if (it == body.end() || it->is_null()) return std::vector<std::string>{};
                    return it->get<std::vector<std::string>>();
                };
                known = service.SetUserSuppression(text("user"), list("if_installed"), list("if_uninstalled"));
            }
        } catch (const std::exception& e) {
            answer(400, {{"error", "invalid_input"}, {"detail", e.what()}});
            return true;
        }
        if (!known) {
            answer(404, {{"error", "unknown_user"}});
            return true;
        }
        // Read back from a new snapshot, so the answer has the same form as the "state" control.
        // The user's part is copied before the temporary snapshot goes away.
        answer(200, StateSnapshot()[name == "game_ranks" ? "game_ranks" : "suppression"][text("user")]);
        return true;
    }
    if (name == "preset") {
        std::string error;
        const auto values = body.find("values");
        // Missing values become null, and Put decides whether to take them and fills `error` when
        // it does not.
        if (!presets.Put(text("name"), values == body.end() ? json() : *values, error)) {
            answer(400, {{"error", "invalid_input"}, {"detail", error}});
            return true;
        }
        answer(200, {{"names", presets.Names()}});
        return true;
    }
    return false;
}

// The games-manager presets: plain GETs, no app headers, no envelope.
void DevBackend::Impl::ServePresets(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    json answer;
    // The name is an optional group in the route's pattern. Without it the group is empty and the
    // answer is the list of names; with it, the one preset.
    if (req.matches.size() < 2 || req.matches[1].str().empty()) {
        answer = presets.Names();
    } else if (const json* preset = presets.Find(req.matches[1].str())) {
        answer = *preset;
    } else {
        res.status = 404;
        res.set_content(R"({"error":"not_found"})", "application/json");
        Log(req.method + " " + req.path + " -> 404");
        return;
    }
    res.status = 200;
    res.set_content(answer.dump(), "application/json");
    Log(req.method + " " + req.path + " -> 200");
}

void DevBackend::Impl::ServeLoggerUpload(const httplib::Request& req, httplib::Response& res) {
    std::optional<DevFailure> failure;
    {
        std::lock_guard lock(mutex);
        failure = TakeFailure(req.path);
    }
    // Forced errors have a fixed body on this route; an answer given with the failure is not used.
    if (failure && failure->status) {
        res.status = *failure->status;
        res.set_content(R"({"error":"forced_failure"})", "application/json");
        Log(req.method + " " + req.path + " -> " + std::to_string(res.status) + " (forced)");
        return;
    }
    std::string problem;
    const json body = ParsePlainBody(req.body, problem);
    std::string error;
    // Taken only after the body has been parsed, so a large upload does not hold up other requests
    // while it is read.
    std::lock_guard lock(mutex);
    if (body.is_discarded() || !gamesManager.AddLogs(body, error)) {
        res.status = 400;
        // `problem` is set when the body was not a JSON object, and `error` when it was one but
        // the manager refused it. Only one of them has a text to show.
        res.set_content(json{{"error", "invalid_input"}, {"detail", problem.empty() ? error : problem}}.dump(),
                        "application/json");
    } else {
        res.status = 200;
        res.set_content("{}", "application/json");
    }
    Log(req.method + " " + req.path + " -> " + std::to_string(res.status));
}

// The support service's requests API: plain JSON, no envelope, no app headers.
void DevBackend::Impl::ServeSupportTicket(const httplib::Request& req, httplib::Response& res) {
    std::optional<DevFailure> failure;
    {
        std::lock_guard lock(mutex);
        failure = TakeFailure(req.path);
    }
    if (HoldOrDrop(failure, req, res)) {
        return;
    }
    if (failure && failure->status) {
        res.status = *failure->status;
        const json answer = failure->answer ? *failure->answer : json{{"error", "RecordInvalid"}};
        res.set_content(answer.dump(), "application/json");
        Log(req.method + " " + req.path + " -> " + std::to_string(res.status) + " (forced)");
        return;
    }
    std::string problem;
    const json body = ParsePlainBody(req.body, problem);
    // Starts as the parser's problem, which is the reason to give when Add is never called.
    // Otherwise Add can put its own reason there.
    std::string error = problem;
    long long id = 0;
    if (!body.is_discarded()) {
        std::lock_guard lock(mutex);
        // The captured part of the path goes to the store with the body. An id of 0 means that no
        // ticket was made.
        id = supportTickets.Add(req.matches[1], body, error);
    }
    if (id == 0) {
        res.status = 422;
        res.set_content(json{{"error", "RecordInvalid"}, {"description", error}}.dump(), "application/json");
    } else {
        res.status = 201;
        res.set_content(json{{"request", {{"id", id}, {"status", "new"}}}}.dump(), "application/json");
    }
    Log(req.method + " " + req.path + " -> " + std::to_string(res.status));
}

void DevBackend::Impl::ServeQaSheet(const httplib::Request& req, httplib::Response& res) {
    // The same rule as for the other "/__dev/" routes. It is repeated here because this route does
    // not go through ServeControl.
    if (req.remote_addr != kHost) {
        res.status = 403;
        res.set_content(R"({"error":"loopback_only"})", "application/json");
        return;
    }
    std::lock_guard lock(mutex);
    res.status = 200;
    res.set_content(gamesManager.Sheet(), "text/tab-separated-values");
    Log(req.method + " " + req.path + " -> 200");
}

void DevBackend::Impl::AddRoutes() {
    // Fits the service methods that take the payload and the time. The method pointer is bound
    // into the handler, so one line in the table is a whole route. Routes with another body,
    // header rule or signature are built by hand below.
    const auto enveloped = [](std::string path, bool mutating, auto method) {
        Route route;
        route.path = std::move(path);
        route.mutating = mutating;
        route.handle = [method](DevService& s, const Incoming& in, TimePoint now) { return (s.*method)(in.payload, now); };
        return route;
    };
    routes = {
        enveloped("/v1/user/check_status", false, &DevService::CheckStatus),
        enveloped("/v1/user/balance", false, &DevService::Balance),
        enveloped("/v1/user/payouts", false, &DevService::Payouts),
        enveloped("/v1/user/payouts/payout", false, &DevService::PayoutDetails),
        enveloped("/v1/user/payouts/create", true, &DevService::CreatePayout),
        enveloped("/v1/user/push_token", false, &DevService::PushToken),
        enveloped("/v1/user/invited", true, &DevService::Invited),
        enveloped("/v1/user/facetec/session_token", false, &DevService::FacetecSessionToken),
        enveloped("/v1/money_safe/claim_keys", true, &DevService::ClaimMoneySafeKeys),
        enveloped("/v1/money_safe/open", true, &DevService::OpenMoneySafe),
    };
    Route trustpilot = enveloped("/v1/trustpilot_review_invitation", false, &DevService::TrustpilotInvitation);
    // Serve refuses the request unless its query has app=trelvik, before the envelope is opened.
    trustpilot.requiredApp = "trelvik";
    routes.push_back(std::move(trustpilot));

    // The face-verification component posts its check itself, with none of
    // the app's headers; the envelope, its request id and the user in it are
    // still required.
    Route faceCheck = enveloped("/v1/user/facetec/check", true, &DevService::FacetecCheck);
    // Only the header check is switched off. Setting checksHeaders to false would also leave out
    // the user's scenario, which should still apply here.
    faceCheck.appHeaders = false;
    routes.push_back(std::move(faceCheck));

    Route paypal;
    paypal.path = "/v1/paypal/user_data";
    // A plain body has no request id and no session key, so there is no replay protection and the
    // answer goes out unsealed.
    paypal.body = BodyKind::Plain;
    paypal.handle = [](DevService& s, const Incoming& in, TimePoint now) { return s.PaypalUserData(in.payload, now); };
    routes.push_back(std::move(paypal));

    Route rating;
    rating.path = "/v1/app_rating";
    rating.post = false;
    // Without a body there is no user in the payload, and the state is not saved after the call.
    rating.body = BodyKind::None;
    rating.requiredApp = "trelvik";
    rating.handle = [](DevService& s, const Incoming&, TimePoint now) { return s.AppRating(now); };
    routes.push_back(std::move(rating));

    Route collector;
    collector.path = "/collector";
    collector.mutating = true;
    // Needs a handler of its own because the service also takes the record type, which comes from
    // the envelope and not from the payload.
    collector.handle = [](DevService& s, const Incoming& in, TimePoint now) {
        return s.Collector(in.payload, in.type, now);
    };
    routes.push_back(std::move(collector));

    Route ping;
    ping.path = "/ping";
    ping.post = false;
    ping.body = BodyKind::None;
    ping.checksHeaders = false;
    // The key is copied into the handler when the routes are added. A match answers 204 without a
    // body, anything else 401.
    ping.handle = [key = options.pingKey](DevService&, const Incoming& in, TimePoint) {
        return in.apiKey == key ? DevAnswer::Plain(204, json()) : DevAnswer::Error(401, "invalid_api_key");
    };
    routes.push_back(std::move(ping));
}

// ---- DevBackend ----

DevBackend::DevBackend(DevBackendOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {
    // The raw pointer stays valid: Impl lives on the heap, and the service that holds the callback
    // is a part of it and ends with it.
    _impl->service.SetLog([impl = _impl.get()](const std::string& line) { impl->Log(line); });
}

// Has to come before Impl goes away: the handlers use it by reference, and destroying a
// std::thread that is still joinable ends the process.
DevBackend::~DevBackend() { Stop(); }

// Calling it on a started backend does nothing. The server is stored in Impl only once the port is
// bound, so a failed bind leaves the backend stopped and Start can be called again.
void DevBackend::Start() {
    Impl& impl = *_impl;
    if (impl.server) {
        return;
    }
    if (!impl.prepared) {
        if (impl.options.keepState && impl.options.dataDir.empty()) {
            throw DevBackendError("keeping the state needs a data folder");
        }
        // The key from the options comes first, then the one in the data folder, which lasts over
        // restarts. With neither, a new key is made that lives as long as this object.
        if (impl.options.privateKey) {
            impl.envelope.emplace(*impl.options.privateKey);
        } else if (!impl.options.dataDir.empty()) {
            impl.envelope.emplace(DevKeyStore::LoadOrCreate(impl.options.dataDir));
        } else {
            impl.envelope.emplace(trelvik::BackendPrivateKey::Generate());
        }
        if (impl.options.keepState) {
            const auto stateFile = impl.options.dataDir / DevUserStore::kStateFileName;
            std::lock_guard lock(impl.mutex);
            const auto state = impl.service.Users().Load(stateFile);
            // A state file without images or request ids is accepted; those parts then start out
            // as they are.
            if (auto saved = state.find("images"); saved != state.end()) {
                try {
                    impl.images.FromJson(*saved);
                } catch (const std::exception& e) {
                    throw DevBackendError("the state file " + stateFile.string() + " holds unreadable images (" +
                                          e.what() + "); fix or move it away");
                }
            }
            if (auto requests = state.find("requests"); requests != state.end()) {
                try {
                    impl.replays.FromJson(*requests);
                } catch (const std::exception& e) {
                    throw DevBackendError("the state file " + stateFile.string() +
                                          " holds unreadable request ids (" + e.what() + "); fix or move it away");
                }
            }
            // Set only after every part has been read. If the loading throws, the path stays empty
            // and no later SaveState can overwrite a file that somebody still has to repair.
            impl.stateFile = stateFile;
            // Records what the file already holds, so the first requests do not write it again.
            // When nothing was loaded this stays empty, and the first SaveState creates the file.
            if (!state.empty()) {
                impl.written = Impl::WrittenState{impl.service.Users(), impl.replays.ToJson(), impl.images.ToJson()};
            }
        }
        impl.AddRoutes();
        // The last step of the preparation: if anything above throws, the next Start goes through
        // all of it again.
        impl.prepared = true;
    }

    auto server = std::make_unique<httplib::Server>();
    // In seconds. An idle connection kept open occupies a worker, and Stop has to wait for it, so
    // a long time here would make stopping slow.
    server->set_keep_alive_timeout(1);
    server->set_read_timeout(impl.options.readTimeout);
    server->set_write_timeout(impl.options.writeTimeout);
    // At least one worker, also for 0 or a negative option. The server takes ownership of the
    // pool. A held answer occupies its worker for the whole delay, so the number of workers limits
    // how many can be held while others are served.
    server->new_task_queue = [workers = static_cast<std::size_t>(std::max(1, impl.options.workers))] {
        return new httplib::ThreadPool(workers);
    };
    // Address reuse for quick restarts, but never a port shared with another
    // listener (the library's default allows that): a taken port is an error.
    // Answers go out at once: headers and body are two writes, and without
    // TCP_NODELAY the body would wait for the client's delayed ACK (about 40 ms).
    server->set_tcp_nodelay(true);
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    });
    for (const Route& route : impl.routes) {
        // `route` refers to the element in impl.routes and not to a copy of the loop, so the
        // captured reference stays valid after the loop.
        httplib::Server::Handler handler = [&impl, &route](const httplib::Request& req, httplib::Response& res) {
            impl.Serve(route, req, res);
        };
        if (route.post) {
            server->Post(route.path, handler);
        } else {
            server->Get(route.path, handler);
        }
    }
    // A control has to be in this list as well as in ServeControl or one of its helpers: a name
    // that is missing here is never routed there.
    for (const char* name : {"credit", "payout_settle", "fail_next", "scenario", "new_period", "clock", "image",
                             "milestone", "task_group", "money_safe", "banners", "preset", "game_ranks",
                             "suppression", "complete_offer", "qa_devices", "invitee"}) {
        server->Post(std::string("/__dev/") + name, [&impl, control = std::string(name)](const httplib::Request& req,
                                                                                         httplib::Response& res) {
            impl.ServeControl(control, req, res);
        });
    }
    // The slash and the name are optional together: ".../presets" leaves the group empty,
    // ".../presets/abc" captures "abc".
    server->Get(R"(/gamesmanager/v1/remote_config/com\.trelvik\.app/presets(?:/([^/]+))?)",
                [&impl](const httplib::Request& req, httplib::Response& res) { impl.ServePresets(req, res); });
    server->Post("/gamesmanager/v1/logger/log",
                 [&impl](const httplib::Request& req, httplib::Response& res) { impl.ServeLoggerUpload(req, res); });
    server->Post(R"(/zendesk/([a-z0-9-]+)/api/v2/requests\.json)",
                 [&impl](const httplib::Request& req, httplib::Response& res) { impl.ServeSupportTicket(req, res); });
    // The same path as the POST control above: POST sets the rows, GET returns them as a
    // tab-separated sheet.
    server->Get("/__dev/qa_devices",
                [&impl](const httplib::Request& req, httplib::Response& res) { impl.ServeQaSheet(req, res); });
    // GET serves HEAD too (headers only).
    server->Get(R"(/cdn/.+)", [&impl](const httplib::Request& req, httplib::Response& res) { impl.ServeImage(req, res); });
    server->Get("/__dev/state", [&impl](const httplib::Request& req, httplib::Response& res) {
        impl.ServeControl("state", req, res);
    });
    // Catches what a handler throws, so one bad request does not end the server. Locks held by the
    // handler are released while the exception travels here. The client gets a fixed text, and the
    // details go to the log alone.
    server->set_exception_handler([&impl](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown error";
        try {
            if (ep) {
                std::rethrow_exception(ep);
            }
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        impl.Log("error in " + req.path + ": " + what);
        res.status = 500;
        res.set_content(R"({"error":"server_error"})", "application/json");
    });

    // After a first run its port is asked for again, even if the options said 0 for any free port,
    // so addresses already handed out stay right.
    const int wanted = impl.port != 0 ? impl.port : impl.options.port;
    int bound = -1;
    if (wanted == 0) {
        bound = server->bind_to_any_port(kHost);
    } else if (server->bind_to_port(kHost, wanted)) {
        bound = wanted;
    }
    if (bound <= 0) {
        throw DevBackendError("cannot listen on " + std::string(kHost) + ":" + std::to_string(wanted));
    }
    // Has to be set before SetBaseUrl below, because BaseUrl() reads it.
    impl.port = bound;
    {
        std::lock_guard lock(impl.mutex);
        impl.service.SetBaseUrl(BaseUrl());
    }
    {
        std::lock_guard lock(impl.waitMutex);
        // Cleared before the server listens. Left over from a Stop, the flag would make every Hold
        // return at once and drop the answers that should only be late.
        impl.stopping = false;
    }
    impl.listenEnded = false;
    impl.server = std::move(server);
    // The thread uses the raw pointer, which Stop keeps valid by joining before it resets the
    // server.
    impl.thread = std::thread([&impl, srv = impl.server.get()] {
        srv->listen_after_bind();
        impl.listenEnded = true;
    });
    // The server only stops once it runs: wait for it, so that a Stop right after Start works.
    while (!impl.server->is_running() && !impl.listenEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Can be called twice or before Start. Key, state, port and queued failures are kept for the next
// Start. It must not be called from a request handler, as it waits for the handlers to finish.
void DevBackend::Stop() {
    Impl& impl = *_impl;
    if (!impl.server) {
        return;
    }
    {
        std::lock_guard lock(impl.waitMutex);
        impl.stopping = true;
    }
    // Held answers are woken before the join. Otherwise the join would wait until the longest
    // delay had run out.
    impl.waitCondition.notify_all();
    impl.server->stop();
    if (impl.thread.joinable()) {
        impl.thread.join();
    }
    // Only after the join, when the listening thread no longer uses the server.
    impl.server.reset();
}

// Also false when the listening ended by itself. Start still returns early in that case, so Stop
// has to be called before a restart.
bool DevBackend::IsRunning() const { return _impl->server != nullptr && !_impl->listenEnded; }

// 0 before the first Start; after Stop still the last port. The addresses built from it below are
// therefore of use only once the backend has been started.
int DevBackend::Port() const { return _impl->port; }

std::string DevBackend::BaseUrl() const { return std::string("http://") + kHost + ":" + std::to_string(Port()); }
std::string DevBackend::ApiEndpoint() const { return BaseUrl() + "/v1"; }
std::string DevBackend::CollectorEndpoint() const { return BaseUrl() + "/collector"; }
std::string DevBackend::PingEndpoint() const { return BaseUrl() + "/ping"; }
std::string DevBackend::CdnBase() const { return BaseUrl() + "/cdn/"; }
std::string DevBackend::PingKey() const { return _impl->options.pingKey; }

// Throws before the first Start, because the key is chosen there. It still works after Stop.
std::string DevBackend::PublicKeyPem() const {
    if (!_impl->envelope) {
        throw DevBackendError("the development backend has no key before it starts");
    }
    return _impl->envelope->PrivateKey().PublicKeyPem();
}

// Depends on the data folder alone, so it can be asked for before Start. The path is empty without
// a folder.
std::filesystem::path DevBackend::PublicKeyFile() const {
    if (_impl->options.dataDir.empty()) {
        return {};
    }
    return DevKeyStore::PublicKeyFile(_impl->options.dataDir);
}

// Changes a setting of the whole process, so with several backends the last call counts. Needs a
// started backend, as PublicKeyPem does.
void DevBackend::HandPublicKeyToClient() const { trelvik::ServerEncryptionSettings::SetBackendPublicKeyPem(PublicKeyPem()); }

void DevBackend::SetScenario(Scenario scenario) {
    // This method and those below it lock for the whole call, so tests may use them while requests
    // are being served. Changes made here follow the same rules as those of the control routes.
    std::lock_guard lock(_impl->mutex);
    _impl->service.SetGlobalScenario(scenario);
}

Scenario DevBackend::GetScenario() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->service.GlobalScenario();
}

bool DevBackend::SetGameRanks(const std::string& userId, std::optional<std::vector<trelvik::GameRank>> ranks) {
    std::lock_guard lock(_impl->mutex);
    return _impl->service.SetUserGameRanks(userId, std::move(ranks));
}

bool DevBackend::SetSuppression(const std::string& userId, std::vector<std::string> ifInstalled,
                                std::vector<std::string> ifUninstalled) {
    std::lock_guard lock(_impl->mutex);
    return _impl->service.SetUserSuppression(userId, std::move(ifInstalled), std::move(ifUninstalled));
}

bool DevBackend::SetUserScenario(const std::string& userId, std::optional<Scenario> scenario) {
    std::lock_guard lock(_impl->mutex);
    const bool known = _impl->service.SetUserScenario(userId, scenario);
    // Called for an unknown user too; nothing has changed then, and nothing is written unless an
    // earlier write failed.
    _impl->SaveState();
    return known;
}

std::optional<std::int32_t> DevBackend::CreditCoins(const std::string& userId, std::int32_t coins) {
    std::lock_guard lock(_impl->mutex);
    auto balance = _impl->service.Credit(userId, coins);
    _impl->SaveState();
    return balance;
}

std::optional<std::int32_t> DevBackend::CompleteOffer(const std::string& userId,
                                                      const trelvik::CompletedOfferData& offer) {
    std::lock_guard lock(_impl->mutex);
    // Uses the backend's own clock with its offset, so the offer is dated as the app would see it
    // after AdvanceClock.
    auto balance = _impl->service.CompleteOffer(userId, offer, _impl->Now());
    _impl->SaveState();
    return balance;
}

std::optional<trelvik::Response_Payout> DevBackend::SettlePayout(std::int32_t payoutId, const std::string& status,
                                                                 const std::string& error) {
    std::lock_guard lock(_impl->mutex);
    auto payout = _impl->service.SettlePayout(payoutId, status, error);
    _impl->SaveState();
    return payout;
}

void DevBackend::FailNext(const std::string& path, DevFailure failure, int count) {
    std::lock_guard lock(_impl->mutex);
    // A count below 1 still creates an empty queue, which TakeFailure treats as no failure. The
    // limit of 1000 belongs to the control route and does not apply here.
    auto& queue = _impl->failures[ApiPath(path)];
    for (int i = 0; i < count; ++i) {
        queue.push_back(failure);
    }
}

std::optional<std::int32_t> DevBackend::StartNewPeriod(const std::string& userId) {
    std::lock_guard lock(_impl->mutex);
    auto period = _impl->service.StartNewPeriod(userId, _impl->Now());
    _impl->SaveState();
    return period;
}

bool DevBackend::CountMilestone(const std::string& userId, const std::string& milestone, int count) {
    std::lock_guard lock(_impl->mutex);
    const bool counted = _impl->service.CountGameMilestone(userId, milestone, count);
    _impl->SaveState();
    return counted;
}

std::optional<trelvik::TaskGroup> DevBackend::ReplaceTaskGroup(const std::string& userId,
                                                               std::optional<trelvik::TaskGroup> group) {
    std::lock_guard lock(_impl->mutex);
    auto replaced = _impl->service.ReplaceTaskGroup(userId, std::move(group), _impl->Now());
    _impl->SaveState();
    return replaced;
}

bool DevBackend::SetMoneySafe(const std::string& userId, std::optional<trelvik::MoneySafeData> safe) {
    std::lock_guard lock(_impl->mutex);
    const bool set = _impl->service.SetMoneySafe(userId, std::move(safe));
    _impl->SaveState();
    return set;
}

std::chrono::system_clock::time_point DevBackend::Now() const { return _impl->Now(); }

// Needs no lock because the offset is atomic. Unlike the "clock" control it has no limit and takes
// negative seconds, which move the clock back.
void DevBackend::AdvanceClock(std::chrono::seconds seconds) { _impl->clockOffsetSeconds += seconds.count(); }

// Returns a copy, since the pointer into the store may only be used while the lock is held. None
// for an unknown user.
std::optional<DevUser> DevBackend::User(const std::string& userId) const {
    std::lock_guard lock(_impl->mutex);
    const DevUser* user = _impl->service.Users().Find(userId);
    return user != nullptr ? std::optional<DevUser>(*user) : std::nullopt;
}

std::vector<std::string> DevBackend::UserIds() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->service.Users().Ids();
}

nlohmann::json DevBackend::Snapshot() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->StateSnapshot();
}

bool DevBackend::PutImage(const std::string& path, const std::string& type, bool touch, std::string& error) {
    std::lock_guard lock(_impl->mutex);
    if (!_impl->images.Put(path, type, touch, _impl->Now(), error)) {
        return false;
    }
    _impl->SaveState();
    return true;
}

// The number of GET requests first, then of HEAD requests. The path is given without "/cdn/", as
// ServeImage counts it, and one that was never counted gives two zeros.
std::pair<int, int> DevBackend::ImageRequests(const std::string& path) const {
    std::lock_guard lock(_impl->mutex);
    const auto counts = _impl->images.Counts();
    auto it = counts.find(path);
    if (it == counts.end()) {
        return {0, 0};
    }
    return {(*it)["get"].get<int>(), (*it)["head"].get<int>()};
}

// Turns the short paths of the API into full request paths: "/user/balance" becomes
// "/v1/user/balance", while "/ping" and "/v1/user/balance" stay as they are. A route under a new
// top-level path needs its prefix in this list, or failures queued for it would wait under "/v1"
// and never be taken.
std::string DevBackend::ApiPath(const std::string& path) {
    for (const char* own : {"/v1/", "/collector", "/ping", "/__dev/", "/cdn/", "/gamesmanager/", "/zendesk/"}) {
        if (path.rfind(own, 0) == 0) {
            return path;
        }
    }
    return "/v1" + path;
}

}  // namespace devbackend
