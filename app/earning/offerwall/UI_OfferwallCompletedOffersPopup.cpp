/*
 * Fills the completed-offer popup from the record carried by the state that opened it.
 */
#include "app/earning/offerwall/UI_OfferwallCompletedOffersPopup.h"

#include <algorithm>

#include "app/core/utils/BalanceUtility.h"
#include "app/earning/offerwall/OfferwallPopupState.h"
#include "app/ui/elements/UI_DownloadedTexture.h"

namespace trelvik {

// Replaces the commas that FormatCoins puts in, so "12,500" becomes "12 500"; an amount without
// commas passes through unchanged.
std::string UI_OfferwallCompletedOffersPopup::RewardsText(std::int64_t coins) {
    std::string amount = BalanceUtility::FormatCoins(coins);
    std::replace(amount.begin(), amount.end(), ',', ' ');
    return amount + " " + GetSpriteIcon();
}

void UI_OfferwallCompletedOffersPopup::Activate(bool onBack, UIStateBase* newState, UIStateBase* oldState) {
    UIBehaviour::Activate(onBack, newState, oldState);
    auto* state = dynamic_cast<OfferwallPopupState*>(_activeState);
    // Any other state, or none, gives null here and leaves the popup's contents untouched.
    if (!state) return;
    const CompletedOfferData& offer = state->Data;
    const bool pictured = !offer.offer_icon_url.empty();
    if (auto* holder = _iconHolder.Get()) holder->SetActive(pictured);
    if (auto* icon = _offerIcon.Get()) {
        if (pictured)
            icon->SetTexture(offer.offer_icon_url);
        else
            icon->ClearTexture();
    }
    if (auto* text = _rewardsCoins.Get()) text->text = RewardsText(offer.coins);
}

}  // namespace trelvik
