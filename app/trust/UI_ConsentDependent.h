#pragma once

#include "app/core/lifecycle/ComplexComponent.h"
#include "app/trust/ConsentManagementSystem.h"
#include "engine/events/Event.h"

namespace trelvik {

// The consent answers an object can be shown for.
enum class ConsentState {
    ConsentGiven = 0,
    ConsentRefused = 1,
    RequiresCmpConsent = 2,
    IsAbleToOptOut = 3,
};

// Shows its object only in one consent state, and follows the consent
// system's changes from its start on. Without a consent system the object is
// hidden: none of the states is known.
class UI_ConsentDependent : public ComplexComponent {
public:
    // ---- designer data
    ConsentState _shownWhen = ConsentState::ConsentGiven;

    void Refresh();
    // Whether the live consent system is in the state.
    static bool IsInState(ConsentState state);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    ConsentManagementSystem::StateSubscription _consentState;
};

}  // namespace trelvik
