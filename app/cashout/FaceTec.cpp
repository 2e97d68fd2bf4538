#include "app/cashout/FaceTec.h"

#include "kits/common/MainThreadDelivery.h"

namespace trelvik {

void FaceTec::StartVerification(const std::string&, const std::string&, PayoutOptionType, const std::string&,
                                Completion onComplete) {
    FaceTecStarted = true;
    kits::DeliverOnMain(kAcceptSeconds, [onComplete = std::move(onComplete)] {
        FaceTecStarted = false;
        if (onComplete) onComplete(true);
    });
}

}  // namespace trelvik
