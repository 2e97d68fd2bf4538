/*
 * Drives the consent kit and turns its callbacks into main-thread calls. Both ways of initialising
 * go through InitUsercentrics, which allows one attempt at a time, and each attempt ends in
 * Finish. The attempt's data lives in a shared State that callbacks hold weakly, so an answer
 * arriving after the platform is gone finds nothing and does nothing. The two layers share one
 * handler that maps the kit's interactions to the caller's callbacks.
 */
#include "app/trust/UsercentricsCMP.h"

#include <algorithm>

#include "app/core/lifecycle/Dispatcher.h"
#include "app/core/logging/AbstractLogger.h"
#include "engine/scene/World.h"
#include "kits/consent/ConsentKit.h"

namespace trelvik {

namespace {
void LogConsent(const std::string& message, LogSeverity severity) {
    AbstractLogger::Log(std::string("Consent"), [message] { return message; }, severity);
}

// Runs the call now on the main thread, else hands it to the main thread.
void RunOnMainThread(std::thread::id mainThread, std::function<void()> call) {
    if (std::this_thread::get_id() == mainThread)
        call();
    else
        Dispatcher::RunOnMain(std::move(call));
}
}  // namespace

UsercentricsCMP::UsercentricsCMP(engine::Component& owner, std::string rulesetId)
    : _owner(owner), _rulesetId(std::move(rulesetId)) {
    _state->scheduler = &owner.GetWorld().Routines();
}

void UsercentricsCMP::Finish(const std::shared_ptr<State>& state, std::uint64_t token, bool success,
                             const std::string& error) {
    // Token 0 has to be refused separately: a late kit answer passes the current attempt, which is
    // 0 when none is running and would otherwise match.
    if (token == 0 || state->attempt != token) return;
    state->attempt = 0;
    if (state->timeout && state->scheduler) state->scheduler->Kill(*state->timeout);
    state->timeout.reset();
    // The callbacks are moved out and the state is cleared before either one runs, so a callback
    // may start a new attempt at once without having it wiped here.
    auto onSuccess = std::move(state->onSuccess);
    auto onError = std::move(state->onError);
    state->onSuccess = nullptr;
    state->onError = nullptr;
    if (success) {
        if (onSuccess) onSuccess();
    } else if (onError) {
        onError(error);
    }
}

// Answers at once when the kit is ready (success) or when another attempt is running (the error
// "In progress"); the running attempt keeps its own callbacks. Otherwise it starts a new attempt,
// with a time-out only if one is given.
void UsercentricsCMP::InitUsercentrics(SuccessCallback onSuccess, ErrorCallback onError,
                                       std::optional<double> timeoutSeconds) {
    if (_state->isInitialized) {
        if (onSuccess) onSuccess();
        return;
    }
    if (_state->attempt != 0) {
        if (onError) onError("In progress");
        return;
    }
    // Tokens only grow, so an old answer cannot pass for a new one. If attempt 1 times out and
    // attempt 2 is running, an error tagged 1 is ignored because 2 is in progress.
    const std::uint64_t token = ++_state->lastToken;
    _state->attempt = token;
    _state->onSuccess = std::move(onSuccess);
    _state->onError = std::move(onError);
    std::weak_ptr<State> weak = _state;
    if (timeoutSeconds)
        _state->timeout = _state->scheduler->Delay(
            *timeoutSeconds,
            [weak, token] {
                if (auto state = weak.lock()) Finish(state, token, false, "Timeout");
            },
            &_owner);

    auto& kit = kits::Consent();
    if (!_rulesetId.empty()) kit.SetRulesetId(_rulesetId);
    // Copied so that the kit's callbacks need not touch `this`, which may be gone when they run.
    const std::thread::id mainThread = _mainThread;
    try {
        kit.Initialize(
            [weak, mainThread](kits::ConsentReadyStatus status) {
                // The state is locked and written inside the handed-over call, so it changes on
                // the main thread only.
                RunOnMainThread(mainThread, [weak, status] {
                    auto state = weak.lock();
                    if (!state) return;
                    state->shouldCollectConsent = status.shouldCollectConsent;
                    state->isAbleToOptOut = status.variant == kits::ConsentLegalVariant::Ccpa;
                    state->isInitialized = true;
                    // Its own attempt, or (a late answer) the one now in progress.
                    Finish(state, state->attempt, true, "");
                });
            },
            [weak, token, mainThread](const std::string& error) {
                RunOnMainThread(mainThread, [weak, token, error] {
                    if (auto state = weak.lock()) Finish(state, token, false, error);
                });
            });
    } catch (...) {
        // A kit that throws ends the attempt without calling back.
        _state->onSuccess = nullptr;
        // With both callbacks emptied, Finish only clears the in-progress mark and cancels the
        // time-out. The caller learns of the failure from the exception.
        _state->onError = nullptr;
        Finish(_state, token, false, "");
        throw;
    }
}

// Waits as a routine without blocking the thread. Success, error and time-out all end the wait, so
// the caller has to read IsInitialized for the outcome. If another attempt is already running, the
// wait ends at once through the "In progress" error.
engine::Routine UsercentricsCMP::InitializeBlocking() {
    // Shared with the callbacks, because the kit's answer may come after this routine has ended.
    auto finished = std::make_shared<bool>(false);
    InitUsercentrics([finished] { *finished = true; }, [finished](const std::string&) { *finished = true; },
                     kBlockingTimeoutSeconds);
    auto done = [finished] { return *finished; };
    co_await engine::WaitUntil(done);
}

// Starts an attempt without a time-out and tries again after a delay on each error, until the
// retries are used up. "In progress" counts as such an error too, so a call made during another
// attempt comes back later. The retry count sits in the state and is not reset, so all calls share
// it.
void UsercentricsCMP::InitializeNonBlocking(std::function<void()> onSuccess) {
    std::weak_ptr<State> weak = _state;
    auto retry = [this, weak, onSuccess](const std::string& error) {
        auto state = weak.lock();
        if (!state) return;
        LogConsent("consent kit initialisation failed: " + error, LogSeverity::Warning);
        if (state->retryAttempts > kMaximumRetryAttempts) return;
        ++state->retryAttempts;
        state->scheduler->Delay(
            kRetryDelaySeconds,
            [this, weak, onSuccess] {
                // The state is owned by the platform, so a successful lock shows that `this` is
                // still valid on the main thread.
                if (weak.lock()) InitializeNonBlocking(onSuccess);
            },
            &_owner);
    };
    InitUsercentrics(onSuccess, retry, std::nullopt);
}

namespace {
// Builds the one callback the kit gets for a layer. It holds copies of the caller's callbacks, so
// it does not depend on the platform's lifetime.
std::function<void(kits::ConsentInteraction)> ToInteractionHandler(
    std::thread::id mainThread, std::function<void(UserResponse)> onResponse, std::function<void()> onClosed) {
    return [mainThread, onResponse = std::move(onResponse),
            onClosed = std::move(onClosed)](kits::ConsentInteraction interaction) {
        std::function<void()> call;
        switch (interaction) {
            case kits::ConsentInteraction::AcceptAll:
                call = [onResponse] { if (onResponse) onResponse(UserResponse::AcceptAll); };
                break;
            case kits::ConsentInteraction::DenyAll:
                call = [onResponse] { if (onResponse) onResponse(UserResponse::DenyAll); };
                break;
            case kits::ConsentInteraction::Granular:
                call = [onResponse] { if (onResponse) onResponse(UserResponse::Granular); };
                break;
            case kits::ConsentInteraction::NoInteraction:
                // This may be an empty function, which is why the call is tested before it is run;
                // the response cases test their callback themselves.
                call = onClosed;
                break;
        }
        if (call) RunOnMainThread(mainThread, std::move(call));
    };
}
}  // namespace

void UsercentricsCMP::ShowFirstLayer(std::function<void(UserResponse)> onResponse, std::function<void()> onClosed) {
    kits::Consent().ShowFirstLayer(ToInteractionHandler(_mainThread, std::move(onResponse), std::move(onClosed)));
}

void UsercentricsCMP::ShowSecondLayer(std::function<void(UserResponse)> onResponse, std::function<void()> onClosed) {
    kits::Consent().ShowSecondLayer(ToInteractionHandler(_mainThread, std::move(onResponse), std::move(onClosed)));
}

void UsercentricsCMP::ClearUserSession() {
    // Before initialisation the kit is not called and the request is dropped.
    if (_state->isInitialized) kits::Consent().ClearUserSession();
}

// Calls back before it returns, exactly once. Each required purpose needs a grant by consent or by
// legitimate interest, and an absent flag counts as no. With {1, 3} required, consent for 1 and
// legitimate interest for 3 give true; if 3 is not listed, the answer is false.
void UsercentricsCMP::CheckMinimumConsentRequirements(std::vector<int> requiredPurposesIds,
                                                      std::function<void(bool)> onResponse) {
    if (!onResponse) return;
    // Nothing is required, so the answer is yes even when the kit has no data.
    if (requiredPurposesIds.empty()) {
        onResponse(true);
        return;
    }
    auto data = kits::Consent().GetTcfData();
    if (!data) {
        LogConsent("[UsercentricsCMP] Failed to get TCF data", LogSeverity::Error);
        onResponse(false);
        return;
    }
    // A required purpose the data does not list (or data without a purpose
    // list) was not granted: a partial choice is no full consent.
    for (int id : requiredPurposesIds) {
        const std::vector<kits::ConsentTcfPurpose>* purposes = data->purposes ? &*data->purposes : nullptr;
        auto granted = [id](const kits::ConsentTcfPurpose& purpose) {
            return purpose.id == id &&
                   (purpose.legitimateInterestConsent.value_or(false) || purpose.consent.value_or(false));
        };
        if (!purposes || std::none_of(purposes->begin(), purposes->end(), granted)) {
            LogConsent("[UsercentricsCMP] Required purpose " + std::to_string(id) + " not granted",
                       LogSeverity::Info);
            onResponse(false);
            return;
        }
    }
    onResponse(true);
}

}  // namespace trelvik
