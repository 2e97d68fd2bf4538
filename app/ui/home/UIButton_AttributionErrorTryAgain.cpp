#include "app/ui/home/UIButton_AttributionErrorTryAgain.h"

#include <utility>

#include "app/ui/TR_UISystem.h"

namespace trelvik {

void UIButton_AttributionErrorTryAgain::OnButtonClick() {
    if (auto* system = TR_UISystem::Instance()) system->OnBack();
    // Cleared before the call, so a retry that sets a new callback keeps it.
    auto retry = std::exchange(OnTryAgain, nullptr);
    if (retry) retry();
}

}  // namespace trelvik
