#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/routines/Routine.h"

namespace trelvik {

// How the user left a consent layer.
enum class UserResponse { AcceptAll = 0, DenyAll = 1, Granular = 2 };

// The consent-management kit as the consent system uses it.
class IConsentPlatform {
public:
    virtual ~IConsentPlatform() = default;

    virtual bool ShouldCollectConsent() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::optional<bool> IsAbleToOptOut() const = 0;
    // Initialises and waits for the first outcome (ready, error or time-out).
    virtual engine::Routine InitializeBlocking() = 0;
    // Initialises in the background; the callback runs on success.
    virtual void InitializeNonBlocking(std::function<void()> onSuccess) = 0;
    // A layer answers with the user's choice, or calls onClosed when the user
    // left it without one.
    virtual void ShowFirstLayer(std::function<void(UserResponse)> onResponse, std::function<void()> onClosed) = 0;
    virtual void ShowSecondLayer(std::function<void(UserResponse)> onResponse, std::function<void()> onClosed) = 0;
    virtual void ClearUserSession() = 0;
    virtual void CheckMinimumConsentRequirements(std::vector<int> requiredPurposesIds,
                                                 std::function<void(bool)> onResponse) = 0;
};

}  // namespace trelvik
