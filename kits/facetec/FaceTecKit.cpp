/*
 * Simulates a face check: a start is recorded with its secrets masked, then answered on a worker
 * thread with a preset result or with the outcome of a real HTTP request. The settings and records
 * are guarded by the mutex, while workers, the focus routine and the frame pump share only atomics
 * held by shared pointers. An answer is chosen before a start and copied into it, so changing it
 * later affects only later starts.
 */
#include "kits/facetec/FaceTecKit.h"

#include <chrono>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/net/CurlHttpClient.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"

namespace kits {

namespace {

constexpr double kCheckTimeoutSeconds = 30.0;

// Random bytes in Base64: the stand-in of the scan the component takes.
std::string MadeUpScan(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) std::fill(raw.begin(), raw.end(), 0x5A);
    // Base64 gives 4 characters for every 3 bytes begun, and EVP_EncodeBlock also writes a closing
    // NUL: 64 bytes need 4 * 22 + 1 = 89. The returned length leaves the NUL out, so the resize
    // drops it.
    std::string text(4 * ((bytes + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), raw.data(), static_cast<int>(bytes));
    text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return text;
}

// A missing member or one of another type reads as 0, so an incomplete answer does not throw here.
int IntOf(const nlohmann::json& answer, const char* name) {
    auto it = answer.find(name);
    return it != answer.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string TextOf(const nlohmann::json& answer, const char* name) {
    auto it = answer.find(name);
    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The focus leaves the app on the next frame and comes back once the check
// has reported.
engine::Routine TakeFocus(engine::World* world, std::shared_ptr<std::atomic<bool>> reported) {
    co_await engine::NextFrame();
    world->SetFocus(false);
    auto done = [reported] { return reported->load(); };
    co_await engine::WaitUntil(done);
    world->SetFocus(true);
}

}  // namespace

SimulatedFaceTecKit::~SimulatedFaceTecKit() { JoinAnswers(); }

// Length and line breaks survive, so the shape of a key can still be checked: "ab\ncd" becomes
// "**\n**".
std::string SimulatedFaceTecKit::Mask(const std::string& secret) {
    std::string masked = secret;
    for (char& c : masked)
        if (c != '\n' && c != '\r') c = '*';
    return masked;
}

void SimulatedFaceTecKit::StartLivenessCheck(const FaceTecStart& start, std::shared_ptr<FaceTecCallback> callback) {
    std::lock_guard lock(_mutex);
    ++_starts;
    _last = start;
    _last.sessionToken = Mask(start.sessionToken);
    _last.productionKey = Mask(start.productionKey);
    _last.encryptionKey = Mask(start.encryptionKey);
    // Each start has its own flag, so one check's report cannot give back the focus taken for
    // another.
    auto reported = std::make_shared<std::atomic<bool>>(false);
    auto* world = engine::World::Current();
    if (world && (_movesFocus || _answer.mode == Mode::Cancel))
        world->Routines().Start(TakeFocus(world, reported));
    // Nothing will be reported here, so the flag is set at once to let the focus routine finish;
    // no thread starts and the unanswered count stays as it was.
    if (_answer.mode == Mode::Cancel || !callback) {
        reported->store(true);
        return;
    }
    // The pump is added once for as long as starts come from the same world. It does no work
    // itself; its second function tells whether checks are still unanswered, through the shared
    // counter and not through the kit.
    if (world && world != _pumpWorld) {
        _pumpWorld = world;
        world->AddFramePump([] {}, [unanswered = _unanswered] { return unanswered->load() > 0; });
    }
    // Counted before the thread starts, so the worker's decrement cannot come first.
    ++*_unanswered;
    // The worker gets copies and no pointer to the kit. It needs the unmasked start, because the
    // request carries the real session token.
    _threads.Start([start, answer = _answer, callback = std::move(callback), reported, unanswered = _unanswered,
                           bytes = _lastRequestBytes] {
        std::size_t requestBytes = 0;
        Run(start, answer, callback, requestBytes);
        // Zero means that no request was built, as with a preset answer, and the size of the
        // earlier request is kept.
        if (requestBytes != 0) bytes->store(requestBytes);
        reported->store(true);
        --*unanswered;
    });
}

// Runs on the worker thread without the kit's lock. Each path ends in one OnSuccess or OnFailed
// call, after which it returns.
void SimulatedFaceTecKit::Run(const FaceTecStart& start, const Answer& answer,
                              const std::shared_ptr<FaceTecCallback>& callback, std::size_t& requestBytes) {
    if (answer.mode == Mode::Succeed) {
        callback->OnSuccess(answer.sessionId, answer.userAccounts, answer.maxAccounts);
        return;
    }
    if (answer.mode == Mode::Fail) {
        callback->OnFailed(answer.sessionId, answer.status, answer.message);
        return;
    }
    const std::string request = nlohmann::json{{"session_token", start.sessionToken},
                                               {"face_scan", MadeUpScan(96)},
                                               {"audit_trail_image", MadeUpScan(64)}}
                                    .dump();
    // Taken before wrapping, so the size is recorded even when EncryptMessage throws.
    requestBytes = request.size();
    std::string body;
    try {
        body = callback->EncryptMessage(request);
    } catch (const std::exception&) {
        callback->OnFailed("", "error", "the check request could not be wrapped");
        return;
    }
    engine::HttpResponse response;
    bool finished = false;
    {
        engine::CurlHttpClient http;
        engine::HttpRequest post(engine::HttpMethod::Post, start.checkUrl);
        post.AddHeader("Content-Type", "application/json").SetBody(body).SetTimeout(kCheckTimeoutSeconds);
        // The handler writes to locals by reference, so this function must not leave the block
        // before the response has arrived. The client is driven by the Pump calls below, with a 2
        // ms pause between them.
        http.Send(std::move(post), [&](const engine::HttpResponse& r) {
            response = r;
            finished = true;
        });
        while (!finished) {
            http.Pump();
            if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    if (!response.IsSuccess()) {
        callback->OnFailed("", "error", "the check did not reach the service: " + response.errorText);
        return;
    }
    nlohmann::json result;
    try {
        result = nlohmann::json::parse(callback->DecryptMessage(response.BodyText()));
    } catch (const std::exception&) {
        callback->OnFailed("", "error", "the check's answer could not be read");
        return;
    }
    // Valid JSON such as [1] parses without throwing, but has no named members to read.
    if (!result.is_object()) {
        callback->OnFailed("", "error", "the check's answer could not be read");
        return;
    }
    const std::string sessionId = TextOf(result, "session_id");
    const std::string outcome = TextOf(result, "result");
    if (outcome == "success") {
        callback->OnSuccess(sessionId, IntOf(result, "user_accounts_count"), IntOf(result, "max_accounts_count"));
        return;
    }
    const std::string message = TextOf(result, "message");
    // Only "duplicate" keeps its own status. A result of "expired", or none at all, is reported as
    // "error", with the fixed text when the message is empty.
    callback->OnFailed(sessionId, outcome == "duplicate" ? "duplicate" : "error",
                       message.empty() ? "the check did not pass" : message);
}

void SimulatedFaceTecKit::AnswerFromBackend() {
    std::lock_guard lock(_mutex);
    _answer = Answer{};
}

void SimulatedFaceTecKit::Succeed(std::string sessionId, int userAccounts, int maxAccounts) {
    std::lock_guard lock(_mutex);
    _answer = Answer{Mode::Succeed, std::move(sessionId), userAccounts, maxAccounts, {}, {}};
}

void SimulatedFaceTecKit::FailWith(std::string status, std::string message) {
    std::lock_guard lock(_mutex);
    _answer = Answer{Mode::Fail, "dev-session", 0, 0, std::move(status), std::move(message)};
}

void SimulatedFaceTecKit::Cancel() {
    std::lock_guard lock(_mutex);
    _answer = Answer{};
    _answer.mode = Mode::Cancel;
}

void SimulatedFaceTecKit::MovesFocus(bool moves) {
    std::lock_guard lock(_mutex);
    _movesFocus = moves;
}

int SimulatedFaceTecKit::Starts() const {
    std::lock_guard lock(_mutex);
    return _starts;
}

FaceTecStart SimulatedFaceTecKit::LastStart() const {
    std::lock_guard lock(_mutex);
    return _last;
}

std::size_t SimulatedFaceTecKit::LastRequestBytes() const { return _lastRequestBytes->load(); }

// Joins without holding the mutex, so a callback still running can call the kit's locking methods
// meanwhile.
void SimulatedFaceTecKit::JoinAnswers() { _threads.JoinAll(); }

}  // namespace kits
