#pragma once

#include <optional>

namespace trelvik {

// What analytics and the UI need of the user's consent, owned here so that
// they do not reach up to the consent system (ConsentManagementSystem, in
// app/trust, implements it).
class IConsentState {
public:
    virtual ~IConsentState() = default;

    virtual bool IsConsentGiven() const = 0;
    virtual bool IsConsentRefused() const = 0;
    // None until the consent system has initialised; then whether the user
    // may be tracked.
    virtual std::optional<bool> CanTrackUser() const = 0;
    // Asks the user to confirm declining the consent.
    virtual void ShowConfirmationDialog() = 0;

    // The live consent system of the current world, or null (main thread
    // only).
    static IConsentState* Live();
};

}  // namespace trelvik
