#pragma once

#include "app/records/backend/CompletedOfferData.h"
#include "app/ui/states/UIStatePopupWithData.h"

namespace trelvik {

// The popup of one kind of completed offer: opened with the record that
// stands for the group (its title, picture and summed coins).
class OfferwallPopupState : public UIStatePopupWithData<CompletedOfferData> {
public:
    using UIStatePopupWithData<CompletedOfferData>::UIStatePopupWithData;
};

}  // namespace trelvik
