#include "app/trust/UsercentricsCMP.h"

#include <algorithm>

#include "app/core/logging/CaughtException.h"
#include "app/core/logging/LogUtils.h"
#include "engine/scene/World.h"
#include "kits/consent/ConsentKit.h"

namespace trelvik {

namespace {
std::function<void(kits::ConsentInteraction)> ToInteractionHandler(
    std::function<void(UserResponse)> onResponse) {
    return [onResponse = std::move(onResponse)](kits::ConsentInteraction interaction) {
        if (!onResponse) return;
        switch (interaction) {
            case kits::ConsentInteraction::AcceptAll:
                onResponse(UserResponse::AcceptAll);
                break;
            case kits::ConsentInteraction::DenyAll:
                onResponse(UserResponse::DenyAll);
                break;
            case kits::ConsentInteraction::Granular:
                onResponse(UserResponse::Granular);
                break;
            case kits::ConsentInteraction::NoInteraction:
                break;
        }
    };
}
}  // namespace

UsercentricsCMP::UsercentricsCMP(engine::Component& owner, std::string rulesetId)
    : _owner(owner), _rulesetId(std::move(rulesetId)) {}

void UsercentricsCMP::InitUsercentrics(std::function<void()> onSuccess,
                                       std::function<void(const std::string&)> onError,
                                       std::optional<double> timeoutSeconds) {
    if (_state->isInitialized) {
        if (onSuccess) onSuccess();
        return;
    }
    if (_state->initInProgress) {
        if (onError) onError("In progress");
        return;
    }
    std::weak_ptr<State> weak = _state;
    // Every outcome (the kit's answer or the time-out) finishes the attempt.
    auto finish = [weak, onSuccess, onError](bool success, const std::string& error) {
        auto state = weak.lock();
        if (!state) return;
        state->initInProgress = false;
        if (success) {
            if (onSuccess) onSuccess();
        } else if (onError) {
            onError(error);
        }
    };
    if (timeoutSeconds)
        _owner.GetWorld().Routines().Delay(
            *timeoutSeconds, [finish] { finish(false, "Timeout"); }, &_owner);

    _state->initInProgress = true;
    auto& kit = kits::Consent();
    if (!_rulesetId.empty()) kit.SetRulesetId(_rulesetId);
    try {
        kit.Initialize(
            [weak, finish](kits::ConsentReadyStatus status) {
                if (auto state = weak.lock()) {
                    state->shouldCollectConsent = status.shouldCollectConsent;
                    state->isAbleToOptOut = status.variant == kits::ConsentLegalVariant::Ccpa;
                    state->isInitialized = true;
                }
                finish(true, "");
            },
            [finish](const std::string& error) { finish(false, error); });
    } catch (...) {
        _state->initInProgress = false;
        throw;
    }
}

engine::Routine UsercentricsCMP::InitializeBlocking() {
    auto finished = std::make_shared<bool>(false);
    InitUsercentrics([finished] { *finished = true; }, [finished](const std::string&) { *finished = true; },
                     kBlockingTimeoutSeconds);
    auto done = [finished] { return *finished; };
    co_await engine::WaitUntil(done);
}

void UsercentricsCMP::InitializeNonBlocking(std::function<void()> onSuccess) {
    std::weak_ptr<State> weak = _state;
    auto retry = [this, weak, onSuccess](const std::string& error) {
        auto state = weak.lock();
        if (!state) return;
        AbstractLogger::Log(
            std::string("Consent"),
            [message = std::string("consent kit initialisation failed: " + error)] { return message; },
            LogSeverity::Warning);
        if (state->retryAttempts > kMaximumRetryAttempts) return;
        ++state->retryAttempts;
        _owner.GetWorld().Routines().Delay(
            kRetryDelaySeconds,
            [this, weak, onSuccess] {
                if (weak.lock()) InitializeNonBlocking(onSuccess);
            },
            &_owner);
    };
    InitUsercentrics(onSuccess, retry, std::nullopt);
}

void UsercentricsCMP::ShowFirstLayer(std::function<void(UserResponse)> onResponse) {
    kits::Consent().ShowFirstLayer(ToInteractionHandler(std::move(onResponse)));
}

void UsercentricsCMP::ShowSecondLayer(std::function<void(UserResponse)> onResponse) {
    kits::Consent().ShowSecondLayer(ToInteractionHandler(std::move(onResponse)));
}

void UsercentricsCMP::ClearUserSession() {
    if (_state->isInitialized) kits::Consent().ClearUserSession();
}

void UsercentricsCMP::CheckMinimumConsentRequirements(std::vector<int> requiredPurposesIds,
                                                      std::function<void(bool)> onResponse) {
    if (!onResponse) return;
    if (requiredPurposesIds.empty()) {
        onResponse(true);
        return;
    }
    auto data = kits::Consent().GetTcfData();
    if (!data) {
        AbstractLogger::Log(
            std::string("Consent"),
            [message = std::string("[UsercentricsCMP] Failed to get TCF data")] { return message; },
            LogSeverity::Error);
        onResponse(false);
        return;
    }
    if (data->purposes) {
        for (int id : requiredPurposesIds) {
            auto it = std::find_if(data->purposes->begin(), data->purposes->end(),
                                   [id](const kits::ConsentTcfPurpose& purpose) { return purpose.id == id; });
            if (it == data->purposes->end()) continue;
            if (!it->legitimateInterestConsent.value_or(false) && !it->consent.value_or(false)) {
                onResponse(false);
                return;
            }
        }
    }
    onResponse(true);
}

}  // namespace trelvik
