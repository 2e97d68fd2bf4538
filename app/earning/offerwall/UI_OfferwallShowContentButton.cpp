/*
 * Each tap hands the designer-set provider id to the offer wall's entry point.
 */
#include "app/earning/offerwall/UI_OfferwallShowContentButton.h"

#include "app/earning/offerwall/OfferwallEntry.h"

namespace trelvik {

void UI_OfferwallShowContentButton::OnButtonClick() { OfferwallEntry::Open(_providerId); }

}  // namespace trelvik
