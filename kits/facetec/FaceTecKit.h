#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kits/common/AnswerThreads.h"

namespace kits {

// The callback object of the face-verification component
// ("com.trelvik.facetec.FaceTecCallback"). Every call comes from the
// component's own thread.
class FaceTecCallback {
public:
    virtual ~FaceTecCallback() = default;
    // The check passed: the check's session id, the accounts the face is
    // known with and the most the service allows.
    virtual void OnSuccess(const std::string& sessionId, int userAccounts, int maxAccounts) = 0;
    // The check ended without a pass ("error", "duplicate", or the
    // component's own status), with a message.
    virtual void OnFailed(const std::string& sessionId, const std::string& status, const std::string& message) = 0;
    // The component's request body (a JSON text) in the backend's envelope.
    // May throw when it cannot be wrapped.
    virtual std::string EncryptMessage(const std::string& json) = 0;
    // The plain text of the backend's answer body. May throw.
    virtual std::string DecryptMessage(const std::string& body) = 0;
};

// The start call of the component ("StartLivenessCheck" of
// "com.trelvik.facetec.TrelvikFaceTec"), its arguments in order.
struct FaceTecStart {
    std::string activity;
    std::string uniqueId;
    std::string sessionToken;
    std::string checkUrl;
    std::string localization;
    std::string productionKey;
    std::string encryptionKey;
};

// The face-verification component: opens its screens over the activity and
// returns at once; the result comes later through the callback.
class FaceTecKit {
public:
    virtual ~FaceTecKit() = default;
    virtual void StartLivenessCheck(const FaceTecStart& start, std::shared_ptr<FaceTecCallback> callback) = 0;
};

// The simulated component. By default it does what the real one does: on a
// thread of its own it wraps a check request (the session token and a made-up
// face scan) through the callback, posts it to the check URL, opens the
// answer through the callback and reports it: "success" as OnSuccess, any
// other outcome (and a request that fails) as OnFailed. It can instead be
// told to report a success or a failure without a request, or to end with no
// result at all (the user left it). A cancellation takes the app's focus on
// the next frame and gives it back at once, on the main thread of the world
// that started it; told so (MovesFocus), every check does, the focus coming
// back once the result is reported.
//
// It records each start with the keys and the session token masked (every
// character but a line break becomes '*'), and never the scan.
class SimulatedFaceTecKit : public FaceTecKit {
public:
    SimulatedFaceTecKit() = default;
    ~SimulatedFaceTecKit() override;
    SimulatedFaceTecKit(const SimulatedFaceTecKit&) = delete;
    SimulatedFaceTecKit& operator=(const SimulatedFaceTecKit&) = delete;

    void StartLivenessCheck(const FaceTecStart& start, std::shared_ptr<FaceTecCallback> callback) override;

    // ---- how it answers the next checks
    // Posts the check to the check URL (the default).
    void AnswerFromBackend();
    void Succeed(std::string sessionId, int userAccounts, int maxAccounts);
    void FailWith(std::string status, std::string message);
    // The user leaves the component: no result.
    void Cancel();
    // Whether every check takes the app's focus and gives it back (off by
    // default: only a cancellation does).
    void MovesFocus(bool moves);

    // ---- what was asked
    int Starts() const;
    // The last start, masked as above.
    FaceTecStart LastStart() const;
    // The byte count of the last check request before wrapping (0 before any).
    std::size_t LastRequestBytes() const;
    // Waits until every result given so far has been reported.
    void JoinAnswers();

    static std::string Mask(const std::string& secret);

private:
    enum class Mode { Backend, Succeed, Fail, Cancel };
    struct Answer {
        Mode mode = Mode::Backend;
        std::string sessionId;
        int userAccounts = 0;
        int maxAccounts = 0;
        std::string status;
        std::string message;
    };

    static void Run(const FaceTecStart& start, const Answer& answer, const std::shared_ptr<FaceTecCallback>& callback,
                    std::size_t& requestBytes);

    mutable std::mutex _mutex;
    Answer _answer;
    bool _movesFocus = false;
    int _starts = 0;
    FaceTecStart _last;
    std::shared_ptr<std::atomic<std::size_t>> _lastRequestBytes = std::make_shared<std::atomic<std::size_t>>(0);
    AnswerThreads _threads;
    // Checks not yet reported; read by a frame pump of the world that asked.
    std::shared_ptr<std::atomic<int>> _unanswered = std::make_shared<std::atomic<int>>(0);
    const void* _pumpWorld = nullptr;
};

}  // namespace kits
