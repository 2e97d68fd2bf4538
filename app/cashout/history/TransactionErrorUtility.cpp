/*
 * Matches the payout's error exactly against the explained codes; an empty or unlisted error has
 * no popup.
 */
#include "app/cashout/history/TransactionErrorUtility.h"

#include <algorithm>

namespace trelvik {

bool TransactionErrorUtility::HasErrorPopup(const Response_Payout& payout) {
    return std::find(_errorPopupCodes.begin(), _errorPopupCodes.end(), payout.error) != _errorPopupCodes.end();
}

}  // namespace trelvik
