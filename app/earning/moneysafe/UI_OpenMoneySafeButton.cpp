/*
 * Asks the safe system to open the safe and, on a good answer, shows the reward before requesting
 * a data refresh.
 */
#include "app/earning/moneysafe/UI_OpenMoneySafeButton.h"

#include "app/earning/MoneySafeSystem.h"

namespace trelvik {

void UI_OpenMoneySafeButton::OnButtonClick() {
    auto* safe = MoneySafeSystem::Instance();
    if (!safe) return;
    engine::Ref<UI_OpenMoneySafeButton> self = engine::RefTo(this);
    safe->OpenSafe([self](std::optional<MoneySafeOpenResponse> answer) {
        // The answer may arrive after the button is gone, so the reference is checked first.
        if (self) self->OnOpenAnswer(std::move(answer));
    });
}

void UI_OpenMoneySafeButton::OnOpenAnswer(std::optional<MoneySafeOpenResponse> answer) {
    if (!answer || !answer->error.empty()) return;
    if (_safeRewardState) _safeRewardState->Activate(*answer, false);
    if (auto* safe = MoneySafeSystem::Instance()) safe->RequestRefreshWhenPossible();
}

}  // namespace trelvik
