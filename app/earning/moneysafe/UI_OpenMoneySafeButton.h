#pragma once

#include <optional>

#include "app/earning/moneysafe/MoneySafeTexts.h"
#include "app/records/backend/MoneySafeOpenResponse.h"
#include "app/ui/elements/ButtonElement.h"

namespace trelvik {

// Opens the safe. An answer without an error opens the reward screen with it
// and refreshes the user's data once a refresh can start; any other answer
// leaves the screen as it is (the safe system refreshes after those).
class UI_OpenMoneySafeButton : public ButtonElement {
public:
    // ---- designer data
    MoneySafeRewardState* _safeRewardState = nullptr;

    void OnOpenAnswer(std::optional<MoneySafeOpenResponse> answer);

protected:
    void OnButtonClick() override;
};

}  // namespace trelvik
