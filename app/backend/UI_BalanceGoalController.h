#pragma once

#include "app/core/lifecycle/ComplexComponent.h"

namespace trelvik {

// The coin-goal bar. Only what the backend client touches is here yet; the
// balance displays fill it in.
class UI_BalanceGoalController : public ComplexComponent {
public:
    // The goal bar currently switched on, or null.
    static inline UI_BalanceGoalController* Active = nullptr;

    // The goal animation is still to play.
    bool ShouldShowGoalAnimation = false;

protected:
    void OnDestroy() override {
        if (Active == this) Active = nullptr;
        ComplexComponent::OnDestroy();
    }
};

}  // namespace trelvik
